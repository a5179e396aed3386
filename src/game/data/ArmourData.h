#pragma once

#include "game/data/WornData.h"

// A helmet, a shield or a suit of body armour: one line of armour.txt.
class ArmourData : public WornData {
public:
    static constexpr int TYPE_HEAD = 0;
    static constexpr int TYPE_SHIELD = 1;
    static constexpr int TYPE_ARMOUR = 2;

    ArmourData() = default;
    explicit ArmourData(const String& src) { Load(src); }

private:
    void AnnounceDiscovery() const override;
};
