/*
 * Runs the calendar of the game screen and checks what falls due when a week, a month or a year
 * turns: saves, taxes, medals, the ending, quest fees and the monthly settlement. Rather than play
 * through years, the fixture writes a date just before the turn into the save and lets a single
 * tick carry it over. What follows then shows in the saved integers, the windows opened, the
 * popups and the event counts. Months count from 0, so month 11 is the last, and a month has four
 * weeks.
 */
#include "GameScreenFixture.h"
#include "game/world/Quest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class CalendarTest : public GameScreenTest {
protected:
    // A full board, so that no quest is offered.
    CalendarTest() {
        for (int i = 0; i < 3; ++i) Quest::GenerateQuest(app.questData_[0], {0, i});
    }

    std::vector<int> Date() {
        return {SaveInt(AppData::SAVEI_YEAR), SaveInt(AppData::SAVEI_MONTH), SaveInt(AppData::SAVEI_WEEK)};
    }
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) screen.ProgressTime(AppData::FRAME_TIME1, 0);
    }
    void TurnWeek() {
        // One tick short of a full week, so the next tick turns it.
        SaveInt(AppData::SAVEI_TIME) = AppData::WEEK_SECOND - AppData::FRAME_TIME1;
        Tick();
    }
    void TurnInto(int year, int month) {
        // Counts months from year 0 to find the one before. For year 1, month 0 this is 11, so the
        // clock is set to year 0, month 11, last week. The target must be later than year 0, month
        // 0, or the month would come out as -1.
        const int before = year * 12 + month - 1;
        SaveInt(AppData::SAVEI_YEAR) = before / 12;
        SaveInt(AppData::SAVEI_MONTH) = before % 12;
        SaveInt(AppData::SAVEI_WEEK) = 3;
        TurnWeek();
    }
};

TEST_F(CalendarTest, AWeekHas400TicksAndIsSavedJustBeforeItTurns) {
    Tick(399);
    EXPECT_THAT(Date(), ElementsAre(0, 3, 0));
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE], -1);
    Tick();
    EXPECT_THAT(Date(), ElementsAre(0, 3, 1));
    EXPECT_EQ(SaveInt(AppData::SAVEI_TIME), 0);

    // The save was made during the 400th tick, before the week turned and before that tick was
    // counted, so loading it brings back week 0 with a count of 399. Another 1,201 ticks make
    // 1,600, four weeks of 400, and the month turns with the count back at 0.
    app.LoadGame(0, true);
    EXPECT_THAT(Date(), ElementsAre(0, 3, 0));
    EXPECT_EQ(village.monthCnt_, 399);
    Tick(1201);
    EXPECT_THAT(Date(), ElementsAre(0, 4, 0));
    EXPECT_EQ(village.monthCnt_, 0);
}

TEST_F(CalendarTest, MonthsTurnSeasonsAndTheYearsRecords) {
    ann->year_record_.Fill(9);
    ann->equipDataIdMonth_ = {0, 1, 2, 6};
    app.asEventData_[0]->flag_ |= AsEventData::FLAG_ACT;
    village.asEventNumSeason_ = 0;

    TurnInto(0, 10);
    // Each entry loses one a month and stops at 0.
    EXPECT_THAT(ann->equipDataIdMonth_, ElementsAre(0, 0, 1, 5));
    EXPECT_EQ(village.asEventNumSeason_, 0);

    TurnInto(0, 11);
    EXPECT_EQ(Runs(AppData::EVENT_MEDAL_CENEMONY), 1);
    // Month 11 opens a new season: the number of events is filled up to 3 and the active flag is
    // cleared. Month 10 left the number alone. The yearly record lasts until month 0.
    EXPECT_EQ(village.asEventNumSeason_, 3);
    EXPECT_FALSE(app.asEventData_[0]->Check(AsEventData::FLAG_ACT));
    EXPECT_EQ(ann->year_record_[0], 9);

    TurnInto(1, 0);
    EXPECT_THAT(Date(), ElementsAre(1, 0, 0));
    EXPECT_EQ(ann->year_record_[0], 0);
}

