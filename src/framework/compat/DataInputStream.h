#pragma once

#include "framework/compat/InputStream.h"

// Big-endian numbers from another stream. Each throws EndOfStreamException when the bytes run out.
class DataInputStream : public InputStream {
public:
    // `stream` must outlive this object.
    explicit DataInputStream(InputStream& stream) : stream_(stream) {}
    explicit DataInputStream(const Ref<InputStream>& stream) : owner_(stream), stream_(*stream) {}
    // Would be mistaken for wrapping the other stream.
    DataInputStream(const DataInputStream&) = delete;

    int8_t ReadByte() { return static_cast<int8_t>(ReadNumber(1)); }
    int16_t ReadShort() { return static_cast<int16_t>(ReadNumber(2)); }
    int ReadInt() { return static_cast<int>(ReadNumber(4)); }

    using InputStream::Read;
    int Read() override { return stream_.Read(); }
    int Read(const Bytes& b, int off, int len) override { return stream_.Read(b, off, len); }
    int64_t Skip(int64_t cnt) override { return stream_.Skip(cnt); }
    int Available() override { return stream_.Available(); }
    void Reset() override { stream_.Reset(); }
    bool CanSeek() const override { return stream_.CanSeek(); }
    int64_t GetPosition() const override { return stream_.GetPosition(); }
    void SetPosition(int64_t position) override { stream_.SetPosition(position); }
    void Close() override { stream_.Close(); }

private:
    uint32_t ReadNumber(int width);

    Ref<InputStream> owner_;
    InputStream& stream_;
};
