#pragma once

#include "platform/Input.h"

using KeyCode = platform::Key;

// A key of the keyboard going down or up.
class KeyEvent {
public:
    static constexpr int ACTION_DOWN = 0;
    static constexpr int ACTION_UP = 1;

    KeyEvent(int action, KeyCode keyCode) : action_(action), keyCode_(keyCode) {}

    int GetRepeatCount() const { return 0; }

    int action_;
    KeyCode keyCode_;
};
