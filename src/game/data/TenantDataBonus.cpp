// What facilities gain from their neighbours, from items and from levels, and what they add to the village's name.
#include <algorithm>

#include "game/data/ItemData.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"

namespace {

// Price, quality and charm.
using ShopValues = FixedArray<int, TenantData::PARAMID_MAX>;

// Turns neighbours, items, level-ups and new buildings into shop figures and village popularity.
// UpdateTenantAroundBonus rebuilds the bonuses from nothing: it goes through tenantList_, finds
// shops through the cells around each building, and leaves the sums in the Tenant. Gains from
// items and levels go into the TenantData of the kind instead, and CurrentValues brings both
// halves together. The two SetTenant...Param methods take such values before and after their
// change and leave the comparison in static fields for the menus.
bool IsShop(const Tenant& tenant) {
    return tenant.GetTenantData()->type_ == TenantData::TYPE_TENANT;
}

// Visits the cells that surround the building, as far as they lie on the map.
template <class Visit>
void ForEachCellAround(const Tenant& tenant, Visit visit) {
    const int pattern = tenant.GetTenantData()->mapchipPattern_;
    for (const Int2& offset : TenantData::CHMAPCHIP_ADDRESS[pattern][tenant.inversion_]) {
        const Int2 address{tenant.baseAddress_[0] + offset[0], tenant.baseAddress_[1] + offset[1]};
        if (Map::IsInMap(address)) visit(Map::CellAt(address));
    }
}

// Each shop gains once, however many of its cells touch the giver.
void RaiseShopsAround(const Tenant& giver) {
    // The flag marks shops already served by this giver, so it is cleared again for each one. A
    // shop that touches the giver with two cells gets a bonus of 5 once, not 10.
    const TenantData& facility = *giver.GetTenantData();
    for (const Ref<Tenant>& tenant : BaseData::udat_->tenantList_) tenant->flg_bonus_ = false;

    ForEachCellAround(giver, [&](const Mapchip& cell) {
        const Ref<Tenant>& shop = cell.tenant_;
        if (!shop || shop->flg_bonus_ || !IsShop(*shop)) return;
        for (int i = 0; i < facility.effectAroundTenantType_.Length(); ++i) {
            const int param = facility.effectAroundTenantType_[i];
            // Only price, quality and charm have a slot in bonusValue_; a type such as TP_UPKEEP
            // (3) is skipped.
            if (IsIndexOf(param, TenantData::PARAMID_MAX)) {
                shop->bonusValue_[param] += facility.effectAroundTenantValue_[i];
            }
        }
        shop->tenantBonusList_.AddElement({facility.id_, giver.tenantUId_});
        shop->flg_bonus_ = true;
    });
}

// Unlike a neighbouring building, a road counts once per cell: three road cells in the ring add 6
// charm.
void AddRoadCharm(Tenant& shop) {
    ForEachCellAround(shop, [&](const Mapchip& cell) {
        if (cell.state_ == Mapchip::STATE_ROAD) shop.bonusValue_[TenantData::TP_CHARM] += TenantData::BONUS_ROAD_CHARM;
    });
}

// Adding param to the first balloon type relies on the up types, and likewise the down types,
// being numbered in the order price, quality, charm.
void AnnounceBonusChanges(Tenant& tenant) {
    for (int param = 0; param < TenantData::PARAMID_MAX; ++param) {
        const int change = tenant.bonusValue_[param] - tenant.old_bonusValue_[param];
        if (change > 0) tenant.RegistFukidashi(Tenant::TF_TYPE_UP_PRICE + param);
        if (change < 0) tenant.RegistFukidashi(Tenant::TF_TYPE_DOWN_PRICE + param);
    }
}

// The values as the player sees them: freshly derived, with the neighbours' bonus, and capped.
ShopValues CurrentValues(TenantData& facility, const Ref<Tenant>& tenant) {
    // This rewrites tenantParam_ in the record of the kind, so that item gains or a level changed
    // just before are included.
    facility.UpdateTenantParam();
    ShopValues values;
    for (int param = 0; param < values.Length(); ++param)
        values[param] = facility.GetTenantParamAndBonus(param, tenant);
    return values;
}

// A gain of 4 becomes 8 on success, 2 on failure and stays 4 otherwise.
int CombinedGain(int gain, int combination) {
    switch (combination) {
        case TenantData::TICOMBI_SUCCESS: return ToInt(gain * TenantData::COMBIRATE_SUCCESS);
        case TenantData::TICOMBI_FAIL: return ToInt(gain * TenantData::COMBIRATE_FAIL);
        default: return gain;
    }
}

}  // namespace

