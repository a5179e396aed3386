// A facility's record: loading, parameters, levels, stock, homes and saving.
#include "game/data/TenantData.h"

#include <algorithm>

#include "framework/util/StreamUtil.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/RecordLine.h"
#include "game/main/AppData.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"

namespace {

// So many farmers bring the cost of a decoration down to its lowest, a quarter.
constexpr int FARMERS_FOR_LOWEST_COST = 3;

// A facility flag, and the job bonus whose holders raise that facility's price.
struct Clientele {
    int flag = 0;
    int jobBonusType = 0;
};

// Of each list only the first match counts.
constexpr FixedArray<Clientele, 5> MAIN_CLIENTELE{
    {TenantData::FLAG_ROOT_SORD, JobData::JBTYPE_NIGHT},  {TenantData::FLAG_ROOT_BOW, JobData::JBTYPE_BOW},
    {TenantData::FLAG_ROOT_MAGIC, JobData::JBTYPE_MAGIC}, {TenantData::FLAG_ROOT_CIRCUS, JobData::JBTYPE_CLOWN},
    {TenantData::FLAG_ROOT_CASTLE, JobData::JBTYPE_KING},
};
constexpr FixedArray<Clientele, 2> TRADE_CLIENTELE{
    {TenantData::FLAG_JB_SALE, JobData::JBTYPE_MARCHANT},
    {TenantData::FLAG_JB_COCK, JobData::JBTYPE_COCK},
};

// Adds percentEach percent per job holder: three holders at 5 percent turn 200 into 115 * 200 /
// 100 = 230. Multiplying before dividing keeps the rounding down to the last step. Without a
// matching flag the price is unchanged.
int RaisePrice(int price, const TenantData& facility, ArrayView<Clientele> clienteles, int percentEach) {
    for (const Clientele& clientele : clienteles) {
        if (!facility.Check(clientele.flag)) continue;
        return (100 + JobData::jbTypeNum[clientele.jobBonusType] * percentEach) * price / 100;
    }
    return price;
}

// `range` holds the values at the lowest and at the highest level.
int AtLevel(Int2 range, int level) {
    return GameUtil::RateConvert(level, TenantData::TENANTLV_MIN, TenantData::TENANTLV_MAX, range[0], range[1], true);
}

}  // namespace

// The cells that a footprint covers, relative to its base cell, by pattern (one, two or four
// cells) and inversion. Inversion turns the two-cell footprint onto the other axis. The base cell
// comes last, and so is drawn last.
const Table<Array<Int2>, 3, 2> TenantData::SETMAPCHIP_ADDRESS = {
    {{Int2{0, 0}}, {Int2{0, 0}}},
    {{{0, 1}, {0, 0}}, {{-1, 0}, {0, 0}}},
    {{{-1, 1}, {-1, 0}, {0, 1}, {0, 0}}, {{-1, 1}, {0, 1}, {-1, 0}, {0, 0}}},
};

// Runs parallel to SETMAPCHIP_ADDRESS, so both need the same order and length. Even frames belong
// to inversion 0, odd ones to 1: for pattern 1 inverted, cell {-1, 0} gets frame 1 and the base
// cell frame 3.
const Table<Array<int>, 3, 2> TenantData::SETPATTERN_MAPCHIP = {
    {Array<int>{0}, Array<int>{1}},
    {{0, 2}, {1, 3}},
    {{0, 2, 4, 6}, {1, 3, 5, 7}},
};

// The ring of 8, 10 or 12 cells around each footprint, corners included. It has to change together
// with SETMAPCHIP_ADDRESS.
const Table<Array<Int2>, 3, 2> TenantData::CHMAPCHIP_ADDRESS = {
    {
        {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}},
        {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}},
    },
    {
        {{0, 2}, {1, 2}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {-1, 2}},
        {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, 1}, {0, 1}, {1, 1}},
    },
    {
        {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {1, 1}},
        {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {1, 1}},
    },
};

TenantData::TenantData(const String& src) {
    // Init must come first: it zeroes tenantParam_, which Load fills at its end.
    Init();
    Load(src);
}

// Leaves state_, lv_ and tenantUserNum_ alone; NewGame sets those itself.
void TenantData::Init() {
    LinkSingletons();
    tenantParam_.Fill(0);
    tenantParamTUseUp_.Fill(0);
    haveNum_ = 0;
    isLvUp_ = false;
    isResident_ = false;
    isShopSee = false;
    isBuildNow = false;
}

