#pragma once

#include "framework/system/LineupManager.h"

// The game's line-up: it recommends one application at a time.
class MyLineup : public LineupManager {
public:
    static LineupManager& GetInstance() {
        if (!instance_) instance_ = new MyLineup;
        return *instance_;
    }

    using LineupManager::Start;
    void Start() { Start(1); }
};
