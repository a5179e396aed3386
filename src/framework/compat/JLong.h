#pragma once

#include "framework/compat/BoxedNumber.h"

// A boxed 64-bit integer.
class JLong : public BoxedNumber<int64_t> {
public:
    using BoxedNumber::BoxedNumber;

    // Decimal, with an optional sign and surrounding blanks. Throws FormatException or OverflowException.
    static int64_t ParseLong(const String& s);
};
