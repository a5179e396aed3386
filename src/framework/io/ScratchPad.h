#pragma once

#include "framework/compat/Types.h"

// An older storage interface that holds nothing on this platform.
class ScratchPad {
public:
    static Bytes ReadByteArray(int /*spid*/, int /*pos*/, int /*length*/) { return nullptr; }
    static void WriteByteArray(int /*spid*/, int /*pos*/, const Bytes& /*data*/) {}
    static int GetSPSize(int /*spid*/) { return 0; }
};
