/*
 * Converts between UTF-8 bytes and the 16-bit units that a String stores, and searches, cuts and
 * joins those units. FromUtf8 takes characters one by one through TakeUtf8, and ToUtf8 writes them
 * through AppendUtf8; both put U+FFFD where the source is malformed instead of failing. Positions
 * given by a caller pass CheckedPosition before the units are read, and search results pass
 * ToIndex, which turns npos into -1. The += operators change the text in place, while the other
 * operations return a new one.
 */
#include "framework/compat/String.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr bool IsWhiteSpace(char16_t unit) {
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r') || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F ||
           unit == 0x3000;
}

// Takes one character from the front of `bytes`. A broken sequence ends before the byte that breaks it.
char32_t TakeUtf8(std::string_view& bytes) {
    // A plain char may be signed; the cast makes bytes from 0x80 up compare as 128 to 255.
    const auto lead = static_cast<uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    if (lead < 0x80) return lead;
    // Continuation bytes and leads of overlong forms cannot start a character. The byte is already
    // taken, so the loop in FromUtf8 moves on.
    if (lead < 0xC2 || lead > 0xF4) return REPLACEMENT;

    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The range of the second byte rules out overlong forms, surrogates and codes above U+10FFFF.
    uint8_t lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // Keeps the payload bits of the lead: five, four or three for one, two or three following
    // bytes. E3 81 82 starts with 3, becomes 0xC1 and ends as 0x3042.
    char32_t code = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (bytes.empty()) return REPLACEMENT;
        const auto next = static_cast<uint8_t>(bytes.front());
        // The unfit byte stays in the input and is read next as a lead: E3 41 gives U+FFFD and
        // then "A".
        if (next < lowest || next > highest) return REPLACEMENT;
        bytes.remove_prefix(1);
        code = code << 6 | (next & 0x3F);
        lowest = 0x80;
        highest = 0xBF;
    }
    return code;
}

void AppendUtf8(std::string& bytes, char32_t code) {
    constexpr uint8_t LEAD_MARKS[] = {0x00, 0xC0, 0xE0, 0xF0};
    const int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    // The shift binds tighter than the OR. For U+3042 the lead is 0xE0 | 3 = 0xE3, and the loop
    // adds 0x81 and 0x82.
    bytes += static_cast<char>(LEAD_MARKS[following] | code >> 6 * following);
    for (int i = following - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

int ToIndex(size_t position) {
    return position == std::u16string::npos ? -1 : static_cast<int>(position);
}

size_t CheckedPosition(int position, int length) {
    // A position equal to the length is valid: it is the end of the text, where a cut is empty.
    if (position < 0 || position > length) ThrowArgumentOutOfRange(position, length);
    return static_cast<size_t>(position);
}

String ShiftLetters(std::u16string units, char16_t fromA, char16_t toA) {
    for (char16_t& unit : units) {
        if (unit >= fromA && unit < fromA + 26) unit = static_cast<char16_t>(unit - fromA + toA);
    }
    return units;
}

// The shortest text that reads back as the same number.
String ShortestText(std::floating_point auto number) {
    // The shortest form of a double takes at most 24 characters, so the buffer suffices. No
    // terminator is written; the returned pointer marks the end.
    char digits[32];
    return String::FromUtf8({digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr});
}

}  // namespace

String::String(const char16_t* text) {
    if (!text) ThrowNullReference();
    units_ = text;
}

String::String(int count, char16_t unit) {
    // Must come before the cast, which would turn a negative count into a huge size.
    if (count < 0) ThrowNegativeLength(count);
    units_.assign(static_cast<size_t>(count), unit);
}

String String::FromUtf8(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    while (!bytes.empty()) {
        const char32_t code = TakeUtf8(bytes);
        if (code < 0x10000) {
            units += static_cast<char16_t>(code);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction, which gives D83D and DE00. The low half
            // needs no subtraction, as 0x10000 has its low ten bits clear.
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return units;
}

std::string String::ToUtf8() const {
    std::string bytes;
    bytes.reserve(units_.size());
    for (size_t i = 0; i < units_.size(); ++i) {
        char32_t code = units_[i];
        if (IsHighSurrogate(code) && i + 1 < units_.size() && IsLowSurrogate(units_[i + 1])) {
            // Also steps over the low half, so that the loop does not meet it again as a lone
            // surrogate.
            code = 0x10000 + ((code - 0xD800) << 10) + (units_[++i] - 0xDC00);
        } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
            code = REPLACEMENT;
        }
        AppendUtf8(bytes, code);
    }
    return bytes;
}

String String::Substring(int begin, int end) const {
    const size_t last = CheckedPosition(end, Length());
    // Checked against `end`, not the length, so that a `begin` behind `end` throws and the
    // subtraction below cannot wrap.
    const size_t first = CheckedPosition(begin, end);
    return units_.substr(first, last - first);
}

int String::IndexOf(char16_t unit, int from) const {
    return ToIndex(units_.find(unit, CheckedPosition(from, Length())));
}

int String::IndexOf(std::u16string_view part, int from) const {
    return ToIndex(units_.find(part, CheckedPosition(from, Length())));
}

int String::LastIndexOf(char16_t unit) const {
    return ToIndex(units_.rfind(unit));
}

int String::LastIndexOf(std::u16string_view part) const {
    return ToIndex(units_.rfind(part));
}

String String::Replace(std::u16string_view from, std::u16string_view to) const {
    // An empty `from` would match at 0 without shortening `rest`, and the loop would never end.
    if (from.empty()) return *this;
    std::u16string result;
    std::u16string_view rest = units_;
    for (size_t match; (match = rest.find(from)) != std::u16string_view::npos;) {
        result.append(rest.substr(0, match)).append(to);
        rest.remove_prefix(match + from.size());
    }
    return result.append(rest);
}

String String::Trim() const {
    std::u16string_view rest = units_;
    while (!rest.empty() && IsWhiteSpace(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsWhiteSpace(rest.back())) rest.remove_suffix(1);
    return String(rest);
}

String String::ToLower() const {
    return ShiftLetters(units_, u'A', u'a');
}

String String::ToUpper() const {
    return ShiftLetters(units_, u'a', u'A');
}

String& String::operator+=(std::u16string_view text) {
    units_ += text;
    return *this;
}

String& String::operator+=(char16_t unit) {
    units_ += unit;
    return *this;
}

String& String::operator+=(float number) {
    // Formatted as a float, 0.1f gives "0.1"; widened to double first, it would show the digits of
    // its rounding error.
    return *this += ShortestText(number);
}

String& String::operator+=(double number) {
    return *this += ShortestText(number);
}

String operator+(const String& left, const String& right) {
    return Concat(left, right);
}

std::ostream& operator<<(std::ostream& stream, const String& text) {
    return stream << text.ToUtf8();
}
