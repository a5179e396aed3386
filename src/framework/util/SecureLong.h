#pragma once

#include "framework/util/SecureNumber.h"

// A masked 64-bit integer that converts to and from int64_t.
class SecureLong : public SecureNumber {
public:
    SecureLong() = default;
    SecureLong(int64_t value) : SecureNumber(value) {}

    // `n` separate zeros.
    static ::Array<Ref<SecureLong>> Array(int n) {
        ::Array<Ref<SecureLong>> numbers(n);
        for (Ref<SecureLong>& number : numbers) number = New<SecureLong>();
        return numbers;
    }

    int64_t Get() const { return GetLong(); }
    SecureLong& Set(int64_t value) {
        SetLong(value);
        return *this;
    }
    operator int64_t() const { return Get(); }
    bool Equals(const SecureLong& other) const { return Get() == other.Get(); }
};
