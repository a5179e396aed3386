#pragma once

#include <cstdint>

// The memory figures of the process, in bytes. A worker that asks waits for the UI thread.
class JRuntime {
public:
    static JRuntime& GetRuntime();

    int64_t FreeMemory() const;
    int64_t TotalMemory() const;
    void Gc() const;
};
