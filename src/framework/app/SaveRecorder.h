#pragma once

#include <atomic>
#include <mutex>

#include "framework/compat/Types.h"

class JThread;

// Keeps a game's saves out of the screen update: a save that is not immediate is made when the update has ended.
// A subclass stores itself in objectInstance_.
class SaveRecorder {
public:
    virtual ~SaveRecorder() = default;

    // Null when the game has none.
    static SaveRecorder* GetInstance() { return objectInstance_; }

    void SaveGame(bool automatic, bool immediate);
    // The save lock; the thread that holds it may take it again.
    void Lock();
    // A forced unlock frees it completely and makes the reserved saves.
    void Unlock(bool forced = false);
    // Asks a running automatic save to stop, and waits for it.
    void CancelAutoSave();

protected:
    virtual void OnSaveGame(bool automatic) = 0;

    static inline SaveRecorder* objectInstance_ = nullptr;

    // An automatic save on a thread of its own watches the first and clears the second when it ends.
    std::atomic<bool> asCancel_ = false;
    std::atomic<JThread*> asThread_ = nullptr;

private:
    bool TryLock();
    void SaveNow(bool automatic);

    FixedArray<bool, 2> saveReserve_;  // manual, automatic
    std::mutex lockGuard_;             // guards the next two
    Ref<JThread> lockThread_;
    int lockThreadCount_ = 0;
    std::recursive_mutex SaveGame_lock;
};
