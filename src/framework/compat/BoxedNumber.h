#pragma once

#include <cstddef>
#include <functional>

#include "framework/compat/Types.h"

// A number as an object; the base of JInteger, JShort, JLong and JFloat.
template <class T>
class BoxedNumber {
public:
    explicit BoxedNumber(T value) : value_(value) {}

    bool Equals(const BoxedNumber& other) const { return value_ == other.value_; }
    bool operator==(const BoxedNumber& other) const { return Equals(other); }
    int GetHashCode() const { return static_cast<int>(std::hash<T>{}(value_)); }
    String ToString() const { return Concat(value_); }

protected:
    T value_{};
};
