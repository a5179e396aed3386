#pragma once

#include <initializer_list>

#include "framework/compat/Checks.h"

// N values with a checked index, for constant tables, fixed fields and small results. A copy is a copy.
template <class T, int N>
class FixedArray {
public:
    using value_type = T;  // for generic code, such as the tests' matchers
    using const_iterator = const T*;

    constexpr FixedArray() = default;
    // Takes exactly N values, so a constant table with a short row does not compile.
    constexpr FixedArray(std::initializer_list<T> values) {
        if (values.size() != N) ThrowIndexOutOfRange(static_cast<int>(values.size()), N);
        T* item = items_;
        for (const T& value : values) *item++ = value;
    }

    constexpr T& operator[](int index) {
        if (!IsIndexOf(index, N)) ThrowIndexOutOfRange(index, N);
        return items_[index];
    }
    constexpr const T& operator[](int index) const {
        if (!IsIndexOf(index, N)) ThrowIndexOutOfRange(index, N);
        return items_[index];
    }

    static constexpr int Length() { return N; }
    constexpr void Fill(const T& value) {
        for (T& item : items_) item = value;
    }

    constexpr T* begin() { return items_; }
    constexpr T* end() { return items_ + N; }
    constexpr const T* begin() const { return items_; }
    constexpr const T* end() const { return items_ + N; }

    bool operator==(const FixedArray&) const = default;

private:
    T items_[N]{};
};

template <class T, class... Rest>
FixedArray(T, Rest...) -> FixedArray<T, 1 + sizeof...(Rest)>;

template <class T, int Rows, int Columns>
using Table = FixedArray<FixedArray<T, Columns>, Rows>;

// A map address or a position: x, then y.
using Int2 = FixedArray<int, 2>;
