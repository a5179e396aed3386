/*
 * Reports helmets, shields and body armour alike to the tenant data as one armour stock.
 */
#include "game/data/ArmourData.h"

#include "game/data/TenantData.h"

void ArmourData::AnnounceDiscovery() const {
    TenantData::SetNewEquipStock(TenantData::EQUIPSTOCK_ARMOUR);
}
