// The failures of the checked types. They are out of line so that a check costs one comparison.
#pragma once

[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowIndexOutOfRange(int index, int length);
[[noreturn]] void ThrowArgumentOutOfRange(int index, int length);
[[noreturn]] void ThrowNegativeLength(int length);
[[noreturn]] void ThrowDivideByZero();
[[noreturn]] void ThrowListChanged();

constexpr bool IsIndexOf(int index, int length) {
    return static_cast<unsigned>(index) < static_cast<unsigned>(length);
}
