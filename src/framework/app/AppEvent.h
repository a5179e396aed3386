#pragma once

#include "framework/compat/Types.h"

enum class AppEventType { Hidden = 0, Sleep = 1, Browser = 2, Exit = 3, Resume = 4 };

// Something that happened to the application as a whole, offered to the screens from the top down.
struct AppEvent {
    explicit AppEvent(AppEventType type, const Array<String>& args = nullptr)
        : Type(type), Args(args ? args : Array<String>(0)) {}

    AppEventType Type;
    Array<String> Args;  // Browser: the address
};
