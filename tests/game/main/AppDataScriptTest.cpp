/*
 * Runs short event scripts through the game's interpreter and compares what they leave behind:
 * money and flags, record states, popups, windows on the form stack and delayed remainders. A
 * script is text in which "&" parts the lines and "," parts a line's numbers, the first of them
 * picking the command; EventData::ReadScript turns it into what ExecuteScript runs. Each test
 * starts from an "Elm" village with one plain screen at the bottom of the stack, so whatever lies
 * above that screen was pushed by the test. Some scripts are run directly, others are first
 * written into an event, a popularity bonus or a facility and reached through it.
 */
#include "GameStateFixture.h"
#include "framework/text/TextLayout.h"
#include "game/agent/Character2.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/world/DelayEvent.h"
#include "game/world/Tenant.h"

using testing::ElementsAre;

namespace {

class ScriptTest : public GameStateTest {
protected:
    // The two talks differ in their third and fourth fields: talk 0 has -1 in both and so names no
    // speaker, while talk 1 has 2 in the third. The news arrays are parallel and hold one item, so
    // scripts here can use talks 0 and 1 and news 0. The screen is put on the stack and
    // initialised last, which makes it form 0 for WindowTypes.
    ScriptTest() {
        AppData::talks_ = {u"greeting\t0\t-1\t-1\tHello, <0>.", u"warning\t0\t2\t-1\tMind the gap."};
        app.newsTypes_ = {0};
        app.newsTitles_ = {u"Headline"};
        app.newsTexts_ = {u"News from <0>"};
        stack.ChangeCurrentForm(screen);
        stack.ExecuteInitAndFinish();
    }

    // As the running screen's own code, which leaves the new windows uninitialised on the stack.
    void InScreen(const std::function<void()>& action) {
        // The lambda holds a reference to the action parameter, so the handler must be taken off
        // again before this method returns. Left in place, it would also run the script again at
        // the next draw.
        screen->onDraw = [&](Graphics&) { action(); };
        host.Draw([&](Graphics& g) { stack.Draw(g); });
        screen->onDraw = nullptr;
    }
    Ref<SubForm> Run(const String& source, const Array<int>& argi = nullptr) {
        return app.ExecuteScript(EventData::ReadScript(source), true, u"Elm", argi, 0);
    }
    void Define(int eventId, const String& source) {
        app.eventData_[eventId]->execsScript_ = EventData::ReadScript(source);
    }
    // In the order in which the player meets them.
    std::vector<int> WindowTypes() const {
        std::vector<int> types;
        // Walks from the top of the stack down, since the topmost window is the one met first. It
        // stops before index 0, the screen, which is no SubForm; with nothing above the screen the
        // result is empty.
        for (int i = stack.GetFormsNum() - 1; i > 0; --i) types.push_back(RefCast<SubForm>(stack.GetForm(i))->type_);
        return types;
    }
    std::vector<int> PopupKinds() const {
        std::vector<int> kinds;
        for (const auto& popup : app.popupMessages_) kinds.push_back(popup->kind);
        return kinds;
    }

