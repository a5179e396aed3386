// The debug screen's window mode: the game's windows with test data, the yearly statistics and the dates of the ranks.
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/PopularBonus.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/data/TenantData.h"
#include "game/form/debug/DebugCommands.h"
#include "game/form/debug/DebugForm.h"
#include "game/form/sub/SubForm.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

using Row = DebugRow;

// The records that serve as test data.
constexpr int SAMPLE_FACILITY = 34;
// A position in the monster table, which must hold at least six records for the swarm window to
// open.
constexpr int SAMPLE_SWARM_MONSTER = 5;
constexpr FixedArray<int, 2> SAMPLE_QUESTS = {0, 41};  // by QuestData::TYPE_
// Only the victory window applies this limit; the other windows use fixed lists of ids.
constexpr int LARGEST_PARTY = 11;

// The order matters: the position of the chosen name is passed on to the bonus window as its
// value.
constexpr FixedArray<const char16_t*, 2> BONUS_JOBS = {u"料理人", u"商人"};
constexpr FixedArray<const char16_t*, 2> QUEST_TYPES = {u"ﾀﾞﾝｼﾞｮﾝ探索", u"ﾓﾝｽﾀｰ討伐"};
// StatisticsPage pairs these labels with the values by position, so their order must follow the
// TPPLAY_ ids.
constexpr FixedArray<const char16_t*, UserData::TPPLAY_ID_END> STATISTICS = {
    u"tpp_街のランク", u"tpp_街人気",          u"tpp_住民数",    u"tpp_施設数",     u"tpp_クエスト数",
    u"tpp_戦闘不能数", u"tpp_ﾏｼﾞｯｸﾎﾟｯﾄ開発数", u"tpp_収支_施設", u"tpp_収支_ﾓﾝｽﾀｰ", u"tpp_収支_キャラ"};
// Village ranks are labelled from 1 but quest ranks from 0. In both lists the first label belongs
// to entry 0 of its dates.
constexpr FixedArray<const char16_t*, 5> VILLAGE_RANKS = {u"街ﾗﾝｸ1達成", u"街ﾗﾝｸ2達成", u"街ﾗﾝｸ3達成", u"街ﾗﾝｸ4達成",
                                                          u"街ﾗﾝｸ5達成"};
constexpr FixedArray<const char16_t*, 6> QUEST_RANKS = {u"ｸｴｽﾄﾗﾝｸ0ｸﾘｱ", u"ｸｴｽﾄﾗﾝｸ1ｸﾘｱ", u"ｸｴｽﾄﾗﾝｸ2ｸﾘｱ",
                                                        u"ｸｴｽﾄﾗﾝｸ3ｸﾘｱ", u"ｸｴｽﾄﾗﾝｸ4ｸﾘｱ", u"ｸｴｽﾄﾗﾝｸ5ｸﾘｱ"};

// Pushes a window. It starts with the next update, so the caller can still fill in its fields.
SubForm& Open(int type) {
    const Ref<SubForm> window = New<SubForm>(type);
    App().Push(window);
    // The caller gets a plain reference, not a share in the window, so it should fill in the
    // fields at once and not keep it.
    return *window;
}

// Needs at least one adventurer record, found or not.
const Ref<CharacterData>& FirstAdventurer() {
    return App().characterData_[0];
}

// The id is copied into the action, which runs the event only when its row is used.
Row::Action Event(int id) {
    return [id] { App().ExecEvent(id); };
}

// A row that goes round a table, showing each record's name.
template <class Record>
Row RecordRow(const String& label, int& index, const Array<Ref<Record>>& table) {
    // The name is read while the row is built, so the index must be in range and the table must
    // not be empty.
    return Row::Ring(label, index, table.Length()).Showing(table[index]->name_);
}

void ShowMedals() {
    // The ceremony event runs before the list of medals is pushed.
    App().ExecEvent(AppData::EVENT_MEDAL_START);
    Open(SubForm::TYPE_MEDAL_LIST);
}

// One index selects both the kind of reward and a matching sample value, so it must be valid in
// ITEMGETTYPE_VALUE.
void ShowReward(int kind) {
    SubForm& window = Open(SubForm::TYPE_GET_OBJ);
    window.getObjType_ = kind;
    window.getObjValue_ = SubForm::ITEMGETTYPE_VALUE[kind];
}