void TenantData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    icon_ = line.NextInt();
    type_ = line.NextInt();
    role_ = line.NextInt();
    distinctionIndex_ = line.NextInt();
    specialEffect_ = line.NextInt();
    specialValue_ = line.NextInt();
    category_ = line.NextInt();
    mapchipDataId_ = line.NextInt();
    mapchipPattern_ = line.NextInt();
    mapchipIndex_ = line.NextInt();
    buyCost_ = line.NextInt();
    buildCost_ = line.NextInt();
    buildTime_ = line.NextInt();
    // One pair for each parameter, in the order of the TP_ indices: the value at the lowest level,
    // then at the highest.
    for (Int2& range : xls_tenantParam_) range = line.NextInts<2>();
    lvUpNum_ = line.NextInts<2>();
    useTime_ = line.NextInt();
    effectAroundTenantType_ = line.NextList();
    effectAroundTenantValue_ = line.NextList();
    effectTUseType_ = line.NextList();
    effectTUseValue_ = line.NextList();
    explain_ = line.NextText();
    serviceData_ = line.NextList();
    sellTownRank_ = line.NextInt();
    execsScript_ = line.NextScript();
    presentItemType_ = line.NextList();
    flag_ = line.NextInt();
    // tenantParam_ is no column but is computed, once the ranges and flag_ are known.
    UpdateTenantParam();
}

void TenantData::NewGame() {
    Init();
    state_ = STATE_UNFINDED;
    if (Check(FLAG_INIT)) {
        ChangeState(STATE_HAVE);
        // ChangeState has just marked the facility as new, so this must follow it.
        new_ = false;
        isShopSee = true;
    }
    // Comes after the block above so that it wins when both flags are set.
    if (Check(FLAG_INIT_NEW)) new_ = true;
    tenantUserNum_ = 0;
    // Also recomputes tenantParam_, which Init has zeroed.
    SetLv(TENANTLV_MIN);
}

void TenantData::ChangeState(int state) {
    // Looks at the old state, so it must stay ahead of the assignment.
    if (state_ == STATE_UNFINDED) new_ = true;
    state_ = state;
    stateCnt_ = 0;
}

// Order and widths must match Deserialize. tenantParam_ is not written, since loading recomputes
// it.
void TenantData::Serialize(OutputStream& os) const {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteInt(os, stateCnt_);
    StreamUtil::WriteBoolean(os, new_);
    StreamUtil::WriteShort(os, lv_);
    StreamUtil::WriteShort(os, haveNum_);
    for (const int bonus : tenantParamTUseUp_) StreamUtil::WriteShort(os, bonus);
    StreamUtil::WriteInt(os, tenantUserNum_);
    StreamUtil::WriteBoolean(os, isLvUp_);
    StreamUtil::WriteBoolean(os, isResident_);
    StreamUtil::WriteShort(os, build_townPopular);
    StreamUtil::WriteBoolean(os, isShopSee);
    StreamUtil::WriteBoolean(os, isBuildNow);
}

void TenantData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadShort(stream);
    stateCnt_ = StreamUtil::ReadInt(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    lv_ = StreamUtil::ReadShort(stream);
    haveNum_ = StreamUtil::ReadShort(stream);
    for (int& bonus : tenantParamTUseUp_) bonus = StreamUtil::ReadShort(stream);
    tenantUserNum_ = StreamUtil::ReadInt(stream);
    isLvUp_ = StreamUtil::ReadBoolean(stream);
    isResident_ = StreamUtil::ReadBoolean(stream);
    build_townPopular = StreamUtil::ReadShort(stream);
    isShopSee = StreamUtil::ReadBoolean(stream);
    isBuildNow = StreamUtil::ReadBoolean(stream);
    // Needs the level read above.
    UpdateTenantParam();
}

// The steps build on each other: the level's value plus the bonus from use, then the job
// percentages on the price, then upkeep rounded down to tens (127 becomes 120), and last the
// limit.
void TenantData::UpdateTenantParam(ArrayView<int> tenantParamTUserUp) {
    // The counts are shared and may be stale, and ApplyJobBonuses reads them.
    JobData::CalJobBonusTypeNum();
    for (int i = 0; i < TP_MAX; ++i) {
        int value = AtLevel(xls_tenantParam_[i], lv_) + tenantParamTUserUp[i];
        if (i == TP_PRICE) value = ApplyJobBonuses(value);
        if (i == TP_UPKEEP) value -= value % 10;
        tenantParam_[i] = std::min(value, GetTenantParamLimit(i));
    }
}

// The two rises compound: 10 percent and then 20 percent take 100 to 132, not 130.
int TenantData::ApplyJobBonuses(int price) const {
    const int raised = RaisePrice(price, *this, MAIN_CLIENTELE, JBBONUS_RATE1);
    return RaisePrice(raised, *this, TRADE_CLIENTELE, JBBONUS_RATE2);
}

// Facilities of other types keep the parameters of their own last update.
void TenantData::UpdateAllTenantParam() {
    for (const Ref<TenantData>& facility : apdat_->tenantData_) {
        if (facility->type_ == TYPE_TENANT) facility->UpdateTenantParam();
    }
}

