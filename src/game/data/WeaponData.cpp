/*
 * Loads a weapon from its text line, prices it as a present, marks its discovery and picks what a
 * character buys in an equipment shop. GetBuyItemDataId chooses the table, the current piece, its
 * remaining months and the slot filter for each kind of shop, and ChoosePurchase turns them into
 * an id, or 0 for nothing.
 */
#include "game/data/WeaponData.h"

#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/RecordLine.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"
#include "game/world/GameUtil.h"

namespace {

constexpr int RANKS_ABOVE = 2;

// Draws one of the found pieces that suit the slot, from `ranksBelow` under the current piece's rank to RANKS_ABOVE
// over it. A piece that is still recent, or has no rival, is bought again.
template <class Equipment, class Suits>
int ChoosePurchase(const Array<Ref<Equipment>>& table, const Ref<Equipment>& current, int monthsLeft, int ranksBelow,
                   Suits suits) {
    if (current && monthsLeft >= 1) return current->id_;

    // With no current piece the rank counts as 0. A piece of rank 5 with `ranksBelow` 1 gives a
    // band of 4 to 7.
    const int rank = current ? current->rankQuest_ : 0;
    Vector<int> buyList;
    for (const Ref<Equipment>& piece : table) {
        const bool inBand = piece->rankQuest_ >= rank - ranksBelow && piece->rankQuest_ <= rank + RANKS_ABOVE;
        if (piece->state_ != BaseData::STATE_UNFINDED && inBand && suits(*piece)) buyList.AddElement(piece->id_);
    }
    if (buyList.IsEmpty()) return current ? current->id_ : 0;
    return buyList[GameUtil::Random(buyList.Size())];
}

}  // namespace

void WeaponData::Load(const String& src) {
    // Each call takes the next column, so the order of these lines is the file format.
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    icon_ = line.NextInt();
    imgId_ = line.NextInt();
    rootType_ = line.NextInt();
    rankQuest_ = line.NextInt();
    chargeType_ = line.NextInt();
    length_ = line.NextInt();
    chargeNumMax_ = line.NextInt();
    missRateMin_ = line.NextInt();
    missRateMax_ = line.NextInt();
    LoadSharedColumns(line);
}

int WeaponData::GetPresentPrice() const {
    // Integer division rounds down: a price of 25 gives 75 / 2 = 37.
    return haveNum_ > 0 ? -1 : price_ * 3 / 2;
}

void WeaponData::AnnounceDiscovery() const {
    if (Check(FLAG_GREATSORD)) ExecEventOnce(AppData::EVENT_NEWS_GSORD);
    TenantData::SetNewEquipStock(TenantData::EQUIPSTOCK_WEAPON);
}

int WeaponData::GetBuyItemDataId(int distinctionIndex, const Ref<CharacterData>& buyer, int slot) {
    const auto anyPiece = [](const EquipmentData&) { return true; };
    const auto fitsSlot = [slot](const ArmourData& armour) {
        // The first armour slot takes only TYPE_ARMOUR, and the other slots take only the other
        // types.
        return (armour.type_ == ArmourData::TYPE_ARMOUR) == (slot == CharacterData::EPID_ARMOUR1);
    };
    const auto& months = buyer->equipDataIdMonth_;

    switch (distinctionIndex) {
        case TenantData::DISTINCTION_WEAPON: {
            const bool armed = buyer->equipDataId_[CharacterData::EPID_WEAPOM] != CharacterData::EQUIP_NONE;
            const Ref<WeaponData> weapon = armed ? buyer->GetWeapon() : nullptr;
            return ChoosePurchase(apdat_->weaponData_, weapon, months[CharacterData::EPID_WEAPOM], 0, anyPiece);
        }
        case TenantData::DISTINCTION_ARMOUR:
            // The armour array starts at slot 1 but the months are indexed by the slot itself, so
            // an armour shop needs a `slot` of at least 1.
            return ChoosePurchase(apdat_->armourData_, buyer->GetArmour()[slot - 1], months[slot], 1, fitsSlot);
        case TenantData::DISTINCTION_ACCESSORY:
            return ChoosePurchase(apdat_->accessoryData_, buyer->GetAccessory(), months[CharacterData::EPID_ACCESSORY],
                                  1, anyPiece);
        default: return 0;
    }
}
