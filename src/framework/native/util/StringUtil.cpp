/*
 * Converts between a list of optional texts and the single string the device uses for it. Encode
 * escapes, quotes and joins the elements; GetStrArray reverses this by splitting at unescaped
 * commas and then unescaping the pieces. Splitting has to come first, while the backslashes still
 * mark which commas belong to a text.
 */
#include "framework/native/util/StringUtil.h"

namespace native {
namespace {

constexpr char16_t SEPARATOR = u',';
constexpr char16_t ESCAPE = u'\\';
constexpr char16_t QUOTE = u'"';

bool IsSpecial(char16_t c) {
    // Escape and Unescape share this set, so a character added here changes both the written and
    // the expected form.
    return c == SEPARATOR || c == u'&' || c == u'@' || c == ESCAPE;
}

String Escape(const String& text) {
    String escaped;
    for (const char16_t c : text) {
        if (IsSpecial(c)) escaped += ESCAPE;
        escaped += c;
    }
    return Concat(QUOTE, escaped, QUOTE);
}

}  // namespace

StringList StringUtil::GetStrArray(const std::optional<String>& src) {
    // Null stands for an absent source, whereas an empty source gives a list with one absent
    // element, because Split returns one empty piece for it.
    if (!src) return nullptr;
    const Vector<String> pieces = Split(*src, SEPARATOR);
    const StringList list(pieces.Size());
    for (int i = 0; i < list.Length(); ++i) list[i] = Unescape(pieces[i]);
    return list;
}

String StringUtil::Encode(const StringList& list) {
    String encoded;
    for (int i = 0; i < list.Length(); ++i) {
        if (i > 0) encoded += SEPARATOR;
        // An absent element leaves nothing between the commas, while an empty text leaves a pair
        // of quotes. Thus {"a,b", absent, ""} becomes "a\,b",,"" and the two cases stay distinct.
        if (list[i]) encoded += Escape(*list[i]);
    }
    return encoded;
}

Vector<String> StringUtil::Split(const String& src, char16_t sep) {
    Vector<String> pieces;
    int start = 0;
    for (int i = 0; i < src.Length(); ++i) {
        if (src[i] == ESCAPE) {
            // Steps over the escaped character, so a comma after a backslash does not end the
            // piece.
            ++i;
        } else if (src[i] == sep) {
            pieces.Add(src.Substring(start, i));
            start = i + 1;
        }
    }
    // The rest after the last separator is a piece even when empty: a source ending in a comma
    // yields a final empty piece.
    pieces.Add(src.Substring(start));
    return pieces;
}

std::optional<String> StringUtil::Unescape(const String& str) {
    if (str.IsEmpty()) return std::nullopt;
    String text;
    // Starts at 1 and stops before the last character to leave out the enclosing pair, whatever
    // characters it consists of.
    for (int i = 1; i < str.Length() - 1; ++i) {
        // In text made by Escape, a special character met here is the backslash, since the one it
        // protects is skipped along with it. For "a\,b" the loop copies a, steps from the
        // backslash to the comma, copies that, then b.
        if (IsSpecial(str[i])) ++i;
        text += str[i];
    }
    return text;
}

}  // namespace native
