#pragma once

#include "framework/panel/MainPanel.h"

// The text-input panel of the online screens.
class InputPanel : public tfw::MainPanel {
public:
    using tfw::MainPanel::MainPanel;
};
