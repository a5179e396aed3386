#include "platform/WindowDialogs.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/VirtualClock.h"

using platform::LanguageAnswer;

namespace {

class WindowDialogs : public testing::Test {
protected:
    // Events wait in SDL's queue, so all of them reach the dialog within one frame.
    static void Press(SDL_Keycode code, Uint16 modifiers = 0, bool repeat = false) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{.type = type};
            event.key.keysym = {SDL_SCANCODE_UNKNOWN, code, modifiers, 0};
            event.key.repeat = repeat;
            SDL_PushEvent(&event);
        }
    }

    static void Type(const char* text) {
        SDL_Event event{.type = SDL_TEXTINPUT};
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        SDL_PushEvent(&event);
    }

    // What an input method shows while it composes.
    static void Compose(const char* text) {
        SDL_Event event{.type = SDL_TEXTEDITING};
        SDL_strlcpy(event.edit.text, text, sizeof event.edit.text);
        SDL_PushEvent(&event);
    }

    static void Click(int x, int y) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{.type = type};
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
        }
    }

    // A dialog that is still open after the queued events is closed with the window, and cannot hang the test.
    int Ask() {
        window_.RequestClose();
        const int answer = dialogs_.ShowMessage({"Question", "Really?", {"One", "Two", "Three"}});
        window_.PumpEvents();  // takes out the end-of-batch mark that waiting leaves in SDL's queue
        return answer;
    }

    static platform::TextRequest Box(const std::string& text) {
        platform::TextRequest box;
        box.title = "Name";
        box.text = text;
        box.accept = "OK";
        box.cancel = "Back";
        return box;
    }

    platform::TextAnswer Edit(const std::string& text, int maxLength = 0) {
        platform::TextRequest box = Box(text);
        box.maxLength = maxLength;
        dialogs_.StartTextBox(box);
        EXPECT_FALSE(dialogs_.TextBoxAnswer());
        window_.PumpEvents();
        return dialogs_.TextBoxAnswer().value();
    }

    LanguageAnswer ChooseLanguage(bool startAtDownload = false) {
        dialogs_.StartLanguageList({{"English", "日本語"}, 1, "", startAtDownload, true});
        window_.PumpEvents();
        return dialogs_.LanguageListAnswer().value();
    }

    bool IsAnythingShownInColumn(int x) {
        window_.BeginPicture();
        window_.Present();
        std::vector<uint32_t> column(window_.Height());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, 0, 1, window_.Height(), GL_RGBA, GL_UNSIGNED_BYTE, column.data());
        return std::ranges::count(column, column[0]) < std::ssize(column);
    }

    // The rows of a column in which the picture is not what it is at the column's top, behind every dialog.
    int RowsShownInColumn(int x) {
        window_.BeginPicture();
        window_.Present();
        std::vector<uint32_t> column(window_.Height());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, 0, 1, window_.Height(), GL_RGBA, GL_UNSIGNED_BYTE, column.data());
        return static_cast<int>(std::ssize(column) - std::ranges::count(column, column[0]));
    }

    platform::Window window_{{480, 800}};
    platform::WindowDialogs dialogs_{window_};
};

}  // namespace

TEST_F(WindowDialogs, AMessageIsAnsweredByKeyboard) {
    Press(SDLK_RETURN);
    EXPECT_EQ(Ask(), 0);

    Press(SDLK_RETURN, 0, true);  // still held from before
    Press(SDLK_RIGHT);
    Press(SDLK_SPACE);
    EXPECT_EQ(Ask(), 1);

    Press(SDLK_ESCAPE);
    Press(SDLK_RETURN);
    EXPECT_EQ(Ask(), 2);
    EXPECT_FALSE(dialogs_.HoldsInput());
}

TEST_F(WindowDialogs, EnterPressesThePreselectedButton) {
    Press(SDLK_RETURN);
    window_.RequestClose();
    EXPECT_EQ(dialogs_.ShowMessage({"Leave?", "The game will close.", {"Yes", "No"}, 1}), 1);
    window_.PumpEvents();
}

// A question's buttons stand in one row: the arrows up and down, meant for the game behind, keep the answer marked.
TEST_F(WindowDialogs, UpAndDownLeaveTheMarkedAnswerOfAQuestion) {
    const auto leave = [&] {
        window_.RequestClose();
        const int answer = dialogs_.ShowMessage({"Leave?", "The game will close.", {"Yes", "No"}, 1});
        window_.PumpEvents();
        return answer;
    };
    for (const SDL_Keycode arrow : {SDLK_DOWN, SDLK_UP}) {
        SCOPED_TRACE(arrow == SDLK_DOWN ? "down" : "up");
        Press(arrow);
        Press(SDLK_RETURN);
        EXPECT_EQ(leave(), 1);
    }
    Press(SDLK_LEFT);
    Press(SDLK_RETURN);
    EXPECT_EQ(leave(), 0);
}

TEST_F(WindowDialogs, ButtonsAreClicked) {
    Click(5, 5);
    Click(240, 445);
    EXPECT_EQ(Ask(), 1);
    Click(100, 445);
    EXPECT_EQ(Ask(), 0);

    Click(400, 388);  // behind the text, which ends its selection
    Type("s");
    Click(140, 445);
    const platform::TextAnswer answer = Edit("Willow");
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.text, "Willows");
}

