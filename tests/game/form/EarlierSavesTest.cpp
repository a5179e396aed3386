// Saves that an earlier build wrote, before our tables grew.
#include <gtest/gtest.h>

#include "framework/io/RecordStore.h"
#include "framework/util/Property.h"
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

}  // namespace
