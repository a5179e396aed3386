#pragma once

#include "framework/compat/InputStream.h"

// Reads a byte array, which it shares with the caller.
class ByteArrayInputStream : public InputStream {
public:
    explicit ByteArrayInputStream(Bytes data);

    using InputStream::Read;
    int Read() override;
    int Read(const Bytes& b, int off, int len) override;
    int Available() override;
    void Reset() override { position_ = 0; }

    bool CanSeek() const override { return true; }
    int64_t GetPosition() const override { return position_; }
    void SetPosition(int64_t position) override;

    // Lets the array go; reading afterwards throws.
    void Close() override { data_ = nullptr; }

private:
    Bytes data_;
    int position_ = 0;
};
