/*
 * Runs requests against a loopback server and checks how replies are cut up, how failures are
 * remembered and when a retry is offered. Http::Connect with check set expects a first line of OK
 * and treats other replies as refusals; with split set it cuts the rest into records by their
 * length prefixes. A failure throws and also leaves a code, a text and an address in a slot of the
 * calling thread, which the tests read back through Http. Scripted dialogs and a virtual clock
 * stand for the player and for passing time.
 */
#include "framework/io/Http.h"

#include <span>
#include <thread>

#include "framework/io/ByteListOutputStream.h"
#include "framework/io/HttpObject.h"
#include "support/ServiceTest.h"
#include "support/VirtualClock.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;

namespace {

class HttpTest : public ServiceTest {
protected:
    // The error slots are static, so without this a test could read the failure of an earlier one.
    HttpTest() { Http::ForgetSlots(); }

    std::vector<std::string> Fetch(const std::string& reply, bool check, bool split) {
        server_.On("a.php", {reply});
        std::vector<std::string> records;
        for (const Bytes& record : Http::Connect(Url("a.php"), nullptr, check, split))
            records.push_back(ToText(record));
        return records;
    }
};

}  // namespace

TEST_F(HttpTest, CutsRepliesIntoRecords) {
    const std::string two = LoopbackServer::Records({"abc", ""});
    // The check removes the OK line and splitting removes the length prefixes; with neither, the
    // reply comes back whole as a single record.
    EXPECT_THAT(Fetch("OK\n" + two, true, true), ElementsAre("abc", ""));
    EXPECT_THAT(Fetch("OK\n" + two, true, false), ElementsAre(two));
    EXPECT_THAT(Fetch(two, false, true), ElementsAre("abc", ""));
    // With nothing after OK, splitting yields no record, but an unsplit reply is still one record,
    // an empty one.
    EXPECT_THAT(Fetch("OK", true, true), IsEmpty());
    EXPECT_THAT(Fetch("OK", true, false), ElementsAre(""));
    EXPECT_THAT(Fetch("", false, false), ElementsAre(""));
    EXPECT_EQ(Http::GetErrorCode(), 0);
}

TEST_F(HttpTest, KeepsTheReasonForRefusedAndGarbledReplies) {
    const String advice = u"Make sure to allow connection to network and<br>check your signal quality.";
    // A bar in the text of a refusal becomes a line break, and a code that is 0 or absent becomes
    // -98. A reply that begins with neither mark is itself shown as the text: its first three
    // bytes go, angle brackets turn into round ones and a line break into a space. The last cases
    // have a record shorter than its announced length, a huge length and a negative one.
    const std::tuple<std::string, int, String> cases[] = {
        {"NG\n5\nfirst|second", 5, u"first\nsecond"},
        {"NG\n7", 7, advice},
        {"NG\n0", -98, advice},
        {"NG", -98, advice},
        {"<p><b>down\n</b>", -98, u"(b)down (/b)"},
        {"O", -98, advice},
        {"OK\n" + LoopbackServer::Records({"cut short"}).substr(0, 6), -98, advice},
        {"OK\n\x7F\xFF\xFF\xFF", -98, advice},
        {"OK\n\x80\x01\x01\x01", -98, advice},
    };
    Http::SetRetryEnable(true);
    for (const auto& [reply, code, text] : cases) {
        SCOPED_TRACE(reply);
        EXPECT_THROW(Fetch(reply, true, true), IOException);
        EXPECT_TRUE(Http::GetErrorUrl().StartsWith(Url("a.php?_ts=")));
        // Popping clears the entry, so the checks after it find code 0 and the general advice.
        EXPECT_EQ(Http::PopErrorCode(), code);
        EXPECT_EQ(Http::PopErrorText(), text);
        EXPECT_EQ(Http::GetErrorCode(), 0);
        EXPECT_EQ(Http::GetErrorText(), advice);
    }
    // Retry is enabled, yet a server that did answer must not lead to a question to the player.
    EXPECT_THAT(dialogs_.messages, IsEmpty());
}

