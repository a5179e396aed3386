#pragma once

#include "game/data/EquipmentData.h"

// What armour and accessories share beyond other equipment: a slot type at the head of their lines, and the price of
// giving one as a present.
class WornData : public EquipmentData {
public:
    void Load(const String& src);

    // -1 when one is owned.
    int GetPresentPrice() const;

    int type_ = 0;

protected:
    WornData() = default;
};
