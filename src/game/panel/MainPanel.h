#pragma once

#include "framework/panel/MainPanel.h"

// The text-input panel of the game's own screens: by default, seven full-width characters.
class MainPanel : public tfw::MainPanel {
public:
    MainPanel() = default;
    MainPanel(const String& label, const String& defaultText, int maxLength = 14)
        : tfw::MainPanel(label, defaultText, maxLength, TextBox::MODE_FULL_WIDTH) {}
};
