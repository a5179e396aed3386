#include "game/world/Tenant.h"

#include <gtest/gtest.h>

namespace {

TEST(Tenant, ShowsItsBalloonsOneAfterAnother) {
    Tenant shop;
    shop.RegistFukidashi(Tenant::TF_TYPE_EQUIP_STOCK);
    shop.RegistFukidashi(Tenant::TF_TYPE_EQUIP_STOCK);
    shop.RegistFukidashi(Tenant::TF_TYPE_OPEN, 0);
    for (const auto& [type, ticks] :
         {std::pair{Tenant::TF_TYPE_OPEN, 44}, std::pair{Tenant::TF_TYPE_EQUIP_STOCK, 60}}) {
        for (int tick = 0; tick < ticks; ++tick) {
            ASSERT_EQ(shop.tenantFukidashi.FirstElement(), (Int2{type, tick}));
            shop.Update_fukidashi();
        }
    }
    EXPECT_TRUE(shop.tenantFukidashi.IsEmpty());
}

TEST(Tenant, ArmsADungeonRunByItsTreasureLevel) {
    for (const auto& [level, length] : {std::pair{0, 9600}, {1, 9600}, {2, 10800}, {9, 19200}, {12, 19200}}) {
        Tenant dungeon;
        dungeon.treasureLv_ = level;
        dungeon.dungeonCnt_ = 500;
        dungeon.ChangeState(Tenant::STATE_NORMAL);
        EXPECT_EQ(dungeon.dungeonCntMax_, length) << level;
        EXPECT_EQ(dungeon.dungeonCnt_, 0);
    }
}

}  // namespace
