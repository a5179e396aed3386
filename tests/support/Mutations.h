// Seeded damage to the bytes of an input, and the knobs by which a long run is asked for.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <string>

// A whole number from the environment, or `fallback` when it is not set.
inline int64_t Knob(const char* name, int64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::stoll(value) : fallback;
}

// One to three changes: flipped bits, bytes and big-endian words set to edge values, cuts, and runs of bytes taken
// out, put in or copied from elsewhere. The same seed and number always make the same change.
inline std::string Mutate(std::string bytes, int64_t seed, int number) {
    std::mt19937 random(static_cast<uint32_t>(seed * 1'000'003 + number));
    const auto below = [&](size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(random); };
    static constexpr int32_t EDGES[] = {
        0,       -1,        1,    std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 0x7FFF,
        0x10000, 1'000'000, -1000};
    for (int changes = 1 + static_cast<int>(below(3)); changes > 0 && !bytes.empty(); --changes) {
        const size_t at = below(bytes.size());
        switch (below(8)) {
            case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << below(8))); break;
            case 1: bytes[at] = static_cast<char>(below(256)); break;
            case 2: {
                const int32_t value = EDGES[below(std::size(EDGES))];
                // A word of four bytes or a short of two.
                const size_t width = below(2) == 0 ? 4 : 2;
                for (size_t i = 0; i < width && at + i < bytes.size(); ++i) {
                    bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * (width - 1 - i)));
                }
                break;
            }
            case 3: bytes.resize(at); break;
            case 4: bytes.erase(at, 1 + below(64)); break;
            case 5: bytes.insert(at, std::string(1 + below(64), static_cast<char>(below(256)))); break;
            case 6: bytes[at] = "\n\t,@#=<>|&\"0-9"[below(14)]; break;  // the characters that texts are cut by
            default: bytes.insert(at, bytes.substr(below(bytes.size()), 1 + below(256))); break;
        }
    }
    return bytes;
}
