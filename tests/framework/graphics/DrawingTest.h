#pragma once

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsScopes.h"
#include "support/Drawing.h"
#include "support/TestApplication.h"

class DrawingTest : public testing::Test {
protected:
    // The depth probe runs in the first frames.
    DrawingTest() { app.Step(2); }

    TestApplication app{{}, {256, 256}};
};

// Runs each test once for every way of reaching pixels.
class EveryPathTest : public DrawingTest, public testing::WithParamInterface<DrawPath> {
protected:
    platform::Picture Draw(const std::function<void(Graphics&)>& draw) { return DrawThrough(app, GetParam(), draw); }
};

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a name
#define ON_EVERY_PATH(Suite)                                                                                        \
    using Suite = EveryPathTest;                                                                                    \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(DrawPath::Immediate, DrawPath::Batched, DrawPath::Offscreen), \
                             testing::PrintToStringParamName())
// NOLINTEND(bugprone-macro-parentheses)
