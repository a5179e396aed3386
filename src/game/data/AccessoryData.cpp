#include "game/data/AccessoryData.h"

#include "game/data/RecordLine.h"
#include "game/data/TenantData.h"

void AccessoryData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    type_ = line.NextInt();
    icon_ = line.NextInt();
    rankQuest_ = line.NextInt();
    LoadSharedColumns(line);
}

int AccessoryData::GetPresentPrice() const {
    return haveNum_ > 0 ? -1 : price_ * 2;
}

void AccessoryData::AnnounceDiscovery() const {
    TenantData::SetNewEquipStock(TenantData::EQUIPSTOCK_ACCESSORY);
}
