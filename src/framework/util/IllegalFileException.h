#pragma once

#include "framework/compat/Exception.h"

// A save record does not match its checksum.
class IllegalFileException : public IOException {
public:
    using IOException::IOException;
};
