// Saves that an earlier build wrote, before our tables grew.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/io/RecordStore.h"
#include "framework/util/Property.h"
#include "game/data/TenantData.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"
#include "support/game/OlderSaves.h"

namespace {

TEST(EarlierSaves, ASaveFromBeforeEveryTableGrewLoadsAndPlaysAMonth) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(2);
        AppData& game = play.App();
        game.SaveGame(true);
        Property older = *game.save_;
        older.bins = older.bins.Clone();
        older.pros = {New<Property>(*older.pros[AppData::SAVEP_EVENT_NUM])};
        DropLastRows(game, older);
        RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_AUTO1, older.ToByteArray());
        play.Quit();
    });

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        Property stored(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_,
                        AppData::defSaveB_);
        stored.Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_AUTO1));
        ASSERT_EQ(stored.bins[AppData::SAVEB_JOB].Length(), 3 * (play.App().jobData_.Length() - 1));

        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        EXPECT_TRUE(play.dialogs.messages.empty());
        play.PlayWeeks(4);
        EXPECT_FALSE(play.game.HasFailed());
        EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
        play.Quit();
    });
}

// The town's rectangles have grown since some saves were written. A village saved within smaller walls comes back
// within today's: the old fence and gate are gone from the ground that is now inside, the gate and fence stand on the
// new edge, and everything that stood is still there.
TEST(EarlierSaves, AVillageSavedWithinSmallerWallsLoadsWithinTodays) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(1);
        play.DismissWindows();
        const Map::Rect today = Map::TOWN_ADDRESS[1];
        // The middle town of an earlier build: a column narrower on each side and a row lower.
        Map::TOWN_ADDRESS[1] = {{today[0][0] + 2, today[0][1] - 1}, {today[1][0] - 2, today[1][1]}};
        Map::SetTownExtend(1);
        // A shop built after the gate moved, which comes after it in the save, with a mark on its record.
        const Ref<Tenant> first = *std::ranges::find_if(play.Village().tenantList_.List(), [](const Ref<Tenant>& t) {
            return t->GetTenantData()->type_ == TenantData::TYPE_TENANT;
        });
        TenantData::Build(GameHarness::FreeLot(), first->tenantDataId_, 0, true, false);
        play.Village().tenantList_.LastElement()->tenantUId_ = 4242;
        play.App().SaveGame(true);
        play.Quit();
    });

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        ASSERT_EQ(UserData::townAddressIndex, 1);
        const Map::Rect& today = Map::TownRect();
        EXPECT_TRUE(std::ranges::any_of(play.Village().tenantList_.List(),
                                        [](const Ref<Tenant>& t) { return t->tenantUId_ == 4242; }));
        EXPECT_TRUE(play.dialogs.messages.empty());
        const int left = today[0][0], top = today[0][1], right = today[1][0];
        const int gate = Map::doorPosList.FirstElement()[0];
        // Inside today's edge: neither the old fence and gate nor the woods that stood outside them.
        for (int y = today[1][1] + 1; y < top; ++y) {
            for (int x = left + 1; x < right; ++x) {
                const int kind = Map::CellAt({x, y}).state_;
                EXPECT_NE(kind, Mapchip::STATE_FENCE) << x << "," << y;
                EXPECT_NE(kind, Mapchip::STATE_ENTRANCE2) << x << "," << y;
                EXPECT_NE(kind, Mapchip::STATE_BACKOBJ) << x << "," << y;
            }
        }
        EXPECT_EQ(Map::CellAt({gate, top}).state_, Mapchip::STATE_ENTRANCE2);
        EXPECT_EQ(Map::CellAt({gate + 1, top}).state_, Mapchip::STATE_ENTRANCE2);
        EXPECT_EQ(Map::CellAt({gate + 3, top}).state_, Mapchip::STATE_FENCE);
        play.PlayWeeks(2);
        EXPECT_FALSE(play.game.HasFailed());
        play.Quit();
    });
}

}  // namespace
