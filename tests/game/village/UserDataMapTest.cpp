#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/world/Map.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

namespace {

std::vector<std::pair<int, Int2>> Facilities() {
    std::vector<std::pair<int, Int2>> placed;
    for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
        placed.emplace_back(tenant->tenantDataId_, tenant->baseAddress_);
    }
    return placed;
}

// The title screen makes the map of a new game, also when the village played last had grown.
TEST(VillageMap, IsMadeForTheSmallestTownWhateverTheLastVillageReached) {
    GameHarness harness;
    harness.BootToTitle();
    const auto small = Facilities();
    Map::SetTownExtend(Map::TOWN_ADDRESS.Length() - 1);
    ASSERT_NE(UserData::townAddressIndex, 0);
    ASSERT_NE(Facilities(), small);

    GameHarness::Village().CreateMap();
    EXPECT_EQ(UserData::townAddressIndex, 0);
    EXPECT_EQ(Facilities(), small);
}

}  // namespace
