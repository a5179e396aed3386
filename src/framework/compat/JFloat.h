#pragma once

#include "framework/compat/BoxedNumber.h"

// A boxed float.
class JFloat : public BoxedNumber<float> {
public:
    using BoxedNumber::BoxedNumber;

    // Takes a fraction after "." and an exponent, whatever the locale. Throws FormatException or OverflowException.
    static float ParseFloat(const String& s);
};
