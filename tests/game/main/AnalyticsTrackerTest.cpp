// The game's entry to the page-view queue.
#include "game/main/AnalyticsTracker.h"

#include <thread>

#include "framework/compat/JThread.h"
#include "framework/system/AnalyticsTracker.h"
#include "support/Patience.h"
#include "support/ServiceTest.h"

using testing::Each;
using testing::ElementsAre;

namespace {

using GameAnalyticsTest = ServiceTest;

TEST_F(GameAnalyticsTest, ThePartsMakeOnePathUnderTheGamesProperty) {
    server_.On("collect", {"GIF"});
    ::AnalyticsTracker::Setup();
    // A key and its value become two steps of the path, so title and start give /title/start,
    // while the empty list below gives a bare slash.
    analytics::AnalyticsTracker::TrackPageView(false, {{u"title", u"start"}});
    analytics::AnalyticsTracker::TrackPageView(false, {});
    analytics::AnalyticsTracker::DispatchPageView();
    ::AnalyticsTracker::DispatchPageView();
    // The requests run on threads of their own. Reading the server's log while one still runs
    // could miss a page view.
    ASSERT_TRUE(PollUntil([] { return JThread::RunningCount() == 0; })) << "the requests did not end";

    const std::vector<std::string> paths = Received("collect", "dp");
    ASSERT_EQ(paths.size(), 3u);  // the first start comes first
    EXPECT_THAT(std::vector(paths.begin() + 1, paths.end()), ElementsAre("/title/start", "/"));
    const std::vector<std::string> properties = Received("collect", "tid");
    // The skipped first entry belongs to the first start, which these checks leave out on both
    // lists.
    EXPECT_THAT(std::vector(properties.begin() + 1, properties.end()), Each("TV-00000000-2"));
}

}  // namespace
