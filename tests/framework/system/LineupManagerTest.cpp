/*
 * Checks how the list of recommended applications is parsed, fetched, cached and chosen from.
 * Lists are built as tab-separated text, compressed, and handed over directly, packaged as an
 * asset archive, or served by the loopback server. Start makes the choice, after which the entries
 * and their banners can be read; the counts of showings go in and out through Load and Write.
 */
#include "framework/system/LineupManager.h"

#include "framework/image/Image.h"
#include "framework/util/Compressor.h"
#include "support/ServiceTest.h"
#include "support/TestApplication.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// A GIF of one pixel.
const std::string BANNER("GIF89a\1\0\1\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;", 35);

class LineupManagerTest : public ServiceTest {
protected:
    // Gives the tests the parsed list and sets a link address of their own.
    struct Lineup : LineupManager {
        Lineup() { appliLinkUrl_ = u"store:<0>"; }
        using LineupManager::lineupList_;
    };

    LineupManagerTest() { assets_.Write("applist.txt", Number(1) + LoopbackServer::Records({"0\n1\n2\n3\n64"})); }

    // Records puts a four-byte length before its text. Number(5) packs five spaces and keeps only
    // that length, which gives 5 in the format's own byte order.
    static std::string Number(size_t value) { return LoopbackServer::Records({std::string(value, ' ')}).substr(0, 4); }
    static std::string Packed(const std::string& list) { return ToText(Compressor::Compress(ToBytes(list))); }

    // An archive with nothing but the list.
    void Package(const std::string& list) {
        const std::string data = LoopbackServer::Records({Packed(list)});
        // The size of the entry is data.size() - 4, because data begins with the record's own
        // length.
        assets_.Write("lineup.dat", Number(0) + Number(data.size()) + Number(1) +
                                        LoopbackServer::Records({"list.bin"}) + Number(0) + Number(data.size() - 4) +
                                        '\0' + data);
    }

    std::vector<String> Parse(const std::string& list) {
        lineup_.LoadLineupList(ToBytes(Packed(list)));
        std::vector<String> entries;
        for (const Ref<LineupData>& entry : lineup_.lineupList_) {
            entries.push_back(Concat(entry->GetExplain(), u":", entry->GetRatio()));
        }
        return entries;
    }

    Lineup lineup_;
};

}  // namespace

TEST_F(LineupManagerTest, KeepsTheShowableEntriesOfTheBestLanguage) {
    // Entry 1 takes the 30 given for 64 over its general 10, while the negative number in entry 3
    // leaves the 10 in force. Entry 2 offers no English and is left out.
    EXPECT_THAT(Parse("1\tja@u@@0@0,1\ten@u@@0@0,10&64,30\n2\tja@u@@0@0,1\n3\tja@u@@0@0,1\ten@u@@0@0,10&64,-1"),
                ElementsAre(u"en:30", u"en:10"));
    EXPECT_THAT(Parse("1\tja@u@@0@0,7\ten@u@@0@0,-5\n64\town@u@@0@0,1\n9\tunknown@u@@0@0,1"), ElementsAre(u"ja:7"));

    for (const char* broken : {"1\ta@u@@0@0,1\n", "1\ta@u@@0@", "1\ta@u@@0", "one\ta@u@@0@0,1"}) {
        // A list that cannot be read leaves the one parsed before in place.
        EXPECT_THAT(Parse(broken), ElementsAre(u"ja:7")) << broken;
        EXPECT_THAT(TakeSwallowedErrors(), SizeIs(1));
    }
    // Names with path separators, a drive colon or a null character drop their entry, yet the list
    // itself is read. The last name is built from single characters, as a literal would end at the
    // null.
    for (const std::string& name : std::vector<std::string>{"/../../x", "a\\b", "c:", {'a', '\0', 'b'}}) {
        EXPECT_THAT(Parse("1\ta@u@" + name + "@0@0,1"), IsEmpty()) << name;
    }
}

