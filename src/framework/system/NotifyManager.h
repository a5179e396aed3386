#pragma once

#include "framework/compat/Types.h"

// Keeps the values of notifications that arrived while the game was away, and cancels or asks for notifications as
// play starts and stops. The game creates the one instance. UI thread only.
class NotifyManager {
public:
    enum class FilterLevel { None, Important, Middle, All };

    NotifyManager();
    virtual ~NotifyManager() = default;

    // Null until the game has created it.
    static NotifyManager* GetInstance() { return instance_; }

    virtual void OnNotify() {}
    virtual void OnReceiveValue() {}

    bool IsPushEnable() const { return pushEnable_; }
    int GetValuesNum() const { return values_.Size(); }
    std::optional<String> GetValue(int index) const;
    void RemoveValues(ArrayView<int> indicies);
    void SaveValues();
    void UpdateValues();
    void DoCancel();
    void DoNotify();

protected:
    static inline NotifyManager* instance_ = nullptr;

    Vector<String> values_;
    bool pushEnable_ = false;
    FilterLevel filterLevel_ = FilterLevel::All;
};