    FormManager& stack = FormManager::GetInstance();
    const Ref<TestForm> screen = New<TestForm>();
};

// The amounts add up from 5000: less 500, plus 1500, gives 6000, while the record keeps income and
// spending apart as 1500 and 500.
TEST_F(ScriptTest, ChangesMoneyFlagsAndTheVillage) {
    village.townPopuarPointStock_ = 30;
    EXPECT_EQ(Run(u"0,-500&0,1500&9,15&8,257&29&18,4&22&23,7&19&41&-1"), nullptr);

    EXPECT_EQ(Money(), 6000);
    EXPECT_THAT(village.records_[3][UserData::RECORD_ID_ELSE], ElementsAre(1500, 500));
    // 0x1F1 contains 257 (0x101), and bits 1 to 3 of 15 are off. Bit 0 belongs to both numbers and
    // ends up on, so the order of commands 9 and 8 counts.
    EXPECT_EQ(SaveInt(AppData::SAVEI_FLAG), 0x1F1);
    EXPECT_EQ(village.medalNum_, 1);
    EXPECT_EQ(ann->niconicoValue_, 4);
    EXPECT_EQ(bo->niconicoValue_, 0);
    EXPECT_EQ(village.townPopuarPointStock_, 0);
    // The newest entry is at the front: the stock of 30 is paid out first and has moved to index 1
    // by the time the 7 is added. Int2 is only a way to compare both in one go.
    EXPECT_THAT((Int2{village.addTPPList_[1][1], village.addTPPList_[0][1]}), ElementsAre(30, 7));
    EXPECT_THAT(PopupKinds(), ElementsAre(34, 21, 9));
    EXPECT_THAT(app.popupMessages_[0]->text->GetText().ToUtf8(), testing::HasSubstr("1,500"));
}

TEST_F(ScriptTest, UnlocksRecordsAndAnnouncesEachKindOnce) {
    Run(u"20,2");
    EXPECT_THAT(PopupKinds(), ElementsAre());

    app.asEventData_[1]->state_ = AsEventData::STATE_FINISH;
    // Two facilities and two events are unlocked in one run, yet only two popups follow, one for
    // each kind. The finished event goes back to state 1 without the new mark, whereas the one
    // found for the first time gets it.
    Run(u"20,3&20,5&17,0&17,1&31,1");
    EXPECT_THAT(PopupKinds(), ElementsAre(8, 6));
    EXPECT_EQ(app.eventNum_[AppData::EVENT_FIRST_ASEVENT_DISCOVER], 1);
    const auto stateOf = [](const BaseData& record) { return Int2{record.state_, record.new_}; };
    EXPECT_THAT(stateOf(*app.tenantData_[HALL]), ElementsAre(2, true));
    EXPECT_THAT(stateOf(*app.asEventData_[0]), ElementsAre(1, true));
    EXPECT_THAT(stateOf(*app.asEventData_[1]), ElementsAre(1, false));
    EXPECT_THAT(stateOf(*app.jobData_[ARCHER]), ElementsAre(1, true));
}

TEST_F(ScriptTest, OpensTheWindowOfEachReward) {
    village.questRank_ = 3;
    struct Case {
        const char16_t* line;
        FixedArray<int, 3> typeKindAndValue;
    };
    // The first element spells out Case so that the element type of the list can be deduced; the
    // rest can then be plain braces. The three numbers are the window's type, the kind of reward
    // and its value, so "24,3" has to open window 94 with kind 3 and value 3.
    for (const auto& [line, expected] : {Case{u"24,3", {94, 3, 3}},
                                         {u"25,2", {94, 5, 2}},
                                         {u"26,1", {94, 6, 1}},
                                         {u"27,4", {94, 7, 4}},
                                         {u"28,5", {94, 8, 5}},
                                         {u"30", {95, 9, 0}},
                                         {u"31,2", {95, 4, 2}},
                                         {u"32", {95, 10, 0}},
                                         {u"33,1", {95, 11, 1}},
                                         {u"34,6", {95, 3, 6}},
                                         {u"38", {95, 0, 10000}},
                                         {u"39", {95, 1, 200}},
                                         {u"15", {87, 0, 0}},
                                         {u"16", {49, 0, 0}},
                                         {u"35", {97, 0, 0}},
                                         {u"37", {98, 0, 0}}}) {
        SCOPED_TRACE(String(line));
        const Ref<SubForm> window = Run(line);
        EXPECT_EQ((FixedArray{window->type_, window->getObjType_, window->getObjValue_}), expected);
        EXPECT_TRUE(app.IsTopForm(window));
    }

    const Ref<SubForm> arrival = Run(u"21,1,4");
    EXPECT_THAT((FixedArray{arrival->type_, arrival->value1_, arrival->value2_, bo->state_}), ElementsAre(59, 1, 4, 1));
    // The same line is run twice: it opens nothing until the facility's icon_ has been set to 3.
    EXPECT_EQ(Run(u"40,2"), nullptr);
    shop->icon_ = 3;
    const Ref<SubForm> bonus = Run(u"40,2");
    EXPECT_THAT((Int2{bonus->type_, bonus->value1_}), ElementsAre(82, 1));
    EXPECT_EQ(bonus->tenantData_, shop);
}

// A village saved by an earlier version has met some adventurers and been handed some events at other times than
// today's data gives them: those it has had open no window again, while an event that is over may come once more.
TEST_F(ScriptTest, WhatTheVillageHasHadComesNoSecondTime) {
    bo->state_ = CharacterData::STATE_FINDED;
    EXPECT_EQ(Run(u"21,1,4"), nullptr);
    app.asEventData_[1]->state_ = AsEventData::STATE_FINDED;
    EXPECT_EQ(Run(u"33,1"), nullptr);
    // A bonus that makes available a facility which an earlier bonus handed over.
    TenantData& hall = *app.tenantData_[HALL];
    hall.state_ = TenantData::STATE_HAVE;
    Run(Concat(u"20,", static_cast<int>(HALL)));
    EXPECT_FALSE(hall.new_);
    EXPECT_THAT(PopupKinds(), ElementsAre());
    EXPECT_TRUE(WindowTypes().empty());

    // Only the state differs from the run above: a found event yields null, a finished one opens
    // its window again.
    app.asEventData_[1]->state_ = AsEventData::STATE_FINISH;
    const Ref<SubForm> again = Run(u"33,1");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getObjValue_, 1);
}

