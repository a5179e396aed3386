#pragma once

#include "game/data/WornData.h"

// An accessory: one line of accessory.txt.
class AccessoryData : public WornData {
public:
    static constexpr int TYPE_ACCESSRY = 3;

    AccessoryData() = default;
    explicit AccessoryData(const String& src) { Load(src); }

private:
    void AnnounceDiscovery() const override;
};
