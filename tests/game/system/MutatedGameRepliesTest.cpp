// The game's own service replies, changed at random on their way: the friend records, and the save that the support
// service hands out with its size. Each change fails the request or gives a normal result; never a crash, a
// sanitizer's report, an unexpected error or a hang.
//
// CI tries a few dozen changes of each. GLOAMVALE_REPLY_MUTATIONS sets how many, and GLOAMVALE_REPLY_MUTATION_SEED the
// seed.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "framework/compat/Exception.h"
#include "framework/text/Language.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/SpForm.h"
#include "game/system/FriendData.h"
#include "platform/Input.h"
#include "support/LoopbackServer.h"
#include "support/Mutations.h"
#include "support/game/GameHarness.h"

using platform::Key;
using testing::IsEmpty;

namespace {

constexpr int SHORT_MUTATIONS = 40;
constexpr unsigned WATCHDOG_SECONDS = 60;
constexpr int RECEIVE = 5;  // the support screen's command in a developer's build

struct Tally {
    int failed = 0;
    int answered = 0;
};

// A developer's build, for the support screen's download, with every service on a loopback server.
class MutatedGameReplies : public testing::Test {
protected:
    MutatedGameReplies() {
        server.On("friend_get.php", [this](const LoopbackServer::Request&) { return Serve("friend_get.php"); });
        server.On("friend_search.php", [this](const LoopbackServer::Request&) { return Serve("friend_search.php"); });
        server.On("friend_random.php", [this](const LoopbackServer::Request&) { return Serve("friend_random.php"); });
        server.On("save.php", [this](const LoopbackServer::Request& request) { return Save(request); });
        play.BootToTitle();
    }

    // Serves the changes of `reply` one by one, and makes the request that reads it each time; `request` says whether
    // it was answered.
    void TryChanges(const std::string& script, const std::string& reply, const std::function<bool()>& request) {
        const int mutations = static_cast<int>(Knob("GLOAMVALE_REPLY_MUTATIONS", SHORT_MUTATIONS));
        const int64_t seed = Knob("GLOAMVALE_REPLY_MUTATION_SEED", 1);
        Tally tally;
        for (int number = 0; number < mutations; ++number) {
            SCOPED_TRACE(script + " change " + std::to_string(number) + " of seed " + std::to_string(seed));
            alarm(WATCHDOG_SECONDS);
            Set(script, Mutate(reply, seed, number));
            ++(request() ? tally.answered : tally.failed);
            ASSERT_THAT(TakeSwallowedErrors(), IsEmpty());
            ASSERT_FALSE(play.game.HasFailed());
        }
        alarm(0);
        Set(script, reply);
        EXPECT_TRUE(request()) << "the reply itself";
        std::printf("%s: %d changes of seed %lld, %d failed, %d answered\n", script.c_str(), mutations,
                    static_cast<long long>(seed), tally.failed, tally.answered);
    }

    // False when the request failed, as the service's fault.
    bool OnWorker(const std::function<void()>& work) {
        bool answered = true;
        play.RunOnWorker([&] {
            try {
                work();
            } catch (const IOException&) {
                answered = false;
            }
        });
        return answered;
    }

    // Receives on the support screen: true when it says that it has, false when it says that it failed or asks to
    // retry, which it is told not to.
    bool Receive() {
        if (!support || !support->IsAlive()) {
            support = New<SpForm>();
            FormManager::GetInstance().Push(support);
            play.Await("the support screen", [&] { return play.TopScreen() == support; });
        }
        while (support->select_ != RECEIVE) play.PressKey(Key::DownArrow);
        play.PressSelect();
        play.AwaitWindow(SubForm::TYPE_DIALOG);
        const size_t said = play.dialogs.messages.size();
        play.PressSelect();
        play.Await("the answer",
                   [&] { return play.IsOnTop(SubForm::TYPE_DIALOG) || play.dialogs.messages.size() > said; });
        if (play.dialogs.messages.size() > said) {
            play.Step(2);
            return play.dialogs.messages.back().title == Language::TranslateText(u"完了", true).ToUtf8();
        }
        play.PressKey(Key::RightArrow);
        play.PressSelect();
        play.Await("the list", [&] { return support->state_ == SpForm::STATE_MAIN && !play.TopWindow(); });
        return false;
    }

    void Set(const std::string& script, const std::string& reply) {
        const std::lock_guard guard(lock_);
        served_[script] = reply;
    }

    LoopbackServer server;
    const bool routed_ = (server.UseForAllServices(), true);  // before the game reads the settings
    GameHarness play{{.debug = true}};
    Ref<SpForm> support;

private:
    LoopbackServer::Reply Serve(const std::string& script) {
        const std::lock_guard guard(lock_);
        return {served_[script]};
    }

    // The size, then the pieces of the file.
    LoopbackServer::Reply Save(const LoopbackServer::Request& request) {
        const std::lock_guard guard(lock_);
        const std::string& file = served_["save.bin"];
        if (request.query.contains("size")) {
            return {served_.contains("size") ? served_["size"] : std::to_string(file.size())};
        }
        const size_t position = std::min<size_t>(std::stoul(request.query.at("pos")), file.size());
        return {file.substr(position, std::stoul(request.query.at("len")))};
    }

    std::mutex lock_;
    std::map<std::string, std::string> served_;
};

// A friend and an applicant, as the service lists them.
const std::string FRIENDS = LoopbackServer::Ok("F7|Ann|3|90|0,A2|Bo|1|30|0").body;

}  // namespace

TEST_F(MutatedGameReplies, AFriendRecordIsReadOrRefused) {
    MyFriend::GetInstance().SetFriendName(u"Mira");
    TryChanges("friend_get.php", FRIENDS,
               [&] { return OnWorker([] { MyFriend::GetInstance().RefreshFriendList(); }); });
    TryChanges("friend_search.php", LoopbackServer::Ok("C3|Cy|0|12|0").body,
               [&] { return OnWorker([] { MyFriend::GetInstance().CgiSearchFriend(u"C3"); }); });
    TryChanges("friend_random.php", LoopbackServer::Ok("R4|Di|0|5|0").body, [&] {
        return OnWorker([] {
            if (!MyFriend::GetInstance().UpdateRandomFriend()) throw IOException(u"no friend offered");
        });
    });
}

TEST_F(MutatedGameReplies, ADownloadedSaveIsStoredOrRefused) {
    // Every record of the store, the first of them the system save, which the game writes again from its own. The
    // games are the smallest that a slot takes.
    const Bytes record =
        Property(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_, AppData::defSaveB_)
            .ToByteArray();
    const std::string game(record.begin(), record.end());
    std::string container("save0\x02\xff", 7);
    for (const std::string& block : {std::string(), game, std::string(), game, std::string()}) {
        const uint32_t length = static_cast<uint32_t>(block.size());
        for (const int shift : {24, 16, 8, 0}) container += static_cast<char>(length >> shift);
        container += block;
    }
    TryChanges("save.bin", container, [&] { return Receive(); });
    TryChanges("size", std::to_string(container.size()), [&] { return Receive(); });
}
