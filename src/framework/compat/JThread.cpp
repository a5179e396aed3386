/*
 * Runs work on std::thread and lets it be interrupted or stopped. Copies of a JThread share one
 * State, and a registry holds the State of each started worker until a later Start or StopAll
 * takes it out. Interrupt and StopAll both signal through `wake`; Sleep waits on its token and
 * afterwards tells the two apart by `aborted`.
 */
#include "framework/compat/JThread.h"

#include <atomic>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"

namespace {

thread_local Ref<JThread> currentThread;
std::atomic<int> runningCount = 0;

}  // namespace

struct JThread::State {
    // The workers that have not been joined.
    struct Registry {
        std::mutex lock;
        std::vector<std::shared_ptr<State>> workers;
    };

    static Registry& Started() {
        static auto* registry = new Registry;  // never destroyed: a joinable thread must not be
        return *registry;
    }

    void Run() {
        try {
            // What the work has captured dies here, which frees an owner that holds its own thread.
            std::exchange(work, nullptr)();
        } catch (const ThreadAbort&) {
        } catch (const ThreadInterruptedException&) {
        } catch (const std::exception& error) {
            if (!aborted) Swallow(error);
        }
        // Set only after the work has run and been destroyed, so a Start that sees it can join
        // without waiting for the work.
        ended = true;
        --runningCount;
    }

    void Wake() {
        const std::lock_guard guard(lock);
        wake.request_stop();
    }

    std::stop_token WakeToken() {
        const std::lock_guard guard(lock);
        return wake.get_token();
    }

    bool TakeInterruption() {
        const std::lock_guard guard(lock);
        // A stop source cannot be reset, so a used one is swapped for a fresh one. Without a
        // request it stays, and tokens already given out keep their link to it.
        return wake.stop_requested() && std::exchange(wake, {}).stop_requested();
    }

    std::function<void()> work;
    std::thread thread;
    std::atomic<bool> started = false;
    std::atomic<bool> aborted = false;
    std::atomic<bool> ended = false;
    std::mutex lock;  // guards `wake`
    std::stop_source wake;
};

JThread::JThread(const Ref<JRunnable>& target) : JThread([target] { target->Run(); }) {}

JThread::JThread(std::function<void()> start) : thread_(std::make_shared<State>()) {
    thread_->work = std::move(start);
}

void JThread::Start() {
    if (!thread_) return;
    if (thread_->started.exchange(true)) throw InvalidOperationException(u"a thread was started twice");
    // An object that no Ref owns, such as a local one, cannot give a reference to itself. The
    // worker then gets a copy, which shares the same State.
    const Ref<JThread> self = weak_from_this().expired() ? New<JThread>(*this) : RefOf(*this);

    auto& [lock, workers] = State::Started();
    // Held until the worker is in the list; otherwise StopAll could run in between and miss it.
    const std::lock_guard guard(lock);
    std::erase_if(workers, [](const std::shared_ptr<State>& worker) {
        if (!worker->ended) return false;
        worker->thread.join();
        return true;
    });
    // Counted before the thread exists, since a short worker could otherwise subtract itself first
    // and make the count negative.
    ++runningCount;
    // From here on the worker may drop the last other reference to this object; `self` keeps it.
    thread_->thread = std::thread([self] {
        currentThread = self;
        self->thread_->Run();
    });
    workers.push_back(thread_);
}

void JThread::Interrupt() {
    if (thread_) thread_->Wake();
}

void JThread::Sleep(int64_t millis) {
    State& state = *CurrentThread()->thread_;
    CheckAbort();
    const int count = static_cast<int>(millis);
    if (count > 0) platform::Clock::Current().SleepMillis(count, state.WakeToken());
    else std::this_thread::yield();

    // In this order, so that taking an interruption cannot use up the wake-up of an abort.
    const bool interrupted = state.TakeInterruption();
    CheckAbort();
    if (interrupted) throw ThreadInterruptedException(u"the thread was interrupted");
}

void JThread::Yield() {
    Sleep(0);
}

Ref<JThread> JThread::CurrentThread() {
    // A thread that Start did not make, such as the main one, gets an object at its first call. It
    // is not in the registry, so StopAll neither aborts it nor waits for it.
    if (!currentThread) {
        currentThread = New<JThread>();
        currentThread->thread_ = std::make_shared<State>();
        currentThread->thread_->started = true;
    }
    return currentThread;
}

bool JThread::IsCurrentThread(const Ref<JThread>& thread) {
    return CurrentThread()->Equals(thread);
}

bool JThread::Equals(const Ref<JThread>& other) const {
    // Compares the State and not the object, so a copy equals its source. Two objects that wrap no
    // thread are equal as well.
    return other && thread_ == other->thread_;
}

void JThread::StopAll() {
    auto& [lock, workers] = State::Started();
    // A worker may start another while it unwinds.
    for (;;) {
        std::unique_lock guard(lock);
        // Takes the whole list and then unlocks, because a worker that calls Start while it
        // unwinds needs the lock, and joining it under the lock would deadlock. What it starts is
        // met in the next round.
        const auto stopping = std::exchange(workers, {});
        guard.unlock();
        if (stopping.empty()) return;

        for (const auto& worker : stopping) {
            // The flag goes before the wake-up. In the other order a Sleep could wake, find no
            // abort and throw ThreadInterruptedException instead.
            worker->aborted = true;
            worker->Wake();
        }
        // A second loop, so that all workers unwind at the same time and not one after another.
        for (const auto& worker : stopping) {
            // A worker that calls StopAll cannot join itself. It is detached, since destroying a
            // joinable std::thread ends the process.
            if (worker->thread.get_id() == std::this_thread::get_id()) worker->thread.detach();
            else worker->thread.join();
        }
    }
}

bool JThread::IsAborted() {
    return CurrentThread()->thread_->aborted;
}

void JThread::CheckAbort() {
    if (IsAborted()) throw ThreadAbort();
}

int JThread::RunningCount() {
    return runningCount;
}
