#pragma once

#include "framework/compat/Types.h"

// The standard alphabet, padded and without line breaks.
class Base64 {
public:
    static String Encode(const Bytes& bytes);
    // Skips white space; null for any other departure from the standard form.
    static Bytes Decode(const String& str);
};
