// Division and conversion that have a result or throw for every input, where the built-in forms would be undefined.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "framework/compat/Checks.h"

// Truncates toward zero. The most negative value divided by -1 wraps.
template <std::signed_integral A, std::signed_integral B>
constexpr auto Div(A dividend, B divisor) -> decltype(dividend / divisor) {
    using Result = decltype(dividend / divisor);
    if (divisor == 0) ThrowDivideByZero();
    return divisor == -1 ? -static_cast<Result>(dividend) : dividend / divisor;
}

// Takes the sign of the dividend.
template <std::signed_integral A, std::signed_integral B>
constexpr auto Mod(A dividend, B divisor) -> decltype(dividend % divisor) {
    if (divisor == 0) ThrowDivideByZero();
    return divisor == -1 ? 0 : dividend % divisor;
}

// Truncates toward zero. NaN gives 0, and a value that does not fit gives the nearest one that does.
template <std::signed_integral Integer, std::floating_point Real>
constexpr Integer Truncate(Real value) {
    constexpr Integer lowest = std::numeric_limits<Integer>::min();
    if (value != value) return 0;
    if (value <= static_cast<Real>(lowest)) return lowest;
    if (value >= -static_cast<Real>(lowest)) return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

constexpr int ToInt(std::floating_point auto value) {
    return Truncate<int>(value);
}

constexpr int64_t ToLong(std::floating_point auto value) {
    return Truncate<int64_t>(value);
}
