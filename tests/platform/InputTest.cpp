/*
 * Feeds key, mouse and finger events to platform::Input between frames and checks what later
 * frames show. Changes that arrive together are spread over frames, so that a press and its
 * release are both seen. A frame moves on to the next change after MarkLatched, which NextFrame
 * calls before BeginFrame.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

void NextFrame(Input& input) {
    input.MarkLatched();
    input.BeginFrame(0.05f);
}

TEST(Input, HoldsEachShortPressUntilItWasLatched) {
    Input input;
    for (const bool down : {true, false, true, false}) input.SetKey(Key::Z, down);

    NextFrame(input);
    // This frame begins without MarkLatched, so the first press must stay. Two presses and
    // releases then read as "#.#." and the last frame stays up.
    input.BeginFrame(0.05f);
    std::string seen;
    for (int frame = 0; frame < 5; ++frame) {
        seen += input.IsKeyHeld(Key::Z) ? '#' : '.';
        NextFrame(input);
    }
    EXPECT_EQ(seen, "#.#..");
}

TEST(Input, ShowsAPressAndAReleaseWhereTheyHappened) {
    Input input;
    input.MoveMouse({10, 100});
    input.SetMouseButton(MouseButton::Left, true);
    input.MoveMouse({20, 100});
    input.SetMouseButton(MouseButton::Left, false);
    input.MoveMouse({300, 300});

    NextFrame(input);
    EXPECT_TRUE(input.IsButtonHeld(MouseButton::Left));
    // The mouse has since gone on to 300, but the press is shown at 10, where it happened, and the
    // release at 20.
    EXPECT_EQ(input.MousePosition().x, 10);
    EXPECT_EQ(input.MousePosition().y, 100);
    NextFrame(input);
    EXPECT_FALSE(input.IsButtonHeld(MouseButton::Left));
    EXPECT_EQ(input.MousePosition().x, 20);
}

TEST(Input, GivesAShortTapBothPhasesAndCancelsFingersOnRelease) {
    Input input;
    // The numbers 77 and 78 are the ones reported; the game sees small ids instead, and 78 becomes
    // finger 1.
    input.ReportFinger(77, TouchPhase::Began, {5, 5});
    input.ReportFinger(78, TouchPhase::Began, {50, 5});
    input.ReportFinger(77, TouchPhase::Ended, {5, 5});

    NextFrame(input);
    EXPECT_EQ(input.Touches().at(0).phase, TouchPhase::Began);
    NextFrame(input);
    EXPECT_EQ(input.Touches().at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches().at(1).phase, TouchPhase::Stationary);

    // Finger 77 has already ended, so 78 alone is cancelled. It is listed for one more frame and
    // then gone.
    input.ReleaseAll();
    NextFrame(input);
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);
    NextFrame(input);
    EXPECT_TRUE(input.Touches().empty());
}

}  // namespace
