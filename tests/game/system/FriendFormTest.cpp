#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include "framework/system/TavroBase.h"
#include "framework/util/SecureString.h"
#include "game/form/FormManager.h"
#include "game/system/Friend.h"
#include "game/system/FriendData.h"
#include "game/system/form/FriendForm.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "support/LoopbackServer.h"
#include "support/game/GameHarness.h"

using platform::Key;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

// The friend windows over the title, with the friend service on a loopback server. No game is loaded, which is how
// the nickname window first appears.
class FriendWindowTest : public testing::Test {
protected:
    FriendWindowTest() {
        server.UseForAllServices();
        play.emplace();
        play->BootToTitle();
    }

    static FriendData& Friends() { return MyFriend::GetInstance(); }

    Ref<FriendForm> Push(int type, const Ref<Friend>& about = nullptr) {
        const Ref<FriendForm> form = New<FriendForm>(type);
        form->friend_ = about;
        FormManager::GetInstance().Push(form);
        play->Step(2);
        return form;
    }
    static Ref<FriendForm> Top() { return RefCast<FriendForm>(GameHarness::TopScreen()); }
    static int TopType() {
        const Ref<FriendForm> top = Top();
        return top ? top->type_ : -1;
    }
    // Until the window's worker has handed its outcome over.
    void AwaitIdle(const Ref<FriendForm>& form) {
        play->Await("the request", [&] { return !form->th_; });
        play->Step(2);
    }
    // A notice that takes input from a given frame.
    void CloseNotice() {
        play->Step(FriendForm::PLAY_BONUS_END_FRAME + 2);
        play->PressSelect();
    }
    std::vector<std::string> FriendIds(const std::string& script) const {
        std::vector<std::string> ids;
        for (auto& request : server.Requests(script)) ids.push_back(request.query["friendid"]);
        return ids;
    }

    LoopbackServer server;
    std::optional<GameHarness> play;
};

// The record of the friend service for an applicant (1) or a friend (3).
std::string Record(const std::string& id, const std::string& name, int state) {
    return id + "|" + name + "|" + std::to_string(state) + "|30|0";
}

TEST_F(FriendWindowTest, ANicknameEnteredBeforeAnyGameIsRegisteredAndKept) {
    ASSERT_FALSE(GameHarness::App().save_);
    server.On("regist_friend.php", LoopbackServer::Ok());
    const Ref<FriendForm> form = Push(FriendForm::TYPE_INPUT_NAME);

    play->PressSelect();  // on the empty field: asks for the text
    play->Step(2);
    play->dialogs.EnterText("Mira");
    play->Step(3);
    EXPECT_EQ(form->text_, u"Mira\b");
    play->PressKey(Key::DownArrow);
    play->PressSelect();
    AwaitIdle(form);

    EXPECT_EQ(Friends().GetFriendName(), u"Mira\b");
    ASSERT_THAT(server.Requests("regist_friend.php"), SizeIs(1));
    EXPECT_EQ(server.Requests("regist_friend.php")[0].query["name"], "Mira");
    EXPECT_FALSE(form->IsAlive());
}

// An approval waits for its follow-up request, which empties the lists before it fills them again.
TEST_F(FriendWindowTest, ApprovalGoesOnToTheNextApplicantAndARefusalEndsIt) {
    Friends().SetFriendName(u"Mira");
    std::atomic<bool> refused = false;
    server.On("friend_approve.php", LoopbackServer::Ok());
    server.On("friend_refuse.php", [&](const LoopbackServer::Request&) {
        refused = true;
        return LoopbackServer::Ok();
    });
    server.On("friend_get.php", [&](const LoopbackServer::Request&) {
        if (refused) return LoopbackServer::Ok(Record("A1", "Ann", 3));
        return LoopbackServer::Ok(Record("A1", "Ann", 3) + "," + Record("B2", "Bob", 1));
    });
    Friends().applyList_ = {New<Friend>(String(u"A1|Ann|1|30|0")), New<Friend>(String(u"B2|Bob|1|40|0"))};
    const Ref<FriendForm> form = Push(FriendForm::TYPE_APPROVE, Friends().applyList_[0]);

    play->PressSelect();  // yes
    AwaitIdle(form);
    ASSERT_EQ(TopType(), FriendForm::TYPE_APPROVE2);
    Friends().applyList_.Clear();  // as while the lists are being fetched again
    CloseNotice();
    AwaitIdle(form);
    ASSERT_TRUE(form->IsAlive()) << GameHarness::Screens();
    EXPECT_EQ(form->friend_->GetId(), u"B2");
    EXPECT_THAT(FriendIds("friend_approve.php"), ElementsAre("A1"));

    play->PressKey(Key::RightArrow);  // no
    play->PressSelect();
    ASSERT_EQ(TopType(), FriendForm::TYPE_REFUSE);
    const Ref<FriendForm> refusal = Top();
    play->PressSelect();  // yes
    AwaitIdle(refusal);
    play->Step(3);
    EXPECT_THAT(FriendIds("friend_refuse.php"), ElementsAre("B2"));
    EXPECT_FALSE(form->IsAlive()) << GameHarness::Screens();
    EXPECT_EQ(Friends().friendList_.Size(), 1);
    EXPECT_TRUE(Friends().applyList_.IsEmpty());
}

