#pragma once

#include <source_location>

#include "framework/compat/Types.h"

// For a catch that carries on after a web request. A request may always fail, and the application may quit during
// one; anything else is an unexpected error.
inline void IgnoreRequestFailure(const std::exception& error,
                                 std::source_location catcher = std::source_location::current()) {
    if (dynamic_cast<const IOException*>(&error) || dynamic_cast<const ThreadInterruptedException*>(&error)) return;
    Swallow(error, catcher);
}
