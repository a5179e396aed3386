// The queues through which work reaches the UI thread, and the waits that keep it alive.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/surface/SurfaceManagerBase.h"
#include "framework/system/TavroBase.h"
#include "framework/util/Log.h"

namespace {

constexpr int TASK_POLL_MILLIS = 10;
constexpr int64_t LAYOUT_INTERVAL_MILLIS = 50;

}  // namespace

// One queued call, shared by the thread that posts it and the one that runs it. The waiter reads
// error without a lock, which works only because it first sees finished set.
struct IApplication::MethodTask {
    MethodTask(std::function<void()> call, const std::type_info& callKind, bool isAwaited)
        : method(std::move(call)), kind(callKind), awaited(isAwaited) {}

    std::function<void()> method;
    const std::type_info& kind;  // names the call in the log
    // Decides whether an exception goes back to the poster or is swallowed on the UI thread.
    bool awaited;
    std::exception_ptr error;
    std::atomic<bool> finished = false;  // set last
};

// The log entry is only a warning; the comparison is made and returned even before creation is
// complete.
bool IApplication::CheckUiThread() const {
    if (!created_) {
        Log::Info(
            u"アプリケーションの初期化が完了していません。MyConfigでstatic変数の初期値に関数を指定してませんか？");
    }
    return JThread::IsCurrentThread(uiThread_);
}

void IApplication::LogTaskFailure(const char16_t* caller, const std::type_info& kind, const std::exception& e) {
    if (Config::PRINT) Log::Info(Concat(caller, u":", String::FromUtf8(kind.name()), u":", ExceptionText(e)));
}

void IApplication::PostToUiThread(std::function<void()> method, const std::type_info& kind, bool wait) {
    const auto task = New<MethodTask>(std::move(method), kind, wait);
    {
        const std::lock_guard lock(lockUITask_);
        uiMethodTasks_.push_back(task);
    }
    if (!wait) return;
    AwaitTask(task);
    // The failure surfaces on the waiting thread, as if it had made the call itself.
    if (task->error) std::rethrow_exception(task->error);
}

void IApplication::AwaitTask(const Ref<MethodTask>& task) {
    try {
        while (!task->finished) JThread::Sleep(TASK_POLL_MILLIS);
    } catch (...) {
        // The task may refer to this thread's stack, so it must not run once that has been unwound.
        std::unique_lock lock(lockUITask_);
        // Being still in the queue decides it: a task removed here will never run, while one
        // already taken by the UI thread has to be waited for.
        const bool withdrawn = std::erase(uiMethodTasks_, task) > 0;
        // The running task may need this lock, for instance when it calls Wait and so serves the
        // queue again; holding it here would block both threads.
        lock.unlock();
        if (!withdrawn) task->finished.wait(false);
        throw;
    }
}

// Takes one task at a time and runs it without the lock, so a task may post others or re-enter
// this method. Tasks added meanwhile run in the same call.
void IApplication::ExecuteUIMethods() {
    for (;;) {
        std::unique_lock lock(lockUITask_);
        if (uiMethodTasks_.empty()) return;
        const Ref<MethodTask> task = std::move(uiMethodTasks_.front());
        uiMethodTasks_.pop_front();
        lock.unlock();

        try {
            task->method();
        } catch (const std::exception& e) {
            LogTaskFailure(u"ExecuteUIMethods", task->kind, e);
            if (task->awaited) task->error = std::current_exception();
            else Swallow(e);
        }
        // What the call captured dies here, on the UI thread.
        task->method = nullptr;
        // Must follow the storing of error and the release of the captures, since the waiter may
        // return and unwind its stack at once.
        task->finished = true;
        task->finished.notify_all();
    }
}

bool IApplication::RunOnUpdate(std::function<void()> start) {
    if (update_) {
        start();
        return true;
    }
    // Read before the move below, which leaves start without a dependable target.
    const std::type_info& kind = start.target_type();
    // No lock guards this queue, so callers must be on the thread that runs ExecuteUpdateMethods.
    updateMethodTasks_.push_back(New<MethodTask>(std::move(start), kind, false));
    return false;
}