TEST_F(CalendarTest, ResidentsPayTaxOnceAYear) {
    const Ref<CharacterData> trader = app.characterData_[2];
    trader->ChangeState(CharacterData::STATE_FINDED);
    for (const auto& resident : {ann, bo, trader}) {
        resident->ChangeMyHomeState(CharacterData::MYHOME_STATE_HAVE);
        resident->monsterMoney_ = 1999;
        resident->taxMoney_ = 0;
    }
    // The game starts in year 0, month 3, and entering that month asks for no tax. The first
    // demand comes a year later.
    TurnInto(0, 3);
    TurnInto(1, 2);
    EXPECT_THAT(WindowTypes(), IsEmpty());

    TurnInto(1, 3);
    EXPECT_THAT(WindowTypes(), ElementsAre(SubForm::TYPE_MYHOME_TAX));
    // 1,190 is more than twice 590, which fits a doubling made before the amount is cut down to
    // tens.
    EXPECT_EQ(ann->taxMoney_, 1190);  // her job pays double
    EXPECT_EQ(trader->taxMoney_, 590);
    EXPECT_EQ(bo->taxMoney_, 0);
    EXPECT_EQ(Runs(AppData::EVENT_NEWS_ALL_MYHOME), 0);
}

// The home tax is the sum of what the adventurers who live in homes of their own pay; the others pay none.
TEST_F(CalendarTest, TheHomeTaxIsAskedOnlyOfThoseWhoOwnAHome) {
    const Ref<CharacterData> trader = app.characterData_[2];
    trader->ChangeState(CharacterData::STATE_FINDED);
    ann->ChangeMyHomeState(CharacterData::MYHOME_STATE_HAVE);
    for (const auto& adventurer : {ann, trader}) {
        // The trader gets the same money as Ann, so the missing home alone accounts for the 0.
        adventurer->monsterMoney_ = 1999;
        adventurer->taxMoney_ = 0;
    }
    TurnInto(0, 3);
    TurnInto(1, 3);
    EXPECT_EQ(ann->taxMoney_, 1190);
    EXPECT_EQ(trader->taxMoney_, 0);
    EXPECT_EQ(UserData::GetMyHomeTax(), 1190);
}

// The medals are awarded in the last month of each year, and in no other.
TEST_F(CalendarTest, TheMedalCeremonyComesInTheTwelfthMonthOnly) {
    for (int month = 0; month < 12; ++month) {
        TurnInto(1, month);
        // The event count adds up over the loop. It must therefore stay 0 through eleven turns and
        // reach 1 on the last. Starting with year 1, month 0 runs no ceremony, since the clock is
        // put into month 11 directly and does not turn into it.
        EXPECT_EQ(Runs(AppData::EVENT_MEDAL_CENEMONY), month == 11 ? 1 : 0) << "month " << month;
    }
}

TEST_F(CalendarTest, TheEndingComesAfterFifteenYears) {
    TurnInto(14, 3);
    // Month 2 of year 15 is still a month short of fifteen years, as play begins in month 3.
    TurnInto(15, 2);
    EXPECT_EQ(SaveInt(AppData::SAVEI_ENDING), 0);
    TurnInto(15, 3);
    EXPECT_EQ(SaveInt(AppData::SAVEI_ENDING), 1);
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_OPEN_HIGHSPEED], 1);
    EXPECT_THAT(WindowTypes(), Contains(SubForm::TYPE_CLEARPOINT));
}

// The final score counts the homes that stand in the village, each worth 1,000, apart from the kinds of shop and
// sight found, each worth 500.
TEST_F(CalendarTest, TheFinalScoreCountsTheHomesApartFromTheKindsFound) {
    for (const Ref<TenantData>& kind : app.tenantData_) {
        const bool found = kind->id_ == SHOP || kind->id_ == FLOWERS || kind->id_ == ARMOURY;
        // The house is left unfound, so the two homes built below cannot raise the number of
        // kinds. The shop that is built does not raise the number of homes either.
        kind->state_ = found ? BaseData::STATE_FINDED : BaseData::STATE_UNFINDED;
    }
    for (const Int2 address : {Int2{4, 4}, Int2{8, 4}}) ASSERT_TRUE(Build(HOUSE, address));
    ASSERT_TRUE(Build(SHOP, {4, 8}));
    village.SetClearPoint();
    EXPECT_THAT(village.clear_point[UserData::CP_MYHOME_NUM], ElementsAre(2, 2000));
    EXPECT_THAT(village.clear_point[UserData::CP_TENANTDISCOVER_NUM], ElementsAre(3, 1500));
}

