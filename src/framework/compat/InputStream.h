#pragma once

#include "framework/compat/Types.h"

// A source of bytes. A subclass gives at least Read().
class InputStream {
public:
    virtual ~InputStream() = default;

    // 0 to 255, or -1 at the end.
    virtual int Read() = 0;
    // The number of bytes read, or -1 when there were none, also for a length of 0.
    virtual int Read(const Bytes& b, int off, int len);
    int Read(const Bytes& buf) { return Read(buf, 0, buf.Length()); }
    // The number of bytes skipped.
    virtual int64_t Skip(int64_t cnt);
    virtual int Available() { return 0; }
    // Back to the first byte.
    virtual void Reset();

    virtual bool CanSeek() const { return false; }
    virtual int64_t GetPosition() const;
    virtual void SetPosition(int64_t position);

    virtual void Close() {}
    void Dispose() { Close(); }
};