// A failing task has already left the queue when its exception passes to the caller; those behind
// it stay for the next call.
void IApplication::ExecuteUpdateMethods() {
    while (!updateMethodTasks_.empty()) {
        const Ref<MethodTask> task = std::move(updateMethodTasks_.front());
        updateMethodTasks_.pop_front();
        try {
            if (task->method) task->method();
        } catch (const std::exception& e) {
            LogTaskFailure(u"ExecuteUpdateMethods", task->kind, e);
            throw;
        }
    }
}

void IApplication::StopWorkers() {
    // Comes before the clearing, and without the lock: an unwinding worker needs the lock to
    // withdraw its task, and if the task were already cleared it would wait for a finished that
    // never comes.
    JThread::StopAll();
    const std::lock_guard lock(lockUITask_);
    uiMethodTasks_.clear();
}

// Tests the condition before the clock, so success wins over a time-out. With an interval of 100
// and a timeout of 250, the tests fall at about 0, 100, 200 and 300, and the last one ends in
// false.
bool IApplication::Wait(const WaitMethod& wait, int64_t interval, int64_t timeout) {
    const bool onUi = CheckUiThread();
    SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager();
    const int64_t start = JSystem::CurrentTimeMillis();
    const ScopeExit done([&] {
        if (onUi) isWaiting_ = false;
    });

    while (!wait()) {
        if (timeout > 0 && JSystem::CurrentTimeMillis() - start > timeout) return false;
        if (onUi) {
            // Set in every round, because a nested Wait in one of the tasks clears it on leaving.
            isWaiting_ = true;
            ExecuteUIMethods();
            if (surfaces) surfaces->AdjustSurfaceLayout();
        }
        // Without a sleep, this check is what lets a polling thread be aborted.
        if (interval > 0) JThread::Sleep(interval);
        else JThread::CheckAbort();
    }
    return true;
}

void IApplication::Sleep(int ms) {
    SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager();
    const int64_t start = JSystem::CurrentTimeMillis();
    // Sleeps in steps of about 50 ms, so 120 lasts about 150. A clock set back before the start
    // ends the loop.
    for (int64_t now = start; now >= start && now - start <= ms; now = JSystem::CurrentTimeMillis()) {
        try {
            if (surfaces) surfaces->AdjustSurfaceLayout();
        } catch (const std::exception& e) {
            Swallow(e);
        }
        try {
            // Time spent on the layout is deducted: 20 ms of it leave 30. The cap below matters
            // when the clock goes back and the rest exceeds 50.
            const int64_t rest = LAYOUT_INTERVAL_MILLIS - (JSystem::CurrentTimeMillis() - now);
            if (rest > 0) JThread::Sleep(std::min(rest, LAYOUT_INTERVAL_MILLIS));
            JThread::Yield();
        } catch (const ThreadInterruptedException&) {
            // The caller asked for the whole time.
        }
    }
}

void IApplication::StartAsyncConnectThread() {
    TavroBase& service = TavroBase::GetInstance();
    if (!service.login_ || service.GetAsyncConnectNum() <= 0) return;

    // Held past Start, so that two callers cannot both create a thread, and a fast one cannot
    // clear the field before Start has returned.
    const std::lock_guard lock(lockUITask_);
    if (ExecuteAsyncConnectThread_) return;
    ExecuteAsyncConnectThread_ = New<JThread>([this] { ExecuteAsyncConnectMethod(); });
    ExecuteAsyncConnectThread_->Start();
}

void IApplication::ExecuteAsyncConnectMethod() {
    TavroBase& service = TavroBase::GetInstance();
    {
        const auto connection = service.ReadyConnection();
        // Declared after the connection and so run before its release; clearing the field allows
        // the next thread to be started.
        const ScopeExit done([this] {
            const std::lock_guard lock(lockUITask_);
            ExecuteAsyncConnectThread_ = nullptr;
        });
        try {
            TavroBase::ExecuteAsyncConnects();
        } catch (const std::exception&) {
            // A request that failed stays queued for the next time.
        }
    }
    // Waits for the UI thread with the connection already released, and saves even when a request
    // has failed.
    RunOnUiThread([&] { service.Save(); });
}
