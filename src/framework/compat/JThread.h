#pragma once

#include <functional>
#include <memory>

#include "framework/compat/JRunnable.h"
#include "framework/compat/Types.h"

// Unwinds a worker when the application quits. It is no std::exception, so that no retry loop can swallow it.
struct ThreadAbort {};

// A worker thread, made with New. It keeps running when its last reference goes, until its work ends or StopAll ends
// it. An error that leaves the work is passed to Swallow.
class JThread : public RefTarget {
public:
    // Wraps no thread: Start and Interrupt do nothing.
    JThread() = default;
    // Keeps `target` alive until its Run has ended.
    explicit JThread(const Ref<JRunnable>& target);
    explicit JThread(std::function<void()> start);

    // At most once for a thread.
    void Start();
    // The thread's current or next Sleep throws ThreadInterruptedException.
    void Interrupt();

    static void Sleep(int64_t millis);
    static void Yield();

    // Always the same object on one thread; on a worker, the one that was started.
    static Ref<JThread> CurrentThread();
    static bool IsCurrentThread(const Ref<JThread>& thread);
    bool Equals(const Ref<JThread>& other) const;

    // Waits until every worker has ended. Meanwhile each of their Sleep calls throws ThreadAbort. A worker that waits
    // in another way must be released first, or call CheckAbort now and then.
    static void StopAll();
    // Whether StopAll is waiting for the calling thread, and the same as a ThreadAbort.
    static bool IsAborted();
    static void CheckAbort();
    // The workers that were started and have not ended.
    static int RunningCount();

private:
    struct State;

    std::shared_ptr<State> thread_;
};