// The window needs both an owner and a home. The first entry of the myhomes list serves, so that
// list must not be empty.
void ShowNewHome() {
    SubForm& window = Open(SubForm::TYPE_GET_MYHOME);
    window.charaData_ = FirstAdventurer();
    window.tenantData_ = TenantData::tenantData_myhomes.FirstElement();
}

// This replaces the village's own party list. It takes the adventurers already found, in table
// order, up to the limit: with 15 found, the first 11 go in.
void ShowVictory() {
    Vector<int>& party = Village().joinQuestList_;
    party.Clear();
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        if (adventurer->state_ != BaseData::STATE_UNFINDED && party.Size() < LARGEST_PARTY) party.Add(adventurer->id_);
    }
    Open(SubForm::TYPE_QUEST_FINISH).questData_ = App().questData_[0];
}

void ShowRankUp() {
    // The rank goes up before the window opens, so using this row changes the village and does not
    // only play the animation.
    RankUpTerm::UpRank(false);
    Open(SubForm::TYPE_AS_RANKUP_TOWN_ANIME);
}

// Nothing in a village without an inn.
void ShowInnLevelUp() {
    // Stops at the first inn, so at most one window opens however many inns there are.
    for (const Ref<Tenant>& facility : Village().tenantList_) {
        if (facility->GetTenantData()->role_ != TenantData::ROLE_INN) continue;
        SubForm& window = Open(SubForm::TYPE_TENANT_LVUP_ANIME);
        window.tenant_ = facility;
        window.tenantData_ = facility->GetTenantData();
        return;
    }
}

void ShowMastery() {
    Open(SubForm::TYPE_CHARA_LVMAX).charaData_ = FirstAdventurer();
}

void ShowEffortBonus() {
    // This window is made by SetMedalParam and not by Open, so it still has to be pushed here. The
    // call may return null, and then nothing is shown.
    const Ref<SubForm> window = UserData::SetMedalParam(FirstAdventurer(), 0, 100);
    if (!window) return;
    window->charaData_ = FirstAdventurer();
    App().Push(window);
}

// Without room on the map for the quest the report still opens, on the quest that would have been offered.
void ShowQuestReport(int type) {
    // The quest data is kept apart from the generated quest, which is null when the map has no
    // room. The window receives both, and its questData_ is set either way.
    const Ref<QuestData> offered = Village().GetStartQuest(type);
    const Ref<Quest> quest = Village().GenerateQuest(type, offered);
    const bool hunt = type == QuestData::TYPE_MONSTER;
    if (hunt) {
        for (const int id : {0, 1, 2, 3, 4, 5}) Village().joinQuestList_.Add(id);
    }
    // This replaces the village's selected quest, with null if none could be generated.
    Village().selectQuest_ = quest;
    Village().cnt_dungeonBar_ = 0;
    SubForm& window = Open(hunt ? SubForm::TYPE_QUEST_FINISH_MONSTER : SubForm::TYPE_QUEST_FINISH_DUNGEON);
    window.quest_ = quest;
    window.questData_ = offered;
}

// The talk type and the id together tell the script that this adventurer is the one speaking.
void RunHomeScript(const CharacterData& adventurer) {
    App().ExecuteScript(adventurer.execsScript_, true, std::nullopt, nullptr, 0, SubForm::TALK_TYPE_CHARA,
                        adventurer.id_);
}

// The id is used as a position in the monster table and must lie within it.
void ShowMonster(int windowType, int monsterId) {
    Open(windowType).monsterData_ = App().monsterData_[monsterId];
}

void ShowFirstSighting(int monsterId) {
    const MonsterData& monster = *App().monsterData_[monsterId];
    const EventScript script = monster.execsScript_;
    // A monster may have no script or an empty one. Then the talk is skipped, but the window below
    // still opens.
    if (script && script.Length() > 0) {
        App().ExecuteScript(script, true, std::nullopt, nullptr, 0, SubForm::TALK_TYPE_MONSTER, monster.id_);
    }
    ShowMonster(SubForm::TYPE_MONSTER_NEWAPPEAR, monsterId);
}

