#pragma once

#include "framework/compat/Types.h"

// Resolves "+" and percent escapes. A cut or non-hexadecimal escape throws.
class URLDecoder {
public:
    static String Decode(const String& s, const String& enc = u"UTF-8");
};
