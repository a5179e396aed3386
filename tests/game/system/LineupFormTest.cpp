#include <gtest/gtest.h>

#include <filesystem>

#include "framework/surface/TouchComponent.h"
#include "framework/util/Compressor.h"
#include "framework/util/Encrypter.h"
#include "game/form/FormManager.h"
#include "game/surface/GameView.h"
#include "game/system/MyLineup.h"
#include "game/system/form/LineupForm.h"
#include "platform/Files.h"
#include "support/LoopbackServer.h"
#include "support/game/GameHarness.h"

namespace {

// A GIF of one pixel.
const std::string BANNER("GIF89a\1\0\1\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;", 35);

std::string Number(size_t value) {
    return LoopbackServer::Records({std::string(value, ' ')}).substr(0, 4);
}

// The packaged data, with a line-up archive that recommends one app, whose banner is cached.
class AssetsWithLineup {
public:
    AssetsWithLineup() {
        for (const auto& entry : std::filesystem::directory_iterator(packaged_)) {
            std::filesystem::create_symlink(entry.path(), folder_.Path(entry.path().filename()));
        }
        folder_.Write("lineup.dat", "");  // the game lists its packaged files as it starts
        folder_.Write("applist.txt", Number(1) + LoopbackServer::Records({"0\n7"}));
    }
    // Scrambled as the packaged archives are, so only once the game has its key.
    void WriteLineup() const {
        const Bytes list = Compressor::Compress(Bytes::CopyOf(std::string("7\tA fine app@u@@0@0,1")));
        const std::string data = LoopbackServer::Records({std::string(list.begin(), list.end())});
        const Bytes archive =
            Bytes::CopyOf(Number(0) + Number(data.size()) + Number(1) + LoopbackServer::Records({"list.bin"}) +
                          Number(0) + Number(data.size() - 4) + '\0' + data);
        Encrypter::Encode(archive);
        folder_.Write("lineup.dat", std::string(archive.begin(), archive.end()));
    }

private:
    const std::string packaged_ = platform::files::AssetFolder();
    TempAssetDir folder_;
};

// On a view wider than the window the banner is centred, and so must be the button's text and touch area.
TEST(LineupForm, TheExitButtonStaysInItsFrameOnAWideView) {
    const AssetsWithLineup assets;
    LoopbackServer server;
    server.UseForAllServices();
    server.On("lineup.php", LoopbackServer::Ok());  // nothing newer than the packaged list
    GameHarness play({.size = {960, 480}});
    play.BootToTitle();
    assets.WriteLineup();
    LineupManager::PutPreferences(u"gm7.png", Bytes::CopyOf(BANNER));
    MyLineup::GetInstance().Start(1);
    ASSERT_TRUE(MyLineup::GetInstance().CheckShowableLineup());
    const Ref<LineupForm> form = New<LineupForm>();
    FormManager::GetInstance().Push(form);
    play.Await("the button", [&] { return form->push_; });
    play.Step(2);

    const GameView& view = GameView::GetInstance();
    ASSERT_GT(view.GetGameWidth(), 240);
    const Ref<TouchComponent> button = view.GetComponent(GameView::ID_DLGCMD, GameView::VALUE_SELECT | 1);
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->x + button->width / 2, view.GetGameWidth() / 2, 1);
    play.TapArea(GameView::ID_DLGCMD, GameView::VALUE_SELECT | 1);
    play.Step(2);
    EXPECT_FALSE(form->IsAlive());
}

}  // namespace