// Today's table may bring an adventurer at another popularity than an earlier version's did, which brought him in the
// place of a medal. A bonus that would bring only an adventurer whom the village has met gives that medal; one with a
// reward besides gives only that reward, and one whose adventurer is new brings him.
TEST_F(ScriptTest, ABonusOfAnAdventurerWhomTheVillageHasMetGivesAMedal) {
    // The bonuses lie at 100, 200 and 300 points, so each call of opened() with its 100 points
    // reaches exactly one of them. The sixth field is the script: Ann alone, Bo alone, then Ann
    // together with job 1.
    app.popularBonus_ = ParseAll<PopularBonus>(
        {u"0|Ann|100|0|-1|21,0|0", u"1|Bo|200|0|-1|21,1|0", u"2|Ann and a job|300|0|-1|21,0&31,1|0"});
    ASSERT_NE(ann->state_, CharacterData::STATE_UNFINDED);
    ASSERT_EQ(bo->state_, CharacterData::STATE_UNFINDED);
    // The windows that the next hundred opens: each one's type, and whom it brings or what it hands over.
    const auto opened = [&] {
        // Forms from the old count upwards are the ones this call pushed, so windows left by
        // earlier calls are not counted again.
        const int before = stack.GetFormsNum();
        village.AddTownPopularPointNow(100, false);
        std::vector<Int2> windows;
        for (int i = before; i < stack.GetFormsNum(); ++i) {
            const Ref<SubForm> window = RefCast<SubForm>(stack.GetForm(i));
            const bool arrival = window->type_ == SubForm::TYPE_MANYAPPEAHUMAN;
            windows.push_back({window->type_, arrival ? window->value1_ : window->getObjType_});
        }
        return windows;
    };
    EXPECT_THAT(opened(), ElementsAre(Int2{SubForm::TYPE_GET_OBJ_FROM_AWARD, SubForm::ITEMGETTYPE_MEDAL}));
    EXPECT_THAT(opened(), ElementsAre(Int2{SubForm::TYPE_MANYAPPEAHUMAN, bo->id_}));
    EXPECT_THAT(opened(), ElementsAre(Int2{SubForm::TYPE_GET_OBJ_FROM_AWARD, SubForm::ITEMGETTYPE_JOB}));
    // A bonus counts as found even when its adventurer was replaced by a medal or left out.
    for (const Ref<PopularBonus>& bonus : app.popularBonus_) EXPECT_EQ(bonus->state_, PopularBonus::STATE_FINDED);
}

