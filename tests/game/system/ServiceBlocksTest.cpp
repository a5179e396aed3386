#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/io/RecordStore.h"
#include "framework/util/Property.h"
#include "game/system/Friend.h"
#include "game/system/FriendData.h"
#include "game/system/MyLineup.h"
#include "game/system/TavroService.h"
#include "game/system/form/FriendForm.h"
#include "support/HexBytes.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using testing::ElementsAre;

namespace {

// A system record as the build before the service kept its blocks there wrote it: music at level 1, five trophies,
// a high score of 123456 by "Mira" and the bytes 07 08 09 in the last block.
const std::string RECORD_WITHOUT_SERVICE_BLOCKS =
    "00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 10 00 00 00 CE 00 00 00 00 00 00 00 00 "
    "00 00 00 01 00 00 00 03 00 00 00 00 FF FF FF FF FF FF FF FF 00 00 00 00 00 00 00 00 00 00 00 05 "
    "FF FF FF FF FF FF FF FF FF FF FF FF 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 04 00 00 00 00 "
    "00 01 E2 40 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 "
    "00 00 00 0C 00 00 00 04 4D 69 72 61 00 00 00 18 E8 A8 98 E9 8C B2 E3 81 8C E3 81 82 E3 82 8A E3 "
    "81 BE E3 81 9B E3 82 93 00 00 00 00 00 00 00 00 00 00 00 04 35 30 30 30 00 00 00 04 35 30 30 30 "
    "00 00 00 00 00 00 00 00 00 00 00 04 35 30 30 30 00 00 00 04 35 30 30 30 00 00 00 00 00 00 00 00 "
    "00 00 00 04 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 07 08 09 ";

// The friend service of a loopback server: a login, then a friend list of one, Ann, who played 90 minutes.
void ServeFriends(LoopbackServer& server) {
    server.UseForAllServices();
    server.On("login.php", LoopbackServer::Ok("206\n1000000\nU 1\nF2\n9"));
    server.On("regist_friend.php", LoopbackServer::Ok());
    server.On("friend_get.php", LoopbackServer::Ok("F7|Ann|3|90|0"));
    server.On("friend_random.php", LoopbackServer::Ok("F8|Bo|0|5|0"));
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

int TopFriendType() {
    const Ref<FriendForm> top = RefCast<FriendForm>(GameHarness::TopScreen());
    return top && top->IsAlive() ? top->type_ : -1;
}

void AwaitStartUp(GameHarness& play) {
    play.Await("the start-up", [] { return TavroService::GetInstance().HasStartedUp(); });
}

}  // namespace

// The second start asks for no nickname, registers the one given at the first, and knows Ann already: her minutes
// are not counted a second time.
TEST(ServiceBlocks, ANicknameAndTheFriendsOutliveARestart) {
    const TempDir saves;
    InOwnProcess([&] {
        LoopbackServer server;
        ServeFriends(server);
        GameHarness play({.dataFolder = saves.Path()});
        play.BootToTitle();
        play.Await("the nickname", [] { return TopFriendType() == FriendForm::TYPE_INPUT_NAME; });
        const Ref<FriendForm> name = RefCast<FriendForm>(GameHarness::TopScreen());
        name->text_ = u"Mira";
        name->select_ = 1;
        play.PressSelect();
        play.Await("the page about friends", [] { return TopFriendType() == FriendForm::TYPE_ABOUT_FRIEND; });
        play.PressSelect();
        play.Await("the list", [] { return TopFriendType() == FriendForm::TYPE_FRIEND_LIST; });
        const Ref<FriendForm> list = RefCast<FriendForm>(GameHarness::TopScreen());
        play.Await("its request", [&] { return !list->th_; });
        play.Step(2);
        play.PressRightSoftKey();
        AwaitStartUp(play);
        EXPECT_EQ(MyFriend::GetInstance().Saved(FriendData::FRISAVEI_MINUTE_TOTAL).Get(), 90);
        play.Quit();
    });
    InOwnProcess([&] {
        LoopbackServer server;
        ServeFriends(server);
        GameHarness play({.dataFolder = saves.Path()});
        play.BootToTitle();
        AwaitStartUp(play);  // no window waits for the player
        EXPECT_EQ(TavroService::GetInstance().startCount_, 2);

        FriendData& friends = MyFriend::GetInstance();
        EXPECT_EQ(friends.GetFriendName(), u"Mira");
        std::vector<std::string> names;
        for (auto& request : server.Requests("regist_friend.php")) names.push_back(request.query["name"]);
        EXPECT_THAT(names, ElementsAre("Mira"));
        ASSERT_EQ(friends.friendHistory_.Size(), 1);
        EXPECT_EQ(friends.friendHistory_[0]->friendId_->Get(), u"F7");
        EXPECT_EQ(friends.Saved(FriendData::FRISAVEI_MINUTE_TOTAL).Get(), 90);
        ASSERT_EQ(friends.newFriendList_.Size(), 1);
        EXPECT_EQ(friends.newFriendList_[0]->GetId(), u"F7");
        play.Quit();
    });
}

// Such a record loads whole, with no service blocks; the next write adds them, and they read back.
TEST(ServiceBlocks, ARecordOfTheBuildBeforeLoadsWithoutThem) {
    GameHarness play;
    play.BootToTitle();
    AppData& app = play.App();
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, FromHex(RECORD_WITHOUT_SERVICE_BLOCKS));
    const auto expectKept = [&] {
        EXPECT_TRUE(app.saveNotices_.IsEmpty());
        EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL], 1);
        EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_TROPHY], 5);
        EXPECT_EQ(app.sysSave_->lngs[AppData::SYSSAVEL_HIGHSCORE], 123456);
        EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_HIGHSCORE_NAME], u"Mira");
        EXPECT_THAT(app.sysSave_->bins[AppData::SYSSAVEB_TAVROAD], ElementsAre(7, 8, 9));
    };
    ASSERT_TRUE(app.LoadSystem());
    expectKept();
    EXPECT_EQ(app.sysSave_->bins[AppData::SYSSAVEB_SERVICE].Length(), 0);
    EXPECT_FALSE(MyFriend::GetInstance().CheckRegistFriend());

    MyFriend::GetInstance().SetFriendName(u"Ann");
    MyLineup::GetInstance().Load(Bytes{0, 2, 4, 5});
    app.SaveSystem();
    MyFriend::GetInstance().SetFriendName(u"Other");
    MyLineup::GetInstance().Load(Bytes{0, 0});
    ASSERT_TRUE(app.LoadSystem());
    expectKept();
    EXPECT_EQ(MyFriend::GetInstance().GetFriendName(), u"Ann");
    EXPECT_THAT(MyLineup::GetInstance().Write(), ElementsAre(0, 2, 4, 5));
}

