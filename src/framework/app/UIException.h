#pragma once

#include "framework/compat/Exception.h"

// A failure of the user interface.
class UIException : public Exception {
public:
    using Exception::Exception;

    int GetStatus() const { return -1; }
};
