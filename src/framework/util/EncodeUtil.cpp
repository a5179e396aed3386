/*
 * Turns numbers into bytes and back by reinterpreting their bit pattern, so floats keep their
 * exact bits. Two templates do the work for all the public number methods. They start from the
 * machine's own byte order and reverse it when the most significant byte is to come first and the
 * machine does not already store it so.
 */
#include "framework/util/EncodeUtil.h"

#include <algorithm>
#include <bit>

#include "framework/compat/JSystem.h"

namespace {

constexpr bool IS_BIG_ENDIAN = std::endian::native == std::endian::big;

template <class Number>
using BytesOf = FixedArray<uint8_t, sizeof(Number)>;

template <class Number>
Bytes ToBytes(Number number, bool endian) {
    // The copy is a new array, so ConvertEndian may reverse it in place. On a little-endian
    // machine the int 1 is 01 00 00 00 here and 00 00 00 01 after the reversal.
    const Bytes bytes = Bytes::CopyOf(std::bit_cast<BytesOf<Number>>(number));
    return endian ? EncodeUtil::ConvertEndian(bytes, bytes.Length()) : bytes;
}

template <class Number>
Number ToNumber(const Bytes& data, bool endian) {
    // Working in a local array leaves the caller's data unchanged. The data must hold at least as
    // many bytes as the number: 00 00 01 02 read as a big-endian int gives 258.
    BytesOf<Number> bytes;
    JSystem::Arraycopy(data, 0, bytes, 0, bytes.Length());
    if (endian && !IS_BIG_ENDIAN) std::ranges::reverse(bytes);
    return std::bit_cast<Number>(bytes);
}

}  // namespace

Bytes EncodeUtil::ShortToByteAry(int16_t data, bool endian) {
    return ToBytes(data, endian);
}

Bytes EncodeUtil::IntToByteAry(int data, bool endian) {
    return ToBytes(data, endian);
}

Bytes EncodeUtil::LongToByteAry(int64_t data, bool endian) {
    return ToBytes(data, endian);
}

Bytes EncodeUtil::FloatToByteAry(float data, bool endian) {
    return ToBytes(data, endian);
}

int16_t EncodeUtil::ByteAryToShort(const Bytes& data, bool endian) {
    return ToNumber<int16_t>(data, endian);
}

int EncodeUtil::ByteAryToInt(const Bytes& data, bool endian) {
    return ToNumber<int>(data, endian);
}

int64_t EncodeUtil::ByteAryToLong(const Bytes& data, bool endian) {
    return ToNumber<int64_t>(data, endian);
}

float EncodeUtil::ByteAryToFloat(const Bytes& data, bool endian) {
    return ToNumber<float>(data, endian);
}

Bytes EncodeUtil::ConvertEndian(const Bytes& data, int length) {
    if (IS_BIG_ENDIAN) return data;
    // Must precede the view below, which is built from a bare pointer and a length.
    JSystem::CheckRange(0, length, data.Length());
    // At full length `front` is the caller's own array; otherwise it is a copy, so {1, 2, 3, 4}
    // with length 3 gives {3, 2, 1} and stays as it was.
    Bytes front = data.Length() == length ? data : Bytes::CopyOf(ArrayView(data.begin(), length));
    std::ranges::reverse(front);
    return front;
}
