#include <gtest/gtest.h>

#include "game/form/TitleForm.h"
#include "game/surface/GameView.h"
#include "game/world/GameUtil.h"
#include "support/game/GameHarness.h"

namespace {

class TitleClicks : public testing::TestWithParam<int> {
protected:
    TitleClicks() : play({.size = {1280, 720}}) { play.BootToTitle(); }

    // Rests the mouse over the middle of the area for `rest` frames, then presses there, holds the button for
    // `heldFrames` frames and lets go, as a mouse would; 0 frames is a press and a release that come in one frame.
    void Click(int id, int value, int heldFrames, int rest = 0) {
        const Ref<TouchComponent> area = GameView::GetInstance().GetComponent(id, value);
        ASSERT_TRUE(area);
        const Int2 middle = {area->x + area->width / 2, area->y + area->height / 2};
        const GameView& view = GameView::GetInstance();
        const float scale = view.GetScaleRatio() / 100;
        play.Input().MoveMouse({static_cast<float>(view.GetX()) + (static_cast<float>(middle[0]) + 0.5f) * scale,
                                static_cast<float>(view.GetY()) + (static_cast<float>(middle[1]) + 0.5f) * scale});
        play.Step(rest);
        if (heldFrames == 0) return play.Click(middle);
        play.PressAt(middle);
        if (heldFrames > 2) play.Step(heldFrames - 2);
        play.ReleaseAt(middle);
    }

    GameHarness play;
};

// A row of the slot window chooses at its first click, however long the button is held: no click only moves the cursor.
TEST_P(TitleClicks, OneClickOnTheEmptySlotOpensTheNewGameWindow) {
    Click(GameView::ID_TITLEMENU, TitleForm::MENU_START, GetParam());
    ASSERT_EQ(GameHarness::App().frmTitle_->state_, TitleForm::STATE_SAVESLOT);
    Click(GameView::ID_DLGSEL, GameView::VALUE_SELECT + TitleForm::SAVETYPE_SAVE, GetParam(), 10);
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_NEWGAME)) << GameHarness::Screens().ToUtf8();
}

INSTANTIATE_TEST_SUITE_P(Held, TitleClicks, testing::Values(2, 3, 6, 0));

// The menu shows a little before the intro is over. A click on Start while it shows opens the slot window, as a click
// after the intro does; a click while the logo still moves in brings the logo to its place and nothing more.
class TitleIntro : public testing::TestWithParam<int> {};

TEST_P(TitleIntro, AClickOnStartOpensTheSlotsOnceTheMenuShows) {
    GameHarness play({.size = {1280, 720}});
    play.Await("the title", [] { return GameHarness::TopScreen() == GameHarness::App().frmTitle_; });
    const TitleForm& title = *GameHarness::App().frmTitle_;
    const GameView& view = GameView::GetInstance();
    const Int2 start = {(view.GetGameWidth() - 240) / 2 + 188, view.GetGameHeight() - 73 + 21};

    // The pointer waits over the place of Start from the first frames, and the button goes down at the chosen frame.
    play.MoveTo(start);
    const int pressFrame = GetParam();
    play.Await("the frame of the press", [&] { return title.titleFrame_ >= pressFrame; });
    const bool menuShown = view.GetComponent(GameView::ID_TITLEMENU, TitleForm::MENU_START) != nullptr;
    ASSERT_EQ(menuShown, pressFrame > TitleForm::title_anime[1]);
    play.PressAt(start);
    play.Step(2);
    play.ReleaseAt(start);
    play.Step(10);

    EXPECT_GE(title.titleFrame_, GameUtil::GetLast(TitleForm::title_anime)) << "the intro goes on after a click";
    EXPECT_EQ(title.state_ == TitleForm::STATE_SAVESLOT, menuShown) << "pressed at frame " << pressFrame;
}

// The logo moves in from frame 10 to 74; the menu is drawn from frame 75, and the intro ends at frame 100.
INSTANTIATE_TEST_SUITE_P(PressedAtFrame, TitleIntro, testing::Values(40, 78, 86));

}  // namespace
