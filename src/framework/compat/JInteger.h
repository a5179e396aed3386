#pragma once

#include "framework/compat/BoxedNumber.h"

// A boxed 32-bit integer, and the text forms of such integers.
class JInteger : public BoxedNumber<int> {
public:
    using BoxedNumber::BoxedNumber;

    int IntValue() const { return value_; }
    operator int() const { return value_; }

    // Decimal, with an optional sign and surrounding blanks. Throws FormatException or OverflowException.
    static int ParseInt(const String& s);
    // Radix 16 reads the bit pattern, without sign or prefix; every other radix reads decimal.
    static int ParseInt(const String& s, int radix);
    // Nothing where ParseInt would throw.
    static std::optional<int> TryParseInt(const String& s);
    static JInteger ValueOf(const String& s) { return JInteger(ParseInt(s)); }
    // The bit pattern in lower case, without leading zeros.
    static String ToHexString(int i);
};
