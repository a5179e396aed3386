/*
 * Checks the counter thread that keeps ClockTime's time and the update that fetches the time from
 * a server. Both sleep on a VirtualClock, so the tests decide when they wake. The first test moves
 * the clock in single steps; the fixture's tests let it run slowly while a local server answers
 * time.php. The number of running threads shows what is alive: one is the counter alone, none
 * means it has ended too.
 */
#include "framework/util/ClockTime.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "framework/cfg/Config.h"
#include "framework/compat/JThread.h"
#include "support/Patience.h"
#include "support/ServiceTest.h"
#include "support/VirtualClock.h"

namespace {

constexpr int64_t HOUR = 3'600'000;

TEST(ClockTime, TheCounterIgnoresChangesOfTheDeviceDate) {
    VirtualClock clock;
    // The workers must be asleep before the clock moves, or one still on its way to sleep would
    // miss the step; the second wait lets them finish their work before anything is read. A failed
    // ASSERT leaves only this lambda, not the test.
    const auto step = [&] {
        ASSERT_TRUE(clock.AwaitIdleWorkers());
        clock.Advance(10);
        ASSERT_TRUE(clock.AwaitIdleWorkers());
    };
    EXPECT_EQ(ClockTime::GetTime(), VirtualClock::DEFAULT_START);
    ClockTime::SetTime(1, 10);
    // The second call replaces the time but starts no second counter.
    ClockTime::SetTime(5000, 10);
    EXPECT_EQ(JThread::RunningCount(), 1);

    step();
    EXPECT_EQ(ClockTime::GetTime(), 5010);
    // After the jump back, two steps add only 10 to 5010: the step that sees the date change adds
    // nothing.
    clock.SetWallMillis(clock.WallMillis() - HOUR);
    step();
    step();
    EXPECT_EQ(ClockTime::GetTime(), 5020);
    // A jump forward is limited: the step adds 1000 to 5020, not an hour.
    clock.SetWallMillis(clock.WallMillis() + HOUR);
    step();
    EXPECT_EQ(ClockTime::GetTime(), 6020);

    ClockTime::Destroy();
    // The counter has to wake once more before it can end.
    step();
    EXPECT_EQ(JThread::RunningCount(), 0);
}

// Off the device, where the counter keeps the time.
class ServerTimeUpdate : public ServiceTest {
protected:
    ServerTimeUpdate() {
        Config::MOBILE_EDITOR = true;
        ClockTime::SetTime(5000, 10);
    }
    // The counter sleeps on this test's clock, so it ends with the test.
    ~ServerTimeUpdate() override {
        ClockTime::Destroy();
        EXPECT_TRUE(RunUntil([] { return JThread::RunningCount() == 0; }));
    }

    // Time runs at no more than the real speed, so that no transfer times out.
    bool RunUntil(const std::function<bool()>& condition) {
        return PollUntil(
            [&] {
                // Tested before the clock moves, so a condition that already holds costs no time.
                if (condition()) return true;
                clock_.Advance(10);
                return false;
            },
            std::chrono::milliseconds(10));
    }
    // The counter keeps running, so one remaining thread means that the update's own has finished.
    static bool HasEnded() { return JThread::RunningCount() == 1; }
    size_t Attempts() const { return server_.Requests("time.php").size(); }

    VirtualClock clock_;
};

TEST_F(ServerTimeUpdate, RetriesAfterGrowingWaitsUntilItGetsTheTime) {
    server_.On("time.php", LoopbackServer::Reply{"", 500});
    ClockTime::UpdateServerTime();
    // A second call during an update starts no other one; otherwise the attempts below would not
    // rise one at a time.
    ClockTime::UpdateServerTime();

    size_t attempts = 0;
    for (const int wait : {5'000, 15'000, 30'000, 60'000, 60'000}) {
        SCOPED_TRACE(wait);
        ++attempts;
        ASSERT_TRUE(RunUntil([&] { return Attempts() == attempts; }));
        const int64_t asked = clock_.MonotonicMillis();
        RunUntil([&] { return clock_.MonotonicMillis() >= asked + 200; });  // lets the answer arrive
        // For a wait of 5000 this goes from 200 to 4800 after the request. The clock then runs on
        // to 4900, still without a new attempt, and the next round sees it arrive.
        clock_.Advance(wait - 400);
        RunUntil([&] { return clock_.MonotonicMillis() >= asked + wait - 100; });
        ASSERT_EQ(Attempts(), attempts);
    }
    // Set during the fifth wait, so the sixth attempt is the first to succeed.
    server_.On("time.php", LoopbackServer::Ok("9000000"));
    ASSERT_TRUE(RunUntil(HasEnded));
    EXPECT_EQ(Attempts(), 6u);
    EXPECT_NEAR(ClockTime::GetTime(), 9'000'000, 1000);
}

TEST_F(ServerTimeUpdate, GivesUpWhenTheScriptIsMissing) {
    // No reply is set up for the script. That answer ends the update after one request, while a
    // status of 500 leads to retries.
    ClockTime::UpdateServerTime();
    ASSERT_TRUE(RunUntil(HasEnded));
    EXPECT_EQ(Attempts(), 1u);
}

}  // namespace
