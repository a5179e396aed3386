/*
 * Checks the game's rules on values worked out by hand: calendar, money, term scripts, popups,
 * soft keys, sounds, polygons, path nodes and byte codecs. The calendar, geometry and codec tests
 * call static functions and need no game. The others use the fixture's app, whose state carries
 * over from one line of a test to the next, so their steps depend on their order: a press is used
 * up, a popup moves on with the ticks, and a song that plays affects the next request.
 */
#include <limits>

#include "GameStateFixture.h"
#include "framework/image/ResourceManager.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/text/TextLayout.h"
#include "game/main/Main.h"
#include "support/HexBytes.h"

using testing::ElementsAre;

namespace {

constexpr int HOUR = 3600;

using MoneyTest = GameStateTest;
using TermTest = GameStateTest;
using PopupTest = GameStateTest;
using SoftKeyTest = GameStateTest;
using SoundTest = GameStateTest;

TEST(Calendar, KnowsSeasonsDatesAndTimesOfDay) {
    Vector<int> seasons;
    for (int month = -1; month <= 12; ++month) seasons.Add(AppData::GetSeason(month));
    // The list starts at month -1, so its fourth entry is month 2, where season 0 begins. Months
    // -1 and 12 lie outside the year and still give season 3.
    EXPECT_THAT(seasons.List(), ElementsAre(3, 3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3));

    // A month has four weeks of seven days, so a year has 336: 336 + 2 * 28 + 3 * 7 = 413.
    EXPECT_EQ(AppData::DateToDays(1, 2, 3), 413);
    // One year, one month and one week are 371 days; 371 * 86400 + 5 = 32054405.
    EXPECT_EQ(AppData::DateToTime(1, 1, 1, 5), 32'054'405);
    // The result is a 32-bit count of seconds and wraps: 74 * 336 * 86400 = 2148249600, less 2 to
    // the 32nd, is -2146717696.
    EXPECT_EQ(AppData::DateToTime(74, 0, 0, 0), -2'146'717'696);
    EXPECT_EQ(AppData::GetTime(0, 0), 12 * HOUR);
    EXPECT_EQ(AppData::GetTime(6, 10799), 2699);

    // A zone whose start is later than its end runs across midnight. The start belongs to it and
    // the end does not, as 9 and 17 o'clock show below.
    EXPECT_TRUE(AppData::CheckTimeZone(23 * HOUR, 22 * HOUR, 5 * HOUR));
    EXPECT_FALSE(AppData::CheckTimeZone(12 * HOUR, 22 * HOUR, 5 * HOUR));
    EXPECT_TRUE(AppData::CheckTimeZone(9 * HOUR, 9 * HOUR, 17 * HOUR));
    EXPECT_FALSE(AppData::CheckTimeZone(17 * HOUR, 9 * HOUR, 17 * HOUR));
    // Night ends at 6:00, which is 21600, and begins at 20:00, which is 72000. A negative time
    // counts as night.
    for (const int time : {-1, 21599, 72000}) EXPECT_TRUE(AppData::CheckNightTime(time)) << time;
    for (const int time : {21600, 71999}) EXPECT_FALSE(AppData::CheckNightTime(time)) << time;
    // Sleeping time is narrower than night: before 5:00 and from 22:00 on.
    for (const int time : {17999, 79200}) EXPECT_TRUE(AppData::CheckSleepingTime(time)) << time;
    for (const int time : {18000, 79199}) EXPECT_FALSE(AppData::CheckSleepingTime(time)) << time;
}

TEST_F(MoneyTest, IsBookedAndMayGoNegative) {
    Money() = 100;
    // Having exactly the price is enough. The check takes nothing, and the subtraction below still
    // starts from 100.
    EXPECT_TRUE(app.ChPayMoney(100));
    EXPECT_FALSE(app.ChPayMoney(101));
    EXPECT_EQ(app.SubMoney(150, UserData::RECORD_ID_SHOP), -50);
    EXPECT_EQ(app.AddMoney(-20, UserData::RECORD_ID_SHOP), -70);
    // The first column is income and the second expense. A negative income stays in the income
    // column as -20 and does not move to the expenses.
    EXPECT_THAT(village.records_[3][UserData::RECORD_ID_SHOP], ElementsAre(-20, 150));
}

TEST_F(MoneyTest, SetsTheHighScoreUntilTheEnding) {
    Money() = 2'147'483'000;
    app.AddMoney(-1, UserData::RECORD_ID_ELSE);
    EXPECT_EQ(app.GetMoneyHighScore(), 2'147'482'999);
    // The sum passes 2147483647, the largest 32-bit integer, so money and high score need the
    // wider type.
    EXPECT_EQ(app.AddMoney(1001, UserData::RECORD_ID_ELSE), 2'147'484'000);

    app.save_->strs[AppData::SAVES_NAME] = u"Oak";
    // The name is now Oak, but a sum equal to the high score sets no new one, so Elm keeps the
    // entry.
    app.AddMoney(0, UserData::RECORD_ID_ELSE);
    SaveInt(AppData::SAVEI_ENDING) = 1;
    // With the ending reached, the money still grows by one and the high score stays.
    app.AddMoney(1, UserData::RECORD_ID_ELSE);
    EXPECT_EQ(app.GetMoneyHighScore(), 2'147'484'000);
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_MONEY_HIGHSCORE_NAME], u"Elm");
}

TEST_F(TermTest, ComparesMoneyDatesAndEvents) {
    Money() = 5'000'000'000;
    // The terms count years and weeks from one: a stored year 1 meets a bound of 2, and a stored
    // week 2 a bound of 3.
    SaveInt(AppData::SAVEI_YEAR) = 1;
    SaveInt(AppData::SAVEI_WEEK) = 2;
    app.ExecEvent(5);

    const auto holds = [&](const char16_t* terms) { return app.CheckTermScript(EventData::ReadScript(terms)); };
    // The first number 0 asks that the term holds and 1 that it does not; the second picks the
    // kind. An empty script holds, and so does the unknown kind 99. Terms joined by & must hold
    // together.
    for (const auto* terms : {u"", u"1,0", u"0,1,1000", u"2,1", u"0,3,2,2", u"0,4,4,4", u"0,5,3,3", u"0,2,5", u"1,2,6",
                              u"0,2,5,0,0", u"0,6,0,23", u"0,99", u"0,3,2&0,4,4"}) {
        EXPECT_TRUE(holds(terms)) << String(terms);
    }
    // Money of 5000000000 lies above the bound 2147483647. Cut to 32 bits it would be 705032704
    // and fall inside. Event 9999 lies outside the table and counts as not run.
    for (const auto* terms : {u"0,0", u"1,1,1000", u"0,1,0,2147483647", u"0,3,3", u"0,3,0,1", u"0,2,6", u"1,2,5",
                              u"0,2,5,1", u"0,2,9999", u"0,6,6,18", u"0,7,1", u"0,3,2&0,4,5"}) {
        EXPECT_FALSE(holds(terms)) << String(terms);
    }
    // A term needs its kind in second place, so a lone number is an index error.
    EXPECT_THROW(holds(u"0"), IndexOutOfRangeException);
    EXPECT_THROW(app.CheckTermScript(EventScript()), NullReferenceException);
}

TEST_F(PopupTest, TwoAreUnderWayAndTheRestWait) {
    for (const auto* name : {u"Inn", u"Mill", u"Well"}) app.AddPopupMessage(UserData::PUPID_TENANT, name);
    app.AddPopupMessage(UserData::PUPID_BOSS_APPEAR1);
    EXPECT_EQ(app.popupMessages_[1]->text->GetText(), u"<co=0064ff>Mill</co> を建設可能になりました");

    // Zero ticks just read the counters.
    const auto countersAfter = [&](int ticks) {
        while (ticks-- > 0) app.UpdatePopupMessage();
        std::vector<int> counters;
        for (const auto& popup : app.popupMessages_) counters.push_back(popup->counter);
        return counters;
    };
    // The two under way started at -1 and stand at 96 after 97 ticks. The third still waits at -1
    // and the boss message at -100, its longer lead.
    EXPECT_THAT(countersAfter(97), ElementsAre(96, 96, -1, -100));
    // The tick that would bring the counters to 97 removes both, and those waiting start to count
    // with the tick after it.
    EXPECT_THAT(countersAfter(1), ElementsAre(-1, -100));
    EXPECT_THAT(countersAfter(2), ElementsAre(1, -98));
    app.RemovePopupMessages(UserData::PUPID_TENANT);
    EXPECT_THAT(countersAfter(0), ElementsAre(-98));
    EXPECT_THROW(app.AddPopupMessage(35), IndexOutOfRangeException);
}

TEST_F(PopupTest, ALevelUpShowsAtOnceAndKeepsItsOwnGains) {
    const Array<Int2> gains = {{0, 7}, {-1, 0}};
    app.AddPopuupMessageLvUp(UserData::PUPID_LVUP, u"Ann\t2", gains, 0);
    // Arrays share their storage, so this write would show in the popup if it had not copied the
    // inner rows too.
    gains[0][1] = 99;

    const PopupMessage& popup = *app.popupMessages_[0];
    EXPECT_EQ(popup.text->GetText(), u"Ann Lv.<co=0064ff>2</co>");
    EXPECT_EQ(popup.counter, 1);
    EXPECT_THAT(popup.gains[0], ElementsAre(0, 7));
}

// The town-point kind takes its room and draws nothing, so it needs no pictures.
TEST_F(PopupTest, SlidesInAndOut) {
    for (int i = 0; i < 2; ++i) app.AddPopuupMessageGetTPoint(UserData::PUPID_GET_TOWNPOINT, u"5", {5});
    // Each row gives a counter and the heights of the two popups. They rise until 8, stay at 21
    // and 19 until 88 and are back at 0 by 96.
    for (const auto& [counter, front, back] :
         {std::tuple{1, 2, 2}, {4, 10, 9}, {8, 21, 19}, {88, 21, 19}, {92, 11, 10}, {96, 0, 0}}) {
        for (const auto& popup : app.popupMessages_) popup->counter = counter;
        host.Draw([&](Graphics& g) { app.DrawPopupMessage(g, 200); });
        EXPECT_THAT(app.drawPopupMessage_heights, ElementsAre(front, back)) << counter;
    }
}

TEST_F(SoftKeyTest, APressCountsOnceAndOnlyUnderItsLabel) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(Canvas::SOFT_KEY_1, u"メニュー");
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, u"戻る");
    canvas.KeyClick(Canvas::KEY_SOFT1 | Canvas::KEY_SOFT2 | Canvas::KEY_SELECT);
    canvas.DecideKeyState();

    EXPECT_FALSE(app.IsPushSoftLabel(AppData::SOFT_SAVE));
    // The first question uses up the press and the same question below gets no second one, while
    // the state question still sees the key down.
    EXPECT_TRUE(app.IsPushSoftLabel(AppData::SOFT_MODORU));
    EXPECT_FALSE(app.IsPushSoftLabel(AppData::SOFT_MODORU));
    EXPECT_TRUE(app.IsPushStateSoftLabel(AppData::SOFT_MODORU));
    EXPECT_TRUE(app.IsPushSoftLabel(AppData::SOFT_MENU, Canvas::KEY_SELECT));
    // The menu question was met by its soft key as well as by the extra key, and the pulse of the
    // extra key is still there for others.
    EXPECT_TRUE(canvas.CheckKeyPulse(Canvas::KEY_SELECT));
}

// A sound that plays nothing: it counts its starts and keeps the state that the player asks for.
struct Clip : SoundBase {
    explicit Clip(int type) : SoundBase(nullptr, type, 0) {}
    void Play(int, bool) override {
        state = PLAYING;
        ++plays;
    }
    void SetVolume(int, bool) override {}
    void Stop() override { state = PAUSED; }
    int GetState() override { return state; }
    int state = READY;
    int plays = 0;
};

TEST_F(SoundTest, MusicPlaysOnceAndSilentModelsOnlyMute) {
    constexpr int SOUND_NUM = 26;
    app.resSound_ = New<ResourceManager>();
    app.resSound_->sound = Array<Ref<SoundBase>>(SOUND_NUM);
    std::vector<Ref<Clip>> clips;
    for (int i = 0; i < SOUND_NUM; ++i) {
        // The first four entries are music and the rest effects.
        clips.push_back(New<Clip>(i < 4 ? SoundBase::TYPE_MUSIC : SoundBase::TYPE_EFFECT));
        app.resSound_->sound[i] = clips[i];
    }
    const auto plays = [&] {
        std::vector<int> counts;
        for (const Ref<Clip>& clip : clips) counts.push_back(clip->plays);
        return counts;
    };

    app.platform_ = u"linux";
    app.PlayBgm(AppData::RESSOUND_SND_BGM_BATTLE);
    app.PlayBgm(AppData::RESSOUND_SND_BGM_BATTLE);
    app.PlayBgm(AppData::RESSOUND_SND_BGM_MAIN1);
    // Asking for the song that already plays does not start it again. Another song first stops it,
    // which the clip shows as PAUSED.
    EXPECT_EQ(clips[2]->plays, 1);
    EXPECT_EQ(clips[2]->state, SoundBase::PAUSED);
    EXPECT_EQ(clips[1]->state, SoundBase::PLAYING);

    app.platform_ = u"ap-silent";
    // The counts are taken after the switch of platform, so a single start on the silent model
    // would show as a difference.
    const std::vector<int> before = plays();
    app.PlayBgm(AppData::RESSOUND_SND_BGM_HAPPY);
    app.PlaySe(AppData::RESSOUND_SND_06DECIDE);
    app.PlayJingle(AppData::RESSOUND_SND_SE_LVUP);
    EXPECT_EQ(plays(), before);
    // The jingle is still noted as the current one although its clip never started.
    EXPECT_EQ(Main::GetJingle(), app.resSound_->sound[AppData::RESSOUND_SND_SE_LVUP]);
    EXPECT_EQ(SoundPlayer::GetInstance().volume_[SoundBase::TYPE_MUSIC], 0);
}

TEST(Geometry, APolygonOwnsItsRightAndUpperEdges) {
    const Array<Int2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Array<Int2> triangle = {{0, 0}, {10, 0}, {0, 10}};
    // Points on the right and upper edges are inside, those on the left and lower edges outside,
    // so two squares side by side do not both claim a point on their common edge.
    for (const Int2 p : {Int2{5, 5}, {10, 5}, {5, 10}}) EXPECT_TRUE(AppData::CheckPointInPolygon(p[0], p[1], square));
    for (const Int2 p : {Int2{0, 5}, {5, 0}, {15, 5}}) EXPECT_FALSE(AppData::CheckPointInPolygon(p[0], p[1], square));
    // The slanted edge runs along x + y = 10: the point 6, 4 lies on it and counts as inside, 7, 4
    // lies beyond.
    EXPECT_TRUE(AppData::CheckPointInPolygon(6, 4, triangle));
    EXPECT_FALSE(AppData::CheckPointInPolygon(7, 4, triangle));
}

TEST(Geometry, NeighbourNodesGoByCostThenByDirection) {
    constexpr int NONE = std::numeric_limits<int>::max();
    const AppData::NodeMap map = {{{0}, {5}, {0}}, {{3}, {0}, {NONE}}, {{0}, {3}, {0}}};
    const auto byCost = AppData::GetNeighborNodeList(map, 1, 1);
    ASSERT_EQ(byCost.Length(), 3);
    // Two neighbours cost 3 and are told apart by identity, so their order shows the rule of
    // direction. The one with cost 5 comes last, and the one with the largest integer is left out
    // as impassable.
    EXPECT_TRUE(byCost[0] == map[2][1] && byCost[1] == map[1][0] && byCost[2] == map[0][1]);
    // The wanted node is no direct neighbour, so the cheapest neighbour is taken. On the next line
    // the wanted node is one, and it is returned even though it is impassable.
    EXPECT_TRUE(AppData::GetNearNeighborNode(map, 1, 1, map[0][0]) == map[2][1]);
    EXPECT_TRUE(AppData::GetNearNeighborNode(map, 1, 1, map[1][2]) == map[1][2]);
    // A map of one cell has no neighbours, and the result is null.
    EXPECT_FALSE(AppData::GetNearNeighborNode(AppData::NodeMap{{{0}}}, 0, 0));
}

TEST(Codecs, WriteCountedBlocksAndReadThemAtAnyLength) {
    EXPECT_EQ(ToHex(AppData::BooleanToByteArray({true, false, true})), "00 00 00 03 01 00 01");
    // A given length overrides the stored count: three values are stored, four are asked for, and
    // the fourth is false. The byte 02 reads as false.
    EXPECT_THAT(AppData::SbyteArrayToBoolean(FromHex("00 00 00 03 01 02 01"), 4),
                ElementsAre(true, false, true, false));
    EXPECT_EQ(ToHex(AppData::IntToByteArray({-2})), "00 00 00 01 FF FF FF FE");
    // The count says 9, but with a length of 1 one integer is read. Without a length the count is
    // believed, and a block shorter than it ends in an EOFException.
    EXPECT_THAT(AppData::SbyteArrayToInt(FromHex("00 00 00 09 00 00 01 00"), 1), ElementsAre(256));
    EXPECT_THROW(AppData::SbyteArrayToInt(FromHex("00 00 00 02 00 00 01 00")), EOFException);

    ByteArrayOutputStream os;
    AppData::SerializeScripts(os, {Array<int>{7}, Array<int>(0)});
    // The outer count 2 is followed by one counted block per script, so an empty script is a zero
    // count and comes back as an empty array, not as null.
    EXPECT_EQ(ToHex(os.ToByteArray()), "00 00 00 02 00 00 00 01 00 00 00 07 00 00 00 00");
    ByteArrayInputStream stream(os.ToByteArray());
    EXPECT_THAT(AppData::DeserializeScripts(stream).List(), ElementsAre(ElementsAre(7), ElementsAre()));

    EXPECT_THAT(AppData::GetInt2Array(u"1, 2&-3"), ElementsAre(ElementsAre(1, 2), ElementsAre(-3)));
    EXPECT_THROW(AppData::GetIntArray(u"1,,2"), FormatException);
}

}  // namespace
