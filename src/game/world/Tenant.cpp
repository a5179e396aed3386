// A facility's record, its users, money and balloons, and its construction.
#include "game/world/Tenant.h"

#include <algorithm>

#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/TenantData.h"
#include "game/form/sub/SubForm.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// The events of the special facilities, in the order in which they start.
struct RootEvent {
    int flag;
    int event;
};
// A record with FLAG_ROOT_MAGIC or FLAG_ROOT_MUSEUM matches two rows, so its EVENT_TENANT_ASE_
// event comes before its EVENT_NEWS_BUILD_ one. Reordering the rows changes the order of the
// events.
constexpr RootEvent ROOT_EVENTS[] = {
    {TenantData::FLAG_ROOT_SCHOOL, AppData::EVENT_TENANT_ASE_SCHOOL},
    {TenantData::FLAG_ROOT_MAGIC, AppData::EVENT_TENANT_ASE_MAGIC},
    {TenantData::FLAG_ROOT_MUSEUM, AppData::EVENT_TENANT_ASE_MUSEUM},
    {TenantData::FLAG_ROOT_CIRCUS, AppData::EVENT_TENANT_ASE_CIRCUS},
    {TenantData::FLAG_ROOT_SORD, AppData::EVENT_NEWS_BUILD_SORD},
    {TenantData::FLAG_ROOT_MAGIC, AppData::EVENT_NEWS_BUILD_MAGIC},
    {TenantData::FLAG_ROOT_SWEET, AppData::EVENT_NEWS_BUILD_SWEET},
    {TenantData::FLAG_ROOT_CASINO, AppData::EVENT_NEWS_BUILD_CASINO},
    {TenantData::FLAG_ROOT_MUSEUM, AppData::EVENT_NEWS_BUILD_MUSEUM},
};

// Counts from 0, since it directly indexes the twelve rows of records_.
int CurrentMonth() {
    return App().save_->ints[AppData::SAVEI_MONTH];
}

// Three builders bring the time down to a tenth.
int ShortenByBuilders(int buildTime) {
    JobData::CalJobBonusTypeNum();
    return GameUtil::RateConvert(JobData::jbTypeNum[JobData::JBTYPE_BUILDER], 0, 3, buildTime, buildTime / 10, true);
}

// A treasure level of 1 gives 120 times DAY_SECOND1 and level 9 gives 240 times.
int DungeonLength(int treasureLv) {
    return GameUtil::RateConvert(treasureLv, Tenant::DUNGEON_LV_MIN, Tenant::DUNGEON_LV_MAX, AppData::DAY_SECOND1 * 120,
                                 AppData::DAY_SECOND1 * 240, true);
}

}  // namespace

void Tenant::Init(int tenantDataId, Int2 baseAddress) {
    tenantDataId_ = tenantDataId;
    baseAddress_ = baseAddress;
    // Both ids are the lowest ones free in the village's list. Were this facility already in it,
    // its own old ids would count as taken.
    uid_ = GetUniqueId();
    tenantUId_ = GetTenantDataUniqueId(tenantDataId);
    state_ = STATE_NORMAL;
    myHomeCharaDataId_ = -1;
    tenantUserList_.RemoveAllElements();
    tenantFukidashi.RemoveAllElements();
}

int Tenant::GetUniqueId() {
    return FirstFreeUid(Village().tenantList_);
}

int Tenant::GetTenantDataUniqueId(int tenantDataId) {
    Vector<int> taken;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        if (tenant->tenantDataId_ == tenantDataId) taken.AddElement(tenant->tenantUId_);
    }
    // Fills gaps: with 0, 1 and 3 taken the result is 2, so the number of a facility that has left
    // the list is given out again.
    int id = 0;
    while (taken.Contains(id)) ++id;
    return id;
}

void Tenant::ChangeState(int nextState) {
    state_ = nextState;
    stateCnt_ = 0;
    if (state_ == STATE_BUILD) {
        // Fixed when construction starts; builders who come or go later don't change a build that
        // is under way.
        buildTime_ = ShortenByBuilders(GetTenantData()->buildTime_);
    } else if (state_ == STATE_NORMAL) {
        dungeonCnt_ = 0;
        dungeonCntMax_ = DungeonLength(treasureLv_);
    }
}

bool Tenant::IsDungeon() const {
    return GetTenantData()->type_ == TenantData::TYPE_DUNGEON;
}

Ref<TenantData> Tenant::GetTenantData() const {
    return App().tenantData_[tenantDataId_];
}

String Tenant::GetDungeonName() const {
    return GetTenantData()->name_;
}

// Needs a footprint, as the first cell is the anchor. Addresses are x, y but MAPCHIP_SPOS is
// indexed by row first. With a corner at (100, 200), pattern 1 gives (115, 178), or (145, 178)
// when inversion_ is 1.
Int2 Tenant::GetCenterSpos() const {
    const Int2 anchor = mapchips_[0]->address_;
    const Int2 corner = Map::MAPCHIP_SPOS[anchor[1]][anchor[0]];
    switch (GetTenantData()->mapchipPattern_) {
        case 0: return {corner[0] + 30, corner[1] - 15};
        case 1: return {corner[0] + (inversion_ == 1 ? 45 : 15), corner[1] - 22};
        case 2: return {corner[0] + 30, corner[1] - 30};
        default: return corner;
    }
}

