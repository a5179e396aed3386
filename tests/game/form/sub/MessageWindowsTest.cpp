/*
 * Opens the windows that speak to the player (event messages, talks, dialogs, news and a plain
 * wait) and drives them with keys. Each test makes its window through a factory of SubForm, reads
 * what was parsed from the record, then opens it on the game that the fixture has started and
 * checks its paging, its answer and its closing. The fixture clears the game's own windows first,
 * so that the key presses reach the window under test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/util/Property.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

class MessageWindows : public ::testing::Test {
protected:
    MessageWindows() {
        play.StartNewGame();
        play.PlayTicks(5);
        play.DismissWindows();
    }

    // Presses the decide key until the talk shows another page, or has closed.
    void TurnPage(const SubForm& talk) {
        // Both numbers are compared because a one-page record followed by another leaves the page
        // at 0, and only the next id changes then. Three presses are the limit, so a talk that is
        // stuck fails the caller's checks.
        const int page = talk.textIdx_;
        const int next = talk.nextIndex_;
        for (int presses = 0; presses < 3 && talk.IsAlive(); ++presses) {
            play.PressSelect();
            if (talk.textIdx_ != page || talk.nextIndex_ != next) return;
        }
    }

    static std::vector<String> Pages(const SubForm& talk) { return {talk.textAry_.begin(), talk.textAry_.end()}; }

    GameHarness play;
};

TEST_F(MessageWindows, AnEventMessageKeepsTheWholeVillageNameAndClosesOnTheSecondPress) {
    struct Case {
        const char* what;
        String record;
        String arg;
        std::vector<int> kinds;
        String shown;
    };
    // A record is split at tabs into entries, and an entry at its first & into kind and text:
    // "1&雨&風" gives kind 1 and the text "雨&風". The argument goes in for <0> without being split at
    // its own &.
    for (const Case& c : {Case{"a name with &", u"0&<0>は大にぎわい", u"Elm & Oak", {0}, u"Elm & Oakは大にぎわい"},
                          Case{"a text with &", u"1&雨&風", u"", {1}, u"雨&風"},
                          Case{"two entries", u"2&祭り\t1&嵐", u"", {2, 1}, u"祭り"}}) {
        SCOPED_TRACE(c.what);
        const Ref<SubForm> event = SubForm::MakeEvent(c.record, c.arg);
        EXPECT_EQ(std::vector<int>(event->eventIds_.begin(), event->eventIds_.end()), c.kinds);
        EXPECT_EQ(event->eventTexts_[0], c.shown);

        play.Open(event);
        play.PressSelect();  // uncovers the whole message
        EXPECT_TRUE(event->IsAlive());
        EXPECT_GE(event->frame_, SubForm::REVEAL_END);
        play.PressSelect();
        EXPECT_FALSE(event->IsAlive());
    }
}

TEST_F(MessageWindows, ATalkGoesOnWithTheNextRecordUnderTheSameSpeakerAndArgument) {
    // A first record names its speaker; one that follows has its next id in field 1 and pages from field 2.
    AppData::talks_[0] = u"opening\t1\t3\t1\tfirst <0>\tsecond";
    // The -1 names no further record, so the talk closes after this page. The argument is split at
    // the tab: <0> becomes "Hero" on the first record and <1> becomes "Elm&Co" on this one.
    AppData::talks_[1] = u"sequel\t-1\tthird <1>";
    const Ref<SubForm> talk = SubForm::MakeTalkForm(0, String(u"Hero\tElm&Co"));
    EXPECT_EQ(talk->humanCharaType_, SubForm::TALK_TYPE_CHARA);
    EXPECT_EQ(talk->humanCharaIndex_, 3);
    EXPECT_EQ(Pages(*talk), (std::vector<String>{u"first Hero", u"second"}));

    play.Open(talk);
    TurnPage(*talk);
    EXPECT_EQ(talk->textIdx_, 1);
    TurnPage(*talk);
    EXPECT_EQ(talk->nextIndex_, -1);
    EXPECT_EQ(Pages(*talk), std::vector<String>{u"third Elm&Co"});
    // The second record names no speaker, so the 3 must have been carried over from the first.
    EXPECT_EQ(talk->humanCharaIndex_, 3);
    TurnPage(*talk);
    EXPECT_FALSE(talk->IsAlive());
}

TEST_F(MessageWindows, AnotherSpeakerPausesBeforeTalking) {
    for (const bool sameSpeaker : {false, true}) {
        SCOPED_TRACE(sameSpeaker);
        const Ref<SubForm> second = SubForm::MakeTalkForm(sameSpeaker ? -1 : 2, u"second", std::nullopt);
        const Ref<SubForm> first = SubForm::MakeTalkForm(-1, u"first", std::nullopt);
        // Opened in reverse order: the second talk lies under the first and comes to the top when
        // that one closes.
        play.Open(second);
        play.Open(first);
        while (first->IsAlive()) TurnPage(*first);
        EXPECT_EQ(second->wait_ > 0, !sameSpeaker);
        play.DismissWindows();
    }
}

TEST_F(MessageWindows, ADialogWrapsItsButtonsAndAnswersWithTheChosenOneOrMinusOne) {
    const Ref<SubForm> question = SubForm::MakeDialog(u"よろしいですか", SubForm::BUTTONSTR_HAI_IIE, 1);
    play.Open(question);
    // With two buttons and the cursor on 1, right goes past the end to 0. After left and up it
    // must stand on 1 again, which is then the answer.
    play.PressKey(Key::RightArrow);
    EXPECT_EQ(question->select_, 0);
    play.PressKey(Key::LeftArrow);
    play.PressKey(Key::UpArrow);
    EXPECT_EQ(question->select_, 1);
    play.PressSelect();
    EXPECT_FALSE(question->IsAlive());
    EXPECT_EQ(question->result_, 1);

    const Ref<SubForm> notice = SubForm::MakeDialog(u"お知らせ");
    EXPECT_EQ(notice->selectButtons_.Length(), 1);
    play.Open(notice);
    // The soft key gives -1 and not 0, so it can be told from a press on the only button.
    play.PressRightSoftKey();
    EXPECT_FALSE(notice->IsAlive());
    EXPECT_EQ(notice->result_, -1);
}

TEST_F(MessageWindows, TheNewsPagesInARingAndClosesAfterItsLastPage) {
    // Makes 13 lines, the village's name and then 1 to 12, which fill three pages.
    String text = u"<0>";
    for (int line = 1; line < 13; ++line) text = Concat(text, u"<br>", line);
    play.App().newsTexts_[0] = text;
    const Ref<SubForm> news = SubForm::MakeNews(0, std::nullopt);
    EXPECT_TRUE(news->text_.StartsWith(play.App().save_->strs[AppData::SAVES_NAME]));
    ASSERT_EQ(news->pagesNum_, 3);

    play.Open(news);
    // From page 0 left goes round to 2, and right goes round to 0 again. The decide key does not
    // go round: two presses reach page 2 and the third closes the window.
    play.PressKey(Key::LeftArrow);
    EXPECT_EQ(news->page_, 2);
    play.PressKey(Key::RightArrow);
    EXPECT_EQ(news->page_, 0);
    play.PressSelect();
    play.PressSelect();
    EXPECT_TRUE(news->IsAlive());
    play.PressSelect();
    EXPECT_FALSE(news->IsAlive());
}

TEST_F(MessageWindows, AWaitHoldsTheTopForItsUpdatesAndThenCloses) {
    const Ref<SubForm> wait = SubForm::MakeWait(10);
    play.Open(wait);
    EXPECT_TRUE(wait->IsAlive());
    play.StepUntilWithinFrames([&] { return !wait->IsAlive(); }, 10);
    EXPECT_FALSE(wait->IsAlive());
}

}  // namespace
