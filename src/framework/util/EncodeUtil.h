#pragma once

#include "framework/compat/Types.h"

// Numbers as bytes and back. `endian` true puts the most significant byte first; false is the machine's own order.
class EncodeUtil {
public:
    static Bytes ShortToByteAry(int16_t data, bool endian);
    static Bytes IntToByteAry(int data, bool endian);
    static Bytes LongToByteAry(int64_t data, bool endian);
    static Bytes FloatToByteAry(float data, bool endian);

    // These read the front of `data`, which may be longer, and leave it unchanged.
    static int16_t ByteAryToShort(const Bytes& data, bool endian);
    static int ByteAryToInt(const Bytes& data, bool endian);
    static int64_t ByteAryToLong(const Bytes& data, bool endian);
    static float ByteAryToFloat(const Bytes& data, bool endian);

    // The first `length` bytes in the other order. An array of just that length is reversed in place.
    static Bytes ConvertEndian(const Bytes& data, int length);
};
