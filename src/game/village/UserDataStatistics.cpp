// The yearly statistics and the clear score.
#include "framework/util/Property.h"
#include "game/data/CharacterData.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/Tenant.h"

namespace {

// Counts from 0 in the first year, so the value serves directly as a row index into tpplay_stock.
int CurrentYear() {
    return UserData::apdat_->save_->ints[AppData::SAVEI_YEAR];
}

}  // namespace

// Rebuilds every part of clear_point from the village as it stands, so a repeated call replaces
// the score and does not add to it.
void UserData::SetClearPoint() {
    int levels = 0;
    int effort = 0;
    for (const Ref<CharacterData>& adventurer : Select(apdat_->characterData_, IsFound)) {
        // An adventurer holds several levels and all of them count: levels 5 and 3 add 8.
        for (const int lv : adventurer->lv_) levels += lv;
        effort += adventurer->putUp_;
    }
    // Counts found kinds in the catalogue, not buildings, so two shops of one kind count once.
    const int kinds =
        CountOf(apdat_->tenantData_, [](const TenantData& kind) { return IsFound(kind) && IsShopOrObject(kind); });
    const int homes = CountOf(
        tenantList_, [](const Tenant& tenant) { return tenant.GetTenantData()->type_ == TenantData::TYPE_MYHOME; });

    // Keeps the raw count beside its points. The conversion comes after the multiplication, so a
    // fractional weight still tells.
    const auto score = [this](int part, int count, float points) {
        clear_point[part] = {count, ToLong(count * points)};
    };
    score(CP_TOWNPOPULAR, townPopuarPoint_, M_TOWNPOPULAR);
    score(CP_QUEST_NUM, questNum_, M_QUEST_NUM);
    score(CP_TENANTDISCOVER_NUM, kinds, M_TENANTDISCOVER_NUM);
    score(CP_LV_SUM, levels, M_LV_SUM);
    score(CP_MYHOME_NUM, homes, M_MYHOME_NUM);
    score(CP_PUTUP_SUM, effort, M_PUTUP_SUM);
}

// The calendar has already turned, so a year's row holds the village as that year began.
void UserData::RotateTestPlayParam() {
    // Income less expense over all of records_, negative in a losing year: months of 500 less 200
    // and 100 less 150 give 250.
    const auto yearBalance = [this](int recordId) {
        int balance = 0;
        for (const auto& month : records_) balance += month[recordId][RECORD_INCOME] - month[recordId][RECORD_EXPENSE];
        return balance;
    };
    AddTestPlayerParam(TPPLAY_ID_TOWNRANK, nowRank_);
    AddTestPlayerParam(TPPLAY_ID_POPULAR, townPopuarPoint_);
    AddTestPlayerParam(TPPLAY_ID_CHARANUM, CountOf(apdat_->characterData_, IsFound));
    // Here each standing building counts, unlike the kinds in SetClearPoint.
    AddTestPlayerParam(TPPLAY_ID_TENANTNUM, CountOf(tenantList_, [](const Tenant& tenant) {
                           return IsShopOrObject(*tenant.GetTenantData());
                       }));
    AddTestPlayerParam(TPPLAY_ID_QUESTNUM, questNum_);
    AddTestPlayerParam(TPPLAY_ID_DOWNNUM, downNum_);
    AddTestPlayerParam(TPPLAY_ID_MPOTNUM, mpotParam_[MPOTP_KNOWLEDGE]);
    AddTestPlayerParam(TPPLAY_ID_INCOME_TENANT, yearBalance(RECORD_ID_TENANT));
    AddTestPlayerParam(TPPLAY_ID_INCOME_MONSTER, yearBalance(RECORD_ID_MONSTER));
    AddTestPlayerParam(TPPLAY_ID_INCOME_CHARA, yearBalance(RECORD_ID_CHARA));
}

void UserData::AddTestPlayerParam(int tppId, int addValue) {
    // Adds to the cell, so a second rotation in the same year would double its row. Years past the
    // table are dropped, which keeps the index in range.
    if (CurrentYear() < TPPLAY_STOCK_NUM) tpplay_stock[CurrentYear()][tppId] += addValue;
}

// The count of each kind stays in its record.
int UserData::GetTenantRootNum() {
    // Without this reset each call would pile onto the counts of the last one.
    for (const Ref<TenantData>& kind : apdat_->tenantData_) kind->tenantNum_ = 0;
    for (const Ref<Tenant>& tenant : tenantList_) {
        if (!tenant->IsDungeon()) ++tenant->GetTenantData()->tenantNum_;
    }
    // Three buildings of one kind and one of another give 2, with 3 and 1 left in the records.
    return CountOf(apdat_->tenantData_, [](const TenantData& kind) { return kind.tenantNum_ > 0; });
}
