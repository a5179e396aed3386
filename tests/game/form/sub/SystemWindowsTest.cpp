#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/text/Language.h"
#include "framework/util/Property.h"
#include "game/surface/GameView.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

class SystemWindows : public ::testing::Test {
protected:
    SystemWindows() {
        play.StartNewGame();
        play.PlayTicks(5);
        play.DismissWindows();
    }

    Ref<SubForm> Open(int type, int x = 0, int y = 0) {
        const Ref<SubForm> window = New<SubForm>(type, x, y);
        play.Open(window);
        return window;
    }

    static std::vector<int> Entries(const SubForm& menu) {
        std::vector<int> entries;
        for (int i = 0; i < menu.menus_.Size(); ++i) entries.push_back(menu.menus_[i]);
        return entries;
    }

    int& SystemInt(int index) { return play.App().sysSave_->ints[index]; }

    GameHarness play;
};

// The last column of the window's layout in which the settings' note, under their box, is written in red; -1 for none.
int LastRedColumnOfTheNote(GameHarness& play) {
    const platform::Picture shot = play.Screenshot();
    const GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    int lastRed = -1;
    for (int x = 0; x < 240; ++x) {
        for (int y = 170; y < 215; ++y) {
            const Int2 at = GameHarness::InWindow(x, y);
            const platform::Pixel p = shot.At(view.GetX() + ToInt((static_cast<float>(at[0]) + 0.5f) * scale),
                                              view.GetY() + ToInt((static_cast<float>(at[1]) + 0.5f) * scale));
            if (p.r > 150 && p.g < 60 && p.b < 60) lastRed = x;
        }
    }
    return lastRed;
}

TEST_F(SystemWindows, TheMainMenuOffersDevelopmentOnlyOnceTheMagicPotIsOpen) {
    using S = SubForm;
    for (const bool pot : {false, true}) {
        SCOPED_TRACE(pot);
        if (pot) play.Village().OnEventFlg(UserData::EVENTFLG_MPOT);
        else play.Village().OffEventFlg(UserData::EVENTFLG_MPOT);
        const Ref<SubForm> menu = Open(S::TYPE_MAIN_MENU, 0, 25);
        const std::vector<int> expected =
            pot ? std::vector{S::MENU_BUILD,   S::MENU_ADVENTURE, S::MENU_ACTION,
                              S::MENU_DEVELOP, S::MENU_INFO,      S::MENU_SYSTEM}
                : std::vector{S::MENU_BUILD, S::MENU_ADVENTURE, S::MENU_ACTION, S::MENU_INFO, S::MENU_SYSTEM};
        EXPECT_EQ(Entries(*menu), expected);
        play.PressKey(Key::UpArrow);
        EXPECT_EQ(menu->select_, static_cast<int>(expected.size()) - 1);
        play.PressKey(Key::DownArrow);
        EXPECT_EQ(menu->select_, 0);
        play.PressKey(Key::LeftArrow);  // closes like the back key
        EXPECT_FALSE(menu->IsAlive());
    }
}

// Under an open list a tap on the main menu's entry of that list leaves it open, and one on another entry closes it
// and takes the cursor there.
TEST_F(SystemWindows, ATapOnTheMainMenuUnderASubMenuChoosesThatEntry) {
    const Ref<SubForm> menu = Open(SubForm::TYPE_MAIN_MENU, 0, 25);
    play.PressKey(Key::DownArrow);
    play.PressKey(Key::RightArrow);
    const Ref<SubForm> guild = play.TopWindow();
    ASSERT_EQ(guild->type_, SubForm::TYPE_ADVENTURE_MENU);
    play.Tap({40, 25 + SubForm::MENU_ROW_HEIGHT * 1 + 14});
    EXPECT_EQ(play.TopWindow(), guild);
    play.Tap({40, 25 + SubForm::MENU_ROW_HEIGHT * 4 + 14});
    EXPECT_FALSE(guild->IsAlive());
    EXPECT_TRUE(menu->IsAlive());
    EXPECT_EQ(menu->select_, 4);
}

