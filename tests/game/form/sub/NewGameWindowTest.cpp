#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "game/form/TitleForm.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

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

}  // namespace