void TenantData::UpdateTenantAroundBonus(bool effect) {
    const Vector<Ref<Tenant>>& buildings = udat_->tenantList_;
    // All shops are cleared before the first gain is handed out. In a single pass, a shop late in
    // the list would lose what earlier buildings had given it.
    for (const Ref<Tenant>& tenant : buildings) {
        tenant->old_bonusValue_ = tenant->bonusValue_;
        tenant->bonusValue_.Fill(0);
        tenant->tenantBonusList_.RemoveAllElements();
    }
    for (const Ref<Tenant>& tenant : buildings) {
        const int type = tenant->GetTenantData()->type_;
        if (type == TYPE_MAPOBJ || type == TYPE_TENANT) RaiseShopsAround(*tenant);
        if (type == TYPE_TENANT) AddRoadCharm(*tenant);
    }
    // The old values have been replaced by now, so changes made with `effect` false are not
    // announced by a later call either.
    if (!effect) return;
    for (const Ref<Tenant>& tenant : buildings) AnnounceBonusChanges(*tenant);
}

void TenantData::SetTenantItemParam(const Ref<TenantData>& tenantData, const Ref<ItemData>& itemData,
                                    const Ref<Tenant>& tenant) {
    const ShopValues before = CurrentValues(*tenantData, tenant);
    tenantItemCombi = tenantData->presentItemType_[itemData->type2_];

    // A gain is kept even where the cap hides it, as far as the record holds it.
    tenantItemTUserUp.Fill(0);
    for (int param = 0; param < PARAMID_MAX; ++param) {
        int& gained = tenantData->tenantParamTUseUp_[param];
        gained = std::min(gained + CombinedGain(itemData->tenantItemUp_[param], tenantItemCombi), TUSEUP_MAX);
        tenantItemTUserUp[param] = gained;
    }

    const ShopValues after = CurrentValues(*tenantData, tenant);
    tenantItemParam = Compare(before, after);
    // The comparison uses capped values, so an item given to a shop already at its caps reports
    // TICOMBI_ALL0 although its gain was stored.
    if (after == before) tenantItemCombi = TICOMBI_ALL0;
}

void TenantData::SetTenantLvUpParam(const Ref<TenantData>& tenantData, const Ref<Tenant>& tenant) {
    const ShopValues before = CurrentValues(*tenantData, tenant);
    // Surplus uses are carried over: 12 uses against a requirement of 10 leave 2.
    tenantData->tenantUserNum_ -= tenantData->GetNextLvUpNum();
    tenantData->LvUp();
    tenantItemParam = Compare(before, CurrentValues(*tenantData, tenant));
}

void TenantData::SetNewEquipStock(int equipStock_id) {
    // A table is needed because the stock ids 0, 1, 2 stand for the distinctions 1, 4, 5.
    constexpr FixedArray<int, 3> SHOP_KIND{DISTINCTION_WEAPON, DISTINCTION_ARMOUR, DISTINCTION_ACCESSORY};
    if (!IsIndexOf(equipStock_id, SHOP_KIND.Length())) return;
    for (const Ref<Tenant>& tenant : udat_->tenantList_) {
        if (tenant->GetTenantData()->distinctionIndex_ != SHOP_KIND[equipStock_id]) continue;
        tenant->RegistFukidashi(Tenant::TF_TYPE_EQUIP_STOCK);
    }
}

void TenantData::SetBuildTownPopular(const Ref<Tenant>& tenant, const Ref<TenantData>& tenantData) {
    if (tenantData->type_ == TYPE_MYHOME || tenantData->type_ == TYPE_RESIDENT) {
        tenant->build_townPopular = 0;
        return;
    }
    const int gain = tenantData->build_townPopular;
    // The building remembers its own share, because the value of the kind shrinks with each one
    // built: 20, 10, 5, 2, 1, then 1 again. Demolishing the second one therefore takes back 10.
    tenant->build_townPopular = gain;
    udat_->AddTownPopularPoint(gain, true, UserData::TPPID_TENANT_BUILD);
    // Another of the same kind in the same month is half as exciting.
    tenantData->build_townPopular = std::max(1, gain / 2);
}

void TenantData::SetDestructTownPopular(const Ref<Tenant>& tenant) {
    if (!tenant || tenant->GetTenantData()->type_ == TYPE_RESIDENT) return;
    udat_->AddTownPopularPoint(-tenant->build_townPopular, true, UserData::TPPID_TENANT_DESTRUCT);
}

// Only the kinds are reset; buildings already standing keep the amount they were credited with.
void TenantData::UpdateTownPopular() {
    for (const Ref<TenantData>& facility : apdat_->tenantData_) {
        facility->build_townPopular = facility->type_ == TYPE_MAPOBJ ? BUILDTP_PLANT : BUILDTP_TENANT;
    }
}
