/*
 * Turns numbers, vectors, byte blocks and texts into a flat run of bytes and back. The wider
 * numbers leave through WriteBigEndian and return through Read and EncodeUtil, so both sides must
 * keep the same byte order. Texts travel as blocks with a length in front. The bytes carry no type
 * tags, so a reader has to make the matching calls in the order in which the writer made them.
 */
#include "framework/util/StreamUtil.h"

#include <algorithm>
#include <array>
#include <bit>

#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/StringEx.h"
#include "framework/util/EncodeUtil.h"
#include "framework/util/SecureString.h"
#include "framework/util/StringUtil.h"

namespace {

constexpr int NO_BLOCK = -1;
// The most that a counted read takes on trust.
constexpr int FIRST_BUFFER_SIZE = 64 * 1024;

// Most significant byte first, as EncodeUtil's byte arrays have it, without making one: saves write many numbers.
template <class Number>
void WriteBigEndian(OutputStream& os, Number number) {
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof(Number)>>(number);
    if constexpr (std::endian::native == std::endian::big) {
        for (const uint8_t byte : bytes) os.Write(byte);
    } else {
        // In little-endian memory 0x01020304 lies as 04 03 02 01, so walking it backwards writes
        // 01 02 03 04.
        for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) os.Write(*byte);
    }
}

// Twice the length, but at most `limit`.
Bytes Grown(const Bytes& buffer, int limit) {
    // `limit` must exceed the present length and the buffer must not be empty, or nothing grows.
    // For a limit of 150000 the lengths run 65536, 131072, 150000; as the sum never passes
    // `limit`, it cannot overflow.
    Bytes grown(buffer.Length() + std::min(buffer.Length(), limit - buffer.Length()));
    JSystem::Arraycopy(buffer, 0, grown, 0, buffer.Length());
    return grown;
}

}  // namespace

void StreamUtil::WriteByte(OutputStream& os, int data) {
    os.Write(data & 0xFF);
}

void StreamUtil::WriteShort(OutputStream& os, int data) {
    WriteBigEndian(os, static_cast<int16_t>(data));
}

void StreamUtil::WriteBoolean(OutputStream& os, bool data) {
    os.Write(data ? 1 : 0);
}

void StreamUtil::WriteInt(OutputStream& os, int data) {
    WriteBigEndian(os, data);
}

void StreamUtil::WriteLong(OutputStream& os, int64_t data) {
    WriteBigEndian(os, data);
}

void StreamUtil::WriteFloat(OutputStream& os, float data) {
    WriteBigEndian(os, data);
}

void StreamUtil::WriteVector3D(OutputStream& os, const Vector3D& value) {
    WriteFloat(os, value.GetX());
    WriteFloat(os, value.GetY());
    WriteFloat(os, value.GetZ());
}

void StreamUtil::Write(OutputStream& os, const Bytes& data, bool size) {
    // A null block is the length -1 and nothing more, while an empty one is the length 0, so the
    // two stay distinct when read.
    if (size && !data) return WriteInt(os, NO_BLOCK);
    if (size) WriteInt(os, data.Length());
    if (data.Length() > 0) os.Write(data);
}

void StreamUtil::WriteString(OutputStream& os, const String& data) {
    Write(os, StringEx::GetBytes(data), true);
}

void StreamUtil::WriteString(OutputStream& os, const SecureString& data) {
    WriteString(os, data.Get());
}

void StreamUtil::WriteOptionalString(OutputStream& os, const std::optional<String>& data) {
    Write(os, data ? StringEx::GetBytes(*data) : nullptr, true);
}

int8_t StreamUtil::ReadByte(InputStream& stream) {
    return static_cast<int8_t>(Read(stream, 1)[0]);
}

int16_t StreamUtil::ReadShort(InputStream& stream) {
    return EncodeUtil::ByteAryToShort(Read(stream, 2), true);
}

bool StreamUtil::ReadBoolean(InputStream& stream) {
    return ReadByte(stream) == 1;
}

int StreamUtil::ReadInt(InputStream& stream) {
    return EncodeUtil::ByteAryToInt(Read(stream, 4), true);
}

int64_t StreamUtil::ReadLong(InputStream& stream) {
    return EncodeUtil::ByteAryToLong(Read(stream, 8), true);
}

float StreamUtil::ReadFloat(InputStream& stream) {
    return EncodeUtil::ByteAryToFloat(Read(stream, 4), true);
}

Vector3D StreamUtil::ReadVector3D(InputStream& stream) {
    Vector3D value;
    value.SetX(ReadFloat(stream));
    value.SetY(ReadFloat(stream));
    value.SetZ(ReadFloat(stream));
    return value;
}

Bytes StreamUtil::Read(InputStream& stream, int size) {
    if (size == NO_BLOCK) return nullptr;
    // Capping the buffer at `size` keeps the loop from taking bytes that belong to the next value.
    Bytes buffer(std::min(size, std::max(FIRST_BUFFER_SIZE, stream.Available())));
    for (int total = 0; total < size;) {
        // The buffer is full here although bytes are still due, which is what Grown relies on.
        if (total == buffer.Length()) buffer = Grown(buffer, size);
        // A stream may deliver less than was asked for, so the count is added up until the block
        // is complete. When the loop ends, `total`, `size` and the buffer's length are equal, and
        // nothing needs trimming.
        const int count = stream.Read(buffer, total, buffer.Length() - total);
        if (count < 0) throw EOFException(Concat(u"request[", size, u"] read[", total, u"]"));
        total += count;
    }
    return buffer;
}

// The argument's type picks the overload: Read(stream, 1) takes one byte, but Read(stream, true)
// takes a length and then its block.
Bytes StreamUtil::Read(InputStream& stream, bool size) {
    return size ? Read(stream, ReadInt(stream)) : Read(stream);
}

Bytes StreamUtil::Read(InputStream& stream) {
    ByteArrayOutputStream collected;
    const Bytes buffer(1024);
    // Only the first `count` bytes are new in each round; the rest of the buffer may be left from
    // an earlier one.
    for (int count; (count = stream.Read(buffer)) >= 0;) collected.Write(buffer, 0, count);
    return collected.ToByteArray();
}

String StreamUtil::ReadString(InputStream& stream) {
    return ReadOptionalString(stream).value_or(String());
}

std::optional<String> StreamUtil::ReadOptionalString(InputStream& stream) {
    const Bytes bytes = Read(stream, true);
    // Decoding goes through GetString, so a block that is not valid UTF-8 is read as Shift_JIS.
    return bytes ? std::optional(StringUtil::GetString(bytes)) : std::nullopt;
}
