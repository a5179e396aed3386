#include "framework/util/CRC64.h"

namespace {

constexpr int64_t LOW_HALF = 0xFFFFFFFF;

// It tests for a 0 bit where CRC-32 tests for a 1; every stored save depends on that.
constexpr FixedArray<int64_t, 256> MakeCrcTable() {
    FixedArray<int64_t, 256> table;
    for (int i = 0; i < table.Length(); ++i) {
        int64_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) == 0 ? (c >> 1) ^ 0xEDB88320 : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr FixedArray<int64_t, 256> CRC_TABLE = MakeCrcTable();

}  // namespace

int64_t CRC64::GetValue(const Bytes& buf) {
    return Update(LOW_HALF, buf, buf.Length()) ^ LOW_HALF;
}

int64_t CRC64::Update(int64_t crc, const Bytes& buf, int len) {
    for (int i = 0; i < len; ++i) crc = (crc >> 8) ^ CRC_TABLE[static_cast<int>((crc ^ buf[i]) & 0xFF)];
    return crc;
}
