#pragma once

#include "framework/util/SecureNumber.h"

// A masked 32-bit integer that converts to and from int.
class SecureInt : public SecureNumber {
public:
    SecureInt() = default;
    SecureInt(int value) : SecureNumber(value) {}

    // `n` separate zeros.
    static ::Array<Ref<SecureInt>> Array(int n) {
        ::Array<Ref<SecureInt>> numbers(n);
        for (Ref<SecureInt>& number : numbers) number = New<SecureInt>();
        return numbers;
    }

    int Get() const { return static_cast<int>(GetLong()); }
    SecureInt& Set(int value) {
        SetLong(value);
        return *this;
    }
    operator int() const { return Get(); }
    bool Equals(const SecureInt& other) const { return Get() == other.Get(); }
};
