// The mouse wheel over the village zooms a step for every notch, however slowly or quickly it is turned.
#include <gtest/gtest.h>

#include <string>

#include "game/surface/GameView.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int FRAMES_A_SECOND = 20;
constexpr int ACTUAL_SIZE = 100;
constexpr int LARGEST = 200;

// In the window's pixels, which the mouse uses.
platform::Point InPixels(Int2 position) {
    const GameView& view = GameView::GetInstance();
    const auto convert = [&](int origin, int units) {
        return static_cast<float>(origin) + (static_cast<float>(units) + 0.5f) * view.GetScaleRatio() / 100;
    };
    return {convert(view.GetX(), position[0]), convert(view.GetY(), position[1])};
}

int Zoom() {
    return GameHarness::Screen().scale_;
}

// One notch, then the village rests for `rest` frames: the zoom that the player sees after it.
int Notch(GameHarness& play, int direction, int rest) {
    play.Input().TurnWheel(direction);
    play.Step(1 + rest);
    return Zoom();
}

// From the start, notches half a second apart, a second apart and in one quick turn, in and out across actual size:
// each one changes the zoom, in its direction, until the zoom reaches an end of its range.
TEST(TheWheel, ZoomsAStepAtEveryNotchAtAnyPace) {
    for (const platform::WindowSize size : {platform::WindowSize{480, 800}, platform::WindowSize{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            play.Step(FRAMES_A_SECOND);
            const GameView& view = GameView::GetInstance();
            play.Input().MoveMouse(InPixels({view.GetGameWidth() / 2, view.GetGameHeight() / 2 + 20}));
            play.Step(FRAMES_A_SECOND);
            ASSERT_EQ(Zoom(), ACTUAL_SIZE);

            const int least = GameHarness::Screen().GetScaleMin();
            struct Turn {
                int direction;
                int rest;  // frames between notches
                int notches;
            };
            for (const auto& [direction, rest, notches] :
                 {Turn{1, FRAMES_A_SECOND / 2, 3}, Turn{-1, FRAMES_A_SECOND, 6}, Turn{1, FRAMES_A_SECOND / 2, 6},
                  Turn{-1, 0, 8}, Turn{1, 0, 40}, Turn{-1, FRAMES_A_SECOND / 2, 40}}) {
                for (int notch = 0; notch < notches; ++notch) {
                    // What the village brings up meanwhile, the player reads and closes.
                    if (GameHarness::TopWindow()) {
                        play.DismissWindows();
                        play.Step(FRAMES_A_SECOND);
                    }
                    const int before = Zoom();
                    if (before == (direction > 0 ? LARGEST : least)) break;
                    const int after = Notch(play, direction, rest);
                    SCOPED_TRACE(testing::Message() << "notch " << notch << " of a turn " << direction << " resting "
                                                    << rest << " frames, from " << before << " %");
                    if (direction > 0) EXPECT_GT(after, before);
                    else EXPECT_LT(after, before);
                }
            }
            // The quick turns went all the way.
            EXPECT_EQ(Zoom(), least);
        });
    }
}

}  // namespace
