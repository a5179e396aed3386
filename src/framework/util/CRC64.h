#pragma once

#include "framework/compat/Types.h"

// The checksum of the save records. Despite its type it is 32 bits wide: the CRC-32 of the inverted bytes.
class CRC64 {
public:
    static int64_t GetValue(const Bytes& buf);
    // Continues `crc` over the first `len` bytes.
    static int64_t Update(int64_t crc, const Bytes& buf, int len);
};
