// What a facility offers, for its information window and for the lists that open from there. A kind of shop is a
// TenantData::DISTINCTION_.
#pragma once

#include "game/data/WindowItem.h"

// Weapon, armour and accessory shops.
bool SellsEquipment(int shopKind);
// Translated.
String GoodsName(int shopKind);
// The equipment of that kind that has been found, in table order.
WindowList KnownGoods(int shopKind);
// The adventurers who wish for a home.
WindowList HomeSeekers();
