/*
 * Checks that page views are queued in the preferences, sent in order and kept when sending fails.
 * The tests drive the tracker through its static calls, wait for its request threads, and compare
 * both the saved text and what the loopback server received.
 */
#include "framework/system/AnalyticsTracker.h"

#include <thread>

#include "framework/compat/JThread.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "support/Patience.h"
#include "support/ServiceTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

namespace {

class AnalyticsTrackerTest : public ServiceTest {
protected:
    static constexpr const char* PREFERENCE = "_AnalyticsTracker";

    // The tracker's state is static and would otherwise carry over from the test before.
    AnalyticsTrackerTest() { AnalyticsTracker::Reset(); }

    static std::string SavedWhenSent() {
        // Until the threads have ended, the saved text may still change.
        EXPECT_TRUE(PollUntil([] { return JThread::RunningCount() == 0; })) << "the requests did not end";
        return platform::preferences::GetString(PREFERENCE);
    }
};

}  // namespace

TEST_F(AnalyticsTrackerTest, SendsTheFirstStartAndThenPageViewsInOrder) {
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    server_.On("collect", {"GIF"});
    AnalyticsTracker::TrackPageView(true, u"id", {u"too early"});
    AnalyticsTracker::Setup();
    EXPECT_EQ(SavedWhenSent(), "1");

    AnalyticsTracker::TrackPageView(false, u"id", {u"a&b", u"村"});
    AnalyticsTracker::TrackPageView(false, u"id", {u"/c"});
    // After the leading "1" comes one line per hit: address, failed tries and a number, parted by
    // tabs. Nothing is sent before the dispatch.
    EXPECT_THAT(SavedWhenSent(), MatchesRegex("1http[^\t]*&dp=%2Fa%26b%2F%E6%9D%91&z=[0-9]+\t0\t[0-9]+\nhttp.*"));
    AnalyticsTracker::DispatchPageView();
    EXPECT_EQ(SavedWhenSent(), "1");

    EXPECT_THAT(Received("collect", "dp"), ElementsAre("/games.tavro.gloamvale/noreferrer/en-GB", "/a&b/村", "/c"));
    EXPECT_THAT(Received("collect", "an"), testing::Each("gloamvale"));
    const std::vector<std::string> clients = Received("collect", "cid");
    // The shape of a random UUID, version 4.
    EXPECT_THAT(clients.at(0), MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(clients.at(0), clients.at(1));
}

TEST_F(AnalyticsTrackerTest, AFailingHitHoldsBackTheRestUntilTheNextDispatch) {
    const std::string hit = server_.Url("collect?n=");
    platform::preferences::SetString(PREFERENCE, "1" + hit + "1\t4\t10\n" + hit + "2\t0\t20");
    AnalyticsTracker::Setup();
    // Setup tried the first hit, raising its count from 4 to 5, and left the second untouched.
    EXPECT_EQ(SavedWhenSent(), "1" + hit + "1\t5\t10\n" + hit + "2\t0\t20");

    server_.On("collect", {""});
    AnalyticsTracker::DispatchPageView();
    EXPECT_EQ(SavedWhenSent(), "1");
    EXPECT_THAT(Received("collect", "n"), ElementsAre("1", "1", "2"));
}

TEST_F(AnalyticsTrackerTest, WithoutAHostNothingIsQueued) {
    platform::Settings::Current().analyticsHost.clear();
    AnalyticsTracker::Setup();
    AnalyticsTracker::TrackPageView(true, u"id", {u"page"});
    AnalyticsTracker::DispatchPageView();
    // Not even the "1" of a first start is saved.
    EXPECT_EQ(SavedWhenSent(), "");
    EXPECT_THAT(server_.Requests(), IsEmpty());
}
