#include <gmock/gmock.h>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/StreamUtil.h"
#include "game/form/FormManager.h"
#include "game/form/TitleForm.h"
#include "game/system/FriendData.h"
#include "game/system/MyLineup.h"
#include "game/system/TavroService.h"
#include "game/system/form/FriendForm.h"
#include "support/LoopbackServer.h"
#include "support/game/GameHarness.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// The service's start-up over the title, which the game begins once the title is up: a login to a loopback server,
// then the steps, on a worker as they wait for the screens that they open.
class ServiceStartTest : public testing::Test {
protected:
    ServiceStartTest() { server.UseForAllServices(); }

    void LogIn(const std::string& version) {
        server.On("login.php", LoopbackServer::Ok(version + "\n1000000\nU 1\nF2\n9\n\n3,0x1f,abc"));
        play.BootToTitle();
        play.Await("the login", [] { return TavroService::GetInstance().IsLogin(); });
    }
    void AwaitStarted() {
        play.Await("the start-up", [] { return TavroService::GetInstance().HasStartedUp(); });
    }
    // The start-up pushes its screens from its own thread, so one may be on top before its Init has run, which would
    // undo what the test sets in it.
    static int TopFriendType() {
        const Ref<FriendForm> top = RefCast<FriendForm>(GameHarness::TopScreen());
        return top && top->IsAlive() ? top->type_ : -1;
    }

    LoopbackServer server;
    GameHarness play;
};

TEST_F(ServiceStartTest, AnOutdatedApplicationSaysSoAndEnds) {
    LogIn("300");
    ASSERT_EQ(TavroService::GetInstance().GetLatestVersion(), 300);
    const Ref<SubForm> dialog = play.AwaitWindow(SubForm::TYPE_DIALOG);
    play.PressSelect();
    AwaitStarted();
    play.Await("the end", [&] { return play.game.IsTermination(); });
    EXPECT_THAT(server.Requests("regist_friend.php"), IsEmpty());
}

// The nickname is asked for once there is a user id; the friend list follows, as the boot screen is gone.
TEST_F(ServiceStartTest, ANewPlayerGivesANicknameAndIsRegistered) {
    server.On("regist_friend.php", LoopbackServer::Ok());
    server.On("friend_get.php", LoopbackServer::Ok("F7|Ann|3|90|0"));
    server.On("friend_random.php", LoopbackServer::Ok("F8|Bo|0|5|0"));
    LogIn("206");
    ASSERT_TRUE(TavroService::GetInstance().CheckUserId());
    play.Await("the nickname", [] { return TopFriendType() == FriendForm::TYPE_INPUT_NAME; });
    const Ref<FriendForm> name = RefCast<FriendForm>(GameHarness::TopScreen());
    name->text_ = u"Mira";
    name->select_ = 1;
    play.PressSelect();

    play.Await("the friend list", [] { return TopFriendType() == FriendForm::TYPE_ABOUT_FRIEND; });
    play.PressSelect();  // the page about friends, shown the first time
    play.Await("the list", [] { return TopFriendType() == FriendForm::TYPE_FRIEND_LIST; });
    const Ref<FriendForm> list = RefCast<FriendForm>(GameHarness::TopScreen());
    play.Await("its request", [&] { return !list->th_; });
    play.Step(2);
    play.PressRightSoftKey();
    AwaitStarted();

    FriendData& friends = MyFriend::GetInstance();
    EXPECT_EQ(friends.GetFriendName(), u"Mira");
    ASSERT_EQ(friends.friendList_.Size(), 1);
    EXPECT_EQ(friends.friendList_[0]->GetId(), u"F7");
    // From the window; from the list, with the minutes played only; and from the start-up.
    std::vector<std::string> names;
    for (auto& request : server.Requests("regist_friend.php")) names.push_back(request.query["name"]);
    EXPECT_THAT(names, ElementsAre("Mira", "", "Mira"));
    EXPECT_THAT(server.Requests("friend_random.php"), SizeIs(2));
    EXPECT_TRUE(RefCast<TitleForm>(GameHarness::TopScreen())) << GameHarness::Screens();
}

TEST(TavroService, WritesItsBlocksWithTheirLengths) {
    GameHarness play;
    play.BootToTitle();
    TavroService& service = TavroService::GetInstance();
    MyFriend::GetInstance().SetFriendName(u"Mira");
    MyLineup::GetInstance().Load(Bytes{0, 3, 4, 5, 6});

    ByteArrayOutputStream system;
    service.OnWrite(system);
    // The record scrambles its numbers afresh each time, so only its length can be compared.
    const Bytes friendRecord = MyFriend::GetInstance().Write();
    ByteArrayInputStream blocks(system.ToByteArray());
    EXPECT_EQ(StreamUtil::Read(blocks, true).Length(), friendRecord.Length());
    EXPECT_THAT(StreamUtil::Read(blocks, true), ElementsAre(0, 3, 4, 5, 6));

    ByteArrayOutputStream game;
    service.OnWriteGame(game);
    EXPECT_THAT(game.ToByteArray(), ElementsAre(0, 0, 0, 0));

    MyFriend::GetInstance().SetFriendName(u"Other");
    ByteArrayInputStream again(system.ToByteArray());
    service.OnLoad(again);
    EXPECT_EQ(MyFriend::GetInstance().GetFriendName(), u"Mira");
}

}  // namespace
