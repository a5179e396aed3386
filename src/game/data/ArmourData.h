#pragma once

#include "game/data/EquipmentData.h"

// A helmet, a shield or a suit of body armour: one line of armour.txt.
class ArmourData : public EquipmentData {
public:
    static constexpr int TYPE_HEAD = 0;
    static constexpr int TYPE_SHIELD = 1;
    static constexpr int TYPE_ARMOUR = 2;

    ArmourData() = default;
    explicit ArmourData(const String& src) { Load(src); }

    void Load(const String& src);

    // -1 when one is owned.
    int GetPresentPrice() const;

    int type_ = 0;

private:
    void AnnounceDiscovery() const override;
};
