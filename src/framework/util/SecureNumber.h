#pragma once

#include <mutex>

#include "framework/compat/Types.h"

// A number that lies in memory only under a mask, which changes with every assignment. Any thread may use it.
class SecureNumber {
public:
    SecureNumber() = default;
    explicit SecureNumber(int64_t value) { SetLong(value); }
    SecureNumber(const SecureNumber& src) : SecureNumber(src.GetLong()) {}
    SecureNumber& operator=(const SecureNumber& src) { return SetLong(src.GetLong()); }

    SecureNumber& SetLong(int64_t value);
    int64_t GetLong() const;
    // Masks a plain value, or unmasks a masked one.
    int64_t Generate(int64_t value) const;
    String ToString() const { return Concat(GetLong()); }
    // Of the masked word, so equal numbers differ in it.
    int GetHashCode() const;

    // Never 0, not even in its low 16 bits.
    static int64_t NewMask();

private:
    mutable std::mutex lock_;
    int64_t bitmask_ = 0;
    int64_t value_ = 0;
};
