/*
 * Fills a table of 55 numbers from the seed; each NextInt then replaces one slot by its difference
 * from another, 31 places on in the ring.
 */
#include "framework/compat/JRandom.h"

#include "framework/compat/JMath.h"
#include "framework/compat/JSystem.h"

namespace {

constexpr int MBIG = 2'147'483'647;
constexpr int MSEED = 161'803'398;

constexpr int Difference(int a, int b) {
    const int difference = a - b;
    // Wraps a negative result back into range: 3 - 5 is -2 and becomes 2,147,483,645.
    return difference < 0 ? difference + MBIG : difference;
}

}  // namespace

JRandom::JRandom() : JRandom(JSystem::CurrentTimeMillis()) {}

void JRandom::SetSeed(int64_t seed) {
    int mj = MSEED - JMath::Abs(static_cast<int>(seed));
    int mk = 1;
    table_[LAST_SLOT] = mj;
    for (int i = 1; i < LAST_SLOT; ++i) {
        // 21 and 55 have no common factor, so i from 1 to 54 reaches each of the slots 1 to 54
        // once.
        int& slot = table_[21 * i % LAST_SLOT];
        slot = mk;
        mk = Difference(mj, mk);
        mj = slot;
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i <= LAST_SLOT; ++i) table_[i] = Difference(table_[i], table_[1 + (i + 30) % LAST_SLOT]);
    }
    inext_ = 0;
    inextp_ = 31;
}

int JRandom::NextInt() {
    // Steps from 1 to 55 and back to 1, past the unused slot 0.
    inext_ = inext_ % LAST_SLOT + 1;
    inextp_ = inextp_ % LAST_SLOT + 1;
    table_[inext_] = Difference(table_[inext_], table_[inextp_]);
    // The way through a fraction sometimes loses 1, and that is part of the sequence.
    const double sample = table_[inext_] * (1.0 / MBIG);
    return ToInt(sample * MBIG);
}

int JRandom::NextInt(int n) {
    return Mod(NextInt(), n);
}
