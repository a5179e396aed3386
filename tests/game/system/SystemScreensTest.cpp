/*
 * Runs the download, text-entry and waiting screens inside a booted game, and empties the stored
 * notification values. A screen test boots to the title, builds a form, pushes it on the shared
 * FormManager and lets the harness step the game, because the form does its work in the game's
 * updates and not in the push. The outcome is then read from what the form's result method
 * captured, from the form's own fields or from the window on top. The forms are held by Ref, so
 * they can still be asked after they have closed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "framework/io/Http.h"
#include "game/form/FormManager.h"
#include "game/system/MyNotify.h"
#include "game/system/form/ConnectForm.h"
#include "game/system/form/HttpForm.h"
#include "game/system/form/KeyboardForm.h"
#include "platform/Preferences.h"
#include "support/LoopbackServer.h"
#include "support/game/GameHarness.h"

namespace {

// What a failed download of an absent file tells the player, as the web client words it.
class FailingDownload {
public:
    // Asks for a path that the loopback server has been given no answer for, and notes the error
    // text inside the handler, while the failure is still the latest one. The rethrow matters:
    // without it the form would take the request as successful.
    void operator()(HttpForm& /*form*/, HttpForm::ResultData& /*data*/) {
        try {
            Http::Connect(String::FromUtf8(server_.Url("gone.csv")), nullptr, false);
        } catch (const std::exception&) {
            clientText_ = Http::GetErrorText();
            throw;
        }
    }
    const String& ClientText() const { return clientText_; }

private:
    LoopbackServer server_;
    String clientText_;
};

// The player sees the web client's own text, or the caller does when it asked to handle failures itself.
TEST(HttpForm, AFailedRequestGivesOneDialogUnlessTheCallerTakesIt) {
    GameHarness play;
    play.BootToTitle();
    for (const bool processError : {true, false}) {
        SCOPED_TRACE(processError);
        // Shared between the test and the form's function, so the noted text can still be read
        // once the form has finished.
        const auto download = std::make_shared<FailingDownload>();
        std::optional<HttpForm::ResultData> seen;
        const Ref<HttpForm> form =
            New<HttpForm>([download](HttpForm& f, HttpForm::ResultData& data) { (*download)(f, data); },
                          [&seen](HttpForm&, HttpForm::ResultData& data) { seen = data; });
        form->ProcessError = processError;
        FormManager::GetInstance().Push(form);
        // Either outcome ends the wait, so if the wrong one comes, the checks below report it
        // instead of the wait running on.
        play.Await("the outcome", [&] { return seen || GameHarness::TopWindow(); });
        play.Step(2);
        EXPECT_FALSE(form->IsAlive());
        // An empty text here would mean that the download never failed, and the comparisons below
        // would then prove nothing.
        ASSERT_FALSE(download->ClientText().IsEmpty());

        const Ref<SubForm> dialog = GameHarness::TopWindow();
        if (processError) {
            ASSERT_TRUE(dialog && dialog->type_ == SubForm::TYPE_DIALOG) << GameHarness::Screens();
            EXPECT_EQ(dialog->text_, download->ClientText());
            // The dialog replaces the result method: with ProcessError set, the caller is not told
            // of the failure.
            EXPECT_FALSE(seen);
            play.PressSelect();
            // Lets the confirmed dialog close, as the check after both branches expects no window
            // in either case.
            play.Step(2);
        } else {
            EXPECT_FALSE(dialog) << GameHarness::Screens();
            ASSERT_TRUE(seen);
            EXPECT_FALSE(seen->Succeed);
            EXPECT_TRUE(seen->Exception);
            EXPECT_EQ(seen->Error, download->ClientText());
        }
        EXPECT_FALSE(GameHarness::TopWindow()) << GameHarness::Screens();
    }
}