void ShowPopularityBonus(const PopularBonus& bonus) {
    const String village = App().save_->strs[AppData::SAVES_NAME];
    Log::Info(Concat(u"■DebugForm update_window() apdat_.save_.strs[AppData.SAVES_NAME] = ", village));
    // The village name is passed along for the text of the event. The bonus's own script receives
    // it as well, at the end.
    App().ExecEvent(AppData::EVENT_TOWNPOPULAR100, village);
    if (bonus.Check(PopularBonus::FLAG_CHARA)) {
        // The event may return no window. If it does return one, the speaker is changed to the
        // adventurer named by the bonus.
        if (const Ref<SubForm> talk = App().ExecEvent(AppData::EVENT_CHARA_COME, village)) {
            talk->humanCharaType_ = SubForm::TALK_TYPE_CHARA;
            talk->humanCharaIndex_ = bonus.charaDataId_;
        }
    }
    App().ExecuteScript(bonus.execsScript_, true, village, nullptr, 0);
}

void ShowFacilityBonus(int job) {
    // Every adventurer becomes known before the window opens, and stays known afterwards.
    DiscoverAll(App().characterData_);
    SubForm& window = Open(SubForm::TYPE_TENANT_STREN_BONUS);
    window.value1_ = job;
    window.tenantData_ = App().tenantData_[SAMPLE_FACILITY];
}

void ShowContinueQuestion(int questType) {
    // The village's party is replaced by the first four records, so the table must hold at least
    // that many.
    Village().joinQuestList_ = {0, 1, 2, 3};
    int cost = 0;
    for (const int id : Village().joinQuestList_) {
        CharacterData& member = *App().characterData_[id];
        // The cost is worked out afresh for each member before it is added, or an old value would
        // enter the sum. Costs of 10, 20, 30 and 40 give the window 100.
        member.SetQuestJoinCost();
        cost += member.questJoinCost_;
    }
    SubForm& window = Open(SubForm::TYPE_QUEST_CONTINUE);
    window.value1_ = cost;
    // The question's type selects the sample: type 0 uses quest record 0 and type 1 uses record
    // 41.
    window.questData_ = App().questData_[SAMPLE_QUESTS[questType]];
}

void AddDates(DebugPage& page, ArrayView<const char16_t*> labels, ArrayView<Int2> dates) {
    for (int i = 0; i < labels.Length(); ++i) {
        // Years and months are stored from 0, so {2, 11} is shown as year 3, month 12. The loop
        // follows the labels, so there must be a date for each of them.
        page.rows.push_back(Row::Note(labels[i], Concat(dates[i][0] + 1, u"年 ", dates[i][1] + 1, u"月")));
    }
}

}  // namespace

// The reward row is not wrapped in Closing, unlike the others, so several rewards can be tried in
// turn. The actions capture nothing and read the static choices when they run, not when the page
// was built.
DebugPage DebugForm::ResultWindowsPage() {
    return {{
        Row(u"w_勲章授与式").OnHold(Closing(ShowMedals)),
        Row(u"w_喜び").OnHold(Closing(Event(AppData::EVENT_TEST_EVENTMSG1))),
        Row(u"w_悲しみ").OnHold(Closing(Event(AppData::EVENT_TEST_EVENTMSG2))),
        Row::Ring(u"w_getItem", chW_itemGet, SubForm::ITEMGETTYPE_NAME.Length())
            .Showing(SubForm::ITEMGETTYPE_NAME[chW_itemGet])
            .OnPress([] { ShowReward(chW_itemGet); }),
        Row(u"w_getMyHome").OnHold(Closing(ShowNewHome)),
        Row(u"w_finishﾓﾝｽﾀｰ討伐").OnHold(Closing(ShowVictory)),
        Row(u"w_ランクアップ").OnHold(Closing(ShowRankUp)),
        Row(u"w_施設のLVUP").OnHold(Closing(ShowInnLevelUp)),
        Row(u"w_新聞のテスト").OnHold(Closing(Event(AppData::EVENT_TEST_NEWS))),
        Row(u"w_レベルMAX").OnHold(Closing(ShowMastery)),
        Row(u"w_がんばりボーナス").OnHold(Closing(ShowEffortBonus)),
        Row(u"w_クエスト：ﾓﾝｽﾀｰ討伐").OnHold(Closing([] { ShowQuestReport(QuestData::TYPE_MONSTER); })),
        Row(u"w_クエスト：ﾀﾞﾝｼﾞｮﾝ探索").OnHold(Closing([] { ShowQuestReport(QuestData::TYPE_DUNGEON); })),
        Row::Ring(u"w_MYHOME_CHARA", w_charaMyHomeBonus, apdat_->characterData_.Length())
            .Showing(apdat_->characterData_[w_charaMyHomeBonus]->GetName())
            .OnPress(Closing([] { RunHomeScript(*App().characterData_[w_charaMyHomeBonus]); })),
        RecordRow(u"w_ﾓﾝｽﾀｰ出現", w_monsterAppear, apdat_->monsterData_).OnPress(Closing([] {
            ShowFirstSighting(w_monsterAppear);
        })),
    }};
}

