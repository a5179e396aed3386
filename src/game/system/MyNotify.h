#pragma once

#include "framework/system/NotifyManager.h"

// The game's notifications: it asks for none, and discards the values of those that arrive.
class MyNotify : public NotifyManager {
public:
    static NotifyManager& GetInstance() {
        if (!instance_) instance_ = new MyNotify;
        return *instance_;
    }

    void OnNotify() override {}
    void OnReceiveValue() override {
        for (int i = GetValuesNum() - 1; i >= 0; --i) RemoveValues({i});
    }
};
