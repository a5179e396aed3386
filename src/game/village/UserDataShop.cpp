// The item shop, and the "new" marks of the menus.
#include <algorithm>

#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/AsEventData.h"
#include "game/data/BaseData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/data/WindowItem.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

template <class Record>
void ClearNewMarks(const Array<Ref<Record>>& table) {
    for (const Ref<Record>& record : table) record->new_ = false;
}

// A mark on a record that has not been found yet does not count, so the menu gives nothing away
// early.
bool IsNewFind(const BaseData& record) {
    return IsFound(record) && record.new_;
}

// False when there is none to take.
bool TakeOne(const Ref<ItemData>& item, WindowList& list) {
    // The row leaves the window's list only with the last piece, so the test for 0 has to come
    // after SubItem. The result lets SellItem pay only for what was really taken.
    if (item->haveNum_ <= 0) return false;
    item->SubItem();
    if (item->haveNum_ == 0) list.RemoveElement(item);
    return true;
}

}  // namespace

void UserData::StockShopItem() {
    bool stocked = false;
    bool newFound = false;
    for (const Ref<ItemData>& item : apdat_->itemData_) {
        // A shop rank of -1 means the item is never stocked; otherwise the village must have
        // reached that rank.
        if (item->rankShop_ == -1 || nowRank_ < item->rankShop_) continue;
        const int room = item->stockMax_ - item->restNum_;
        if (room <= 0) continue;
        // Adds about four tenths of the free room, give or take one, and never more than fits. If
        // Random(3) yields 0 to 2, a room of 10 gives 3 to 5. A room of 1 gives -1 to 1, so often
        // nothing arrives.
        const int add = std::min(room, GameUtil::Random(3) + room * 4 / 10 - 1);
        if (add <= 0) continue;

        item->restNum_ += add;
        stocked = true;
        // Only an item that arrives for the first time is marked as new and found; a refill leaves
        // its marks alone.
        if (IsFound(*item)) continue;
        item->new_ = true;
        item->state_ = ItemData::STATE_FINDED;
        item->stateCnt_ = 0;
        newFound = true;
    }
    // One message for the whole delivery, and none if nothing came. Both kinds stay up for the
    // waiting time of the plain one.
    if (stocked)
        apdat_->AddPopupMessage(newFound ? PUPID_SHOP_NEW : PUPID_SHOP_STOCK, std::nullopt, PUP_WAIT[PUPID_SHOP_STOCK]);
}

void UserData::BuyItem(const Ref<ItemData>& buyItem, WindowList& buyList) {
    if (buyItem->restNum_ <= 0) return;
    --buyItem->restNum_;
    buyItem->AddItem(1);
    // Tested after the count went down, so the row goes when the last piece is sold.
    if (buyItem->restNum_ == 0) buyList.RemoveElement(buyItem);
    apdat_->SubMoney(buyItem->price_, RECORD_ID_SHOP);
}

void UserData::SellItem(const Ref<ItemData>& sellItem, WindowList& sellList) {
    // Half the price, rounded down: an item for 75 brings 37.
    if (TakeOne(sellItem, sellList)) apdat_->AddMoney(sellItem->price_ / 2, RECORD_ID_SHOP);
}

void UserData::PresentItem(const Ref<ItemData>& presentItem, WindowList& presentList) {
    TakeOne(presentItem, presentList);
}

bool UserData::IsExistShopSeeItem() {
    return AnyOf(apdat_->itemData_, [](const ItemData& item) { return item.restNum_ > 0 && !item.isShopSee; });
}

bool UserData::IsExistShopSeeTenant() const {
    return AnyOf(apdat_->tenantData_, [this](const TenantData& kind) {
        // As with items, a rank of -1 means not for sale. Kinds already owned are left out below.
        const bool onSale = kind.sellTownRank_ != -1 && nowRank_ >= kind.sellTownRank_;
        return onSale && kind.state_ != TenantData::STATE_HAVE && !kind.isShopSee;
    });
}

bool UserData::IsHaveRecoverItem() {
    return AnyOf(apdat_->itemData_, [](const ItemData& item) { return item.recoverValue_ > 0 && item.haveNum_ > 0; });
}

void UserData::RefreshNewItem() {
    ClearNewMarks(apdat_->itemData_);
}

void UserData::RefreshNewEquipParts(int id) {
    switch (id) {
        case TenantData::DISTINCTION_WEAPON: return ClearNewMarks(apdat_->weaponData_);
        case TenantData::DISTINCTION_ARMOUR: return ClearNewMarks(apdat_->armourData_);
        case TenantData::DISTINCTION_ACCESSORY: return ClearNewMarks(apdat_->accessoryData_);
        default: return;
    }
}

void UserData::RefreshNewEquip() {
    ClearNewMarks(apdat_->weaponData_);
    ClearNewMarks(apdat_->armourData_);
    ClearNewMarks(apdat_->accessoryData_);
}

void UserData::RefreshNewTenantData() {
    ClearNewMarks(apdat_->tenantData_);
    // The build flags are worked out afresh here as well, since they are stored and do not follow
    // the tables by themselves.
    SetIsExistBuildNew();
}

void UserData::SetIsExistBuildNew() {
    // The marks are cleared first and then set from the tenants that stand in the village, so a
    // kind whose last building is gone counts as not built again.
    for (const Ref<TenantData>& kind : apdat_->tenantData_) kind->isBuildNow = false;
    for (const Ref<Tenant>& tenant : tenantList_) tenant->GetTenantData()->isBuildNow = true;

    isBuildNew = {};
    for (const Ref<TenantData>& kind : apdat_->tenantData_) {
        // New here means found and buildable but not standing anywhere in the village; the new_
        // mark plays no part. One such kind is enough to light up its category.
        if (IsFound(*kind) && kind->Check(TenantData::FLAG_BUILDABLE) && IsShopOrObject(*kind) && !kind->isBuildNow) {
            isBuildNew[kind->category_] = true;
        }
    }
}

bool UserData::IsExistBuildNew() {
    // Reads the stored flags only, so SetIsExistBuildNew has to run after a change to the
    // buildings or the found kinds.
    return std::ranges::find(isBuildNew, true) != isBuildNew.end();
}

bool UserData::IsExistQuestNew() {
    return AnyOf(apdat_->quests_, [](const Quest& quest) { return quest.new_; });
}

bool UserData::IsExistEquipNew() {
    return AnyOf(apdat_->weaponData_, IsNewFind) || AnyOf(apdat_->armourData_, IsNewFind) ||
           AnyOf(apdat_->accessoryData_, IsNewFind);
}

bool UserData::IsExistAsEventNew() {
    return AnyOf(apdat_->asEventData_, [](const AsEventData& event) {
        // An event with FLAG_ONCE is used up after its first run, one with FLAG_ACT regardless of
        // the count. Neither is announced, even if its new mark is still set.
        const bool usedUp =
            (event.Check(AsEventData::FLAG_ONCE) && event.actNum_ > 0) || event.Check(AsEventData::FLAG_ACT);
        return event.state_ == AsEventData::STATE_FINDED && event.new_ && !usedUp;
    });
}

bool UserData::IsExistCharaNew() {
    return AnyOf(apdat_->characterData_, IsNewFind);
}

bool UserData::IsExistItemNew() {
    return AnyOf(apdat_->itemData_, IsNewFind);
}