// Escape is the back key: it closes one menu at a time. A window that an entry opens closes the menus as it opens, so
// Escape goes from it back to the village, and on the village it asks whether to quit, with No marked.
TEST_F(SystemWindows, EscapeGoesBackAMenuAtATimeAndFromAWindowToTheVillage) {
    constexpr int REST = 10;
    const auto escape = [&] {
        play.PressKey(Key::Escape);
        play.Step(REST);
    };
    const auto openInfo = [&] {
        play.PressRightSoftKey();
        play.Step(REST);
        while (play.TopWindow()->menus_[play.TopWindow()->select_] != SubForm::MENU_INFO) {
            play.PressKey(Key::DownArrow);
            play.Step(REST);
        }
        play.PressSelect();
        play.Step(REST);
        ASSERT_TRUE(play.IsOnTop(SubForm::TYPE_INFO_MENU)) << play.Screens();
    };

    openInfo();
    escape();
    EXPECT_TRUE(play.IsOnTop(SubForm::TYPE_MAIN_MENU)) << play.Screens();
    escape();
    EXPECT_EQ(play.TopScreen(), play.App().frmGame_) << play.Screens();

    openInfo();
    play.PressSelect();  // the first entry opens its window
    play.Step(REST);
    ASSERT_EQ(play.TopWindow()->type_, SubForm::TYPE_INFO_MEMBERLIST) << play.Screens();
    for (const char* menu : {"SubForm:3,", "SubForm:9,"}) {
        EXPECT_EQ(play.Screens().ToUtf8().find(menu), std::string::npos) << "the menus close as it opens";
    }
    escape();
    EXPECT_EQ(play.TopScreen(), play.App().frmGame_) << play.Screens();
    ASSERT_TRUE(play.dialogs.messages.empty());
    escape();
    ASSERT_EQ(play.dialogs.messages.size(), 1U);
    EXPECT_EQ(play.dialogs.messages[0].preselected, 1) << "No is marked";
    play.Step(REST);
    EXPECT_EQ(play.TopScreen(), play.App().frmGame_) << "the village goes on after No";
}

TEST_F(SystemWindows, TheSaveSlotMenuStaysOpenWhenTheQuestionIsAnsweredNo) {
    const Ref<SubForm> menu = Open(SubForm::TYPE_SAVE_MENU, 136, 144);
    play.PressKey(Key::DownArrow);
    play.PressSelect();  // "最初から"
    const Ref<SubForm> question = play.TopWindow();
    ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
    EXPECT_EQ(question->select_, 1);  // "いいえ" comes preselected
    play.PressSelect();
    EXPECT_FALSE(question->IsAlive());
    EXPECT_TRUE(menu->IsAlive());
    EXPECT_EQ(menu->result_, 1);
    play.PressKey(Key::LeftArrow);  // this menu does not close sideways
    EXPECT_TRUE(menu->IsAlive());
    play.PressRightSoftKey();
    EXPECT_FALSE(menu->IsAlive());
    EXPECT_EQ(menu->result_, -1);
}

// The title's save-slot menu stands in the right half of the view, so its hand points at it from the left, where the
// whole hand shows.
TEST(SaveSlotMenu, ItsHandShowsWholeBesideIt) {
    const TempDir saves;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = saves.Path()});
        play.StartNewGame();
        for (int tries = 0; tries < 20 && !GameHarness::IsOnTop(SubForm::TYPE_SAVE); ++tries) {
            play.DismissWindows();
            play.PressLeftSoftKey();
        }
        play.AwaitWindow(SubForm::TYPE_SAVE);
        play.DismissWindows();
        play.Quit();
    });
    InOwnProcess([&] {
        GameHarness play({.dataFolder = saves.Path()});
        play.BootToTitle();
        play.PressSelect();  // the slots, with the cursor on the manual save
        play.PressSelect();
        const Ref<SubForm> menu = play.AwaitWindow(SubForm::TYPE_SAVE_MENU);
        play.Step(5);
        const platform::Picture first = play.Screenshot();
        play.PressKey(Key::DownArrow);
        const platform::Picture second = play.Screenshot();

        // The columns outside the menu's plates in which the two pictures differ are the hand's.
        const GameView& view = GameView::GetInstance();
        const float scale = view.GetScaleRatio() / 100;
        const int platesLeft = view.GetX() + ToInt(static_cast<float>(menu->x_) * scale);
        const int platesRight = platesLeft + ToInt(92 * scale);  // a sub-menu's width in English, and its edge
        const int rowsTop = view.GetY() + ToInt(static_cast<float>(menu->y_) * scale);
        const int rowsBottom =
            rowsTop + ToInt(static_cast<float>(SubForm::MENU_ROW_HEIGHT * menu->menus_.Size()) * scale);
        int handLeft = first.width, handRight = -1;
        for (int x = 0; x < first.width; ++x) {
            if (x >= platesLeft && x < platesRight) continue;
            for (int y = rowsTop; y < rowsBottom; ++y) {
                if (first.RgbAt(x, y) == second.RgbAt(x, y)) continue;
                handLeft = std::min(handLeft, x);
                handRight = std::max(handRight, x);
            }
        }
        ASSERT_GE(handRight, 0) << "no hand moved";
        EXPECT_LT(handRight, first.width - 1) << "the hand runs off the view";
        EXPECT_GE(handRight - handLeft + 1, ToInt(12 * scale)) << "only a sliver of the hand shows";
    });
}

