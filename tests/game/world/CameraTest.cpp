#include "game/world/Camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/world/Map.h"
#include "support/game/GameHarness.h"

namespace {

TEST(Camera, ConvertsBetweenTheWorldAndTheScreen) {
    EXPECT_EQ(Camera::ConvertGlobalToScreen({100, 0, 0}), (Int2{30, -15}));
    EXPECT_EQ(Camera::ConvertGlobalToScreen({100, 20.9f, 100}), (Int2{60, 20}));
    EXPECT_EQ(Camera::ConvertScreenToGlobal(Int2{30, 15}), Vector3D(0, 0, 100));
    EXPECT_EQ(Camera::ConvertGlobalToAddress({-50, 0, 250}), (Int2{0, 2}));
    EXPECT_EQ(Camera::ConvertGlobalToAddress2({149, 0, 50}), (Int2{2, 1}));
    EXPECT_EQ(Camera::ConvertAddressToScreen({2, 3}), (Int2{150, 15}));
}

TEST(Camera, FindsEveryCellUnderTheMiddleOfItsBox) {
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const Int2 corner = Map::GetCellScreenPos(x, y);
            const Int2 middle = {corner[0] + Map::STEP_W / 2, corner[1] - Map::STEP_H / 2};
            ASSERT_EQ(Camera::ConvertGlobalToScreen(Map::GetGlobalPosFromAddress(x, y)), middle);
            ASSERT_EQ(Camera::ConvertScreenToAddress(middle), (Int2{x, y}));
        }
    }
}

TEST(Camera, PutsItsCentreInTheMiddleOfTheViewWithYDownward) {
    Camera().Init();
    Camera::SetDrawCenter(0, 0, 240, 280);
    EXPECT_EQ(Camera::ConvertScreenToCamera(426, -72), (Int2{120, 140}));
    EXPECT_EQ(Camera::ConvertScreenToCamera(436, -62), (Int2{130, 130}));
}

// At 20 ticks a second, a held key moves the cursor 3 pixels a tick, from the fifth tick 6 and from the 22nd 12; a
// diagonal follows the grid at half the height.
TEST(Camera, AHeldKeySpeedsTheCursorUpTwice) {
    GameHarness play;
    play.StartNewGame();
    play.PlayTicks(5);
    play.DismissWindows();
    const auto steps = [&](std::initializer_list<platform::Key> keys, int ticks) {
        for (const platform::Key key : keys) play.Input().SetKey(key, true);
        std::vector<Int2> moves;
        for (int tick = 0; tick < ticks; ++tick) {
            const Vector3D before = Camera::cursor_pos;
            play.Step();
            moves.push_back({ToInt(Camera::cursor_pos.x_ - before.x_), ToInt(Camera::cursor_pos.y_ - before.y_)});
            EXPECT_EQ(Camera::pos, Camera::cursor_pos);
        }
        for (const platform::Key key : keys) play.Input().SetKey(key, false);
        play.Step();
        return moves;
    };

    std::vector<Int2> up(4, {0, 3});
    up.insert(up.end(), 17, {0, 6});
    up.insert(up.end(), 2, {0, 12});
    EXPECT_EQ(steps({platform::Key::UpArrow}, 23), up);

    std::vector<Int2> upAndRight(4, {4, 2});
    upAndRight.insert(upAndRight.end(), 17, {8, 4});
    upAndRight.insert(upAndRight.end(), 2, {10, 5});
    EXPECT_EQ(steps({platform::Key::DownArrow, platform::Key::RightArrow}, 23).front(), (Int2{4, -2}));
    EXPECT_EQ(steps({platform::Key::UpArrow, platform::Key::RightArrow}, 23), upAndRight);
}

}  // namespace
