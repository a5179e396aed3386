#pragma once

#include "framework/compat/Exception.h"

// A failure of a connection, with a status for reports.
struct ConnectionException : Exception {
    using Exception::Exception;
    int GetStatus() const { return -1; }
};
