#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>

#include "framework/compat/Checks.h"
#include "framework/compat/FixedArray.h"

// Elements that can be copied as memory.
template <class Range, class T>
concept PlainRangeOf = std::ranges::contiguous_range<const Range> && std::ranges::sized_range<const Range> &&
    std::is_same_v<std::ranges::range_value_t<const Range>, T> && std::is_trivially_copyable_v<T>;

// A shared, nullable array of fixed length with a checked index. A copy shares the elements, so even a const Array
// can be written through; Clone copies them. `Array<int>(3)` has three zeros, `Array<int>{3}` one element, and
// `Array<int>{}` is null.
template <class T>
class Array {
public:
    using value_type = T;  // for generic code, such as the tests' matchers
    using const_iterator = const T*;

    Array() = default;
    Array(std::nullptr_t) {}
    explicit Array(int length) : length_(length) {
        if (length < 0) ThrowNegativeLength(length);
        items_ = std::make_unique<T[]>(static_cast<size_t>(length));
    }
    Array(std::initializer_list<T> values) : Array(CopyOf(values)) {}

    Array(const Array&) = default;
    Array(Array&& other) noexcept : items_(std::move(other.items_)), length_(std::exchange(other.length_, 0)) {}
    // By value, because `other` may be an element of the array that this one lets go.
    Array& operator=(Array other) noexcept {
        items_.swap(other.items_);
        length_ = other.length_;
        return *this;
    }

    // A new array with the elements of any range: a FixedArray, a Vector, a standard container.
    template <class Range>
    static Array CopyOf(const Range& values) {
        if constexpr (PlainRangeOf<Range, T>) {
            // Saves are copied this way several times over, a byte at a time otherwise.
            Array copy(static_cast<int>(std::ranges::size(values)));
            std::ranges::copy(values, copy.items_.get());
            return copy;
        } else {
            int length = 0;
            for ([[maybe_unused]] const auto& value : values) ++length;
            Array copy(length);
            T* item = copy.items_.get();
            for (const auto& value : values) *item++ = static_cast<T>(value);
            return copy;
        }
    }

    T& operator[](int index) const {
        if (!IsIndexOf(index, length_)) ThrowIndexOutOfRange(index, Length());
        return items_.get()[index];
    }

    int Length() const {
        if (!*this) ThrowNullReference();
        return length_;
    }
    Array Clone() const { return CopyOf(*this); }
    void Fill(const T& value) const {
        for (T& item : *this) item = value;
    }

    T* begin() const { return end() - length_; }
    T* end() const { return items_.get() + Length(); }

    explicit operator bool() const { return items_.get() != nullptr; }
    // The same array, not equal elements.
    bool operator==(const Array& other) const { return items_.get() == other.items_.get(); }

private:
    std::shared_ptr<T[]> items_;
    int length_ = 0;
};

using Bytes = Array<uint8_t>;

template <class T>
Array<Array<T>> NewArray2(int rows, int columns) {
    Array<Array<T>> table(rows);
    for (Array<T>& row : table) row = Array<T>(columns);
    return table;
}

// A read-only, checked parameter that takes an Array, a FixedArray or a braced list. It owns nothing: never store one.
template <class T>
class ArrayView {
public:
    constexpr ArrayView(const T* items, int length) : items_(items), length_(length) {}
    ArrayView(const Array<T>& array) : ArrayView(array.begin(), array.Length()) {}
    template <int N>
    constexpr ArrayView(const FixedArray<T, N>& array) : ArrayView(array.begin(), N) {}
    constexpr ArrayView(const std::initializer_list<T>& values)
        : ArrayView(values.begin(), static_cast<int>(values.size())) {}

    constexpr const T& operator[](int index) const {
        if (!IsIndexOf(index, length_)) ThrowIndexOutOfRange(index, length_);
        return items_[index];
    }
    constexpr int Length() const { return length_; }
    constexpr const T* begin() const { return items_; }
    constexpr const T* end() const { return items_ + length_; }

private:
    const T* items_;
    int length_;
};
