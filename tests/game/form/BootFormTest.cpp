#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/util/Property.h"
#include "game/form/BootForm.h"
#include "game/form/FormManager.h"
#include "game/form/SpForm.h"
#include "game/system/TavroService.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/LoopbackServer.h"
#include "support/game/GameHarness.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The packaged data, all but one file.
class AssetsWithout {
public:
    explicit AssetsWithout(const std::string& missing) {
        for (const auto& entry : std::filesystem::directory_iterator(packaged_)) {
            const std::string name = entry.path().filename();
            if (!name.starts_with(missing)) std::filesystem::create_symlink(entry.path(), folder_.Path(name));
        }
    }

    void Remove(const std::string& name) const { std::filesystem::remove(folder_.Path(name)); }
    void Write(const std::string& name, const std::string& content) const { folder_.Write(name, content); }

private:
    const std::string packaged_ = platform::files::AssetFolder();
    TempAssetDir folder_;
};

// The only service request is the login that the title's start-up sends, on its worker, once the title is up; the
// server refuses it, so the start-up sends nothing more. When the worker sends it is not the test's to know: it waits
// for the start-up to end.
TEST(BootForm, AFirstStartReachesTheTitleWithoutARequestToTheService) {
    LoopbackServer server;
    server.UseForAllServices();
    GameHarness play;
    play.BootToTitle();
    EXPECT_EQ(play.App().frmBoot_->loadCnt_, 29);
    EXPECT_EQ(play.App().sysSave_->ints[AppData::SYSSAVEI_VER], 206);
    play.Await("the start-up", [] { return TavroService::GetInstance().HasStartedUp(); });
    std::vector<std::string> scripts;
    for (const auto& request : server.Requests()) {
        if (request.script.ends_with(".php")) scripts.push_back(request.script);
    }
    EXPECT_THAT(scripts, ElementsAre("login.php"));
}

// Nothing on the way waits for the network.
TEST(BootForm, AFirstStartWithoutANetworkReachesTheTitle) {
    platform::Settings& settings = platform::Settings::Current();
    for (std::string* address : {&settings.serviceHost, &settings.commonServer, &settings.debugCommonServer,
                                 &settings.packageBase, &settings.portal, &settings.analyticsHost}) {
        *address = UnreachableUrl();
    }
    GameHarness play;
    const auto onTitle = [] {
        const Ref<FormBase> top = GameHarness::TopScreen();
        return top && top->GetId() == AppData::FORMID_TITLE;
    };
    ASSERT_TRUE(play.StepUntilWithinFrames(onTitle, 40)) << "the screens are " << GameHarness::Screens().ToUtf8();
    play.BootToTitle();
    EXPECT_EQ(play.App().frmBoot_->loadCnt_, 29);
    EXPECT_TRUE(play.dialogs.messages.empty());
}

TEST(BootForm, WithoutTheCommonPackTheDevicesDialogReportsTheFailure) {
    const AssetsWithout assets("common.dat");
    GameHarness play;
    play.Await("the end", [&] { return play.game.IsTermination(); });
    ASSERT_EQ(play.dialogs.messages.size(), 1u);
    EXPECT_EQ(play.dialogs.messages[0].title, "Error");
    EXPECT_EQ(play.dialogs.messages[0].text, "Loading failed.");
    EXPECT_TRUE(play.game.HasFailed());
    EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("common.dat")));
}

// "#" held when the message has been read opens the support screen with the failure.
TEST(BootForm, HoldingTheHashKeyOffersToSendTheFailure) {
    const AssetsWithout assets("common.dat");
    GameHarness play;
    play.Step();  // the key goes down once the window is up
    play.Input().SetKey(platform::Key::Hash, true);
    play.Await("the support screen", [] { return dynamic_cast<SpForm*>(GameHarness::TopScreen().Get()); });
    const auto& support = dynamic_cast<SpForm&>(*GameHarness::TopScreen());
    ASSERT_TRUE(support.text_);
    EXPECT_THAT(support.text_->ToUtf8(), HasSubstr("common.dat"));
    EXPECT_EQ(FormManager::GetInstance().GetFormsNum(), 1);
    EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("common.dat")));
}

