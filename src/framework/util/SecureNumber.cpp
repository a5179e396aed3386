#include "framework/util/SecureNumber.h"

#include "framework/compat/JRandom.h"

int64_t SecureNumber::NewMask() {
    static std::mutex lock;
    static JRandom random;
    const std::lock_guard guard(lock);
    return random.NextInt() | 0x22;
}

SecureNumber& SecureNumber::SetLong(int64_t value) {
    const std::lock_guard guard(lock_);
    bitmask_ = NewMask();
    value_ = value ^ bitmask_;
    return *this;
}

int64_t SecureNumber::GetLong() const {
    const std::lock_guard guard(lock_);
    return value_ ^ bitmask_;
}

int64_t SecureNumber::Generate(int64_t value) const {
    const std::lock_guard guard(lock_);
    return value ^ bitmask_;
}

int SecureNumber::GetHashCode() const {
    const std::lock_guard guard(lock_);
    return static_cast<int>(value_ ^ value_ >> 32);
}