TEST_F(SystemWindows, SettingsWrapTheVolumeAndKeepTheFastSpeedLockedUntilTheGameIsCleared) {
    int& music = SystemInt(AppData::SYSSAVEI_BGM_LEVEL);
    int& speed = play.App().save_->ints[AppData::SAVEI_GAME_SPEED];
    music = 5;
    speed = 0;
    SystemInt(AppData::SYSSAVEI_OPEN_HIGHSPEED) = 0;
    const Ref<SubForm> settings = Open(SubForm::TYPE_CONFIG);

    play.PressKey(Key::UpArrow);
    play.PressKey(Key::UpArrow);
    play.PressKey(Key::UpArrow);
    ASSERT_EQ(settings->select_, 2);
    play.PressKey(Key::RightArrow);
    EXPECT_EQ(music, 0);
    play.PressKey(Key::LeftArrow);
    EXPECT_EQ(music, 5);

    play.PressKey(Key::UpArrow);
    play.PressKey(Key::LeftArrow);
    EXPECT_EQ(speed, 0);
    SystemInt(AppData::SYSSAVEI_OPEN_HIGHSPEED) = 1;
    play.PressKey(Key::LeftArrow);
    EXPECT_EQ(speed, 1);

    play.PressRightSoftKey();
    EXPECT_FALSE(settings->IsAlive());
}

// The system menu's entry and the window that it opens have one name.
TEST_F(SystemWindows, TheSettingsWindowIsNamedAsTheEntryThatOpensIt) {
    EXPECT_EQ(Language::LT(u"設定"), Language::LT(u"設定変更"));  // the window's title and the menu's entry

    Open(SubForm::TYPE_MAIN_MENU, 0, 25);
    play.PressKey(Key::UpArrow);
    play.PressKey(Key::RightArrow);
    ASSERT_EQ(play.TopWindow()->type_, SubForm::TYPE_SYSTEM_MENU);
    play.PressKey(Key::DownArrow);
    play.PressSelect();
    EXPECT_EQ(play.TopWindow()->type_, SubForm::TYPE_CONFIG) << play.Screens();
}

// The red line under the speed says when Fast opens. It ends inside the settings' box, whose right edge lies at 221 of
// the window's layout, rather than on the window's frame.
TEST_F(SystemWindows, TheSpeedsRedLineEndsInsideTheSettingsBox) {
    constexpr int BOX_RIGHT = 221;
    SystemInt(AppData::SYSSAVEI_OPEN_HIGHSPEED) = 0;
    const Ref<SubForm> settings = Open(SubForm::TYPE_CONFIG);
    play.PressKey(Key::DownArrow);
    ASSERT_EQ(settings->select_, 1);  // the speed

    const int lastRed = LastRedColumnOfTheNote(play);
    ASSERT_GE(lastRed, 120) << "no red line";
    EXPECT_LT(lastRed, BOX_RIGHT - 1);
}

// A player who clicks the greyed Fast, rather than the word Speed, is told when it opens, and the speed stays.
TEST_F(SystemWindows, AClickOnTheLockedFastSpeedSaysWhenItOpens) {
    constexpr int REST = 20;  // frames between two presses
    SystemInt(AppData::SYSSAVEI_OPEN_HIGHSPEED) = 0;
    int& speed = play.App().save_->ints[AppData::SAVEI_GAME_SPEED];
    speed = 0;
    play.PressRightSoftKey();  // Menu
    play.Step(REST);
    play.PressKey(Key::UpArrow);  // System
    play.PressKey(Key::RightArrow);
    play.PressKey(Key::DownArrow);  // Options
    play.PressSelect();
    play.Step(REST);
    const Ref<SubForm> settings = play.TopWindow();
    ASSERT_EQ(settings->type_, SubForm::TYPE_CONFIG) << play.Screens();
    ASSERT_EQ(settings->select_, 0);
    EXPECT_EQ(LastRedColumnOfTheNote(play), -1);
    // The word Fast, in the speed's row: the row's label ends where its choices begin.
    const Ref<TouchComponent> speedLabel =
        GameView::GetInstance().GetComponent(GameView::ID_KEYDOWN, GameView::VALUE_SELECT | 1);
    ASSERT_TRUE(speedLabel);
    const Int2 fast = {speedLabel->x + speedLabel->width + 62, speedLabel->y + speedLabel->height / 2};

    play.Click(fast);
    play.Step(REST);
    EXPECT_EQ(settings->select_, 1);
    EXPECT_GE(LastRedColumnOfTheNote(play), 120) << "the note that says when Fast opens is not shown";
    EXPECT_EQ(speed, 0);
    EXPECT_TRUE(settings->IsAlive());
}