TEST_F(ScriptTest, WindowsComeUpInLineOrder) {
    // Command 36 runs both shop events, with window 83 between them: the talk of the first comes
    // before it and the wait of the second after it. The five lines thus give eight windows, news
    // taking two of them, a dialog and the news itself.
    Define(AppData::EVENT_SHOP_OPEN1, u"2,0");
    Define(AppData::EVENT_SHOP_OPEN2, u"7,5");
    InScreen([&] { EXPECT_EQ(Run(u"4,0&36&11&13&14"), nullptr); });

    EXPECT_THAT(WindowTypes(), ElementsAre(SubForm::TYPE_DIALOG, SubForm::TYPE_NEWS, SubForm::TYPE_TALK, 83,
                                           SubForm::TYPE_WAIT, 55, 56, 57));
    EXPECT_TRUE(village.ChEventFlg(UserData::EVENTFLG_SHOP));
}

TEST_F(ScriptTest, NewsIsAnnouncedFirstAndMenusCloseBeneathIt) {
    const auto menu = New<SubForm>(SubForm::TYPE_MAIN_MENU);
    app.Push(menu);
    app.ShowNews(0, std::nullopt);
    EXPECT_THAT(WindowTypes(), ElementsAre(SubForm::TYPE_DIALOG, SubForm::TYPE_NEWS, SubForm::TYPE_MAIN_MENU));

    app.RemoveAllMenuForms();
    // Index 0 is included, so the screen has to stay usable as well as the dialog and the news;
    // the menu alone may be closed.
    for (int i = 0; i < stack.GetFormsNum(); ++i)
        EXPECT_EQ(stack.CheckUsable(stack.GetForm(i)), stack.GetForm(i) != menu);
}

TEST_F(ScriptTest, AnEventIsCountedAndSpeaksOfTheVillage) {
    // Event 5 does nothing but call event 6, so the talk has to come back through both calls, and
    // event 6 is counted although it was not started directly.
    Define(5, u"1,6");
    Define(6, u"2,0");
    EXPECT_EQ(app.ExecEvent(5)->textAry_[0], u"Hello, Elm.");
    EXPECT_EQ(app.ExecEvent(5, u"Bo")->textAry_[0], u"Hello, Bo.");
    EXPECT_EQ(app.eventNum_[6], 2);

    EventData::stringTable_ = {u"unused", u"people of <0>"};
    // The third number picks an entry of the string table, which is filled in first: "people of
    // <0>" becomes "people of Elm", and that then takes the place of <0> in the talk.
    EXPECT_EQ(Run(u"2,0,1")->textAry_[0], u"Hello, people of Elm.");

    app.eventData_[7] = nullptr;
    // An id below the range, an empty slot and the first id past the end must all give null rather
    // than throw.
    for (const int id : {-1, 7, app.eventData_.Length()}) {
        EXPECT_EQ(app.ExecEvent(id), nullptr);
        EXPECT_FALSE(app.CheckAlreadyEvent(id));
    }
}

TEST_F(ScriptTest, TheSpeakerFillsInOnlyForTalksWithoutOne) {
    // Passes character 1 as the speaker to fall back on. A speaker in the talk's data or in the
    // line itself, as in "3,0,2,0", takes precedence.
    const auto talk = [&](const char16_t* line) {
        return app.ExecuteScript(EventData::ReadScript(line), true, u"", nullptr, 0, SubForm::TALK_TYPE_CHARA, 1);
    };
    const auto speakerOf = [](const SubForm& window) { return Int2{window.humanCharaType_, window.humanCharaIndex_}; };
    EXPECT_THAT(speakerOf(*talk(u"2,0")), ElementsAre(1, 1));
    EXPECT_THAT(speakerOf(*talk(u"2,1")), ElementsAre(0, 2));
    EXPECT_THAT(speakerOf(*talk(u"3,0,2,0")), ElementsAre(2, 0));
    // The passed character is still kept in charaData_ when the talk shows a speaker of its own.
    EXPECT_EQ(talk(u"2,1")->charaData_, bo);
}

