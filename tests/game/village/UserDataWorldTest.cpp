/*
 * Plays the village's rules on a running game screen: nests, the month's settlement, wishes for
 * homes, medals, yearly statistics, loading, dungeons, carry-over into a new game, and arrivals.
 * The tests set the saved date, the data tables and the village's fields directly, call one step
 * such as Update, SetMWData or Deserialize2, and read the results back from the same objects.
 * Where chance is involved, they either count the numbers drawn from GameUtil::random or repeat
 * the step often enough for wide bounds to hold.
 */
#include <algorithm>
#include <map>

#include "framework/compat/JRandom.h"
#include "framework/compat/Swallow.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/form/GameScreenFixture.h"
#include "game/form/sub/SubForm.h"
#include "game/world/GameUtil.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

using testing::ElementsAre;

namespace {

class VillageWorld : public GameScreenTest {
protected:
    // Indices into app.monsterData_, which also serve as the entries of monthDieDatas.
    static constexpr int GRUB = 0;
    static constexpr int WARDEN = 1;

    VillageWorld() { village.appear_rate = 10'000; }  // nobody arrives unasked

    // AppearHuman and SetInitPosData leave the person out of the village's list; the person counts
    // as present from AddElement on.
    Ref<Character2> Arrive(int characterDataId, Int2 address) {
        const Ref<Character2> human = UserData::AppearHuman(Character2::GetHumanUniqueId(), characterDataId);
        UserData::SetInitPosData(address, human);
        app.humans_.AddElement(human);
        return human;
    }

    // The calendar turns from week 3 into the next month.
    void TurnMonth() {
        SaveInt(AppData::SAVEI_WEEK) = 3;
        // One frame short of the week's end, so that the single ProgressTime below crosses it.
        SaveInt(AppData::SAVEI_TIME) = AppData::WEEK_SECOND - AppData::FRAME_TIME1;
        screen.ProgressTime(AppData::FRAME_TIME1, 0);
    }
};

// How many numbers a tick drew from the game's random numbers, when that is few.
int DrawsOf(const std::function<void()>& tick) {
    // A copy of the generator's state, taken before the tick. Afterwards the live generator gives
    // one more number, and the copy is replayed until it gives the same one: if the tick drew
    // once, the second replayed number matches and the result is 1. Ten draws or more give -1.
    const JRandom before = GameUtil::random;
    tick();
    JRandom replay = before;
    const int next = GameUtil::random.NextInt();
    for (int draws = 0; draws < 10; ++draws) {
        if (replay.NextInt() == next) return draws;
    }
    return -1;
}

// From then on a tick draws once, or more in the one tick of a hundred that opens a nest.
TEST_F(VillageWorld, NestsAppearAtRandomOnlyFromTheSixthMonthOfTheFirstYear) {
    struct Case {
        int year, month;
        bool draws;
    };
    for (const Case c : {Case{0, 3, false}, {0, 5, false}, {0, 6, true}, {1, 0, true}}) {
        SaveInt(AppData::SAVEI_YEAR) = c.year;
        SaveInt(AppData::SAVEI_MONTH) = c.month;
        // A result of -1 stands for many draws, so it counts as drawing here.
        EXPECT_EQ(DrawsOf([&] { village.Update(); }) != 0, c.draws) << c.year << "/" << c.month;
    }
}

// Past the first half year a tick opens a nest with a chance of one in a hundred: about 40 in 4,000 ticks.
TEST_F(VillageWorld, ANestOpensInAboutOneTickOfAHundred) {
    // Has to come first: in the early months a tick draws nothing, and the count below, which
    // takes anything but one draw for a nest, would then rise on every tick.
    SaveInt(AppData::SAVEI_YEAR) = 1;
    // The areas are static and would stay changed for later tests, so they are put back after the
    // loop.
    const Array<Map::Rect> areas = Map::MONSTERAPPEAR_ADDRESS;
    Map::MONSTERAPPEAR_ADDRESS = {Map::Rect{{{1, 13}, {15, 12}}}};  // the row below the fence
    int opened = 0;
    for (int tick = 0; tick < 4000; ++tick) {
        // The one draw is the chance itself; a nest that opens draws further numbers for its place
        // and its monsters.
        opened += DrawsOf([&] { village.Update(); }) != 1;
        app.monsterAppearAreas_.RemoveAllElements();  // so that no nest's monsters draw in the next ticks
        app.monsters_.RemoveAllElements();
    }
    Map::MONSTERAPPEAR_ADDRESS = areas;
    // With 4,000 ticks at 1 in 100 the mean is 40 and the standard deviation about 6.3, so the
    // bounds lie roughly three deviations below and almost five above.
    EXPECT_GE(opened, 20);
    EXPECT_LE(opened, 70);
}

TEST_F(VillageWorld, TheMonthIsSettledOnceAndItsPointsComeWhenTheWindowCloses) {
    const Ref<MonsterData> grub = app.monsterData_[GRUB];
    const Ref<MonsterData> warden = app.monsterData_[WARDEN];
    grub->townPoint_ = 4;
    grub->dieCnt_month_ = 3;
    warden->townPoint_ = 10;
    warden->dieCnt_month_ = 5;
    // Three grubs at 4 points and five wardens at 10 make the 62 points expected below, and 8
    // monsters in all.
    village.monthDieDatas = {0, 0, 0, 1, 1, 1, 1, 1};
    // Somebody has to be present, both to be shown in the window and to cost a salary, which is
    // the month's whole expense here.
    Arrive(bo->id_, {5, 5});
    const int salary = bo->GetSalary();
    ASSERT_GT(salary, 0);
    const int64_t money = Money();
    const int points = village.townPoint_;
    const int month = SaveInt(AppData::SAVEI_MONTH);

    // The window opens at time 1457 of the month and not a tick before.
    for (const int early : {0, 1456}) village.UpdateMonthWindow(early);
    EXPECT_EQ(village.monthWindowState_, UserData::MWSTATE_NOTDISP);
    village.UpdateMonthWindow(1457);
    EXPECT_EQ(village.monthWindowState_, UserData::MWSTATE_MONSTER);
    EXPECT_THAT(village.monthDispData_, ElementsAre(8, 62, 0, salary, -salary, bo->id_));
    // The window has room for five monsters, here the first five of the eight beaten.
    EXPECT_THAT(village.monthDieDatasDisp, ElementsAre(0, 0, 0, 1, 1));
    EXPECT_EQ(Money(), money - salary);
    EXPECT_EQ(village.records_[month][UserData::RECORD_ID_CHARA][UserData::RECORD_EXPENSE], salary);
    EXPECT_TRUE(app.ChExistPopup(UserData::PUPID_KEEPCOST));

    // Runs up to 1596, the last tick of the window. The salary was paid at its opening, but the 62
    // points are still held back until the call with 1597 closes it.
    for (int tick = 1; tick < 140; ++tick) village.UpdateMonthWindow(1457 + tick);
    EXPECT_EQ(village.monthWindowState_, UserData::MWSTATE_INCOME);
    EXPECT_EQ(village.townPoint_, points);
    village.UpdateMonthWindow(1597);
    EXPECT_EQ(village.monthWindowState_, UserData::MWSTATE_NOTDISP);
    EXPECT_EQ(village.townPoint_, points + 62);
}

// The best of each figure is kept, the adventurer shown in the window included, and a monster that falls after the
// settlement counts for no month.
TEST_F(VillageWorld, AMonthBeatsTheBestOnlyWhenThereWasOne) {
    const Ref<MonsterData> grub = app.monsterData_[GRUB];
    const Ref<Character2> first = Arrive(bo->id_, {5, 5});
    village.SetMWData();
    EXPECT_EQ(village.monthDispDataHigh_[UserData::MDISP_CHARADATAID], bo->id_);
    EXPECT_FALSE(village.monthDispDataHighFlg_[UserData::MDISP_CHARADATAID]) << "no best before";

    // Falls after SetMWData has settled the month, so turning the month has to clear both the
    // monster's own count and the list; otherwise the next settlement would show 1 instead of 0.
    grub->dieCnt_month_ = 1;
    village.RegistMonthDieMData(grub);
    TurnMonth();
    EXPECT_EQ(grub->dieCnt_month_, 0);
    EXPECT_TRUE(village.monthDieDatas.IsEmpty());

    // Leaves the newcomer as the one person whom the second settlement can show.
    app.humans_.RemoveAllElements();
    Arrive(app.characterData_[3]->id_, {5, 5});
    village.SetMWData();
    EXPECT_EQ(village.monthDispData_[UserData::MDISP_MNUM], 0);
    EXPECT_EQ(village.monthDispDataHigh_[UserData::MDISP_CHARADATAID], 3);
    EXPECT_TRUE(village.monthDispDataHighFlg_[UserData::MDISP_CHARADATAID]);
}

// The village's best monthly income, which a rank asks for, outlives a slower month; shop money is not part of it.
TEST_F(VillageWorld, ASlowMonthLeavesTheBestMonthsIncome) {
    struct Case {
        int month, facilities, monsters, shops, best;
        bool beaten;
    };
    // The cases build on each other in one village: 400 + 100 sets the best to 500 without beating
    // anything, 150 + 50 leaves it although the shops took 900, and 600 beats it.
    for (const Case c : {Case{0, 400, 100, 0, 500, false}, {1, 150, 50, 900, 500, false}, {2, 600, 0, 0, 600, true}}) {
        SCOPED_TRACE(testing::Message() << "month " << c.month);
        // Money is recorded by month, so a month of its own keeps the sums of the earlier cases
        // out.
        SaveInt(AppData::SAVEI_MONTH) = c.month;
        app.AddMoney(c.facilities, UserData::RECORD_ID_TENANT);
        app.AddMoney(c.monsters, UserData::RECORD_ID_MONSTER);
        app.AddMoney(c.shops, UserData::RECORD_ID_SHOP);
        village.SetMWData();
        EXPECT_EQ(village.monthDispData_[UserData::MDISP_ADD], c.facilities + c.monsters);
        EXPECT_EQ(village.monthSellTop, c.best);
        EXPECT_EQ(village.monthDispDataHigh_[UserData::MDISP_ADD], c.best);
        EXPECT_EQ(village.monthDispDataHighFlg_[UserData::MDISP_ADD], c.beaten);
    }
}

// From the very satisfaction that it needs, an adventurer who has been found, has no home yet and is not away on a
// quest wishes for one; the wish is voiced once, and the resident plots are offered while anyone wishes.
TEST_F(VillageWorld, AnAdventurerWishesForAHomeFromTheSatisfactionItNeeds) {
    const Ref<TenantData> plot = app.tenantData_[FLOWERS];
    plot->type_ = TenantData::TYPE_RESIDENT;
    // Nobody but Ann may wish, or the plot would be offered in the cases where she does not. The
    // need above zero, asserted next, makes a satisfaction of 0 too little for her.
    for (const Ref<CharacterData>& adventurer : app.characterData_) adventurer->niconicoValue_ = 0;
    ASSERT_GT(ann->needMyHomeHeart_, 0);
    ASSERT_NE(ann->state_, CharacterData::STATE_UNFINDED);

    struct Case {
        const char* what;
        int aboveNeed, home;
        bool onQuest, wishes;
    };
    constexpr int YET = CharacterData::MYHOME_STATE_YET;
    for (const Case& c : {Case{"one short", -1, YET, false, false},
                          {"just enough", 0, YET, false, true},
                          {"more than enough", 1, YET, false, true},
                          {"on a quest", 0, YET, true, false},
                          {"at home", 0, CharacterData::MYHOME_STATE_HAVE, false, false},
                          {"having lost a home", 0, CharacterData::MYHOME_STATE_NOTHAVE, false, false}}) {
        SCOPED_TRACE(c.what);
        ann->niconicoValue_ = ann->needMyHomeHeart_ + c.aboveNeed;
        ann->myHouse_[CharacterData::MHP_STATE] = c.home;
        // The flag for the first wish stays set once the wish is voiced, so it is cleared for each
        // case along with the quest flag.
        ann->flag_ &= ~(CharacterData::FLAG_JOINQUEST | CharacterData::FLAG_FIRST_HOPEMYHOME);
        if (c.onQuest) ann->flag_ |= CharacterData::FLAG_JOINQUEST;
        // Starts from the opposite of what is expected, so that the update has to change the plot
        // itself.
        plot->isResident_ = !c.wishes;
        village.Update_residentFlg(false);
        EXPECT_EQ(plot->isResident_, c.wishes);
        EXPECT_EQ(ann->Check(CharacterData::FLAG_FIRST_HOPEMYHOME), c.wishes);
        EXPECT_FALSE(app.ChExistPopup(UserData::PUPID_RESIDENT_UP));
    }

    ann->niconicoValue_ = ann->needMyHomeHeart_;
    ann->myHouse_[CharacterData::MHP_STATE] = YET;
    ann->flag_ &= ~CharacterData::FLAG_FIRST_HOPEMYHOME;
    // With true the wish is also announced in a popup; the calls with false above change the plot
    // and the flag silently.
    village.Update_residentFlg(true);
    EXPECT_TRUE(app.ChExistPopup(UserData::PUPID_RESIDENT_UP));
}

TEST_F(VillageWorld, AMedalStocksThePopularityAskedForAndAnEffortTenOpensItsWindow) {
    ann->niconicoValue_ = 90;
    ann->putUp_ = 38;
    const int stock = village.townPopuarPointStock_;
    const int medals = ann->medalNum_;
    const int announced = Runs(AppData::EVENT_TOWNPULAR_STOCK);

    // The satisfaction stops at 100 although 90 + 30 is more, while the effort goes from 38 to 41.
    // Passing 40 is what brings up the window. The last argument makes this count as a medal.
    const Ref<SubForm> window = UserData::SetMedalParam(ann, 30, 3, true);
    EXPECT_EQ(ann->niconicoValue_, 100);
    EXPECT_EQ(ann->putUp_, 41);
    EXPECT_EQ(village.townPopuarPointStock_, stock + 30) << "not the 10 that the adventurer could still take";
    EXPECT_EQ(ann->medalNum_, medals + 1);
    EXPECT_EQ(Runs(AppData::EVENT_TOWNPULAR_STOCK), announced + 1);
    // The rows hold the values before, the values after, and the amounts asked for, not the
    // amounts taken.
    EXPECT_EQ(UserData::medalParam, (Table<int, 3, 2>{{90, 38}, {100, 41}, {30, 3}}));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->type_, SubForm::TYPE_CHARA_PUTUP_BONUS);
    EXPECT_EQ(window->value1_, 38);
    EXPECT_EQ(window->value2_, 41);

