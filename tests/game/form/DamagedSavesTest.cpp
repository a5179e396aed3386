// What the player sees of a save that has been damaged on the disk, and what stays of the others.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "framework/text/Language.h"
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

}  // namespace
