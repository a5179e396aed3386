/*
 * Checks the timing of the village panels as plain numbers, frame by frame. The info bar and the
 * wanderers keep their state in static members, so the tests advance cntDispBtmBar or call
 * Update_ma themselves. The changes and the boss routine are worked out from a table and a frame
 * number alone, so their frames can be asked in any order.
 */
#include <gtest/gtest.h>

#include "framework/compat/JRandom.h"
#include "game/draw/PanelKit.h"
#include "game/form/GameForm.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

TEST(VillagePanels, TheInfoBarSlidesInAndVanishesAtOnce) {
    UserData village;
    const int bottom = GameForm::VIEW_Y + GameForm::VIEW_H;
    village.SetDispBtmBar(true);
    // The heights fit 22 x frame / 6, cut to whole pixels: frame 4 gives 88 / 6 = 14, and from
    // frame 6 on the bar stays at 22.
    for (const int height : {0, 3, 7, 11, 14, 18, 22, 22}) {
        // Asking for a bar that is already shown must not restart its slide, or the height would
        // stay at 0.
        village.SetDispBtmBar(true);
        EXPECT_EQ(village.GetOyBtmBar(UserData::BTMBAR_TYPE_BAR), bottom - height);
        EXPECT_EQ(village.GetOyBtmBar(UserData::BTMBAR_TYPE_QUEST), bottom);
        ++UserData::cntDispBtmBar;
    }
    village.SetDispBtmBar(false);
    EXPECT_EQ(village.GetOyBtmBar(UserData::BTMBAR_TYPE_BAR), bottom);
}

TEST(VillagePanels, ChangesJumpInRowByRowAndAreThenCounted) {
    const FixedArray<int, 5> timing = {2, 32, 34, 49, 55};
    const auto at = [&](int frame) { return panel::CountUp(timing, frame); };
    EXPECT_EQ(at(1).ChangeY(100, 0, 5), std::nullopt);
    EXPECT_EQ(at(7).ChangeY(100, 1, 5), std::nullopt);
    EXPECT_LT(at(14).ChangeY(100, 1, 5).value(), 95);
    EXPECT_EQ(at(60).ChangeY(100, 1, 5), 100);
    // A change of zero has no row to draw, even at frame 60, when the same row with a change rests
    // at 100.
    EXPECT_EQ(at(60).ChangeY(100, 1, 0), std::nullopt);
    // The old value holds up to frame 33, starts to move at 34 and reaches the new one at 49, the
    // third and fourth entries of the timing.
    EXPECT_EQ(at(33).Value(10, 40), 10);
    EXPECT_EQ(at(34).Value(10, 40), 11);
    EXPECT_EQ(at(49).Value(10, 40), 40);
}

TEST(VillagePanels, TheBossRoutineLoops) {
    struct Case {
        int frame, index, elapsed;
    };
    // The routine lasts 129 frames, so frame 135 is frame 6 again: step 1 starts at 5 and is then
    // 1 frame old.
    for (const Case c : {Case{0, 0, 0}, {5, 1, 0}, {33, 3, 11}, {128, 12, 4}, {129, 0, 0}, {135, 1, 1}}) {
        const panel::RoutineStep step = panel::FindStep(UserData::BOSS_ANIME_DATA, UserData::BA_TIME, c.frame);
        EXPECT_EQ(step.index, c.index) << c.frame;
        EXPECT_EQ(step.elapsed, c.elapsed) << c.frame;
    }
}

TEST(VillagePanels, WanderersEnterOneByOneAndStayNearTheStage) {
    GameUtil::random.SetSeed(1);
    UserData::Init_ma();
    for (int frame = 0; frame < 2000; ++frame) {
        int shown = 0;
        for (const auto& row : UserData::ma_data) {
            shown += row[UserData::MA_STATE] != UserData::MA_STATE_WAIT_NOTDISP;
            // A wanderer may be past an edge by one step of the greatest speed, but not further.
            ASSERT_GE(row[UserData::MA_PX], UserData::MA_START_LEFT - UserData::MA_VX_MAX);
            ASSERT_LE(row[UserData::MA_PX], UserData::MA_START_RIGHT + UserData::MA_VX_MAX);
        }
        // Three are out from the start, the fourth follows at frame 30, as 30 / 10 + 1 = 4, and
        // the eighth at frame 70; after that the count stays at 8.
        ASSERT_EQ(shown, std::clamp(frame / 10 + 1, 3, 8)) << "at frame " << frame;
        UserData::Update_ma();
    }
}

}  // namespace
