#pragma once

#include <cstdint>

#include "framework/form/FormManagerBase.h"

class SubForm;

// The game's screen stack. It runs at 20 frames a second, and guards a talk window against taps that were meant for the
// screen below it, whatever that was, and against input while the speaker changes.
class FormManager : public FormManagerBase {
public:
    FormManager();
    static FormManager& GetInstance();

    // Lays the developer's performance bar over the screens.
    void ShowPerformanceBar();

    void PreUpdate() override;
    void Updated() override;

    // The top screen as the last update pass saw it.
    int lastTopFormId_ = -1;
    int lastTopFormType_ = -1;
    int lastTopFormChara_ = 0;
    int64_t lastTopFormSerial_ = 0;
    int loopCounter_ = 0;  // completed update passes

private:
    void GuardTalkWindow(SubForm& window, bool comesUp) const;

    inline static FormManager* instance_ = nullptr;
};
