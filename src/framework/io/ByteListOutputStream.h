#pragma once

#include "framework/compat/OutputStream.h"
#include "framework/compat/Types.h"

// Collects bytes in small chunks, so that growing never copies what was written.
class ByteListOutputStream : public OutputStream {
public:
    static constexpr int CHUNK_SIZE = 256;

    ByteListOutputStream() { _init(1); }

    using OutputStream::Write;
    void Write(int b) override;
    void Write(const Bytes& b, int off, int len) override;
    // Drops the bytes; nothing may be written afterwards.
    void Close() override { _init(0); }

    int Size() const { return count_; }
    // Copies into `dst`, or into a new array when that is null. The caller keeps the range within Size().
    Bytes ToByteArray(int index, int length, Bytes dst = nullptr) const;

private:
    void _init(int listNum);
    void _expand() { list_.Add(Bytes(CHUNK_SIZE)); }
    void MakeRoom();

    Vector<Bytes> list_;
    int count_ = 0;
    int clst_ = 0;  // the chunk being filled
    int cidx_ = 0;  // the next position in it
};