// A server, or a captive portal's page in the place of its answer, can send an error text of any length; the dialog
// that shows it lays out the whole text in every frame.
TEST_F(HttpTest, CutsALongErrorTextAndSaysSo) {
    constexpr int KEPT = HttpObject::MAX_ERROR_TEXT_LENGTH;
    const String cut = Concat(u"…", Language::LT(u"（長いので、ここまでにしました）"));
    const std::string page = "<html>" + std::string(100'000, 'p') + "</html>";
    // The page loses its first three bytes, so the kept part opens with "ml)" and has room for
    // KEPT - 3 letters. In the third case the last character takes two UTF-16 units with room for
    // just one, so it is dropped whole. A text of exactly KEPT units gets no notice.
    const std::tuple<std::string, int, String> cases[] = {
        {"NG\n5\n" + std::string(200'000, 'x'), 5, Concat(String(KEPT, u'x'), cut)},
        {page, -98, Concat(u"ml)", String(KEPT - 3, u'p'), cut)},  // the first three bytes stand for the mark
        {"NG\n5\n" + std::string(KEPT - 1, 'x') + "\xF0\x9F\x8C\x99", 5, Concat(String(KEPT - 1, u'x'), cut)},
        {"NG\n5\n" + std::string(KEPT, 'x'), 5, String(KEPT, u'x')},
    };
    for (const auto& [reply, code, text] : cases) {
        SCOPED_TRACE(reply.substr(0, 12));
        EXPECT_THROW(Fetch(reply, true, false), IOException);
        EXPECT_EQ(Http::PopErrorCode(), code);
        EXPECT_EQ(Http::PopErrorText(), text);
    }
}

TEST_F(HttpTest, StampsTheAddressAndMarksTheBody) {
    // The stamp is written in local time, so the zone is pinned to make the expected digits hold
    // on any machine.
    setenv("TZ", "UTC", 1);
    const VirtualClock clock(1'457'169'302'000);
    server_.On("a.php", LoopbackServer::Ok());
    Http::Connect(Url("a.php?x=1"), ToBytes("body"), true);

    const Request request = server_.Requests().at(0);
    // The stamp is put in front of the query that the address already had.
    EXPECT_THAT(request.query, ElementsAre(std::pair("_ts", "20160305091502"), std::pair("x", "1")));
    EXPECT_EQ(request.body, "body");
    EXPECT_TRUE(request.hasPostMark);
}

TEST_F(HttpTest, GivesUpAfterAMinute) {
    VirtualClock clock;
    // Moves the virtual clock to just under the minute, so the time limit is reached without a
    // real wait of that length.
    server_.Stall("slow.php", [&] { clock.SetWallMillis(clock.WallMillis() + 59'000); });
    EXPECT_THAT([&] { Http::Connect(Url("slow.php"), nullptr, true); }, ThrowsMessage<IOException>("timeout"));
    EXPECT_NEAR(clock.WallMillis() - VirtualClock::DEFAULT_START, 60'000, 5000);
    EXPECT_EQ(Http::GetErrorCode(), -98);
}

TEST_F(HttpTest, OffersToRetryWhenTheConnectionFails) {
    const VirtualClock clock;
    server_.On("a.php", [&](const Request&) {
        // The first two requests get a 503 and the third succeeds, so two presses of button 0,
        // Retry, are queued.
        return server_.Requests().size() < 3 ? LoopbackServer::Reply{"", 503} : LoopbackServer::Ok("at last");
    });
    dialogs_.PressButton(0);
    dialogs_.PressButton(0);
    EXPECT_EQ(ToText(HttpObject(true).Connect(Url("a.php"), nullptr, true)), "at last");
    EXPECT_THAT(dialogs_.messages.at(1).buttons, ElementsAre("Retry", "Cancel"));

    const String nowhere = String::FromUtf8(UnreachableUrl());
    // No press is queued for this dialog, and the request ends in the exception. The object built
    // with false asks nothing, so the total is 2 + 1 = 3 dialogs.
    EXPECT_THROW(HttpObject(true).Connect(nowhere, nullptr, true), IOException);
    EXPECT_THROW(HttpObject(false).Connect(nowhere, nullptr, true), IOException);
    EXPECT_EQ(dialogs_.messages.size(), 3u);
}

TEST_F(HttpTest, SomeAddressesAreNeverSent) {
    // The answer is made up locally, and its OK line is kept although check is set.
    EXPECT_EQ(ToText(Http::Connect(Url("get_score.php?m=1"), nullptr, true)), "OK\n0,0");
    EXPECT_THROW(Http::Connect(Url("a.php?uid=") + Config::UID, nullptr, true), IOException);
    EXPECT_THAT(server_.Requests(), IsEmpty());
}

TEST_F(HttpTest, AThreadSeesItsOwnErrorOrElseTheLatest) {
    server_.On("a.php",
               [](const Request& request) { return LoopbackServer::Refusal(std::stoi(request.query.at("n"))); });
    const auto fail = [&](int code) { EXPECT_ANY_THROW(Http::Connect(Url("a.php?n=") + Concat(code), nullptr, true)); };
    EXPECT_EQ(Http::GetErrorText(), u"");

    std::jthread(fail, 5).join();
    // This thread has not failed yet, so it sees the latest error of another thread.
    EXPECT_EQ(Http::GetErrorCode(), 5);
    fail(6);
    // Together with the slots of codes 5 and 6 these make 21, one above the limit of twenty. The
    // oldest, code 5, is dropped, and this thread's slot becomes the next to go. Each thread is
    // joined before the next starts, which fixes that order.
    for (int i = 0; i < 19; ++i) std::jthread(fail, 7).join();
    EXPECT_EQ(Http::GetErrorCode(), 6);
    std::jthread(fail, 8).join();  // the twenty-first slot pushes this thread's out
    EXPECT_EQ(Http::GetErrorCode(), 8);
}

TEST(ByteListOutputStream, ReadsAcrossChunkBorders) {
    const Bytes source(600);
    // The pattern repeats every 251 bytes rather than 256, so reading from the wrong 256-byte
    // block would show up as different values.
    for (int i = 0; i < source.Length(); ++i) source[i] = static_cast<uint8_t>(i % 251);
    ByteListOutputStream stream;
    stream.Write(source, 0, 256);
    stream.Write(source[256]);
    stream.Write(source, 257, 343);

    EXPECT_EQ(stream.Size(), 600);
    // The range starts at 250, shortly before the end of the first write, and takes in the single
    // byte and the last write up to 600.
    EXPECT_TRUE(std::ranges::equal(stream.ToByteArray(250, 350), std::span(source).subspan(250)));
}

// Each kind of reply has its bound; past it the request fails like any other, with a reason. Asking the player to try
// again would only fetch the same reply.
TEST_F(HttpTest, RefusesRepliesLargerThanTheirKindAllows) {
    constexpr int PACK = HttpObject::MAX_REPLY_LANGUAGE_PACK;
    Http::SetRetryEnable(true);
    server_.On("endless.php", LoopbackServer::Endless());
    server_.On("pack.csv", LoopbackServer::Oversized(PACK));
    // One byte more than the bound, while pack.csv matches it exactly and must still be accepted.
    server_.On("huge.csv", LoopbackServer::Oversized(PACK + 1));

    EXPECT_THAT([&] { Http::Connect(Url("endless.php"), nullptr, true); },
                ThrowsMessage<IOException>(testing::HasSubstr("larger than the 1048576 bytes")));
    EXPECT_EQ(Http::PopErrorCode(), -98);
    EXPECT_EQ(Http::PopErrorText(), u"サーバーの返事が大きすぎます");
    // Without a bound of its own this request falls under the general one of 1048576 bytes, so the
    // same file that passes with PACK is refused here.
    EXPECT_THROW(Http::Connect(Url("pack.csv"), nullptr, false), IOException);
    EXPECT_EQ(Http::Connect(Url("pack.csv"), nullptr, false, false, PACK)[0].Length(), PACK);
    EXPECT_THROW(Http::Connect(Url("huge.csv"), nullptr, false, false, PACK), IOException);
    EXPECT_THROW(HttpObject(false).Connect(Url("endless.php"), nullptr, false, false, HttpObject::MAX_REPLY_UNREAD),
                 IOException);
    // This object may offer a retry, yet no dialog appears, unlike after a failed connection.
    EXPECT_THROW(HttpObject(true).Connect(Url("huge.csv"), nullptr, false, false, PACK), IOException);
    EXPECT_THAT(dialogs_.messages, IsEmpty());
}
