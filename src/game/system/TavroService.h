#pragma once

#include "framework/system/TavroBase.h"

class AppData;
class FriendData;
class LineupManager;

// The game's client of the online services: what it does at start-up, and its blocks in the saves.
class TavroService : public TavroBase {
public:
    static TavroService& GetInstance();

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
    void DemandUpdate();
    void RegisterFriend();

    static inline AppData* apdat_ = nullptr;
    static inline FriendData* friend_ = nullptr;
    static inline LineupManager* lineup_ = nullptr;
};
