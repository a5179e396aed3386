#include "game/data/ArmourData.h"

#include "game/data/RecordLine.h"
#include "game/data/TenantData.h"

void ArmourData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    type_ = line.NextInt();
    icon_ = line.NextInt();
    rankQuest_ = line.NextInt();
    LoadSharedColumns(line);
}

int ArmourData::GetPresentPrice() const {
    return haveNum_ > 0 ? -1 : price_ * 2;
}

void ArmourData::AnnounceDiscovery() const {
    TenantData::SetNewEquipStock(TenantData::EQUIPSTOCK_ARMOUR);
}