// The dim layer depends on a setting of the game in progress.
TEST_F(FriendWindowTest, WithNoGameLoadedTheBonusWindowsDrawUndimmed) {
    for (const int type : {FriendForm::TYPE_PLAY_BONUS1, FriendForm::TYPE_PLAY_BONUS2,
                           FriendForm::TYPE_NEW_FRIEND_BONUS1, FriendForm::TYPE_NEW_FRIEND_BONUS2}) {
        const Ref<FriendForm> form = Push(type);
        play->Step(30);
        form->Pop();
        play->Step(2);
    }
    EXPECT_FALSE(GameHarness::App().save_);
}

// Every file of the data folder, by name.
std::map<std::string, std::string> SavedFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::files::DataFolder())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().string()] = {std::istreambuf_iterator<char>(file), {}};
    }
    return files;
}

TEST_F(FriendWindowTest, AFailedNicknameIsReportedAndChangesNoSave) {
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        std::string host = "";  // another than the server's
        bool stall = false;     // no answer comes
    };
    TavroBase& service = TavroBase::GetInstance();
    const Ref<SecureString> serverHost = service.host_;
    for (const auto& [what, reply, host, stall] :
         {Case{"refused", LoopbackServer::Refusal(4, "busy")}, Case{"garbled", LoopbackServer::Reply{"Hello"}},
          Case{"missing", LoopbackServer::Reply{"", 404}}, Case{"down", LoopbackServer::Ok(), UnreachableUrl()},
          Case{"no address", LoopbackServer::Ok(), "none"}, Case{"slow", LoopbackServer::Ok(), "", true}}) {
        SCOPED_TRACE(what);
        if (stall) server.Stall("regist_friend.php");
        else server.On("regist_friend.php", reply);
        if (host == "none") service.host_ = nullptr;
        else if (!host.empty()) service.host_ = New<SecureString>(String::FromUtf8(host));
        const auto before = SavedFiles();
        ASSERT_FALSE(before.empty());
        const Ref<FriendForm> form = Push(FriendForm::TYPE_INPUT_NAME);
        form->text_ = u"Mira";
        form->select_ = 1;
        play->PressSelect();
        AwaitIdle(form);
        const Ref<SubForm> dialog = GameHarness::TopWindow();
        ASSERT_TRUE(dialog) << GameHarness::Screens();
        EXPECT_EQ(dialog->type_, SubForm::TYPE_DIALOG);
        EXPECT_TRUE(Friends().GetFriendName().IsEmpty());
        play->PressSelect();
        play->PressRightSoftKey();
        play->Step(2);
        EXPECT_FALSE(form->IsAlive()) << GameHarness::Screens();
        EXPECT_EQ(SavedFiles(), before);
        service.host_ = serverHost;
    }
}

TEST_F(FriendWindowTest, AnIdThatFindsSomeoneLeadsToTheApplication) {
    Friends().SetFriendName(u"Mira");
    server.On("friend_search.php", LoopbackServer::Ok(Record("C3", "Cy%20D", 0)));
    server.On("friend_apply.php", LoopbackServer::Ok());
    const Ref<FriendForm> search = Push(FriendForm::TYPE_SEARCH);
    search->text_ = u"C,3";
    search->select_ = 1;
    play->PressSelect();
    AwaitIdle(search);
    ASSERT_EQ(TopType(), FriendForm::TYPE_APPLY);
    const Ref<FriendForm> apply = Top();
    EXPECT_EQ(apply->friend_->name_.Get(), u"Cy D\b");
    play->PressSelect();
    AwaitIdle(apply);
    EXPECT_EQ(TopType(), FriendForm::TYPE_APPLY_CONFIRM);
    EXPECT_THAT(FriendIds("friend_search.php"), ElementsAre("C3"));
    EXPECT_THAT(FriendIds("friend_apply.php"), ElementsAre("C3"));
}