void Tenant::AddTenantUseHuman(const Ref<Character2>& human) {
    // Runs before the newcomer joins the list, so EnterDungeon finds only the earlier users there.
    if (GetTenantData()->role_ == TenantData::ROLE_DUNGEON) EnterDungeon(human);
    tenantUserList_.AddElement(human);
}

void Tenant::RemoveTenantUseHuman(const Ref<Character2>& human) {
    tenantUserList_.RemoveElement(human);
}

void Tenant::RecordAddMoney(int value) {
    records_[CurrentMonth()][UserData::RECORD_INCOME] += value;
}

void Tenant::RecordSubMoney(int value) {
    // Expenses are added as positive amounts; GetRecordIncome does the subtraction.
    records_[CurrentMonth()][UserData::RECORD_EXPENSE] += value;
}

void Tenant::RecordReset() {
    records_ = {};
}

int Tenant::GetRecordIncome() const {
    int income = 0;
    // The current month is included. Incomes of 500 and 300 with expenses of 200 and 100 in months
    // 0 and 1 give 500.
    for (int month = 0; month <= CurrentMonth(); ++month) {
        income += records_[month][UserData::RECORD_INCOME] - records_[month][UserData::RECORD_EXPENSE];
    }
    return income;
}

void Tenant::RegistFukidashi(int type) {
    RegistFukidashi(type, tenantFukidashi.Size());
}

void Tenant::RegistFukidashi(int type, int index) {
    const auto isOfType = [type](const Int2& balloon) { return balloon[TFP_TYPE] == type; };
    // A balloon of the same kind keeps its place and its count; it is neither moved to `index` nor
    // restarted.
    if (std::ranges::none_of(tenantFukidashi.List(), isOfType)) tenantFukidashi.InsertElementAt({type, 0}, index);
}

void Tenant::Update_fukidashi() {
    if (tenantFukidashi.IsEmpty()) return;
    Int2& balloon = tenantFukidashi[0];
    // Only the front balloon ages, and those behind it wait at their count. TF_TYPE_OPEN goes on
    // its 44th tick, so it is drawn with counts up to 43. The reference is dead once the element
    // is removed.
    if (++balloon[TFP_CNT] >= TF_END_TIME[balloon[TFP_TYPE]]) tenantFukidashi.RemoveElementAt(0);
}

// Most facilities stand open with no party inside, and then nothing can take them away in their tick.
void Tenant::Update() {
    ++stateCnt_;
    Update_fukidashi();
    if (state_ == STATE_NORMAL && !HasPartyInDungeon()) return;
    // CloseDungeon takes the facility out of the village's list, which may hold the last
    // reference; this one keeps the object alive until the method returns.
    const Ref<Tenant> keepAlive = RefOf(*this);
    switch (state_) {
        case STATE_BUILD: return UpdateConstruction();
        case STATE_NORMAL: return UpdateDungeon();
        case STATE_FADEOUT: return CloseDungeon();
        default: return;
    }
}

void Tenant::UpdateConstruction() {
    if (stateCnt_ < buildTime_) return;
    const Ref<TenantData> data = GetTenantData();
    const bool isResidentHouse = data->type_ == TenantData::TYPE_RESIDENT;
    const bool isHome = data->type_ == TenantData::TYPE_MYHOME;

    // Index 0 puts the opening balloon ahead of those already queued.
    if (!isResidentHouse) RegistFukidashi(TF_TYPE_OPEN, 0);
    // Leaving STATE_BUILD makes the steps below run once for each construction.
    ChangeState(STATE_NORMAL);
    TenantData::SetBuildTownPopular(RefOf(*this), data);

    if (!isResidentHouse) ExecEventOnce(AppData::EVENT_TOWONPOPULAR);
    // The test for -1 also guards WelcomeOwner, which uses the id as an index into characterData_.
    if (isHome && firstMyHome_ == 1 && myHomeCharaDataId_ != -1) WelcomeOwner();
    for (const auto& [flag, event] : ROOT_EVENTS) {
        if (data->Check(flag)) ExecEventOnce(event);
    }
    if (isResidentHouse) ExecEventOnce(AppData::EVENT_FIRST_BUILD_RESIDENT);
    if (isHome) ExecEventOnce(AppData::EVENT_FIRST_BUILD_MYHOME);
}

void Tenant::WelcomeOwner() const {
    const Ref<CharacterData> owner = App().characterData_[myHomeCharaDataId_];
    // The medal is worked out first, but its form is pushed after the welcome, and only if there
    // is one.
    const Ref<SubForm> medal =
        UserData::SetMedalParam(owner, UserData::MENTALUP_MYHOME[0], UserData::MENTALUP_MYHOME[1], false);

    const Ref<SubForm> welcome = New<SubForm>(SubForm::TYPE_GET_MYHOME);
    welcome->charaData_ = owner;
    welcome->tenantData_ = GetTenantData();
    App().Push(welcome);
    if (medal) {
        medal->charaData_ = owner;
        App().Push(medal);
    }
    App().ExecuteScript(owner->execsScript_, true, std::nullopt, nullptr, 0, SubForm::TALK_TYPE_CHARA, owner->id_);
    // The event takes one string, in which a tab separates the saved name from the owner's.
    ExecEventOnce(AppData::EVENT_NEWS_FIRST_MYHOME,
                  Concat(App().save_->strs[AppData::SAVES_NAME], u"\t", owner->GetName()));
}
