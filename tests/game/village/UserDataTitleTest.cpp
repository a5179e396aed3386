/*
 * Checks that the set-up behind the title screen can be repeated without traces of the previous
 * run. Each test boots a harness to the title, disturbs or repeats the set-up, and compares the
 * result with the first one or with the data tables it is derived from. The state at stake is
 * largely static (the town's size, the boss list, the sky chip, the slash offsets), so it outlives
 * a single village.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/agent/Character2.h"
#include "game/data/MapchipData.h"
#include "game/data/QuestData.h"
#include "game/data/WeaponData.h"
#include "game/world/Map.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

namespace {

std::vector<std::pair<int, Int2>> Facilities() {
    std::vector<std::pair<int, Int2>> placed;
    // Copies ids and addresses instead of keeping the tenants, so a list taken earlier still shows
    // the old map after a new one is made. The order of tenantList_ counts in the comparison.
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
    // Proves that the town has really grown; otherwise the equality after CreateMap would show
    // nothing.
    ASSERT_NE(UserData::townAddressIndex, 0);
    ASSERT_NE(Facilities(), small);

    GameHarness::Village().CreateMap();
    EXPECT_EQ(UserData::townAddressIndex, 0);
    EXPECT_EQ(Facilities(), small);
}

// Each visit of the title screen derives the same lists again, and adds nothing to the last ones.
TEST(VillageSetUp, IsTheSameOnEveryVisitOfTheTitle) {
    GameHarness harness;
    harness.BootToTitle();
    GameHarness::Village().Setting();
    const AppData& app = GameHarness::App();

    int bosses = 0;
    for (const Ref<QuestData>& quest : app.questData_) bosses += quest->Check(QuestData::FLAG_QUEST_BOSS);
    EXPECT_GT(bosses, 0);
    // A set-up that appended to the last list would hold each boss twice by now.
    EXPECT_EQ(QuestData::BOSS_QUESTS.Size(), bosses);

    // Among several sky chips the last in the table wins, whereas the first weapon flagged for the
    // initial quest is taken, hence the break below.
    Ref<MapchipData> lastSky;
    for (const Ref<MapchipData>& chip : app.mapchipData_) {
        if (chip->Check(MapchipData::FLAG_SKY)) lastSky = chip;
    }
    EXPECT_EQ(MapchipData::skyMapchipData, lastSky);
    for (const Ref<WeaponData>& weapon : app.weaponData_) {
        if (!weapon->Check(WeaponData::FLAG_INIT_QUEST)) continue;
        EXPECT_EQ(WeaponData::initQuestWeapon, weapon);
        break;
    }

    const auto& slash = Character2::body_off_slash;
    for (int tick = 0; tick < slash[0].Length(); ++tick) {
        EXPECT_EQ(slash[1][tick], slash[0][tick]);
        EXPECT_EQ(slash[3][tick][0], -slash[0][tick][0]);
        EXPECT_EQ(slash[2][tick][1], slash[0][tick][1]);
    }
}

}  // namespace
