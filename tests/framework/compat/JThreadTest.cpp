/*
 * Checks what a worker thread is, how it fails, is interrupted and is stopped, and how the tests'
 * virtual clock wakes it. Under that clock a sleeping worker waits for the main thread to move
 * time. AwaitIdleWorkers lets the workers come to rest first, so that a test does not act or look
 * too early.
 */
#include "framework/compat/JThread.h"

#include <gmock/gmock.h>

#include <atomic>

#include "framework/compat/JSystem.h"
#include "support/Patience.h"
#include "support/VirtualClock.h"

namespace {

constexpr int HOUR = 3'600'000;

TEST(JThread, AWorkerIsTheObjectThatWasStarted) {
    const Ref<JThread> main = JThread::CurrentThread();
    Ref<JThread> worker;
    // Assigned before Start, because the running thread compares itself with this variable.
    worker = New<JThread>([&] {
        EXPECT_EQ(JThread::CurrentThread(), worker);
        EXPECT_FALSE(JThread::IsCurrentThread(main));
    });
    worker->Start();
    JThread::StopAll();

    EXPECT_TRUE(JThread::IsCurrentThread(main));
    EXPECT_FALSE(JThread::IsCurrentThread(worker));
    EXPECT_FALSE(JThread::IsCurrentThread(nullptr));
    EXPECT_THROW(worker->Start(), InvalidOperationException);
}

TEST(JThread, AnErrorThatLeavesTheWorkIsReported) {
    VirtualClock clock;
    New<JThread>([] { throw IOException(u"left the work"); })->Start();
    ASSERT_TRUE(clock.AwaitIdleWorkers());
    EXPECT_THAT(TakeSwallowedErrors(), testing::ElementsAre(testing::HasSubstr("left the work")));
}

TEST(JThread, AnInterruptionEndsOneSleep) {
    VirtualClock clock;
    std::atomic<bool> done = false;
    const auto worker = New<JThread>([&] {
        EXPECT_THROW(JThread::Sleep(HOUR), ThreadInterruptedException);
        // The sleep has used up the interruption, so this call must not throw again.
        JThread::Yield();
        done = true;
    });
    worker->Start();
    ASSERT_TRUE(clock.AwaitIdleWorkers());
    worker->Interrupt();
    ASSERT_TRUE(PollUntil([] { return JThread::RunningCount() == 0; }));
    EXPECT_TRUE(done);
}

TEST(JThread, StopAllEndsAWorkerThatRetriesForEver) {
    const auto captured = New<int>();
    const auto worker = New<JThread>([captured] {
        for (;;) {
            // The loop swallows every std::exception, so only something of another type can carry
            // the worker out of it.
            try {
                JThread::Sleep(HOUR);
            } catch (const std::exception&) {
            }
        }
    });
    worker->Start();
    JThread::StopAll();
    EXPECT_EQ(JThread::RunningCount(), 0);
    // `worker` still holds the thread object, but the ended thread has let go of its work and with
    // it the captured reference.
    EXPECT_EQ(captured.Shared().use_count(), 1);
}

TEST(VirtualClock, OnlyTheMainThreadMovesTime) {
    VirtualClock clock(1000);
    std::atomic<int64_t> wokenAt = 0;
    New<JThread>([&] {
        JThread::Sleep(100);
        wokenAt = JSystem::CurrentTimeMillis();
    })->Start();
    ASSERT_TRUE(clock.AwaitIdleWorkers());
    EXPECT_EQ(JSystem::CurrentTimeMillis(), 1000);

    // The worker is due at 1000 + 100 = 1100. The main thread's own sleep moves the clock to 1099,
    // one short, and the last millisecond wakes it.
    JThread::Sleep(99);
    ASSERT_TRUE(clock.AwaitIdleWorkers());
    EXPECT_EQ(wokenAt, 0);
    clock.Advance(1);
    ASSERT_TRUE(clock.AwaitIdleWorkers());
    EXPECT_EQ(wokenAt, 1100);
}

}  // namespace
