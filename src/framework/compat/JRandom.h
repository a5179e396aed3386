#pragma once

#include <cstdint>

#include "framework/compat/FixedArray.h"

// Knuth's subtractive generator. A seed always gives the same sequence; only its low 32 bits count, without their sign.
class JRandom {
public:
    // Seeded with the time.
    JRandom();
    explicit JRandom(int64_t seed) { SetSeed(seed); }

    void SetSeed(int64_t seed);
    // 0 to 2,147,483,646.
    int NextInt();
    // 0 to n - 1.
    int NextInt(int n);

private:
    static constexpr int LAST_SLOT = 55;

    FixedArray<int, LAST_SLOT + 1> table_;  // slot 0 is not used
    int inext_ = 0;
    int inextp_ = 0;
};
