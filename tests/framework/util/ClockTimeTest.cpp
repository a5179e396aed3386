#include "framework/util/ClockTime.h"

#include <gmock/gmock.h>

#include <atomic>

#include "framework/cfg/Config.h"
#include "framework/compat/JThread.h"
#include "framework/system/TavroBase.h"
#include "support/LoopbackServer.h"
#include "support/TestApplication.h"

namespace {

constexpr int64_t HOUR = 3'600'000;

TEST(ClockTime, TheCounterIgnoresChangesOfTheDeviceDate) {
    VirtualClock clock;
    const auto step = [&] {
        ASSERT_TRUE(clock.AwaitIdleWorkers());
        clock.Advance(10);
        ASSERT_TRUE(clock.AwaitIdleWorkers());
    };
    EXPECT_EQ(ClockTime::GetTime(), VirtualClock::DEFAULT_START);
    ClockTime::SetTime(1, 10);
    ClockTime::SetTime(5000, 10);
    EXPECT_EQ(JThread::RunningCount(), 1);

    step();
    EXPECT_EQ(ClockTime::GetTime(), 5010);
    clock.SetWallMillis(clock.WallMillis() - HOUR);
    step();
    step();
    EXPECT_EQ(ClockTime::GetTime(), 5020);
    clock.SetWallMillis(clock.WallMillis() + HOUR);
    step();
    EXPECT_EQ(ClockTime::GetTime(), 6020);

    ClockTime::Destroy();
    step();
    EXPECT_EQ(JThread::RunningCount(), 0);
}

TEST(ClockTime, TheUpdateRetriesUntilTheScriptIsSaidToBeMissing) {
    LoopbackServer server;
    server.UseForAllServices();
    server.On("login.php", LoopbackServer::Reply{"", 500});
    TestApplication app([] { Config::MOBILE_EDITOR = true; });
    const auto attempts = [&] { return server.Requests().size(); };

    ClockTime::SetTime(5000, 10);
    ClockTime::UpdateServerTime();
    ClockTime::UpdateServerTime();
    EXPECT_EQ(JThread::RunningCount(), 2);
    ASSERT_TRUE(app.StepUntil([&] { return attempts() >= 1; }));
}

}  // namespace
