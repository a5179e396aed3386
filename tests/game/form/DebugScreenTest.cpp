#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/util/Property.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/form/debug/DebugForm.h"
#include "game/form/debug/DebugPage.h"
#include "game/village/UserData.h"
#include "game/world/Map.h"
#include "game/world/Quest.h"
#include "support/TestApplication.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

Ref<DebugForm> ShownDebugScreen() {
    const Ref<DebugForm> screen = RefCast<DebugForm>(GameHarness::TopScreen());
    return screen && screen->IsAlive() ? screen : nullptr;
}

// From the village, or from whatever a row has left open over it.
Ref<DebugForm> OpenDebugScreen(GameHarness& play) {
    play.DismissWindows();
    if (!ShownDebugScreen()) play.PressKey(Key::Keypad0);
    const Ref<DebugForm> screen = ShownDebugScreen();
    if (!screen) throw std::runtime_error("no debug screen over " + GameHarness::Screens().ToUtf8());
    return screen;
}

// The rows that the cursor reaches, the page selector included: up from the selector goes round to the last, and
// down comes back.
int SelectableRows(GameHarness& play, DebugForm& screen) {
    screen.select_ = 0;
    play.PressKey(Key::UpArrow);
    const int rows = screen.select_ + 1;
    play.PressKey(Key::DownArrow);
    return rows;
}

// Whether the top left of the window is mostly white, as the bar is, with its boxes and the game's buttons over it. The
// bar is drawn in the window's pixels.
bool ShowsPerformanceBar(GameHarness& play) {
    const platform::Picture picture = play.Screenshot();
    int white = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 240; ++x) white += picture.RgbAt(x, y) == 0xFFFFFF;
    }
    return white > 240 * 20 / 2;
}

TEST(DebugScreen, WithoutTheOptionNeitherTheScreenNorTheBarIsThere) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    play.PressKey(Key::Keypad0);
    EXPECT_EQ(ShownDebugScreen(), nullptr) << GameHarness::Screens().ToUtf8();
    EXPECT_FALSE(ShowsPerformanceBar(play));
}

TEST(DebugScreen, ThePerformanceBarBoxesEachCounterInItsColour) {
    GameHarness play({.debug = true});
    play.StartNewGame();
    Config::SHOW_MEM = true;
    const platform::Picture picture = play.Screenshot();
    // The left edges of the frame rate, free memory, images drawn, area drawn, source area and images held.
    const std::pair<int, uint32_t> edges[] = {{1, 0x000000},   {27, 0x000000},  {74, 0x0000FF},
                                              {107, 0x00C800}, {147, 0x00C800}, {187, 0xFF0000}};
    for (const auto& [x, colour] : edges) {
        SCOPED_TRACE(x);
        EXPECT_EQ(picture.RgbAt(x, 9), colour);
        EXPECT_EQ(picture.RgbAt(x - 1, 9), 0xFFFFFFu);
    }
}

TEST(DebugScreen, EveryPageOfEveryModeIsShownAndTakesItsKeys) {
    GameHarness play({.debug = true});
    play.StartNewGame();
    EXPECT_TRUE(ShowsPerformanceBar(play));
    const Ref<DebugForm> screen = OpenDebugScreen(play);
    ASSERT_EQ(screen->mode, DebugForm::MODE_PARAM);
    ASSERT_EQ(screen->state_, DebugForm::PAGES[DebugForm::MODE_PARAM] - 1);

    for (int mode = 0; mode < DebugForm::PAGES.Length(); ++mode) {
        ASSERT_EQ(screen->mode, mode);
        const int pages = DebugForm::PAGES[mode];
        const int first = screen->state_;
        for (int page = 0; page < pages; ++page) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " page " << screen->state_);
            ASSERT_EQ(screen->state_, (first + page) % pages);
            // Each row takes a step either way; the cursor comes round to the selector.
            const int rows = SelectableRows(play, *screen);
            for (int row = 1; row < rows; ++row) {
                play.PressKey(Key::DownArrow);
                ASSERT_EQ(screen->select_, row);
                play.PressKey(Key::LeftArrow);
                play.PressKey(Key::RightArrow);
                // Some open the game's windows over it, as the events of an unlocked menu.
                play.DismissWindows();
                ASSERT_EQ(ShownDebugScreen(), screen) << "row " << row << ": " << GameHarness::Screens().ToUtf8();
            }
            play.PressKey(Key::DownArrow);
            EXPECT_EQ(screen->select_, 0);
            play.Screenshot();
            play.PressKey(Key::RightArrow);
        }
        EXPECT_EQ(screen->state_, first);
        play.PressKey(Key::Keypad0);
        EXPECT_EQ(screen->select_, 0);
    }

    // Back in the parameter mode on the page last shown by the window mode.
    play.PressKey(Key::Keypad0);
    play.PressKey(Key::Keypad0);
    for (int i = 0; i < 3; ++i) play.PressKey(Key::RightArrow);
    play.PressKey(Key::Keypad0);
    EXPECT_EQ(screen->mode, DebugForm::MODE_PARAM);
    EXPECT_EQ(screen->state_, 3);

    play.PressLeftSoftKey();
    EXPECT_EQ(ShownDebugScreen(), screen);
    play.PressRightSoftKey();
    EXPECT_FALSE(screen->IsAlive());
    EXPECT_TRUE(ShowsPerformanceBar(play));
}

