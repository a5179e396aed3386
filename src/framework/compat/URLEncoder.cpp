/*
 * Copies exempt characters and turns the runs between them into bytes of the given encoding, each
 * written as "%" and two upper-case hexadecimal digits.
 */
#include "framework/compat/URLEncoder.h"

#include "framework/compat/JString.h"

namespace {

bool IsExempt(char16_t unit) {
    return std::u16string_view(u" *-._").find(unit) != std::u16string_view::npos;
}

}  // namespace

String URLEncoder::Encode(const String& s, const String& enc) {
    constexpr std::u16string_view DIGITS = u"0123456789ABCDEF";
    String encoded;
    for (int i = 0; i < s.Length();) {
        if (IsExempt(s[i])) {
            encoded += s[i] == u' ' ? u'+' : s[i];
            ++i;
            continue;
        }
        // A whole run at once keeps surrogate pairs together.
        const int start = i;
        while (i < s.Length() && !IsExempt(s[i])) ++i;
        for (const uint8_t byte : JString::GetBytes(s.Substring(start, i), enc)) {
            // The high four bits come first: "A" is 0x41 and becomes %41, and U+3042 in UTF-8
            // becomes %E3%81%82.
            encoded += Concat(u'%', DIGITS[byte >> 4], DIGITS[byte & 15]);
        }
    }
    return encoded;
}
