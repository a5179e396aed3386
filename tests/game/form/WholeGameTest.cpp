/*
 * Plays the game through GameHarness as a player would, from a new game on, and checks what that
 * leaves in the save's year and month, the quest list, the camera and the tick count. The first
 * test spans two runs that share nothing but a folder on disk. The others each start a village of
 * their own, and the ones about input close the windows before they swipe, turn the wheel or press
 * keys.
 */
#include <gtest/gtest.h>

#include "framework/util/Property.h"
#include "game/data/QuestData.h"
#include "game/world/Camera.h"
#include "game/world/Quest.h"
#include "support/game/GameHarness.h"

namespace {

TEST(WholeGame, AMonthPassesAndItsLastWeekCanBeContinuedAfterARestart) {
    const TempDir saves;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = saves.Path()});
        play.StartNewGame();
        play.PlayWeeks(4);
        EXPECT_FALSE(play.App().humans_.IsEmpty());
        // The count reaches the second run through a file in the shared folder, not through a
        // captured variable, so it has to be written before the game quits.
        saves.Write("ticks", std::to_string(play.TicksSinceYearZero()));
        play.Quit();
    });
    InOwnProcess([&] {
        GameHarness play({.dataFolder = saves.Path()});
        play.ContinueGame(0, true);
        // The continued game may stand up to 5 ticks before or after the saved count.
        EXPECT_NEAR(play.TicksSinceYearZero(), std::stoi(saves.Read("ticks")), 5);
        EXPECT_FALSE(play.App().humans_.IsEmpty());
    });
}

// Every month settles, the village grows, and nothing goes wrong along the way: a swallowed error fails the test.
TEST(WholeGame, AYearPassesWithNoError) {
    GameHarness play;
    play.StartNewGame();
    const int64_t start = GameHarness::TicksSinceYearZero();
    play.PlayWeeks(48);
    // Years count from 0: a game in its first year still holds 0 here, so 1 is the second year.
    EXPECT_EQ(play.App().save_->ints[AppData::SAVEI_YEAR], 1);
    EXPECT_EQ(play.App().save_->ints[AppData::SAVEI_MONTH], 3);
    EXPECT_GE(GameHarness::TicksSinceYearZero() - start, 48 * GameHarness::TICKS_PER_WEEK);
    EXPECT_FALSE(play.App().humans_.IsEmpty());
    EXPECT_TRUE(play.App().CheckAlreadyEvent(AppData::EVENT_FIRST_QUEST_DUNGEON));
    EXPECT_TRUE(play.App().CheckAlreadyEvent(AppData::EVENT_MEDAL_CENEMONY));
    EXPECT_GT(play.Village().monthSellTop, 0);
}

TEST(WholeGame, ADragScrollsTheMapAndTheWheelZoomsIt) {
    GameHarness play;
    play.StartNewGame();
    play.PlayTicks(5);
    play.DismissWindows();

    const float before = Camera::pos.x_;
    play.Swipe({100, 150}, {160, 150});
    // The finger moves 160 - 100 = 60 to the right, and the camera goes the other way by at least
    // as much.
    EXPECT_LE(Camera::pos.x_, before - 60);

    play.DismissWindows();
    play.TurnWheel({120, 150}, 5);
    EXPECT_GT(play.Screen().scale_, 100);
}

// A, S and the arrows as a player without the developer's switches has them.
TEST(WholeGame, TheSoftKeysOpenSaveAndMenuAndTheArrowsMoveTheView) {
    GameHarness play;
    play.StartNewGame();
    play.PlayTicks(5);
    play.DismissWindows();

    play.PressLeftSoftKey();
    EXPECT_TRUE(play.IsOnTop(SubForm::TYPE_SAVE)) << play.Screens();
    play.DismissWindows();
    play.PressRightSoftKey();
    EXPECT_TRUE(play.IsOnTop(SubForm::TYPE_MAIN_MENU)) << play.Screens();
    play.DismissWindows();

    const Vector3D before = Camera::pos;
    play.HoldKey(platform::Key::RightArrow, 10);
    // The camera's x grows to the right and its y falls as the view moves down, hence the opposite
    // comparisons.
    EXPECT_GT(Camera::pos.x_, before.x_);
    play.HoldKey(platform::Key::DownArrow, 10);
    EXPECT_LT(Camera::pos.y_, before.y_);

    // The fast-forward keys belong to the developer.
    const int ticks = GameHarness::TicksSinceYearZero();
    play.HoldKey(platform::Key::Keypad4, 10);
    EXPECT_LE(GameHarness::TicksSinceYearZero() - ticks, 11);
}

// In the first year the board stays empty until the sixth month, and then offers one dungeon.
TEST(WholeGame, TheFirstQuestIsADungeonOfferedInTheSixthMonth) {
    GameHarness play;
    play.StartNewGame();
    play.PlayUntil([&] { return !play.App().quests_.IsEmpty(); }, 48 * GameHarness::TICKS_PER_WEEK);
    EXPECT_EQ(play.App().save_->ints[AppData::SAVEI_YEAR], 0);
    EXPECT_GE(play.App().save_->ints[AppData::SAVEI_MONTH], 6);
    EXPECT_EQ(play.App().quests_[0]->GetQuestData()->type_, QuestData::TYPE_DUNGEON);
    // Plays on until month 8, so that months 6 and 7 have both passed when the quests are counted.
    play.PlayUntil([&] { return play.App().save_->ints[AppData::SAVEI_MONTH] == 8; }, 16 * GameHarness::TICKS_PER_WEEK);
    EXPECT_EQ(play.App().quests_.Size(), 1) << "one dungeon at most in months 6 and 7";
}

}  // namespace
