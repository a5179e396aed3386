// What the player sees of a save that has been damaged on the disk, and what stays of the others.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/text/Language.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/TenantData.h"
#include "support/game/GameHarness.h"

using testing::Contains;
using testing::HasSubstr;

namespace {

using Files = std::map<std::string, std::string>;

Files SavedFiles(const TempDir& data) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path("saves"))) {
        const std::string name = entry.path().filename();
        files[name] = data.Read("saves/" + name);
    }
    return files;
}

void FlipByte(const TempDir& data, const std::string& name, size_t at) {
    std::string content = data.Read("saves/" + name);
    content.at(at) ^= 0x5A;
    data.Write("saves/" + name, content);
}

TEST(DamagedSaves, AGameThatCannotBeReadIsReportedAndHarmsNoOtherRecord) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(1);
        play.Quit();
    });
    FlipByte(data, "0003", 30);
    const Files before = SavedFiles(data);

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, true);
        const Ref<SubForm> notice = play.AwaitWindow(SubForm::TYPE_DIALOG);
        EXPECT_EQ(notice->text_, u"ロードに失敗しました");
        EXPECT_EQ(Language::TranslateText(notice->text_, true), u"Couldn't load the game.");
        EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("0003 is damaged")));

        play.DismissWindows();
        EXPECT_EQ(play.TopScreen()->GetId(), AppData::FORMID_TITLE);
        EXPECT_FALSE(play.App().save_);
        play.Quit();
    });
    EXPECT_EQ(SavedFiles(data), before);
}

TEST(DamagedSaves, ADamagedSystemSaveEndsTheStartWithAMessageAndNamesItsFile) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        play.Quit();
    });
    FlipByte(data, "0000", 20);
    const Files before = SavedFiles(data);

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.Await("the end", [&] { return play.game.IsTermination(); });
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_EQ(play.dialogs.messages[0].title, "Error");
        EXPECT_EQ(play.dialogs.messages[0].text, "An error has occurred.");
        EXPECT_TRUE(play.game.HasFailed());
        EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("save record 0000 is damaged")));
    });
    EXPECT_EQ(SavedFiles(data), before);
}

// The records that a load reads before it can fail, as the save writes them.
std::string SavedTables() {
    ByteArrayOutputStream os;
    const AppData& game = GameHarness::App();
    for (const auto& record : game.characterData_) record->Serialize(os);
    for (const auto& record : game.asEventData_) record->Serialize(os);
    for (const auto& record : game.jobData_) record->Serialize(os);
    for (const auto& record : game.tenantData_) record->Serialize(os);
    const Bytes bytes = os.ToByteArray();
    return {bytes.begin(), bytes.end()};
}

// The last adventurer has a job that does not exist, so the load fails when it comes to them: after it has read the
// others, the events and the jobs. Prices depend on the jobs of all found adventurers, and a new game used to price
// the shops before it had reset the adventurers after the first.
TEST(DamagedSaves, ALoadThatFailsPartWayLeavesNothingBehindForTheNextGame) {
    const TempDir data;
    const TempDir results;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        results.Write("fresh", SavedTables());
        AppData& game = play.App();
        for (const Ref<CharacterData>& adventurer : game.characterData_) {
            adventurer->name_ = u"left over";
            adventurer->flag_ |= BaseData::FLAG_INIT | CharacterData::FLAG_JOINQUEST;
            adventurer->state_ = BaseData::STATE_FINDED;
        }
        for (const Ref<AsEventData>& event : game.asEventData_) event->flag_ |= AsEventData::FLAG_ACT;
        for (const Ref<JobData>& job : game.jobData_) job->state_ = BaseData::STATE_FINDED;
        game.characterData_[game.characterData_.Length() - 1]->jobId_ = 0x4003;
        game.SaveGame(true);
    });

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, true);
        EXPECT_EQ(play.AwaitWindow(SubForm::TYPE_DIALOG)->text_, u"ロードに失敗しました");
        EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("index 16387")));
        play.DismissWindows();

        play.StartNewGame(1);
        EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
        EXPECT_FALSE(play.game.HasFailed());
        EXPECT_TRUE(SavedTables() == results.Read("fresh"));
        play.PlayTicks(10);
        EXPECT_FALSE(play.game.HasFailed());
    });
}

}  // namespace