// Blocks that do not read are kept aside with the record that held them, as a damaged record is, and the player is
// told once: a block that does not read begins anew, the other is kept unless it can no longer be found, and the
// nickname given after that outlives the next start.
TEST(ServiceBlocks, DamagedBlocksAreKeptAsideAndNewOnesAreKept) {
    GameHarness play;
    play.BootToTitle();
    AppData& app = play.App();
    const std::string path = RecordStore::GetLocation(u"0000").ToUtf8();
    const std::string asidePath = RecordStore::GetLocation(u"0000-damaged").ToUtf8();
    MyFriend::GetInstance().SetFriendName(u"Kept");
    const Bytes friends = MyFriend::GetInstance().Write();
    const std::string friendsBlock =
        ToHex(Bytes{0, 0, static_cast<uint8_t>(friends.Length() >> 8), static_cast<uint8_t>(friends.Length())}) + " " +
        ToHex(friends);
    const struct {
        const char* what;
        std::string blocks;
        const char16_t* nickname;  // empty when the friend data begins anew
        std::vector<int> lineup;
    } cases[] = {
        {"the friends run past the end", "00 00 00 40 01 02", u"", {0, 0}},
        {"the friends do not read", "00 00 00 02 01 02 00 00 00 04 00 02 04 05", u"", {0, 2, 4, 5}},
        {"the line-up does not read", friendsBlock + " 00 00 00 03 00 05 01", u"Kept", {0, 0}},
        {"the line-up runs past the end", friendsBlock + " 00 00 00 09 00 02", u"Kept", {0, 0}},
    };
    for (const auto& [what, blocks, nickname, lineup] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(asidePath);
        MyFriend::GetInstance().SetFriendName(u"Old");
        MyLineup::GetInstance().Load(Bytes{0, 1, 9});
        app.sysSave_->bins[AppData::SYSSAVEB_SERVICE] = FromHex(blocks);
        app.SetHighScore(77);
        RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, app.sysSave_->ToByteArray());
        const std::string stored = ReadFile(path);

        ASSERT_TRUE(app.LoadSystem());
        ASSERT_EQ(app.saveNotices_.Size(), 1);
        EXPECT_THAT(app.saveNotices_[0].text.ToUtf8(), testing::StartsWith("フレンドのデータが壊れていました"));
        EXPECT_EQ(app.saveNotices_[0].pieces.LastElement(), u"0000-damaged");
        EXPECT_EQ(ReadFile(asidePath), stored);
        EXPECT_EQ(app.GetHighScore(), 77);
        EXPECT_EQ(MyFriend::GetInstance().GetFriendName(), String(nickname));
        EXPECT_THAT(MyLineup::GetInstance().Write(), testing::ElementsAreArray(lineup));

        MyFriend::GetInstance().SetFriendName(u"Mira");
        app.SaveSystem();
        MyFriend::GetInstance().SetFriendName(u"Other");
        MyLineup::GetInstance().Load(Bytes{0, 1, 9});
        ASSERT_TRUE(app.LoadSystem());
        EXPECT_TRUE(app.saveNotices_.IsEmpty());
        EXPECT_EQ(MyFriend::GetInstance().GetFriendName(), u"Mira");
        EXPECT_THAT(MyLineup::GetInstance().Write(), testing::ElementsAreArray(lineup));
        EXPECT_EQ(app.GetHighScore(), 77);
    }
}

// A game save carries the friend game block, which is empty; a new game and a load both reset the declined offers.
TEST(ServiceBlocks, AGameSaveCarriesTheFriendGameBlock) {
    GameHarness play;
    FriendData& friends = MyFriend::GetInstance();
    friends.alreadyCheckPlayTimeBonus_ = friends.alreadyCheckNewFriendBonus_ = true;
    play.StartNewGame();
    EXPECT_FALSE(friends.alreadyCheckPlayTimeBonus_);
    AppData& app = play.App();
    app.SaveGame(false);
    EXPECT_THAT(app.save_->bins[AppData::SAVEB_SERVICE], ElementsAre(0, 0, 0, 0));

    friends.alreadyCheckPlayTimeBonus_ = friends.alreadyCheckNewFriendBonus_ = true;
    app.LoadGame(0);
    EXPECT_FALSE(friends.alreadyCheckPlayTimeBonus_);
    EXPECT_FALSE(friends.alreadyCheckNewFriendBonus_);
}
