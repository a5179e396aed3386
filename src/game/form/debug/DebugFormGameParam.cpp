// The debug screen's game-parameter mode: the calendar, money and points, unlocks and maximums.
#include <algorithm>

#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/form/debug/DebugCommands.h"
#include "game/form/debug/DebugForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Map.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

namespace {

using Row = DebugRow;

// The limits hold for the money row alone; other code can move the balance past them.
constexpr int64_t MONEY_MIN = -10'000'000;
constexpr int64_t MONEY_MAX = 1'000'000'000;
constexpr int64_t MONEY_STEP = 10'000;
constexpr int64_t MONEY_GRANT = 1'000'000;
constexpr int POPULARITY_MAX = 100'000;
// Ranks count from 0 up to and including RANK_MAX, and a ring takes the number of values, so one
// is added.
constexpr int RANKS = RankUpTerm::RANK_MAX + 1;
// OpenGameElement leaves the event with this id locked, while the event switch on the unlock page
// opens the whole table.
constexpr int UNLISTED_VILLAGE_EVENT = 27;

// Returns a reference into the save data, so whatever is assigned through it changes the running
// game at once.
int64_t& Money() {
    return App().save_->lngs[AppData::SAVEL_MONEY];
}

// The slots hold counts from zero, so the rows add 1 to show them: a stored year of 4 is the
// fifth.
int& Calendar(int slot) {
    return App().save_->ints[slot];
}

// All three arguments must have the same type, or Number cannot be deduced. A value already above
// max is brought down to it.
template <class Number>
void Raise(Number& value, Number amount, Number max) {
    value = std::min(value + amount, max);
}

void GrantMoney() {
    Raise(Money(), MONEY_GRANT, MONEY_MAX);
}

// Stepping stops at the limits: from 5,000 below MONEY_MAX a step up adds just 5,000. The balance
// may go negative, down to MONEY_MIN.
void StepMoney(int direction) {
    if (direction < 0) Money() = std::max(Money() - MONEY_STEP, MONEY_MIN);
    else Raise(Money(), MONEY_STEP, MONEY_MAX);
}

void GrantTownPoints() {
    Raise(Village().townPoint_, 1000, UserData::TOWNPOINT_MAX);
}

void OpenMenus() {
    // The flags are joined into one call, so all these menus are announced together.
    Village().OnEventFlg(UserData::EVENTFLG_MPOT | UserData::EVENTFLG_MPOT_NEW | UserData::EVENTFLG_QUEST |
                         UserData::EVENTFLG_RANKUP | UserData::EVENTFLG_SHOP | UserData::EVENTFLG_TENANTMOVE);
}

void UnlockAdventurers() {
    DiscoverAll(App().characterData_);
}

void InviteEveryone() {
    UnlockAdventurers();
    CrowdVillage();
}

// Sets the state for owned facilities instead of the usual found state, and clears the state count
// so that the new state starts from zero. Facilities that were already open are reset too.
void UnlockFacilities() {
    for (const Ref<TenantData>& facility : App().tenantData_) {
        Unlock(*facility, TenantData::STATE_HAVE);
        facility->stateCnt_ = 0;
    }
}

void UnlockEquipment() {
    // A generic lambda, because the three tables hold different record types that share only
    // ChangeState and haveNum_. The count is cleared after the state change, so zero is what
    // remains, also for pieces that were already owned.
    const auto unlock = [](const auto& table) {
        DiscoverAll(table);
        for (const auto& piece : table) piece->haveNum_ = 0;
    };
    unlock(App().weaponData_);
    unlock(App().armourData_);
    unlock(App().accessoryData_);
}

// Leaves haveNum_ alone, which lets GiveTenOfEachItem set the counts before calling this. The shop
// event comes last, once the items are open.
void UnlockItems() {
    UnlockAll(App().itemData_);
    for (const Ref<ItemData>& item : App().itemData_) item->stateCnt_ = 0;
    Village().OnEventFlg(UserData::EVENTFLG_SHOP);
}

// Can be used again: money and town points stop at their limits, but adventurers and facilities go
// through their state changes each time.
void QuickStart() {
    GrantMoney();
    GrantTownPoints();
    InviteEveryone();
    UnlockFacilities();
}

// Selects the new quest as well, which makes the dungeon bar show it. With no place on the map
// there is no quest, and the selection stays as it was.
void StartDungeonQuest() {
    const Ref<Quest> quest = GenerateStartQuest(QuestData::TYPE_DUNGEON);
    if (!quest) return;
    Village().selectQuest_ = quest;
    quest->dungeon_->ChangeState(Tenant::STATE_NORMAL);
}

// A map file that fails to load is logged and goes no further, so the action returns normally and
// Closing still closes the screen. Only errors derived from std::exception are caught.
void ReloadMap() {
    try {
        Map::CreateMap();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

// The command that sets a field of every adventurer.
Row::Action SetForEveryone(int CharacterData::*field, int value) {
    // Captures the field and the value by copy, since the action runs long after this function has
    // returned. The table is read at that moment, so the command reaches whoever is in it then.
    return [=] {
        for (const Ref<CharacterData>& adventurer : App().characterData_) (*adventurer).*field = value;
    };
}

void MaximiseFacilities() {
    for (const Ref<TenantData>& facility : App().tenantData_) {
        // The level is set first, so that UpdateTenantParam works with the new one.
        facility->lv_ = TenantData::TENANTLV_MAX;
        facility->UpdateTenantParam();
    }
}

void FillMagicPot() {
    // Relies on the constants from MPOTP_M1 to MPOTP_M4 being consecutive, and includes both ends.
    for (int i = UserData::MPOTP_M1; i <= UserData::MPOTP_M4; ++i) Village().mpotParam_[i] = 999;
}

void GiveTenOfEachItem() {
    for (const Ref<ItemData>& item : App().itemData_) item->haveNum_ = 10;
    UnlockItems();
}

void HouseEveryone() {
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        adventurer->ChangeMyHomeState(CharacterData::MYHOME_STATE_HAVE);
    }
}

void ClearQuestsOfThisRank() {
    for (const Ref<QuestData>& quest : App().questData_) {
        // Boss quests are left out, as are quests of other ranks. Each use adds 3 more clears,
        // with no upper limit.
        if (quest->appearRank_ != Village().questRank_ || quest->Check(QuestData::FLAG_QUEST_BOSS)) continue;
        quest->clearNum_ += 3;
    }
}

void StockShop() {
    // The goods are stocked before the event is raised, so that whatever reacts to it finds them.
    Village().StockShopItem();
    Village().OnEventFlg(UserData::EVENTFLG_SHOP);
}

}  // namespace

DebugPage DebugForm::ProgressPage() {
    // These references point into the save data and not at locals, so rows built on them stay
    // valid after this method returns.
    int& year = Calendar(AppData::SAVEI_YEAR);
    int& month = Calendar(AppData::SAVEI_MONTH);
    int& week = Calendar(AppData::SAVEI_WEEK);
    return {{
        Row::Counter(u"年", year, 0, 100).Showing(year + 1),
        Row::Ring(u"月", month, 12).Showing(month + 1),
        Row::Ring(u"週", week, AppData::ONE_DAY_WEEK).Showing(week + 1),
        Row(u"お金(決定+)").Showing(AppData::CommaSeparate(Money()), u"万").OnStep(StepMoney).OnHold(GrantMoney),
        Row::Counter(u"街ポイント(決定+)", udat_->townPoint_, 0, UserData::TOWNPOINT_MAX, 100).OnHold(GrantTownPoints),
        Row::Counter(u"街人気(決定+)", udat_->townPopuarPoint_, 0, POPULARITY_MAX, 5).OnHold([] {
            Raise(Village().townPopuarPoint_, 100, POPULARITY_MAX);
        }),
        Row::Switch(u"冒険者たくさん", appear_humanMany).OnChange(InviteEveryone),
        Row(u"簡易デバック").OnHold(Closing(QuickStart)),
        Row::Switch(u"ﾒﾆｭｰ全てopen", menu_open).StepsOnHold().OnChange(OpenMenus),
        NewsRow(),
        TalkRow(),
        Row::Counter(u"ｸｴｽﾄﾎﾟｲﾝﾄ", udat_->questPoint_, 0, 500, 100),
        Row::Note(u"ｸｴｽﾄﾗﾝｸ", Concat(udat_->questRank_)),
    }};
}

// The index is static, so both pages that hold this row share it, and it is kept when the screen
// is opened again. It counts from zero but is shown from one.
DebugRow DebugForm::NewsRow() {
    return Row::Ring(u"新聞チェック", ch_news, apdat_->newsTitles_.Length())
        .Showing(ch_news + 1, u":", apdat_->newsTitles_[ch_news])
        .OnHold([] { App().Push(SubForm::MakeNews(ch_news, std::nullopt)); });
}

DebugRow DebugForm::TalkRow() {
    return Row::Ring(u"会話文チェック", ch_talks, AppData::talks_.Length())
        .Showing(ch_talks + 1, u":", FirstField(AppData::talks_[ch_talks]))
        .OnPress([] { App().Push(SubForm::MakeTalkForm(ch_talks, String(u"<x>"))); });
}

DebugPage DebugForm::UnlockPage() {
    return {{
        Row::Switch(u"ALL_施設", resource_tenant).OnChange(UnlockFacilities),
        Row::Switch(u"街ﾗﾝｸｱｯﾌﾟOK", UserData::rankup_ok),
        Row::Switch(u"ﾀﾞﾝｼﾞｮﾝ出現させる", appear_dungeon).OnChange(StartDungeonQuest),
        Row::Switch(u"ﾓﾝｽﾀｰ討伐を出現させる", appear_manyMonster).OnChange([] {
            GenerateStartQuest(QuestData::TYPE_MONSTER);
        }),
        Row::Counter(u"ﾏｼﾞｯｸﾎﾟｯﾄLV", udat_->mpotParam_[UserData::MPOTP_POTLV], 1, 3),
        Row::Switch(u"冒険者全部", resource_charaData).OnChange(UnlockAdventurers),
        Row::Switch(u"装備品全部解放", resource_equip).OnChange(UnlockEquipment),
        Row::Switch(u"ｱｲﾃﾑ", resource_item).OnChange(UnlockItems),
        Row::Switch(u"イベント開催全部", resource_asEvent).OnChange([] { UnlockAll(App().asEventData_); }),
        Row::Switch(u"ﾏｼﾞｯｸﾎﾟｯﾄのレシピ", resource_mPotRecipe).OnChange([] { UnlockAll(App().magicPotRecipe_); }),
        Row::Switch(u"職業", resource_job).OnChange([] { UnlockAll(App().jobData_); }),
        Row::Switch(u"ﾓﾝｽﾀｰ", resource_monster).OnChange([] { UnlockAll(App().monsterData_); }),
        Row::Counter(u"街のランク", udat_->nowRank_, RankUpTerm::RANK_MIN, RankUpTerm::RANK_MAX),
        Row::Ring(u"初期マップの読み込みその２", Map::loadFileIndex, Map::LOAD_FILENAME.Length())
            .Showing(Map::LOAD_FILENAME[Map::loadFileIndex])
            .OnPress(Closing(ReloadMap)),
    }};
}

// Several rows reach wider than their label. The shop row steps nowRank_, the village's own rank,
// so picking a rank for the goods changes the village too. The boss quest row reads its name
// whenever the page is built, so BOSS_QUESTS must not be empty.
DebugPage DebugForm::MaximumPage() {
    return {{
        Row::Switch(u"ALL_満足MAX", all_chara_niconicoMax)
            .OnChange(SetForEveryone(&CharacterData::niconicoValue_, CharacterData::NICONICO_MAX)),
        Row::Switch(u"ALL_がんばりMAX", all_chara_putUpMax)
            .OnChange(SetForEveryone(&CharacterData::putUp_, CharacterData::PUTUP_MAX)),
        Row::Switch(u"ALL_施設LVMAX", all_tenantLvMax).OnChange(MaximiseFacilities),
        Row::Switch(u"ALL_MPOTパラムMAX", all_mpotParamMax).OnChange(FillMagicPot),
        Row::Switch(u"ALL_ｱｲﾃﾑ所持数", all_item10).OnChange(GiveTenOfEachItem),
        Row::Switch(u"ボスクエストのチェック", QuestData::CH_MODE),
        Row::Ring(u"ボスクエストのname", QuestData::CH_INDEX, QuestData::BOSS_QUESTS.Size())
            .Showing(QuestData::BOSS_QUESTS[QuestData::CH_INDEX]->GetName(false)),
        Row(u"ﾒﾀﾞﾙ数MAX").OnHold([] { Village().medalNum_ = 999; }),
        Row::Switch(u"ALL_MYHOME所持", all_myhome).OnChange(HouseEveryone),
        Row(u"決定で同ランクのｸｴｽﾄｸﾘｱ数+3").OnHold(ClearQuestsOfThisRank),
        Row::Ring(u"クエストランク", udat_->questRank_, RANKS),
        Row::Ring(u"決定で商品入荷", udat_->nowRank_, RANKS).OnHold(StockShop),
    }};
}

// Serves both the load test and a switch on the checks page. Facilities and items stay as they
// are. Using it again adds the money once more, sets the year back to 4 and tries to place two
// more quests.
void DebugForm::OpenGameElement() {
    Money() += MONEY_GRANT;
    udat_->townPoint_ = UserData::TOWNPOINT_MAX;
    Calendar(AppData::SAVEI_YEAR) = 4;
    // Either call may find no place on the map, and its null result is ignored. Unlike
    // StartDungeonQuest, this does not select the quest.
    GenerateStartQuest(QuestData::TYPE_DUNGEON);
    GenerateStartQuest(QuestData::TYPE_MONSTER);
    OpenMenus();
    UnlockAdventurers();
    UnlockEquipment();
    for (const Ref<AsEventData>& event : apdat_->asEventData_) {
        if (event->id_ != UNLISTED_VILLAGE_EVENT) Unlock(*event);
    }
    UnlockAll(apdat_->jobData_);
}
