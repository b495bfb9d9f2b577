// Test programs that drive windows: the window headers and GoogleTest. Qt
// Test stays out: it takes each test program's own folder as a macro, so a
// header compiled with it would serve one program only.
#pragma once

#include "cmake/pch_gui.h"

#include <gtest/gtest.h>
