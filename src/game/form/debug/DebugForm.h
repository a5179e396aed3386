#pragma once

#include "game/form/MyFormBase.h"

// The developer's commands and viewers. The game screen opens a new one for keypad 0, in a debug build.
class DebugForm : public MyFormBase {
public:
    DebugForm();
};