TEST_F(WindowDialogs, TheTextBoxEditsAnyUnicodeText) {
    Type("村😀ꀀx");
    Press(SDLK_BACKSPACE);
    Press(SDLK_HOME);
    SDL_SetClipboardText("𠮷 ");
    Press(SDLK_v, KMOD_LCTRL);
    Press(SDLK_RETURN);
    const platform::TextAnswer answer = Edit("replaced");
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.text, "𠮷 村😀ꀀ");
}

// Each box opens with its whole text marked, so that typing replaces it: the naming window asks for two names in a row.
TEST_F(WindowDialogs, EveryTextBoxOpensWithItsTextMarked) {
    for (const auto& [shown, typed] : {std::pair{"Fernwick", "Dusk"}, std::pair{"Tobias", "Mira"}}) {
        SCOPED_TRACE(shown);
        Type(typed);
        Press(SDLK_RETURN);
        const platform::TextAnswer answer = Edit(shown);
        EXPECT_TRUE(answer.accepted);
        EXPECT_EQ(answer.text, typed);
    }
}

TEST_F(WindowDialogs, TheInputMethodKeepsEnterWhileItComposes) {
    Compose("にほん");
    Press(SDLK_RETURN);  // chooses the input method's words, and must not close the box
    Compose("");
    Type("日本");
    Press(SDLK_RETURN);
    const platform::TextAnswer answer = Edit("");
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.text, "日本");
}

TEST_F(WindowDialogs, TheTextBoxKeepsItsLimitAndItsTextWhenCancelled) {
    Press(SDLK_END);
    Type("あいう");
    Press(SDLK_ESCAPE);
    const platform::TextAnswer limited = Edit("ab", 4);
    EXPECT_FALSE(limited.accepted);
    EXPECT_EQ(limited.text, "abあい");

    Press(SDLK_TAB);
    Press(SDLK_RETURN);
    const platform::TextAnswer untouched = Edit("much too long", 4);
    EXPECT_FALSE(untouched.accepted);
    EXPECT_EQ(untouched.text, "much too long");
}

// The box stops where its asker's own test of the text does, which sees every character as it is, one beyond the
// editor's reach included, and what passes it is taken back from the end.
TEST_F(WindowDialogs, TheTextBoxStopsWhereTheTextStopsFitting) {
    struct Case {
        const char* shown;
        const char* typed;
        const char* kept;
    };
    const auto eightBytes = [](const std::string& text) { return text.size() <= 8; };
    for (const Case& c : {Case{"ab", "あいう", "abあい"}, Case{"", "\U0002000B\U0002000Ba", "\U0002000B\U0002000B"},
                          Case{"\U0002000B", "xyzwv", "\U0002000Bxyzw"}, Case{"much too long", "x", "much too long"}}) {
        SCOPED_TRACE(c.typed);
        Press(SDLK_END);
        Type(c.typed);
        Press(SDLK_RETURN);
        platform::TextRequest box = Box(c.shown);
        box.fits = eightBytes;
        dialogs_.StartTextBox(box);
        window_.PumpEvents();
        EXPECT_EQ(dialogs_.TextBoxAnswer().value().text, c.kept);
    }
}

// A letter that the limit turns away brings a note under the field that says why, until there is room again.
TEST_F(WindowDialogs, TheTextBoxSaysWhyItTakesNoMoreLetters) {
    platform::TextRequest box = Box("");
    box.maxLength = 3;
    box.fullNote = "Three letters at most.";
    dialogs_.StartTextBox(box);
    const auto typeAndLook = [&](const char* text) {
        Type(text);
        window_.PumpEvents();
        return RowsShownInColumn(window_.Width() / 2);
    };
    const int open = typeAndLook("");
    EXPECT_EQ(typeAndLook("ab"), open);
    EXPECT_EQ(typeAndLook("c"), open) << "a full box says nothing before a letter is turned away";
    const int refused = typeAndLook("d");
    EXPECT_GT(refused, open) << "the note shows under the field";
    EXPECT_EQ(typeAndLook("e"), refused);
    Press(SDLK_BACKSPACE);
    EXPECT_EQ(typeAndLook(""), open) << "the note goes once there is room";

    Type("f");
    Press(SDLK_RETURN);
    window_.PumpEvents();
    EXPECT_EQ(dialogs_.TextBoxAnswer().value().text, "abf");
}

TEST_F(WindowDialogs, TheLanguageListWorksByKeyboard) {
    Press(SDLK_UP);
    Press(SDLK_RETURN);
    const LanguageAnswer chosen = ChooseLanguage();
    EXPECT_EQ(chosen.kind, LanguageAnswer::Kind::Choose);
    EXPECT_EQ(chosen.index, 0);

    Press(SDLK_DOWN);
    Type("https://example.org/a.csv");
    Press(SDLK_RETURN);
    const LanguageAnswer download = ChooseLanguage();
    EXPECT_EQ(download.kind, LanguageAnswer::Kind::Download);
    EXPECT_EQ(download.text, "https://example.org/a.csv");

    Press(SDLK_TAB);
    Press(SDLK_RIGHT);
    Press(SDLK_SPACE);
    const LanguageAnswer translation = ChooseLanguage(true);
    EXPECT_EQ(translation.kind, LanguageAnswer::Kind::MakeTemplate);
    EXPECT_EQ(translation.text, "ja");
}

TEST_F(WindowDialogs, AToastGoesAwayAndNeverTakesTheInput) {
    VirtualClock clock;
    dialogs_.ShowToast("Saved", false);
    EXPECT_TRUE(IsAnythingShownInColumn(240));
    EXPECT_FALSE(dialogs_.HoldsInput());
    clock.Advance(5000);
    EXPECT_FALSE(IsAnythingShownInColumn(240));
}
