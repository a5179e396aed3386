#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "framework/app/Canvas.h"
#include "framework/panel/MainPanel.h"
#include "framework/text/Language.h"
#include "framework/util/Property.h"
#include "game/form/TitleForm.h"
#include "platform/WindowDialogs.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

constexpr int NAME_LENGTH = 14;  // what the village's name box takes, in letters "w" or half-width units

// Naming opens the text panel over the window; once it closes, the Back soft key must show again, or a player with
// only a mouse could never leave the window.
TEST(NewGameWindow, KeepsItsBackKeyOnceANameIsGivenOrCancelled) {
    struct Case {
        const char* what;
        int downs;  // from the village's name to the row asked about
        bool cancel;
    };
    for (const Case& c : {Case{"the village named", 0, false}, Case{"the hero's name cancelled", 1, true}}) {
        SCOPED_TRACE(c.what);
        InOwnProcess([&] {
            GameHarness play;
            play.OpenNewGameWindow();
            for (int i = 0; i < c.downs; ++i) play.PressKey(Key::DownArrow);
            if (c.cancel) play.dialogs.CancelText();
            else play.dialogs.EnterText("Mossbrook");
            play.PressSelect();
            play.Step(3);
            if (!c.cancel) {
                EXPECT_EQ(play.App().frmTitle_->newGameName_, u"Mossbrook\b");
            }
            EXPECT_EQ(Canvas::GetInstance().GetSoftLabelR(), AppData::softLabels_[AppData::SOFT_MODORU]);

            play.PressRightSoftKey();
            EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_NEWGAME)) << play.Screens();
        });
    }
}

// A slot that holds both saves of a game: a new game through its save-slot menu asks once, in that menu, and says
// there that the slot's saves go; the start asks nothing more.
TEST(NewGameWindow, ANewGameInAFullSlotAsksOnce) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(1);
        play.DismissWindows();
        play.Open(New<SubForm>(SubForm::TYPE_SAVE));
        play.DismissWindows();
        play.Quit();
    });
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.OpenSlot(0, false);
        ASSERT_NE(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE], -1);
        play.AwaitWindow(SubForm::TYPE_SAVE_MENU);
        play.PressKey(Key::DownArrow);
        play.PressSelect();  // "最初から"
        const Ref<SubForm> question = play.TopWindow();
        ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG) << play.Screens();
        EXPECT_NE(Language::LT(question->text_).ToUtf8().find("this slot's saves"), std::string::npos);
        play.PressKey(Key::LeftArrow);
        ASSERT_EQ(question->select_, 0);
        play.PressSelect();  // "はい"

        play.AwaitWindow(SubForm::TYPE_NEWGAME);
        play.PressKey(Key::UpArrow);
        play.dialogs.PressButton(0);  // should the start ask all the same, it is answered yes
        play.PressSelect();
        play.Await("the village", [] { return GameHarness::Screen().IsAlive(); });
        EXPECT_TRUE(play.dialogs.messages.empty()) << play.dialogs.messages[0].text;
    });
}

// Each name box is headed by the name of the row that opened it, so that the hero's box reads as the hero's.
TEST(NewGameWindow, EachNameBoxIsNamedAsItsRow) {
    GameHarness play;
    play.OpenNewGameWindow();
    struct Row {
        const char* label;  // as the window draws it
        const char* heading;
    };
    for (const Row& row : {Row{"Village", "Village name"}, Row{"Hero", "Hero's name"}}) {
        SCOPED_TRACE(row.label);
        play.Step(10);
        play.dialogs.CancelText();
        play.PressSelect();
        play.Step(10);
        ASSERT_FALSE(play.dialogs.textBoxes.empty());
        EXPECT_EQ(play.dialogs.textBoxes.back().title.rfind(row.heading, 0), 0U) << play.dialogs.textBoxes.back().title;
        play.PressKey(Key::DownArrow);
    }
}

