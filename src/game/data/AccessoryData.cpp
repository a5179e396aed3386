/*
 * Tells the tenant data that new accessory stock exists when a discovery is announced.
 */
#include "game/data/AccessoryData.h"

#include "game/data/TenantData.h"

void AccessoryData::AnnounceDiscovery() const {
    TenantData::SetNewEquipStock(TenantData::EQUIPSTOCK_ACCESSORY);
}