// Quitting keeps nothing that was not saved, and a new player who quits by the menu's Quit or by Escape on the village
// is told so before answering.
TEST_F(SystemWindows, BothWaysOfQuittingSayThatUnsavedPlayIsLost) {
    constexpr int REST = 20;  // frames between two clicks
    const String warning = u"The game will close.<br>Unsaved play is lost.";
    const auto tapRow = [&](int id, int entry) {
        const Ref<SubForm> menu = play.TopWindow();
        ASSERT_TRUE(menu) << play.Screens();
        for (int row = 0; row < menu->menus_.Size(); ++row) {
            if (menu->menus_[row] != entry) continue;
            play.TapArea(id, GameView::VALUE_SELECT | row);
            play.Step(REST);
            return;
        }
        FAIL() << "no such entry in " << play.Screens();
    };

    play.PressRightSoftKey();  // Menu
    play.Step(REST);
    tapRow(GameView::ID_MAINMENU, SubForm::MENU_SYSTEM);
    tapRow(GameView::ID_SUBMENU, SubForm::MENU_EXIT);
    const Ref<SubForm> question = play.TopWindow();
    ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG) << play.Screens();
    EXPECT_EQ(Language::TranslateText(question->text_), warning);
    EXPECT_EQ(question->select_, 1) << "No is marked";
    play.PressSelect();
    play.Step(REST);
    play.DismissWindows();
    ASSERT_EQ(play.TopScreen(), play.App().frmGame_) << play.Screens();

    play.PressKey(Key::Escape);
    play.Step(REST);
    ASSERT_EQ(play.dialogs.messages.size(), 1U);
    EXPECT_EQ(play.dialogs.messages[0].text, "The game will close.\nUnsaved play is lost.");
    EXPECT_EQ(play.TopScreen(), play.App().frmGame_) << "the village goes on after No";
}

TEST_F(SystemWindows, TheManualPagesInARingAndClosesOnlyWithTheBackKey) {
    const int texts = play.App().manualTexts_.Length();
    const Ref<SubForm> manual = Open(SubForm::TYPE_MANUAL);
    play.PressKey(Key::LeftArrow);
    EXPECT_EQ(manual->page_, texts);  // the page about the game
    play.PressSelect();
    EXPECT_EQ(manual->page_, 0);
    play.PressKey(Key::RightArrow);
    EXPECT_EQ(manual->page_, 1 % (texts + 1));
    EXPECT_TRUE(manual->IsAlive());
    play.PressRightSoftKey();
    EXPECT_FALSE(manual->IsAlive());
}

TEST_F(SystemWindows, TheSaveWindowSavesOnceAndWaitsForTheKey) {
    const Ref<SubForm> save = Open(SubForm::TYPE_SAVE);
    play.Step(3);
    EXPECT_EQ(save->text_, u"ゲームセーブ完了");
    EXPECT_TRUE(save->IsAlive());
    play.PressSelect();
    EXPECT_FALSE(save->IsAlive());
}

TEST_F(SystemWindows, TheFinalScoreIsAddedUpRowByRowAndOnlyABetterOneIsKept) {
    struct Case {
        const char* what;
        int64_t highScore;
    };
    for (const Case& c : {Case{"a new high score", 0}, Case{"below the high score", 10'000'000}}) {
        SCOPED_TRACE(c.what);
        Property& system = *play.App().sysSave_;
        system.lngs[AppData::SYSSAVEL_HIGHSCORE] = c.highScore;
        system.ints[AppData::SYSSAVEI_TROPHY] = 0;
        system.strs[AppData::SYSSAVES_HIGHSCORE_NAME] = u"";

        const Ref<SubForm> window = Open(SubForm::TYPE_CLEARPOINT);
        play.Step(200);
        EXPECT_EQ(window->clearPoint_mode, SubForm::CLEARPOINT_MODE_INIT);  // waits for the decide key
        EXPECT_EQ(window->clearPoint_score, 0);
        for (int presses = 0; presses < 400 && window->IsAlive(); ++presses) {
            play.PressSelect();
            play.Step(4);
        }
        ASSERT_FALSE(window->IsAlive());

        int64_t sum = 0;
        for (const auto& row : play.Village().clear_point) sum += row[1];
        EXPECT_EQ(window->clearPoint_score, sum);
        ASSERT_LT(sum, 50'000);
        const bool better = sum > c.highScore;
        EXPECT_EQ(system.lngs[AppData::SYSSAVEL_HIGHSCORE], better ? sum : c.highScore);
        EXPECT_EQ(system.ints[AppData::SYSSAVEI_TROPHY], better ? 1 : 0);
        EXPECT_EQ(system.strs[AppData::SYSSAVES_HIGHSCORE_NAME],
                  better ? play.App().save_->strs[AppData::SAVES_NAME] : String(u""));
        play.DismissWindows();
    }
}

}  // namespace
