#pragma once

#include <atomic>

#include "framework/system/TavroBase.h"

class AppData;
class FriendData;
class LineupManager;

// The game's client of the online services: what it does at start-up, and its blocks in the saves.
class TavroService : public TavroBase {
public:
    static TavroService& GetInstance();

    // Once a run, when the title is up: prepares the service's parts. When the settings name a service host, it counts
    // the start, and a worker logs in and then runs the start-up steps; without one nobody is contacted.
    static void BeginStartUp();
    // The start-up's worker has ended, or there was none to start.
    bool HasStartedUp() const { return startedUp_; }

    void OnInit() override;
    // Waits for the screens that it opens, so it belongs on a worker.
    void OnStart() override;
    void OnLoad(InputStream& stream) override;
    void OnWrite(OutputStream& os) override;
    void OnNewGame(bool take) override;
    void OnLoadGame(InputStream& stream) override;
    void OnWriteGame(OutputStream& os) override;
    // Any thread may call these two; the saving happens on the UI thread.
    void Save() override;
    void SaveAll() override;

private:
    TavroService();
    static int CountStart();
    void RunStartUp();
    void DemandUpdate();
    void RegisterFriend();

    std::atomic<bool> startUpBegun_ = false;
    std::atomic<bool> startedUp_ = false;

    static inline AppData* apdat_ = nullptr;
    static inline FriendData* friend_ = nullptr;
    static inline LineupManager* lineup_ = nullptr;
};
