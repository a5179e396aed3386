#pragma once

#include "framework/compat/Types.h"

// Percent-encodes query values. The services expect letters and digits encoded too: only "*-._" stay, and a blank
// becomes "+".
class URLEncoder {
public:
    static String Encode(const String& s, const String& enc = u"UTF-8");
};