// A column of the window's middle, across the name box, beside the letters typed.
std::vector<uint32_t> ColumnAcrossTheBox(GameHarness& play) {
    const int height = play.window.Height();
    std::vector<uint32_t> column(height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(play.window.Width() / 4, 0, 1, height, GL_RGBA, GL_UNSIGNED_BYTE, column.data());
    return {column.begin() + height / 4, column.end() - height / 4};
}

// Types one letter into the device's text box, as a keyboard does.
void TypeLetter(GameHarness& play, const char* letter) {
    SDL_Event event{.type = SDL_TEXTINPUT};
    SDL_strlcpy(event.text.text, letter, sizeof event.text.text);
    SDL_PushEvent(&event);
    play.Step(5);
}

// Return on the keyboard, which the text box takes as OK.
void PressReturn(GameHarness& play) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{.type = type};
        event.key.keysym = {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0};
        SDL_PushEvent(&event);
    }
    play.Step(10);
}

// The village's name box takes a name as wide as 14 letters "w", which is what OK accepts. The "W" that would make it
// wider is turned away as the player types it, a note under the field says why, and OK takes the name at once.
TEST(NewGameWindow, TheNameBoxStopsWhereOkAccepts) {
    GameHarness play({.rasterise = true});
    const platform::WindowDialogs box(play.window);  // the device's own text box, in place of the scripted player
    play.OpenNewGameWindow();
    play.Step(10);
    play.PressSelect();  // on the village's name
    play.Step(10);

    String widest;
    while (tfw::MainPanel::Fits(widest + u"W", NAME_LENGTH)) widest += u"W";
    ASSERT_LT(widest.Length(), NAME_LENGTH) << "a W is wider than a w";
    for (int i = 0; i < widest.Length(); ++i) TypeLetter(play, "W");
    const std::vector<uint32_t> full = ColumnAcrossTheBox(play);
    TypeLetter(play, "W");
    // Stops here otherwise: the refusal that OK would bring waits for the player.
    ASSERT_NE(ColumnAcrossTheBox(play), full) << "the note shows under the field";

    PressReturn(play);
    EXPECT_EQ(play.App().frmTitle_->newGameName_, widest + u"\b");
    EXPECT_EQ(play.TopWindow()->type_, SubForm::TYPE_NEWGAME) << "no refusal over the window";
}

// In Japanese the same box counts each letter as OK does, a full-width one as two of the 14 and one beyond the 16 bits
// as four: a letter with no room left is turned away as the player types it, with the note, while a half-width one
// still fits, and OK takes the name at once.
TEST(NewGameWindow, TheJapaneseNameBoxTakesNoMoreThanOkAccepts) {
    struct Case {
        std::vector<const char*> room;  // 13 of 14
        const char* refused;
        const char16_t* name;
    };
    for (const Case& c :
         {Case{{"木", "漏", "れ", "日", "の", "里", "A"}, "村", u"木漏れ日の里AB\b"},
          Case{{"\U0002000B", "\U0002000B", "\U0002000B", "A"}, "あ", u"\U0002000B\U0002000B\U0002000BAB\b"}}) {
        SCOPED_TRACE(c.refused);
        InOwnProcess([&] {
            GameHarness play({.rasterise = true});
            const platform::WindowDialogs box(play.window);
            play.OpenNewGameWindow();
            Language::SetLanguagePack(String(Language::TAVRO_JAPANESE), {}, false);
            ASSERT_TRUE(Language::Japanese());
            play.Step(10);
            play.PressSelect();  // on the village's name
            play.Step(10);

            for (const char* letter : c.room) TypeLetter(play, letter);
            const std::vector<uint32_t> room = ColumnAcrossTheBox(play);
            TypeLetter(play, c.refused);
            // Stops here otherwise: the refusal that OK would bring waits for the player.
            ASSERT_NE(ColumnAcrossTheBox(play), room) << "the note shows under the field";
            TypeLetter(play, "B");

            PressReturn(play);
            EXPECT_EQ(play.App().frmTitle_->newGameName_, c.name);
            EXPECT_EQ(play.TopWindow()->type_, SubForm::TYPE_NEWGAME) << "no refusal over the window";
        });
    }
}

}  // namespace
