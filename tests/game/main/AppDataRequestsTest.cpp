/*
 * Sends the game's score, ranking, data and save requests to a loopback server and checks both the
 * addresses built and the requests received. The fixture points the services at the server, and
 * the tests then queue replies, key presses and dialog answers before they call the game, since a
 * call runs to its end before it returns. Parts() turns the received save requests into short
 * texts that show their order and sizes.
 */
#include "GameStateFixture.h"
#include "support/LoopbackServer.h"

using testing::ElementsAre;

namespace {

class RequestTest : public GameStateTest {
protected:
    static constexpr int YES = 0;

    RequestTest() {
        server.UseForAllServices();
        Config::Init(std::nullopt);
        AppData::URL = String::FromUtf8(server.Url());
        AppData::CGI_COMMON_QUERY = u"uid=1";
    }

    // The select key waits in the window's input until the prompt asks for it.
    template <class Kind>
    void Upload(Kind kind) {
        host.Input().SetKey(platform::Key::Return, true);
        host.Input().SetKey(platform::Key::Return, false);
        // The template hands the argument on with its own type, so true arrives as a bool and 3 as
        // an int.
        app.SendSaveData(u"note", kind);
    }
    std::vector<std::string> Parts() const {
        std::vector<std::string> parts;
        for (auto& request : server.Requests("save.php")) {
            // A request with file=save, index=0 and a body of 61440 bytes becomes save0:61440.
            parts.push_back(request.query["file"] + request.query["index"] + ":" + std::to_string(request.body.size()));
        }
        return parts;
    }

    LoopbackServer server;
};

TEST_F(RequestTest, AnAbsentValueDropsItsKey) {
    // An absent value takes its key out of the query, while an empty text keeps it, as in &m= on
    // the next line.
    EXPECT_EQ(AppData::CgiGetScoreURL(std::nullopt), Config::URL_GET_SCORE + u"&ver=206");
    EXPECT_EQ(AppData::CgiRegistScoreURL(u"", u"9", u"1"), Config::URL_REGIST_SCORE + u"&ver=206&m=&s=9&r=1");
    EXPECT_EQ(AppData::CgiRankingURL(u"1", std::nullopt, u"3"), Config::URL_RANKING + u"&ver=206&m=1&p=3");
}

TEST_F(RequestTest, FetchesRepliesUncheckedAndFilesAsRecords) {
    EXPECT_EQ(AppData::GetHttpErrorText(), u"通信を許可し電波状況<br>を確認して下さい");
    server.On("ranking.php", {"NG"});
    server.On("data1.dat", {LoopbackServer::Records({"a", "bc"})});
    // The refusal NG comes back as plain bytes: the caller has to judge the reply.
    EXPECT_THAT(AppData::CgiRanking(u"1", u"2", u"3"), ElementsAre('N', 'G'));
    EXPECT_THAT(AppData::PhpDlFile(u"en", u"data1"), ElementsAre(ElementsAre('a'), ElementsAre('b', 'c')));
    EXPECT_THAT(server.Requests("data1.dat").at(0).path, testing::EndsWith("/903/en/data1.dat"));

    Config::URL_DATA = u"";
    EXPECT_THAT([] { AppData::PhpDlFile(std::nullopt, u"data1"); },
                testing::ThrowsMessage<IOException>(testing::HasSubstr("no address")));
}

TEST_F(RequestTest, EventsAreIndexedByTheirIds) {
    const auto events = ParseAll<EventData>({u"5|a|0||", u"2|b|0||", u"5|c|0||"});
    // The id is the index, so the highest id, 5, makes six entries. Ids without an event stay
    // null, and of the two events with id 5 the later one wins. An empty list still gives one null
    // entry.
    EXPECT_THAT(AppData::AdjustDataList(events, AppData::DATA_EVENT),
                ElementsAre(nullptr, nullptr, events[1], nullptr, nullptr, events[2]));
    EXPECT_THAT(AppData::AdjustDataList(Array<Ref<EventData>>(0), AppData::DATA_EVENT), ElementsAre(nullptr));
}

TEST_F(RequestTest, ARedownloadForgetsOnlyTheDownloads) {
    RecordStore::SetResourceFiles(AppData::RSFILENAMESS[AppData::RS_RESOURCE]);
    RecordStore::WriteRecord(0, 1, {7});
    app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = 300;  // the title knows the record
    app.sysSave_->ints[AppData::SYSSAVEI_FLAG] = 3;
    app.sysSave_->ints[AppData::SYSSAVEI_DLCNT] = 8;
    app.ResourceReDownload();

    app.LoadSystem();
    // The flag word goes from 3 to 2: the lowest bit is cleared and the other one survives.
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_FLAG], 2);
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_DLCNT], 0);
    EXPECT_THAT(RecordStore::ReadRecord(0, 1), ElementsAre(7));
}

TEST_F(RequestTest, AnUploadGoesInPartsAndRetriesOnlyTheFailedOne) {
    RecordStore::WriteRecord(0, 1, {'x', 'y'});
    // An atomic counter stays right whichever thread the server answers on.
    std::atomic<int> calls = 0;
    server.On("save.php",
              [&](const auto&) { return ++calls == 2 ? LoopbackServer::Refusal(9) : LoopbackServer::Ok(); });
    // This answers the one question that the refusal raises. Call 1 is the info part, call 2 the
    // refused save0, call 3 its repetition and call 4 save1, which makes four requests.
    host.dialogs.PressButton(YES);
    Upload(true);

    EXPECT_THAT(Parts(), ElementsAre("info0:40", "save0:61440", "save0:61440", "save1:3072"));
    auto requests = server.Requests("save.php");
    EXPECT_EQ(requests.at(0).body, "Elm\ndev=ap-silent\nver206\nnote\nscratchpad");
    // The time zone may move the day, hour and minute, but not the seconds.
    EXPECT_THAT(requests.at(0).query["date"], testing::MatchesRegex(R"(\(2023\.11\.1[45]_..\...\.20\))"));
    // Record 1 starts 8192 bytes into the upload, so its two bytes stand there in the first part.
    EXPECT_EQ(requests.at(1).body.substr(8192, 2), "xy");
    EXPECT_EQ(host.dialogs.messages.back().title, "完了");
}

TEST_F(RequestTest, AnUploadWithoutDataAsksUntilThePlayerGivesUp) {
    host.dialogs.PressButton(YES);
    Upload(3);
    // The single YES answers the first message and brings up the second, which ends the upload.
    EXPECT_EQ(host.dialogs.messages.size(), 2u);
    EXPECT_THAT(Parts(), ElementsAre());
    EXPECT_EQ(host.window.ReadPicture().RgbAt(470, 10), 0x000040u);
}

TEST_F(RequestTest, ClosingTheWindowEndsThePrompt) {
    // No select key is queued here, so the prompt has to end by the close request.
    host.window.RequestClose();
    app.SendSaveData(u"note");
    EXPECT_THAT(Parts(), ElementsAre());
}

}  // namespace
