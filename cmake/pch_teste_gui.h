// Test programs that drive windows: the window headers, Qt Test and GoogleTest.
#pragma once

#include "cmake/pch_gui.h"

#include <QSignalSpy>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