// A second start, after a change of language, gives up the common pictures first; a failure before they are back
// cannot draw a window with them.
TEST(BootForm, ASecondStartThatFailsBeforeThePicturesAreBackReportsThroughTheDevice) {
    const AssetsWithout assets("none");
    GameHarness play;
    play.BootToTitle();
    assets.Remove("xls.dat");
    FormManager::GetInstance().ChangeCurrentForm(play.App().frmBoot_);
    play.Await("the end", [&] { return play.game.IsTermination(); });
    ASSERT_EQ(play.dialogs.messages.size(), 1u);
    EXPECT_EQ(play.dialogs.messages[0].title, "Error");
    EXPECT_EQ(play.dialogs.messages[0].text, "Loading failed.");
    EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("xls.dat")));
}

TEST(BootForm, ALaterFailureIsReportedInAWindow) {
    const AssetsWithout assets("amazonbnr.dat");
    GameHarness play;
    play.AwaitWindow(SubForm::TYPE_DIALOG);
    play.DismissWindows();
    play.Await("the end", [&] { return play.game.IsTermination(); });
    EXPECT_TRUE(play.dialogs.messages.empty());
    EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("amazonbnr.dat")));
}

// The boot screen's own pack fails before the screen can show itself: the player is told which file and what is wrong
// with it, and the saves stay as they were.
TEST(BootForm, ABadPackOfItsOwnIsNamedAndCostsNoSave) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.App().SaveGame(false);
        play.Quit();
    });
    const auto saved = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path("saves"))) {
            files[entry.path().filename()] = data.Read("saves/" + entry.path().filename().string());
        }
        return files;
    };
    const auto before = saved();
    ASSERT_TRUE(before.contains("0001"));

    const std::tuple<const char*, std::optional<std::string>, const char*> cases[] = {
        {"damaged", std::string(40, '\7'), "The game's data is damaged: load.dat\nPlease install the game again."},
        {"missing", std::nullopt, "The game's data cannot be read: load.dat\nPlease install the game again."},
    };
    for (const auto& [what, content, told] : cases) {
        SCOPED_TRACE(what);
        const AssetsWithout assets("load.dat");
        if (content) assets.Write("load.dat", *content);
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.Await("the end", [&] { return play.game.IsTermination(); });
            ASSERT_EQ(play.dialogs.messages.size(), 1u);
            EXPECT_EQ(play.dialogs.messages[0].title, "Error");
            EXPECT_EQ(play.dialogs.messages[0].text, told);
            EXPECT_TRUE(play.game.HasFailed());
            EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("load.dat")));
        });
        EXPECT_EQ(saved(), before);
    }
}

// The HTTP client answers the score query itself, with zeros.
TEST(BootForm, ScoresThatTheServiceDoesNotKnowAreReset) {
    LoopbackServer server;
    server.UseForAllServices();
    GameHarness play;
    play.BootToTitle();
    play.App().sysSave_->lngs.Fill(77);
    play.App().frmBoot_->UpdateScoreFromNetwork();
    play.App().LoadSystem();
    EXPECT_THAT(play.App().sysSave_->lngs, ElementsAre(0, 0, 5000, 0));
}

TEST(BootForm, SplitsAFileIntoItsBlocks) {
    using namespace std::string_view_literals;
    const TempAssetDir assets;
    assets.Write("two.dat", "\0\0\0\2ab\0\0\0\0"sv);
    assets.Write("cut.dat", "\0\0\0\3ab"sv);
    EXPECT_THAT(BootForm::DivServerData(u"two.dat"), ElementsAre(ElementsAre('a', 'b'), ElementsAre()));
    EXPECT_FALSE(BootForm::DivServerData(u"cut.dat"));
    EXPECT_FALSE(BootForm::DivServerData(u"none.dat"));
}

}  // namespace
