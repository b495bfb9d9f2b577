// Test programs without windows: the core headers and GoogleTest.
#pragma once

#include "cmake/pch_core.h"

#include <gtest/gtest.h>
