/*
 * Keeps the server's time in the plugin's clock or, when the plugin declines it, in a counter with
 * a thread of its own. GetTime gives the device's time until the first SetTime; after that it
 * reads the counter if there is one, else the plugin. A mutex guards the reference to the counter,
 * and an atomic flag limits the requests to one background thread at a time.
 */
#include "framework/util/ClockTime.h"

#include "framework/compat/JDate.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/native/TavroPlugin.h"
#include "framework/system/TavroBase.h"
#include "framework/util/ClockTimeCounter.h"
#include "framework/util/Log.h"

namespace {

constexpr FixedArray RETRY_WAITS = {5'000, 15'000, 30'000, 60'000};

std::atomic<bool> isSetTime_ = false;
std::atomic<bool> serverTimeUpdating_ = false;
std::mutex counterLock;
Ref<ClockTimeCounter> counter_;  // null while the device keeps the clock

// Hands out a reference of the caller's own, so the counter outlives a Destroy on another thread
// while it is read.
Ref<ClockTimeCounter> Counter() {
    const std::lock_guard guard(counterLock);
    return counter_;
}

// False when it is worth another attempt.
bool AskServer() {
    try {
        TavroBase& service = TavroBase::GetInstance();
        const auto connection = service.ReadyConnection();
        service.ConnectTime();
        return true;
    } catch (const std::exception& e) {
        const String message = ExceptionMessage(e);
        // A 404 counts as an answer and ends the attempts.
        if (!message.Contains(u"404")) return false;
        Log::Info(Concat(u"time.php : ", message));
        return true;
    }
}

void AskServerUntilAnswered() {
    // Clears the flag on every way out, exceptions included; left set, it would block all later
    // updates.
    struct UpdateEnd {
        ~UpdateEnd() { serverTimeUpdating_ = false; }
    } updateEnd;
    // Waits 5, 15 and 30 seconds after the first three failures, then 60 after each further one.
    for (int i = 0; !AskServer(); i = std::min(i + 1, RETRY_WAITS.Length() - 1)) JThread::Sleep(RETRY_WAITS[i]);
}

}  // namespace

void ClockTime::SetTime(int64_t time, int precision) {
    JDate::CheckTime(time);
    if (!TavroPlugin::SetClockTime(time, precision)) {
        const std::lock_guard guard(counterLock);
        if (!counter_) counter_ = New<ClockTimeCounter>();
        counter_->SetTime(time, precision);
    }
    // Set last, so that GetTime does not turn to a clock that has no time yet.
    isSetTime_ = true;
}

int64_t ClockTime::GetTime() {
    if (!isSetTime_) return JSystem::CurrentTimeMillis();
    const Ref<ClockTimeCounter> own = Counter();
    return own ? own->GetTime() : TavroPlugin::GetClockTime();
}

void ClockTime::Destroy() {
    const std::lock_guard guard(counterLock);
    if (counter_) counter_->Stop();
    counter_ = nullptr;
}

void ClockTime::UpdateServerTime() {
    // The exchange comes last, so the flag is taken only when a thread follows that will clear it.
    if (!isSetTime_ || !Counter() || serverTimeUpdating_.exchange(true)) return;
    New<JThread>(AskServerUntilAnswered)->Start();
}
