#pragma once

#include <cstdint>

#include "framework/compat/FixedArray.h"

// Flags, and the halves of integers. `bit` is a mask, not a bit number.
class BitUtil {
public:
    static constexpr bool Check(int v, int bit) { return (v & bit) != 0; }
    [[nodiscard]] static constexpr int On(int v, int bit) { return v | bit; }
    [[nodiscard]] static constexpr int Off(int v, int bit) { return v & ~bit; }

    static constexpr int Join(int16_t high, int16_t low) { return high * 0x10000 + static_cast<uint16_t>(low); }
    static constexpr int64_t Join(int high, int low) { return high * 0x100000000 + static_cast<uint32_t>(low); }

    // The high half, then the low one.
    static constexpr FixedArray<int16_t, 2> Split(int value) {
        return {static_cast<int16_t>(value >> 16), static_cast<int16_t>(value)};
    }
    static constexpr Int2 Split(int64_t value) { return {static_cast<int>(value >> 32), static_cast<int>(value)}; }
};