TEST(DebugScreen, EveryRowOfEveryPageDoesItsWorkOnTheSelectKey) {
    GameHarness play({.debug = true});
    play.StartNewGame();
    // The ceremony would award every medal that a row has granted, one at a time.
    play.onWindow = [&play](SubForm& window) {
        if (window.type_ != SubForm::TYPE_MEDAL_LIST) return false;
        GameHarness::Village().medalNum_ = 0;
        play.Step();
        return true;
    };
    for (int mode = 0; mode < DebugForm::PAGES.Length(); ++mode) {
        for (int page = 0; page < DebugForm::PAGES[mode]; ++page) {
            Ref<DebugForm> screen = OpenDebugScreen(play);
            screen->mode = mode;
            screen->state_ = page;
            const int rows = SelectableRows(play, *screen);
            for (int row = 1; row < rows; ++row) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " page " << page << " row " << row);
                screen = OpenDebugScreen(play);
                screen->mode = mode;
                screen->state_ = page;
                screen->select_ = row;
                play.PressSelect();
                play.DismissWindows();
                play.Step(3);
            }
        }
    }
    // Still playing.
    play.DismissWindows();
    play.PlayTicks(GameHarness::TICKS_PER_WEEK);
}

// The result windows read the quest that they report on.
TEST(DebugScreen, TheQuestResultRowsOpenTheirWindowsWithAQuest) {
    GameHarness play({.debug = true});
    play.StartNewGame();
    struct Case {
        int row;
        int window;
    };
    for (const Case& test : {Case{6, SubForm::TYPE_QUEST_FINISH}, Case{12, SubForm::TYPE_QUEST_FINISH_MONSTER},
                             Case{13, SubForm::TYPE_QUEST_FINISH_DUNGEON}}) {
        SCOPED_TRACE(test.row);
        const Ref<DebugForm> screen = OpenDebugScreen(play);
        screen->mode = DebugForm::MODE_WINDOW;
        screen->state_ = 0;
        screen->select_ = test.row;
        play.PressSelect();
        const Ref<SubForm> window = play.AwaitWindow(test.window);
        EXPECT_FALSE(screen->IsAlive());
        ASSERT_NE(window->questData_, nullptr);
        if (test.window == SubForm::TYPE_QUEST_FINISH) {
            EXPECT_EQ(window->questData_, GameHarness::App().questData_[0]);
        } else {
            ASSERT_NE(window->quest_, nullptr);
            EXPECT_EQ(window->quest_, GameHarness::Village().selectQuest_);
            EXPECT_EQ(window->questData_, window->quest_->GetQuestData());
        }
        play.Screenshot();
        play.DismissWindows();
    }
}

// With no room on the map for a quest the report still opens, on the quest that would have been offered, with no quest
// selected; the hunt's party is filled as ever.
TEST(DebugScreen, TheQuestReportRowsOpenWithoutRoomForTheQuest) {
    GameHarness play({.debug = true});
    play.StartNewGame();
    UserData& village = GameHarness::Village();
    const Map::Rect nests = Map::MONSTERAPPEAR_ADDRESS[0];
    Map::MONSTERAPPEAR_ADDRESS[0] = Map::TownRect();  // where no quest may stand
    for (const int row : {12, 13}) {
        SCOPED_TRACE(row);
        const Ref<DebugForm> screen = OpenDebugScreen(play);
        screen->mode = DebugForm::MODE_WINDOW;
        screen->state_ = 0;
        screen->select_ = row;
        village.selectQuest_ = nullptr;
        village.joinQuestList_.RemoveAllElements();
        const int quests = GameHarness::App().quests_.Size();
        play.PressSelect();
        const Ref<SubForm> window =
            play.AwaitWindow(row == 12 ? SubForm::TYPE_QUEST_FINISH_MONSTER : SubForm::TYPE_QUEST_FINISH_DUNGEON);
        EXPECT_FALSE(village.selectQuest_);
        EXPECT_FALSE(window->quest_);
        EXPECT_NE(window->questData_, nullptr);
        EXPECT_EQ(GameHarness::App().quests_.Size(), quests);
        EXPECT_EQ(village.joinQuestList_.Size(), row == 12 ? 6 : 0);
        play.Screenshot();
        play.DismissWindows();
    }
    Map::MONSTERAPPEAR_ADDRESS[0] = nests;
}