TEST_F(ScriptTest, ADelayPutsTheRestAsideWithItsArguments) {
    // A number from -2147483648 upwards stands for an argument, counted from 0: -2147483647 is
    // argi[1], here 9. The money line therefore adds 9, but only once the delay is over.
    Define(9, u"2,0&6,3,12&0,-2147483647");
    SaveInt(AppData::SAVEI_RIDE_TALK_CHARA) = 4;
    const Array<int> argi = {7, 9};
    EXPECT_EQ(app.ExecEvent(9, std::nullopt, argi)->type_, SubForm::TYPE_TALK);
    // Array copies share their elements, so this write would reach the delayed rest if it had kept
    // the caller's array. The 5009 at the end shows that it holds its own: with the shared one it
    // would be 6000.
    argi[1] = 1000;
    EXPECT_EQ(Money(), 5000);

    ASSERT_EQ(app.delayEvents_.Size(), 1);
    const DelayEvent& rest = *app.delayEvents_[0];
    EXPECT_THAT((FixedArray{rest.delayId_, rest.line_, rest.wait_, rest.hour_, rest.rideChara_}),
                ElementsAre(9, 2, 3, 12, 4));
    EXPECT_EQ(rest.args_, u"Elm");
    // line_ is the index of the line after the delay, so resuming there neither repeats the talk
    // nor starts the delay anew.
    app.ExecuteScript(app.GetDelayScript(rest.delayId_), true, rest.args_, rest.argi_, rest.line_);
    EXPECT_EQ(Money(), 5009);
}

TEST_F(ScriptTest, AnEventMessageNamesTheVillageAndAnOpeningDelayRunsNothingYet) {
    // Tabs part the entries of a message, and in each one "&" parts the event id from its text.
    app.eventMsgs_ = {u"unused", u"3&Welcome to <0>\t4&Bye"};
    const Ref<SubForm> message = Run(u"5,1");
    EXPECT_EQ(message->type_, SubForm::TYPE_EVENT);
    EXPECT_THAT(message->eventIds_, ElementsAre(3, 4));
    EXPECT_EQ(message->eventTexts_[0], u"Welcome to Elm");

    EXPECT_EQ(Run(u"6,3&0,100"), nullptr);
    EXPECT_EQ(Money(), 5000);
    ASSERT_EQ(app.delayEvents_.Size(), 1);
    const DelayEvent& rest = *app.delayEvents_[0];
    // This script belongs to no event, bonus or facility, so its delay id is -1; the hour is -1
    // too, as the line gives none.
    EXPECT_THAT((FixedArray{rest.delayId_, rest.line_, rest.wait_, rest.hour_}), ElementsAre(-1, 1, 3, -1));
}

// An event's script has the event's own id, as 9 in the delay test; bonuses count from 1000 and
// facilities from 2000. The lookup compares identity and not content, so a clone with equal lines
// gets -1, and an id outside these ranges gives an empty script.
TEST_F(ScriptTest, DelayIdsNameScriptsByIdentity) {
    const EventScript bonus = app.popularBonus_[0]->execsScript_;
    shop->execsScript_ = EventData::ReadScript(u"6,1");
    EXPECT_EQ(app.GetDelayId(bonus), 1000);
    EXPECT_EQ(app.GetDelayId(shop->execsScript_), 2002);
    EXPECT_EQ(app.GetDelayId(bonus.Clone()), -1);
    EXPECT_TRUE(app.GetDelayScript(1000) == bonus && app.GetDelayScript(2002) == shop->execsScript_);
    for (const int id : {-1, -1000, 3000}) EXPECT_FALSE(app.GetDelayScript(id));
}

