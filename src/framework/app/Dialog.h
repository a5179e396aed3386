#pragma once

#include "framework/compat/Types.h"
#include "framework/text/Font.h"

// A modal message in the device's own style. Title and text are translated.
class Dialog {
public:
    static constexpr int TYPE_INFO = 0;
    static constexpr int TYPE_WARNING = 1;
    static constexpr int TYPE_ERROR = 2;
    static constexpr int TYPE_YES_NO = 3;

    static constexpr int BUTTON_OK = 1;
    static constexpr int BUTTON_YES = 4;
    static constexpr int BUTTON_NO = 8;

    Dialog(int type, const String& title);

    // What follows a tab is an address, which OK and Yes open in the browser.
    void SetText(const String& msg);
    // A text already in the player's language, shown as it stands: a path in it may hold a tab.
    void SetShownText(const String& msg);
    void SetButtons(Array<String> buttons) { cmds_ = std::move(buttons); }
    // The button that the device marks first, counted from 0; the first unless set.
    void SetPreselected(int button) { preselected_ = button; }
    // Returns the button once the player has answered.
    int Show();

private:
    Font font_;
    String title_;
    String msg_;
    Array<String> cmds_;
    int background_ = static_cast<int>(0xFF000000);
    int type_;
    std::optional<String> url_;
    int preselected_ = 0;
};
