#pragma once

#include <vector>

#include "framework/compat/OutputStream.h"

// Collects bytes in memory. They stay readable after Close.
class ByteArrayOutputStream : public OutputStream {
public:
    using OutputStream::Write;
    void Write(int b) override { bytes_.push_back(static_cast<uint8_t>(b)); }
    void Write(const Bytes& b, int offset, int len) override;

    Bytes ToByteArray() const;
    // The bytes as UTF-8.
    String ToString() const;

private:
    std::vector<uint8_t> bytes_;
};
