/*
 * Makes saves at once or notes them as one flag per kind, which a forced unlock later turns into
 * immediate saves. Both ways end in SaveNow, which holds the save lock while the subclass's
 * OnSaveGame runs between the service's begin and end calls. The lock is an owning thread plus a
 * count, both changed only under lockGuard_.
 */
#include "framework/app/SaveRecorder.h"

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/system/TavroBase.h"
#include "framework/util/Log.h"

void SaveRecorder::SaveGame(bool automatic, bool immediate) {
    IApplication& app = IApplication::GetCurrentApp();
    app.RunOnUiThread([&] {
        {
            const std::lock_guard lock(SaveGame_lock);
            if (immediate) SaveNow(automatic);
            else saveReserve_[automatic] = true;
        }
        if (immediate) app.StartAsyncConnectThread();
    });
}

void SaveRecorder::SaveNow(bool automatic) {
    Lock();
    const ScopeExit unlock([this] { Unlock(); });
    TavroBase& service = TavroBase::GetInstance();
    if (!automatic) CancelAutoSave();
    service.OnSaveGameBegin();
    OnSaveGame(automatic);
    service.OnSaveGameEnd();
}

bool SaveRecorder::TryLock() {
    const std::lock_guard guard(lockGuard_);
    if (lockThreadCount_ > 0 && !JThread::IsCurrentThread(lockThread_)) return false;
    lockThread_ = JThread::CurrentThread();
    ++lockThreadCount_;
    return true;
}

void SaveRecorder::Lock() {
    while (!TryLock()) {
        try {
            JThread::Sleep(10);
        } catch (const ThreadInterruptedException&) {
            // The caller cannot go on without the lock.
        }
    }
}

void SaveRecorder::Unlock(bool forced) {
    {
        const std::lock_guard guard(lockGuard_);
        // A thread that locked twice has a count of 2: a plain unlock leaves 1 and keeps the
        // ownership, a forced one goes straight to 0.
        if (--lockThreadCount_ <= 0 || forced) {
            lockThread_ = nullptr;
            lockThreadCount_ = 0;
        }
    }
    if (!forced) return;

    for (const bool automatic : {false, true}) {
        // The flag is cleared before the save, so one that throws is not repeated at the next
        // forced unlock. Several requests of a kind have merged into one flag and give one save.
        if (!std::exchange(saveReserve_[automatic], false)) continue;
        try {
            SaveGame(automatic, true);
        } catch (const std::exception& e) {
            if (Config::PRINT) Log::Info(e);
            Swallow(e);
        }
    }
}

void SaveRecorder::CancelAutoSave() {
    asCancel_ = true;
    IApplication::GetCurrentApp().Wait([this] { return asThread_ == nullptr; }, 1, 0);
    // Lowered again, or the next automatic save would find itself cancelled.
    asCancel_ = false;
}
