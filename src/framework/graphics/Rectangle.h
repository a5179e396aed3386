/*
 * Holds a rectangle as four edges and derives its size from them when asked.
 */
#pragma once

#include "platform/Geometry.h"

// A rectangle given by its edges. Nothing keeps `right` beyond `left` or `bottom` below `top`.
template <class T>
struct BasicRectangle {
    T left = 0;
    T top = 0;
    T right = 0;
    T bottom = 0;

    // OfSize(2, 3, 10, 5) has the edges 2, 3, 12 and 8. A NaN in `x` or `width` makes `right` NaN
    // but leaves the vertical edges alone.
    static constexpr BasicRectangle OfSize(T x, T y, T width, T height) { return {x, y, x + width, y + height}; }

    constexpr void Set(T newLeft, T newTop, T newRight, T newBottom) { *this = {newLeft, newTop, newRight, newBottom}; }
    constexpr void Set(const BasicRectangle& rc) { *this = rc; }
    constexpr T Width() const { return right - left; }
    constexpr T Height() const { return bottom - top; }
    constexpr platform::Rect ToRect() const {
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(Width()),
                static_cast<float>(Height())};
    }

    // Compares edge by edge, so a float rectangle with a NaN edge is unequal even to itself.
    constexpr bool operator==(const BasicRectangle&) const = default;
};

using Rectangle = BasicRectangle<int>;
using RectangleF = BasicRectangle<float>;