TEST(HttpForm, TheResultMethodRunsOnceTheScreenHasGone) {
    GameHarness play;
    play.BootToTitle();
    // Starts as the opposite of what is expected, so the check passes only if the result method
    // really wrote it.
    bool wasAlive = true;
    std::optional<String> carried;
    Ref<HttpForm> form = New<HttpForm>([](HttpForm&, HttpForm::ResultData& data) { data.Add(u"pack", u"fr"); },
                                       [&](HttpForm& done, HttpForm::ResultData& data) {
                                           wasAlive = done.IsAlive();
                                           EXPECT_TRUE(data.Succeed);
                                           EXPECT_FALSE(data.Get(u"absent"));
                                           // Written last in the result method, because the wait
                                           // below ends as soon as it has a value and wasAlive
                                           // must be set by then.
                                           carried = data.Get(u"pack");
                                       });
    FormManager::GetInstance().Push(form);
    play.Await("the outcome", [&] { return carried.has_value(); });
    EXPECT_FALSE(wasAlive);
    EXPECT_EQ(carried, u"fr");
    EXPECT_FALSE(GameHarness::TopWindow()) << GameHarness::Screens();
}

// The keyboard screen lives for one update: it keeps what the player typed, or the text it began with.
TEST(KeyboardForm, KeepsTheEnteredTextOrTheStartingOne) {
    GameHarness play;
    play.BootToTitle();
    struct Case {
        const char* what;
        std::optional<std::string> typed;
        // A cancelled entry also leaves a text in resultText_, so only this flag tells whether the
        // player entered one.
        bool changed;
    };
    for (const Case& c : {Case{"typed", "Mira", true}, Case{"cancelled", std::nullopt, false}}) {
        SCOPED_TRACE(c.what);
        // The answer is prepared before the form is pushed, since the form asks for it and closes
        // within the few steps that follow.
        if (c.typed) play.dialogs.EnterText(*c.typed);
        else play.dialogs.CancelText();
        const Ref<KeyboardForm> form = KeyboardForm::MakeKeyboardForm(7, u"Name", u"Ann", 12);
        FormManager::GetInstance().Push(form);
        play.Step(3);
        EXPECT_FALSE(form->IsAlive()) << GameHarness::Screens();
        EXPECT_EQ(form->inputID_, 7);
        EXPECT_EQ(form->isChange_, c.changed);
        ASSERT_TRUE(form->resultText_);
        // Only the beginning is compared, so the form may keep something after the typed name.
        if (c.typed) EXPECT_TRUE(form->resultText_->StartsWith(String::FromUtf8(*c.typed))) << *form->resultText_;
        else EXPECT_EQ(*form->resultText_, u"Ann");
    }
}

// The flag is shared: a new placeholder clears it, and the next update after it is set closes the placeholder.
TEST(ConnectForm, StaysUntilTheWaitingCodeClosesIt) {
    GameHarness play;
    play.BootToTitle();
    // Left set on purpose, as if by an earlier wait: the new form must not be closed by it, and is
    // still on top ten steps later.
    ConnectForm::close_ = true;
    const Ref<ConnectForm> form = New<ConnectForm>();
    FormManager::GetInstance().Push(form);
    play.Step(10);
    EXPECT_TRUE(form->IsAlive());
    EXPECT_EQ(GameHarness::TopScreen(), form);
    ConnectForm::close_ = true;
    play.Step(3);
    EXPECT_FALSE(form->IsAlive()) << GameHarness::Screens();
}

// Holds three values from the start, so the test can call OnReceiveValue without any notification
// having come in.
class StockedNotify : public MyNotify {
public:
    StockedNotify() {
        for (const char16_t* value : {u"7", u"8", u"9"}) values_.Add(value);
    }
};

TEST(MyNotify, DiscardsEveryValueThatArrivedAndForgetsThem) {
    GameHarness play;
    StockedNotify notify;
    notify.OnReceiveValue();
    EXPECT_EQ(notify.GetValuesNum(), 0);
    EXPECT_EQ(platform::preferences::GetString("_notification_data", "none"), "");
}

}  // namespace