// Rows with a ring first select the record, then hand that choice to the window when held. The
// same index serves for the name on the row and for the record that is opened.
DebugPage DebugForm::NoticeWindowsPage() {
    return {{
        Row(u"w_マイホーム税金").OnHold(Closing([] { Open(SubForm::TYPE_MYHOME_TAX); })),
        RecordRow(u"w_イベント開催", w_asevent, apdat_->asEventData_).OnHold(Closing([] {
            Open(SubForm::TYPE_AS_EVENT_ANIME).asEventData_ = App().asEventData_[w_asevent];
        })),
        RecordRow(u"w_モンスター情報", w_monster, apdat_->monsterData_).OnHold(Closing([] {
            ShowMonster(SubForm::TYPE_MONSTER_INFO, w_monster);
        })),
        RecordRow(u"w_街人気ボーナス", w_townPopularBonus, apdat_->popularBonus_).OnHold(Closing([] {
            ShowPopularityBonus(*App().popularBonus_[w_townPopularBonus]);
        })),
        Row::Ring(u"w_施設強化bonus", w_tenantStrenBonus, BONUS_JOBS.Length())
            .Showing(BONUS_JOBS[w_tenantStrenBonus])
            .OnHold(Closing([] { ShowFacilityBonus(w_tenantStrenBonus); })),
    }};
}

DebugPage DebugForm::StatisticsPage() {
    DebugPage page;
    page.rows.push_back(Row::Ring(u"チェック年数", tpp_index, UserData::TPPLAY_STOCK_NUM)
                            .Indent(u"　　　")
                            .Showing(tpp_index, u"年目"));
    // The texts are made for the chosen year each time the page is built, one for each label.
    const Array<String> values = GetTPPStr();
    for (int i = 0; i < STATISTICS.Length(); ++i) page.rows.push_back(Row::Note(STATISTICS[i], values[i]));
    return page;
}

Array<String> DebugForm::GetTPPStr() {
    const auto& year = udat_->tpplay_stock[tpp_index];
    // The array is created once and then reused; every entry is written again below, so no text of
    // another year remains.
    if (!tppStr) tppStr = Array<String>(year.Length());
    for (int i = 0; i < year.Length(); ++i) {
        tppStr[i] = Concat(year[i]);
        // From the second year on, the change since the year before follows in brackets: 120 after
        // 100 reads "120 (20)". Year 0 has nothing before it, and the test keeps the index from
        // going to -1.
        if (tpp_index > 0) tppStr[i] += Concat(u" (", year[i] - udat_->tpplay_stock[tpp_index - 1][i], u")");
    }
    return tppStr;
}

DebugPage DebugForm::RankDatesPage() {
    DebugPage page;
    // Both groups go onto one page, village ranks first, each with its own row of the clear dates.
    AddDates(page, VILLAGE_RANKS, udat_->tpClear_[UserData::TPCLEAR_TRANK]);
    AddDates(page, QUEST_RANKS, udat_->tpClear_[UserData::TPCLEAR_QRANK]);
    return page;
}

DebugPage DebugForm::QuestWindowsPage() {
    return {{
        Row(u"w_ボス出現中").OnHold(Closing([] {
            // The last record in the monster table stands in as the boss, so adding a record at
            // the end changes which monster appears here.
            ShowMonster(SubForm::TYPE_BOSS_APPEAR, App().monsterData_.Length() - 1);
        })),
        Row(u"w_ﾓﾝｽﾀｰの大量発生").OnHold(Closing([] {
            ShowMonster(SubForm::TYPE_MANYMONSTER_APPEAR, SAMPLE_SWARM_MONSTER);
        })),
        Row::Ring(u"w_クエスト継続チェック", w_questContinue, QUEST_TYPES.Length())
            .Showing(QUEST_TYPES[w_questContinue])
            .OnHold(Closing([] { ShowContinueQuestion(w_questContinue); })),
    }};
}