TEST(DebugScreen, ARowWithoutAValueHasNothingToChange) {
    TestApplication app;
    bool changed = false;
    DebugRow row(u"button");
    row.OnPress([] {}).OnChange([&] { changed = true; });
    row.HandleKeys(Canvas::GetInstance());
    EXPECT_FALSE(changed);
}

// A key on a row, from a value near a bound.
TEST(DebugScreen, TheRowsStepTheirValuesWithinTheirBounds) {
    GameHarness play({.debug = true});
    play.StartNewGame();
    AppData& app = GameHarness::App();
    UserData& village = GameHarness::Village();
    int& month = app.save_->ints[AppData::SAVEI_MONTH];
    int& year = app.save_->ints[AppData::SAVEI_YEAR];
    int64_t& money = GameHarness::Money();
    struct Case {
        const char* what;
        int mode, page, row;
        Key key;
        std::function<void()> before;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"the month goes round, the year stays", DebugForm::MODE_GAMEPARAM, 0, 2, Key::RightArrow,
         [&] { month = 11, year = 2; },
         [&] {
             EXPECT_EQ(month, 0);
             EXPECT_EQ(year, 2);
         }},
        {"money stops at its top", DebugForm::MODE_GAMEPARAM, 0, 4, Key::RightArrow, [&] { money = 999'995'000; },
         [&] { EXPECT_EQ(money, 1'000'000'000); }},
        {"money stops at its bottom", DebugForm::MODE_GAMEPARAM, 0, 4, Key::LeftArrow, [&] { money = -9'995'000; },
         [&] { EXPECT_EQ(money, -10'000'000); }},
        {"town points stop at 999", DebugForm::MODE_GAMEPARAM, 0, 5, Key::RightArrow, [&] { village.townPoint_ = 900; },
         [&] { EXPECT_EQ(village.townPoint_, 999); }},
        // The line that shows the shop sound edits the quest points, and the unseen row below it the sound.
        {"the shop sound line", DebugForm::MODE_PARAM, 0, 7, Key::RightArrow,
         [&] { village.questPoint_ = 5, app.shopSeIndex = 0; },
         [&] {
             EXPECT_EQ(village.questPoint_, 15);
             EXPECT_EQ(app.shopSeIndex, 0);
         }},
        {"the row below it", DebugForm::MODE_PARAM, 0, 8, Key::RightArrow,
         [&] { village.questPoint_ = 5, app.shopSeIndex = 0; },
         [&] {
             EXPECT_EQ(village.questPoint_, 5);
             EXPECT_EQ(app.shopSeIndex, 1);
         }},
        {"the loudest music goes round to silence", DebugForm::MODE_PARAM, 0, 4, Key::RightArrow,
         [&] { app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL] = 5; },
         [&] { EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL], 0); }},
        {"the adventurer cap stops at 100", DebugForm::MODE_PARAM, 6, 1, Key::RightArrow,
         [&] { UserData::HUMAN_MAX = 100; }, [&] { EXPECT_EQ(UserData::HUMAN_MAX, 100); }},
        {"the shadow has four frames", DebugForm::MODE_PARAM, 2, 7, Key::RightArrow,
         [&] { app.monsterData_[0]->shadowFrame_ = 3; }, [&] { EXPECT_EQ(app.monsterData_[0]->shadowFrame_, 3); }},
        {"an experience timing renews the sums", DebugForm::MODE_PARAM, 14, 2, Key::RightArrow, [] {},
         [] {
             using C = CharacterData;
             EXPECT_EQ(C::STOCKEXP_CNTANIME, 10);
             EXPECT_EQ(C::STOCKEXP_ENDTIME, C::STOCKEXP_WAIT + 10 + C::STOCKEXP_WAIT2);
             EXPECT_EQ(C::STOCKEXP_EXPTIME, C::STOCKEXP_WAIT + 10 + C::STOCKEXP_EXPWAIT);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new screen reads the volumes from the system save.
        play.DismissWindows();
        if (ShownDebugScreen()) play.PressRightSoftKey();
        test.before();
        const Ref<DebugForm> screen = OpenDebugScreen(play);
        screen->mode = test.mode;
        screen->state_ = test.page;
        screen->select_ = test.row;
        play.PressKey(test.key);
        test.check();
        EXPECT_EQ(ShownDebugScreen(), screen);
    }
}

}  // namespace
