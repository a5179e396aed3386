#pragma once

#include "game/data/EquipmentData.h"

// An accessory: one line of accessory.txt.
class AccessoryData : public EquipmentData {
public:
    static constexpr int TYPE_ACCESSRY = 3;

    AccessoryData() = default;
    explicit AccessoryData(const String& src) { Load(src); }

    void Load(const String& src);

    // -1 when one is owned.
    int GetPresentPrice() const;

    int type_ = 0;

private:
    void AnnounceDiscovery() const override;
};
