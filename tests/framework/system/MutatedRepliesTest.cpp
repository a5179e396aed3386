// The services' replies, changed at random on their way: the login, the list of recommended applications and its
// banners. Each change fails the request or gives a normal result; never a crash, a sanitizer's report or a hang.
//
// CI tries a few dozen changes of each. GLOAMVALE_REPLY_MUTATIONS sets how many, and GLOAMVALE_REPLY_MUTATION_SEED the
// seed.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/image/Image.h"
#include "framework/io/Storage.h"
#include "framework/system/LineupManager.h"
#include "framework/util/Compressor.h"
#include "support/Mutations.h"
#include "support/ServiceTest.h"
#include "support/TestApplication.h"

namespace {

constexpr int SHORT_MUTATIONS = 40;
constexpr unsigned WATCHDOG_SECONDS = 60;
// A GIF of one pixel.
const std::string BANNER("GIF89a\1\0\1\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;", 35);
const std::string LINEUP =
    "1\tusual@org.example.one@_a@0@0,10000&64,20\n2\tnew@https://example.org/@@1@0,1\n"
    "3\tja@u@@0@0,1\ten@u@@2@0,10&64,30";

struct Tally {
    int failed = 0;
    int answered = 0;
};

class MutatedReplies : public ServiceTest {
protected:
    struct Lineup : LineupManager {
        Lineup() { appliLinkUrl_ = u"store:<0>"; }
    };

    // Serves the changes of `reply` one by one, and makes the request that reads it each time.
    void TryChanges(const char* kind, const std::string& reply, const std::function<void()>& request) {
        const int mutations = static_cast<int>(Knob("GLOAMVALE_REPLY_MUTATIONS", SHORT_MUTATIONS));
        const int64_t seed = Knob("GLOAMVALE_REPLY_MUTATION_SEED", 1);
        Tally tally;
        for (int number = 0; number < mutations; ++number) {
            SCOPED_TRACE(std::string(kind) + " change " + std::to_string(number) + " of seed " + std::to_string(seed));
            alarm(WATCHDOG_SECONDS);
            served_ = Mutate(reply, seed, number);
            try {
                request();
                ++tally.answered;
            } catch (const std::exception&) {
                ++tally.failed;
            }
            TakeSwallowedErrors();
        }
        alarm(0);
        served_ = reply;
        EXPECT_NO_THROW(request()) << "the reply itself";
        std::printf("%s: %d changes of seed %lld, %d failed, %d answered\n", kind, mutations,
                    static_cast<long long>(seed), tally.failed, tally.answered);
    }

    static std::string Number(size_t value) { return LoopbackServer::Records({std::string(value, ' ')}).substr(0, 4); }
    static std::string Packed(const std::string& list) { return ToText(Compressor::Compress(ToBytes(list))); }

    std::string served_;  // read by the server's threads only while a request waits for it
};

}  // namespace

TEST_F(MutatedReplies, ALoginReplyLogsInOrFails) {
    server_.On("login.php", [&](const Request&) { return LoopbackServer::Reply{served_}; });
    TryChanges("login", LoopbackServer::Ok("300\n1000000\nU 1\nF2\n9\n\n3,0x1f,abc").body, [&] {
        client_->ConnectLogin(true, false);
        client_->GetUserId();
        client_->GetFriendId();
        client_->GetLatestVersion();
    });
}

TEST_F(MutatedReplies, AListOfApplicationsOrItsBannerIsShownOrLeftOut) {
    TestApplication app([] { Config::PID = 64; });
    Lineup lineup;
    std::string list = LoopbackServer::OkRecords({Packed(LINEUP), "stamp"}).body;
    std::string banner = LoopbackServer::OkRecords({BANNER}).body;
    server_.On("lineup.php", [&](const Request& request) {
        return LoopbackServer::Reply{request.query.at("mode") == "img" ? banner : list};
    });
    // A packaged archive with nothing but the list.
    const std::string packaged = LoopbackServer::Records({Packed("3\told@u@@0@0,1")});
    assets_.Write("lineup.dat", Number(0) + Number(packaged.size()) + Number(1) +
                                    LoopbackServer::Records({"list.bin"}) + Number(0) + Number(packaged.size() - 4) +
                                    '\0' + packaged);
    const auto show = [&] {
        // Each reply is read afresh, not taken from the cache of downloads.
        std::filesystem::remove_all(Concat(Storage::GetFolder(Storage::MEDIA_FILES), u"/lineup").ToUtf8());
        app.RunOnWorker([&] { lineup.Start(2); });
        for (const Ref<LineupData>& entry : lineup.GetShowableLineups()) {
            if (entry->GetImage()) entry->GetImage()->CheckUse();
        }
        app.Step();
        lineup.UnloadImage();
    };

    const std::string realList = list;
    TryChanges("application list", realList, [&] {
        list = served_;
        show();
    });
    list = realList;
    TryChanges("banner", banner, [&] {
        banner = served_;
        show();
    });
}