// Friends' minutes arrive with the list; a new friend is celebrated first, then the minutes pay a bonus.
TEST_F(FriendWindowTest, FriendsPlayTimeEarnsTheBonusWindows) {
    Friends().SetFriendName(u"Mira");
    std::atomic<int> minutes = 90;
    server.On("friend_get.php", [&](const LoopbackServer::Request&) {
        return LoopbackServer::Ok(Record("F7", "Ann", 3).replace(9, 2, std::to_string(minutes)));
    });
    SecureInt& gained = Friends().Saved(FriendData::FRISAVEI_MINUTE_DIFF);
    play->RunOnWorker([] { Friends().RefreshFriendList(); });
    ASSERT_EQ(gained.Get(), 90);
    ASSERT_EQ(Friends().newFriendList_.Size(), 1);

    Friends().UpdatePlayTime();
    play->Step(2);
    ASSERT_EQ(TopType(), FriendForm::TYPE_NEW_FRIEND_BONUS1);
    CloseNotice();
    play->DismissTalks();
    ASSERT_EQ(TopType(), FriendForm::TYPE_NEW_FRIEND_BONUS2);
    play->PressSelect();  // ends the animation
    play->PressSelect();
    EXPECT_TRUE(Friends().newFriendList_.IsEmpty());

    Friends().UpdatePlayTime();
    play->Step(2);
    ASSERT_EQ(TopType(), FriendForm::TYPE_PLAY_BONUS1);
    EXPECT_EQ(Friends().GetPlayBonus(), 2);
    CloseNotice();
    ASSERT_EQ(TopType(), FriendForm::TYPE_PLAY_BONUS2);
    EXPECT_EQ(Top()->value1_, 2);
    EXPECT_EQ(gained.Get(), 0);
    play->PressSelect();
    play->PressSelect();
    EXPECT_EQ(TopType(), -1) << GameHarness::Screens();

    // A known friend adds only what was played since; a declined offer is not made again.
    minutes = 130;
    play->RunOnWorker([] { Friends().RefreshFriendList(); });
    EXPECT_EQ(gained.Get(), 40);
    Friends().UpdatePlayTime();
    play->Step(2);
    ASSERT_EQ(TopType(), FriendForm::TYPE_PLAY_BONUS1);
    play->Step(FriendForm::PLAY_BONUS_END_FRAME);
    play->PressKey(Key::RightArrow);
    play->PressSelect();
    EXPECT_EQ(TopType(), -1);
    Friends().UpdatePlayTime();
    play->Step(2);
    EXPECT_EQ(TopType(), -1);
    EXPECT_EQ(gained.Get(), 40);
}

// Minutes count once: a friend who played less, or who left and came back, earns only what is new.
TEST_F(FriendWindowTest, TheListRefreshBooksOnlyNewMinutes) {
    Friends().SetFriendName(u"Mira");
    std::string reply;
    server.On("friend_get.php", [&](const LoopbackServer::Request&) { return LoopbackServer::Ok(reply); });
    SecureInt& gained = Friends().Saved(FriendData::FRISAVEI_MINUTE_DIFF);
    const auto refresh = [&](const std::string& records) {
        reply = records;
        play->RunOnWorker([] { Friends().RefreshFriendList(); });
        return gained.Get();
    };

    EXPECT_EQ(refresh(" F1|Ann|3|50|0, F2|Bo|1|5|0 ,F3|Cy|2|9|0"), 50);
    ASSERT_EQ(Friends().friendList_.Size(), 1);
    EXPECT_EQ(Friends().friendList_[0]->GetId(), u"F1");
    ASSERT_EQ(Friends().applyList_.Size(), 1);
    EXPECT_EQ(Friends().applyList_[0]->GetId(), u"F2");
    EXPECT_TRUE(Friends().friendDataUpdated_);

    EXPECT_EQ(refresh("F1|Ann|3|30|0"), 50);
    EXPECT_EQ(refresh("F1|Ann|3|45|0"), 65);
    EXPECT_EQ(refresh(""), 65);  // Ann has left
    EXPECT_TRUE(Friends().friendList_.IsEmpty());
    EXPECT_EQ(refresh("F1|Ann|3|47|0"), 67);
    EXPECT_EQ(Friends().newFriendList_.Size(), 1);
    EXPECT_EQ(Friends().Saved(FriendData::FRISAVEI_MINUTE_TOTAL).Get(), 67);
}

}  // namespace
