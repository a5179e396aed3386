#pragma once

#include "framework/compat/Types.h"

// A list whose elements may be absent, as the device's panels and its preference store answer.
using StringList = Array<std::optional<String>>;

namespace native {

// The one-string form in which the device hands over a list: elements are enclosed in a pair of characters and
// joined with commas, and an absent element is written as nothing at all.
class StringUtil {
public:
    // Null for an absent text.
    static StringList GetStrArray(const std::optional<String>& src);
    static String Encode(const StringList& list);

    // Splits at each separator that no backslash escapes; the backslashes stay.
    static Vector<String> Split(const String& src, char16_t sep);
    static std::optional<String> Unescape(const String& str);
};

}  // namespace native
