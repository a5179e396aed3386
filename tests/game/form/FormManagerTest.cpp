// How the game's screen stack guards a talk window.
#include "game/form/FormManager.h"

#include <gtest/gtest.h>

#include "support/game/GameHarness.h"

namespace {

Ref<SubForm> Talk(int speaker) {
    return SubForm::MakeTalkForm(speaker, u"Hello.\tOnce more.", std::nullopt);
}

// Over the village, over another talk or over another window, a talk that comes up takes no tap at first; its half
// second begins when it shows, after the pause of a change of speaker.
TEST(FormManager, ATalkIgnoresTapsAtFirstOverAnythingAndAChangeOfSpeakerHidesItAWhile) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    FormManager& stack = FormManager::GetInstance();
    ASSERT_EQ(stack.lastTopFormId_, GameForm::FORM_ID);

    const Ref<SubForm> first = Talk(1);
    play.Open(first);
    EXPECT_NE(first->touchInvalidTime_, 0);
    EXPECT_EQ(first->wait_, 0);

    const Ref<SubForm> sameSpeaker = Talk(1);
    play.Open(sameSpeaker);
    EXPECT_NE(sameSpeaker->touchInvalidTime_, 0);
    EXPECT_EQ(sameSpeaker->wait_, 0);

    const Ref<SubForm> otherSpeaker = Talk(2);
    stack.Push(otherSpeaker);
    play.Step();
    EXPECT_GT(otherSpeaker->wait_, 0);
    const int64_t pushed = otherSpeaker->touchInvalidTime_;
    EXPECT_NE(pushed, 0);
    play.Step(otherSpeaker->wait_);
    EXPECT_EQ(otherSpeaker->wait_, 0);
    EXPECT_GT(otherSpeaker->touchInvalidTime_, pushed);

    // After a window of another kind, the speaker does not count.
    play.Open(SubForm::MakeDialog(u"?"));
    const Ref<SubForm> afterDialog = Talk(3);
    stack.Push(afterDialog);
    play.Step();
    EXPECT_EQ(afterDialog->wait_, 0);
    EXPECT_NE(afterDialog->touchInvalidTime_, 0);
    EXPECT_EQ(stack.lastTopFormType_, SubForm::TYPE_TALK);
    EXPECT_EQ(stack.lastTopFormChara_, 3);
}

}  // namespace
