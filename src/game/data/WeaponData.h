#pragma once

#include "game/data/EquipmentData.h"

class CharacterData;

// A weapon: one line of weapon.txt. The class also knows where a weapon is held in each animation, and what an
// adventurer buys in an equipment shop.
class WeaponData : public EquipmentData {
public:
    // Offsets from the body's position, by weapon type, direction and animation frame.
    using PlacementTable = Array<Array<Array<Int2>>>;

    // Values of chargeType_.
    static constexpr int TYPE_SLASH = 0;
    static constexpr int TYPE_BOW = 1;
    static constexpr int TYPE_SPEAR = 2;
    static constexpr int TYPE_GREATSWORD = 3;

    static constexpr int FLAG_MPOT = 4;
    static constexpr int FLAG_MYHOME = 8;
    static constexpr int FLAG_INIT_QUEST = 16;  // the reward of the first quest
    static constexpr int FLAG_GREATSORD = 32;   // its discovery makes the news

    static constexpr int MAGIC_LENGTH = 300;        // reach of attack magic, in world units
    static constexpr int MAGIC_LENGTH_ADDRESS = 4;  // reach of a healer, in cells

    // By weapon type: its name, its first sheet (the direction is added), the body's attack animation, and the first
    // and last step in which a rolling attack hits.
    static constexpr FixedArray<const char16_t*, 4> WEAPON_TYPE_NAME{u"振る", u"弓", u"槍", u"大剣"};
    static constexpr FixedArray<int, 4> WEAPON_SEB{0, 4, 8, 12};
    static constexpr FixedArray<int, 4> WEAPON_CHARGE_SEB{1, 2, 3, 1};
    static constexpr Table<int, 4, 2> WEAPON_CHARGEROLL_TIME{{5, 8}, {-1, -1}, {5, 8}, {5, 8}};

    // By weapon type, direction and frame: 1 in front of the body, -1 behind it.
    static const FixedArray<Table<int, 4, 4>, 4> WEAPON_DEPTH;
    static const PlacementTable WEAPON_WALK_POS;
    static const PlacementTable WEAPON_SLASH_POS;
    static const PlacementTable WEAPON_SPEAR_POS;
    static const PlacementTable WEAPON_MAGIC_POS;

    // The slash effect: its frame by animation frame (-1 for none), and its offset from the weapon by direction and
    // effect frame, which the debug screen tunes.
    static constexpr FixedArray<int, 4> EFSLASH_F{-1, 0, 1, -1};
    static inline Table<Int2, 4, 2> EFSLASH_POS{
        {{-14, -7}, {-8, -10}}, {{-14, -5}, {-6, -8}}, {{-1, -5}, {-9, -8}}, {{-1, -7}, {-7, -10}}};

    static inline Ref<WeaponData> initQuestWeapon;

    WeaponData() = default;
    explicit WeaponData(const String& src) { Load(src); }

    void Load(const String& src);

    // -1 when one is owned.
    int GetPresentPrice() const;

    // The id of the weapon, armour or accessory that `buyer` picks in a shop of that TenantData::DISTINCTION_ kind.
    // `slot` counts in armour shops only.
    static int GetBuyItemDataId(int distinctionIndex, const Ref<CharacterData>& buyer, int slot = 0);

    int imgId_ = 0;
    int rootType_ = 0;
    int chargeType_ = TYPE_SLASH;
    int length_ = 0;        // reach
    int chargeNumMax_ = 0;  // hits of one attack at full skill
    int missRateMin_ = 0;   // percent, at the lowest skill
    int missRateMax_ = 0;   // percent, at the highest skill

private:
    void AnnounceDiscovery() const override;
};
