#pragma once

#include "framework/compat/Types.h"

// A sink of bytes. A subclass gives at least Write(int).
class OutputStream {
public:
    virtual ~OutputStream() = default;

    // Writes the low 8 bits.
    virtual void Write(int b) = 0;
    virtual void Write(const Bytes& b, int offset, int len);
    virtual void Write(const Bytes& b) { Write(b, 0, b.Length()); }

    virtual void Flush() {}
    virtual void Close() {}
    void Dispose() { Close(); }
};