// Twice the value at the highest level: a range of 10 to 50 is capped at 100.
int TenantData::GetTenantParamLimit(int index) const {
    return 2 * xls_tenantParam_[index][1];
}

int TenantData::GetTenantParamAndBonus(int index, const Ref<Tenant>& tenant) const {
    // Upkeep takes no bonus from the single building.
    const int bonus = index == TP_UPKEEP ? 0 : tenant->bonusValue_[index];
    // Capped again, because tenantParam_ may already stand at the limit before the bonus.
    return std::min(tenantParam_[index] + bonus, GetTenantParamLimit(index));
}

int TenantData::GetNextLvUpNum() const {
    // Compared with the users counted since the start of the game, as LvUp does not reset them.
    return AtLevel(lvUpNum_, lv_);
}

void TenantData::AddTenantUserNum() {
    ++tenantUserNum_;
    // A second lvUpNum_ below 1 marks a facility that gains no levels through use.
    const bool canRise = lvUpNum_[1] >= 1 && lv_ < TENANTLV_MAX;
    // Only raises the flag; the level and the parameters change when LvUp is called.
    if (canRise && tenantUserNum_ >= GetNextLvUpNum()) isLvUp_ = true;
}

void TenantData::LvUp() {
    if (lv_ < TENANTLV_MAX) SetLv(lv_ + 1);
}

// Does not check the range, so callers must stay within TENANTLV_MIN and TENANTLV_MAX.
void TenantData::SetLv(int lv) {
    lv_ = lv;
    UpdateTenantParam();
}

int TenantData::GetBuildCost() const {
    if (type_ != TYPE_MAPOBJ) return buildCost_;
    JobData::CalJobBonusTypeNum();
    const int farmers = JobData::jbTypeNum[JobData::JBTYPE_FARMER];
    // A cost of 1000 falls to 250 with three farmers. The end rounds down to tens, so a quarter of
    // 500 costs 120, not 125.
    return GameUtil::RateConvert(farmers, 0, FARMERS_FOR_LOWEST_COST, buildCost_, buildCost_ / 4, true) / 10 * 10;
}

void TenantData::GetTenant(int tenantDataId) {
    TenantData& facility = *apdat_->tenantData_[tenantDataId];
    facility.haveNum_ = std::min(facility.haveNum_ + 1, HAVE_MAX);
    // Only the first find changes the state; a facility already known is not marked as new again.
    if (facility.state_ == STATE_UNFINDED) facility.ChangeState(STATE_HAVE);
}

void TenantData::ReleaseTenant(int tenantDataId) {
    TenantData& facility = *apdat_->tenantData_[tenantDataId];
    // The state stays as it is, so a facility remains known with none left.
    facility.haveNum_ = std::max(facility.haveNum_ - 1, 0);
}

void TenantData::EnumerateMyHomeChara(Vector<Ref<CharacterData>>& out_list) {
    out_list.RemoveAllElements();
    for (const Ref<CharacterData>& chara : apdat_->characterData_) {
        const bool settled = chara->state_ != STATE_UNFINDED && chara->niconicoValue_ >= chara->needMyHomeHeart_;
        // An adventurer whose home was removed is in MYHOME_STATE_NOTHAVE and so does not return
        // to this list.
        const bool neverHoused = chara->myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_YET;
        if (settled && neverHoused) out_list.AddElement(chara);
    }
}

// Links both sides: the building keeps the resident's id, the adventurer the building's address.
// RemoveMyHomeParam undoes both.
void TenantData::SetMyHomeParam(const Ref<Tenant>& myHome, const Ref<CharacterData>& charaData) {
    myHome->myHomeCharaDataId_ = charaData->id_;
    charaData->SetMyHome(myHome->baseAddress_, CharacterData::MYHOME_STATE_HAVE);
    charaData->myHouse_[CharacterData::MHP_HOUSELV] = 0;
}

void TenantData::RemoveMyHomeParam(const Ref<Tenant>& myHome) {
    const int residentId = myHome->myHomeCharaDataId_;
    // An id outside the table means that nobody lives here. The early return also keeps a home
    // from being added to the stock.
    if (residentId < 0 || residentId >= apdat_->characterData_.Length()) return;

    // The id was copied above because this overwrites it.
    myHome->myHomeCharaDataId_ = CharacterData::DATA_NONE;
    apdat_->characterData_[residentId]->SetMyHome({0, 0}, CharacterData::MYHOME_STATE_NOTHAVE);
    // Returns one home to the stock, of the first kind in the list whichever kind was removed. The
    // list must not be empty.
    GetTenant(tenantData_myhomes.FirstElement()->id_);
}