TEST_F(ScriptTest, TheBossWindowGlidesToTheBossOrStaysWhereTheCameraIs) {
    // A fresh form receives the camera goal, and the former one is put back at the end together
    // with an empty monster list.
    const Ref<GameForm> screenBefore = std::exchange(app.frmGame_, New<GameForm>());
    Camera::pos = {40, 70, 0};
    const auto grub = New<Character2>();
    grub->screen_pos_ = {300, 200};
    // A monster without the boss flag must not draw the camera: the goal stays at the current
    // position, 40 and 70. Once the boss is added behind it in the list, the search has to pass
    // over this one.
    app.monsters_.AddElement(grub);
    Run(u"11");
    EXPECT_THAT(app.frmGame_->cameraMoveGoalSpos, ElementsAre(40, 70));

    const auto boss = New<Character2>();
    boss->screen_pos_ = {500, 250};
    boss->FlagOn(Character2::FLG_BOSS);
    app.monsters_.AddElement(boss);
    Run(u"11");
    EXPECT_THAT(app.frmGame_->cameraMoveGoalSpos, ElementsAre(500, 250));
    app.monsters_.Clear();
    app.frmGame_ = screenBefore;
}

// Even with a boss about, and with the camera following an adventurer, which would take it away again once it is there.
TEST_F(ScriptTest, TheGlideHomeMakesForTheVillageAsANewGameShowsItAndLetsGoOfWhatTheCameraFollowed) {
    const Ref<GameForm> screenBefore = std::exchange(app.frmGame_, New<GameForm>());
    Camera::pos = {900, 150, 0};
    const auto boss = New<Character2>();
    boss->screen_pos_ = {500, 250};
    boss->FlagOn(Character2::FLG_BOSS);
    app.monsters_.AddElement(boss);
    Camera& camera = *app.camera;
    camera.subPlayer_ = New<Character2>();
    camera.subTenant_ = New<Tenant>();
    camera.state_ = Camera::STATE_CHASE;

    // The extra 1 picks the way home: the goal is neither the boss at 500, 250 nor the current
    // position at 900, 150.
    Run(u"11,1");
    EXPECT_THAT(app.frmGame_->cameraMoveGoalSpos, ElementsAre(426, -72));
    EXPECT_FALSE(camera.subPlayer_ || camera.subTenant_);
    EXPECT_THAT(WindowTypes(), ElementsAre(SubForm::TYPE_CAMERAMOVE_MA));

    camera.state_ = Camera::STATE_NORMAL;
    app.monsters_.Clear();
    app.frmGame_ = screenBefore;
}

TEST_F(ScriptTest, ABadLineStopsTheRunAndKeepsWhatWasDone) {
    // The second line lacks its amount and throws, so the third never runs: the money is 5001 and
    // not 5002.
    EXPECT_THROW(Run(u"0,1&0&0,1"), IndexOutOfRangeException);
    EXPECT_EQ(Money(), 5001);
    EXPECT_THROW(Run(u"20,99"), IndexOutOfRangeException);
    // -2147483648 asks for argument 0 while argi is null. Only the 100 numbers up to -2147483549
    // are read as arguments; -2147483548, one further, is a plain value and needs no argi.
    EXPECT_THROW(Run(u"8,-2147483648"), NullReferenceException);
    EXPECT_NO_THROW(Run(u"9,-2147483548"));
    EXPECT_TRUE(host.dialogs.messages.empty());

    Config::DEBUG = true;
    // The number stands for argument 99 of an array of two, which the message reports as "99/2".
    // In debug mode the error is shown in a dialog and still thrown; without it, the failures
    // above left no dialog.
    EXPECT_THROW(Run(u"8,-2147483549", {1, 2}), IndexOutOfRangeException);
    ASSERT_EQ(host.dialogs.messages.size(), 1u);
    EXPECT_THAT(host.dialogs.messages[0].text, testing::EndsWith("99/2"));
}

}  // namespace