TEST_F(CalendarTest, AfterTwelveWeeksAPartyAsksForItsFeeAgain) {
    village.selectQuest_ = app.quests_[0];
    village.joinQuestList_ = {ann->id_};
    for (int week = 1; week <= 11; ++week) {
        TurnWeek();
        // The reminder stands from week 8, when four weeks, one month, remain.
        EXPECT_EQ(app.ChExistPopup(UserData::PUPID_QUEST_REST_1MONTH), week >= 8) << week;
    }
    EXPECT_FALSE(screen.subForm_);
    TurnWeek();
    ASSERT_TRUE(screen.subForm_);
    EXPECT_EQ(screen.subForm_->value1_, ann->questJoinCost_);

    const int64_t money = Money() = 100'000;
    // Stands in for the player closing the window: the screen reads the result when it is updated
    // in the state of coming back. 0 is yes, 1 is no.
    screen.state_ = GameForm::STATE_BACK;
    screen.subForm_->result_ = 0;
    screen.Update();
    EXPECT_EQ(Money(), money - ann->questJoinCost_);
    EXPECT_EQ(village.questActWeekNum_, 0);
}

// Without the money, or with a no, the party comes home and the village is a little less popular.
TEST_F(CalendarTest, AQuestWhoseFeeIsNotPaidIsGivenUp) {
    struct Case {
        int answer;
        int64_t money;
        int noMoneyEvents;
    };
    // The first case says yes without any money, the second says no with plenty. Only the first
    // runs the event for lack of money.
    for (const auto& [answer, money, noMoneyEvents] : {Case{0, 0, 1}, {1, 100'000, 0}}) {
        SCOPED_TRACE(testing::Message() << "answer " << answer << ", money " << money);
        village.selectQuest_ = app.quests_[0];
        village.joinQuestList_ = {ann->id_};
        // Eleven weeks are already counted, so the next turn of the week asks for the fee.
        village.questActWeekNum_ = 11;
        village.townPopuarPointStock_ = 0;
        // Both cases share one game, so the counts of the first must not carry into the second.
        app.eventNum_[AppData::EVENT_NONE_MONEY] = app.eventNum_[AppData::EVENT_QUEST_QUIT] = 0;
        TurnWeek();
        ASSERT_TRUE(screen.subForm_);

        Money() = money;
        screen.state_ = GameForm::STATE_BACK;
        screen.subForm_->result_ = answer;
        screen.Update();
        EXPECT_FALSE(screen.subForm_);
        EXPECT_EQ(Runs(AppData::EVENT_QUEST_QUIT), 1);
        EXPECT_TRUE(app.ChExistPopup(UserData::PUPID_QUEST_CONTINUE_NOT));
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(Runs(AppData::EVENT_NONE_MONEY), noMoneyEvents);
        EXPECT_EQ(village.townPopuarPointStock_, -10);
    }
}

TEST_F(CalendarTest, SeveralBossesCostPopularityOnceAMonth) {
    // All three quests on the board were made from this data, so the flag turns each into a boss.
    // Four turns of the week still leave a single entry.
    app.questData_[0]->flag_ = QuestData::FLAG_QUEST_BOSS;
    for (int week = 0; week < 4; ++week) TurnWeek();
    EXPECT_EQ(village.addTPPList_.Size(), 1);
}

// Such a tick advances the clock, but has not run the world.
TEST_F(CalendarTest, TheTickThatReturnsFromAChaseDoesNotSkipTheSettlement) {
    const Ref<Tenant> goal = Build(SHOP, {5, 5});
    const int64_t money = Money();
    // The settlement falls on count 1,458. The count rises by just one however long the chase
    // lasts, so the tick that returns to the main state is the one that must settle.
    village.monthCnt_ = 1457;
    screen.ChangeState(GameForm::STATE_CHASE_TENANT);
    Camera::GetInstance().subTenant_ = goal;
    // The limit keeps a chase that never ends from hanging the run.
    for (int tick = 0; tick < 200 && screen.state_ != GameForm::STATE_MAIN; ++tick) screen._update(0);

    EXPECT_EQ(village.monthCnt_, 1458);
    EXPECT_EQ(village.monthWindowState_, UserData::MWSTATE_MONSTER);
    EXPECT_LT(Money(), money);
}

}  // namespace