TEST_F(LineupManagerTest, DownloadsCachesAndFavoursWhatWasNeverShown) {
    TestApplication app([] { Config::PID = 64; });
    Package("3\told@u@@0@0,1");
    const std::string list = Packed("1\tusual@org.example.one@_a@0@0,10000\n2\tnew@https://example.org/@@1@0,1");
    server_.On("lineup.php", [&](Request request) {
        if (request.query["mode"] == "img") return LoopbackServer::OkRecords({BANNER});
        // A request that carries the current stamp is answered without a list, which means that
        // nothing has changed.
        return request.query["time"] == "stamp" ? LoopbackServer::Ok() : LoopbackServer::OkRecords({list, "stamp"});
    });
    const auto pick = [&](int count) {
        app.RunOnWorker([&] { lineup_.Start(count); });
        return lineup_.GetShowableLineups();
    };

    // A two-byte length, then one count of showings per application id: 255 for application 1, and
    // none yet for 2.
    lineup_.Load({0, 2, 0, 0xFF});
    const Array<Ref<LineupData>> both = pick(2);
    ASSERT_EQ(both.Length(), 2);
    // Application 2 comes first despite its ratio of 1 against 10000, because it was never shown.
    const Ref<LineupData> fresh = both[0];
    EXPECT_EQ(fresh->GetURL(), u"https://example.org/");
    EXPECT_EQ(fresh->GetImage()->GetWidth(), 1);
    // The count of application 1 has gone from 255 round to 0, and 2 now stands at 1.
    EXPECT_EQ(ToText(lineup_.Write()), std::string({0, 3, 0, 0, 1}));

    const Ref<LineupData> usual = pick(1)[0];
    // A bare package name becomes a store address with the campaign attached, while the full
    // address above was kept as it is.
    EXPECT_EQ(usual->GetURL(),
              u"market://details?id=org.example.one&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad"
              u"%26utm_content%3Dgloamvale_title%26utm_campaign%3Dbanner");
    // Two requests for the list, without files, and one for each banner: the second pick took its
    // banner from the cache.
    EXPECT_THAT(Received("lineup.php", "files"), testing::UnorderedElementsAre("", "gm1_a.png", "gm2.png", ""));
    EXPECT_THAT(server_.Requests("login.php"), IsEmpty());
    lineup_.UnloadImage();
}

TEST_F(LineupManagerTest, WithoutTheServiceThePackagedListServesButAMissingBannerShowsNothing) {
    TestApplication app([] { Config::PID = 64; });
    Package("3\told@u@@0@0,1");
    lineup_.Start(1);
    // The packaged list was read, but an entry whose banner cannot be had is not showable. Storing
    // the banner under its file name is enough to change that.
    EXPECT_FALSE(lineup_.CheckShowableLineup());

    LineupManager::PutPreferences(u"gm3.png", ToBytes(BANNER));
    lineup_.Start(1);
    EXPECT_EQ(lineup_.GetShowableLineups()[0]->GetExplain(), u"old");
    lineup_.UnloadImage();
}

TEST_F(LineupManagerTest, AGarbledOrHalfReplyKeepsTheEarlierListAndStamp) {
    TestApplication app([] { Config::PID = 64; });
    Package("3\told@u@@0@0,1");
    std::string reply = LoopbackServer::OkRecords({Packed("1\tusual@u@@0@0,5"), "stamp"}).body;
    // The reply is captured by reference, so assigning to it changes what later requests get.
    server_.On("lineup.php", [&](Request request) {
        return request.query["mode"] == "img" ? LoopbackServer::OkRecords({BANNER}) : LoopbackServer::Reply{reply};
    });
    const auto pick = [&] {
        app.RunOnWorker([&] { lineup_.Start(1); });
        return lineup_.CheckShowableLineup() ? lineup_.GetShowableLineups()[0]->GetExplain() : u"";
    };
    EXPECT_EQ(pick(), u"usual");

    // The first unpacks well but breaks off inside an entry; the second is not compressed data at
    // all.
    for (const std::string& garbled : {Packed("1\tcut@u@"), std::string("not a list")}) {
        reply = LoopbackServer::OkRecords({garbled}).body;  // and no stamp
        EXPECT_EQ(pick(), u"usual");
        EXPECT_THAT(TakeSwallowedErrors(), SizeIs(1));
    }
    std::vector<std::string> stamps;
    for (Request request : server_.Requests("lineup.php")) {
        if (request.query["mode"] == "list") stamps.push_back(request.query["time"]);
    }
    // The third request still sends the first stamp, so the failed reply before it did not replace
    // it.
    EXPECT_THAT(stamps, ElementsAre("", "stamp", "stamp"));
    EXPECT_EQ(ToText(lineup_.Write()), std::string({0, 2, 0, 3})) << "shown three times";
    lineup_.UnloadImage();
}