    // Without the last argument medalNum_ stays as it is. The effort reaches 41 + 8 = 49, short of
    // the next ten, so no window is returned.
    EXPECT_FALSE(UserData::SetMedalParam(ann, 0, 8)) << "41 to 49 stays in its ten";
    EXPECT_EQ(ann->medalNum_, medals + 1);
}

TEST_F(VillageWorld, TheYearsStatisticsGoToTheRowOfTheYearJustBegun) {
    // Each pair is income and expense. The year's figure is net over the months: 300 - 100 in one
    // and 0 - 50 in the other give 150. The shop's 999 must not slip into another figure.
    village.records_[5][UserData::RECORD_ID_TENANT] = {300, 100};
    village.records_[9][UserData::RECORD_ID_TENANT] = {0, 50};
    village.records_[9][UserData::RECORD_ID_SHOP] = {999, 0};
    village.questNum_ = 7;
    SaveInt(AppData::SAVEI_YEAR) = 1;
    village.RotateTestPlayParam();
    EXPECT_THAT(village.tpplay_stock[0], testing::Each(0));
    EXPECT_EQ(village.tpplay_stock[1][UserData::TPPLAY_ID_TOWNRANK], village.nowRank_);
    EXPECT_EQ(village.tpplay_stock[1][UserData::TPPLAY_ID_QUESTNUM], 7);
    EXPECT_EQ(village.tpplay_stock[1][UserData::TPPLAY_ID_INCOME_TENANT], 150);
    EXPECT_EQ(village.tpplay_stock[1][UserData::TPPLAY_ID_INCOME_CHARA], 0);

    const auto kept = village.tpplay_stock;
    // The rows end at TPPLAY_STOCK_NUM - 1, so a year from there on has no row, and the call must
    // leave the table untouched.
    SaveInt(AppData::SAVEI_YEAR) = UserData::TPPLAY_STOCK_NUM;
    village.RotateTestPlayParam();
    EXPECT_EQ(village.tpplay_stock, kept);
}

TEST_F(VillageWorld, ALoadLinksTheQuestAndSendsHomeThoseAtTheWayOut) {
    const Array<Int2>& wayOut = app.map_->appearPoint_;
    const Ref<Quest> quest = Quest::GenerateQuest(app.questData_[0], {3, 3});
    // The four cover both conditions. Being at a way out without a flag for going home (arrived),
    // or having the flag elsewhere on the map (onTheWay), is not enough to be removed; leaving and
    // goingBack meet both.
    const Ref<Character2> leaving = Arrive(0, wayOut[1]);
    leaving->FlagOn(Character2::FLG_GOHOME_NOTRETURN);
    const Ref<Character2> arrived = Arrive(1, wayOut[0]);
    const Ref<Character2> onTheWay = Arrive(2, {5, 5});
    onTheWay->FlagOn(Character2::FLG_GOHOME);
    const Ref<Character2> goingBack = Arrive(3, wayOut[0]);
    goingBack->FlagOn(Character2::FLG_GOHOME);

    village.loadData_selectQuest_ = quest->uid_;
    village.loadData_joinQuestList_ = {1, 2};
    village.Deserialize2();
    EXPECT_EQ(village.selectQuest_, quest);
    EXPECT_THAT(village.joinQuestList_.List(), ElementsAre(1, 2));
    ASSERT_EQ(app.humans_.Size(), 2);
    EXPECT_EQ(app.humans_[0], arrived);
    EXPECT_EQ(app.humans_[1], onTheWay);

    // No quest has this uid_, so the link has to become null instead of keeping the quest found
    // before. The party is replaced and not appended to, or it would read 1, 2, 1, 2 after the
    // second call.
    village.loadData_selectQuest_ = quest->uid_ + 1;
    village.Deserialize2();
    EXPECT_FALSE(village.selectQuest_);
    EXPECT_THAT(village.joinQuestList_.List(), ElementsAre(1, 2));
}

// A dungeon holds from the least to the most objects that its quest kind gives, the most as often as the others.
TEST_F(VillageWorld, ADungeonHoldsFromTheLeastToTheMostObjectsOfItsKind) {
    const Ref<ItemData> herb = New<ItemData>();
    herb->flag_ = ItemData::FLAG_QUEST;
    // The herb becomes the whole item table, so it is the one quest item that a treasure can be
    // drawn from.
    app.itemData_ = {herb};
    village.questNum_ = 1;
    const Ref<QuestData> kind = app.questData_[0];
    kind->dungeon_tenantData_ = {SHOP};
    kind->dungeon_treasureNum_ = {2, 4};
    std::map<int, int> dungeons;  // by their objects
    for (int i = 0; i < 300; ++i) {
        const Ref<Tenant> dungeon = village.Proc_buildDungeon(kind, 0, {4, 12});
        ++dungeons[dungeon->dungeonObjList_.Size()];
        EXPECT_EQ(dungeon->dungeonObjList_.LastElement()[UserData::DP_MODE], UserData::OBJMODE_TREASURE);
        // Clears the cell for the next dungeon, which is built at the same address.
        TenantData::DestructTenant({4, 12}, false);
    }
    ASSERT_EQ(dungeons.size(), 3u);
    EXPECT_EQ(dungeons.begin()->first, 2);
    // Three sizes share 300 dungeons, about 100 each with a deviation near 8, so 60 is far below
    // chance. A draw that left out the upper bound would give two sizes and fail at the assertion
    // above.
    for (const auto& [objects, times] : dungeons) EXPECT_GT(times, 60) << objects;
}

TEST_F(VillageWorld, AnEndingCarriesFacilityLevelsAndJobsIntoTheNextVillage) {
    // A reference to the slot, not a copy: it is empty here and shows the stored levels once
    // SetContinueGameData has filled it.
    const Bytes& levels = app.sysSave_->bins[AppData::SYSSAVEB_TENANT_LV];
    EXPECT_EQ(levels.Length(), 0) << "no game has ended yet";
    shop->SetLv(3);
    const auto shopAtThree = shop->tenantParam_;
    app.jobData_[ARCHER]->state_ = 2;
    village.SetContinueGameData();
    // Each record takes two bytes, so record i starts at byte 2 * i.
    EXPECT_EQ(app.sysSave_->bins[AppData::SYSSAVEB_TENANT_LV].Length(), 2 * app.tenantData_.Length());
    EXPECT_EQ(app.sysSave_->bins[AppData::SYSSAVEB_JOB_STATE].Length(), 2 * app.jobData_.Length());

    village.NewGame();
    EXPECT_EQ(shop->lv_, 3);
    EXPECT_EQ(shop->tenantParam_, shopAtThree);
    EXPECT_EQ(app.jobData_[ARCHER]->state_, 2);

    // A table that has grown since: the records beyond the stored ones start afresh, and the jobs still carry over.
    app.sysSave_->bins[AppData::SYSSAVEB_TENANT_LV] = Bytes::CopyOf(ArrayView(levels.begin(), 2 * SHOP));
    // The levels now end just before record SHOP, so the shop has none and falls back to the
    // lowest level.
    village.NewGame();
    EXPECT_EQ(shop->lv_, TenantData::TENANTLV_MIN);
    EXPECT_EQ(app.jobData_[ARCHER]->state_, 2);
    EXPECT_EQ(app.humans_.Size(), 0) << "the new game went on";
}

// The arrivals count a rush down, and keep to its short intervals while it lasts or the debug screen forces it.
TEST_F(VillageWorld, ARushOfArrivalsShortensTheirIntervalsUntilItRunsOut) {
    village.StartManyAppearHuman();
    EXPECT_EQ(village.manyAppearHumanCnt_, UserData::MANYAPPEARHUMAN_TIME);
    EXPECT_EQ(village.appear_rate, 0) << "the first of the rush comes at once";

    struct Case {
        const char* what;
        int ticksLeft, forced;
        bool shortInterval;
    };
    // The rush is counted down before the interval is chosen: 20 becomes 19 and keeps the short
    // one, while 1 becomes 0 and already gets the long one. The debug setting forces the short
    // interval with the count at 0, which does not go below zero.
    for (const Case c : {Case{"a rush", 20, 0, true},
                         {"its last tick", 1, 0, false},
                         {"forced", 0, 1, true},
                         {"no rush", 0, 0, false}}) {
        SCOPED_TRACE(c.what);
        village.manyAppearHumanCnt_ = c.ticksLeft;
        village.test_manyAppearHuman = c.forced;
        // One tick from the next arrival, so this call runs it out and draws the new interval that
        // is checked below.
        village.appear_rate = 1;
        village.Update_appear();
        EXPECT_EQ(village.manyAppearHumanCnt_, std::max(c.ticksLeft - 1, 0));
        const FixedArray<int, 2>& interval = c.shortInterval ? village.APPEAR_RATE2 : village.APPEAR_RATE3;
        EXPECT_GE(village.appear_rate, interval[0]);
        EXPECT_LT(village.appear_rate, interval[1]);
    }
}

}  // namespace
