// The text forms of JInteger, JLong and JFloat.
#include <charconv>
#include <string>
#include <string_view>

#include "framework/compat/JFloat.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JLong.h"

namespace {

// Fails unless the number is all of the text but for the blanks around it.
template <class Number, class... Radix>
std::errc Read(const String& text, Number& number, Radix... radix) {
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    const std::string bytes = text.ToUtf8();
    const size_t first = bytes.find_first_not_of(BLANKS);
    if (first == std::string::npos) return std::errc::invalid_argument;

    std::string_view digits = std::string_view(bytes).substr(first, bytes.find_last_not_of(BLANKS) + 1 - first);
    // from_chars takes "-" but no "+", so "+7" loses its sign here. "+-7" keeps it and fails, as
    // does any "+" before an unsigned number, which is how radix 16 is read.
    if (std::is_signed_v<Number> && digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    const char* end = digits.data() + digits.size();
    const auto [rest, error] = std::from_chars(digits.data(), end, number, radix...);
    // "12x" stops at the "x" and is invalid, whatever the error. "99999999999" is read to its end
    // as an int and reports out of range.
    return rest == end ? error : std::errc::invalid_argument;
}

// The radix is a pack because from_chars for a float has no such parameter; an empty pack leaves
// it out.
template <class Number, class... Radix>
Number Parse(const String& text, Radix... radix) {
    Number number{};
    const std::errc error = Read(text, number, radix...);
    if (error == std::errc()) return number;

    // A message may reach a dialog, which takes what follows a tab for an address.
    const String quoted = Concat(u'"', text.Replace(u"\t", u" "), u'"');
    if (error == std::errc::result_out_of_range) throw OverflowException(Concat(quoted, u" is out of range"));
    throw FormatException(Concat(quoted, u" is not a number"));
}

}  // namespace

int JInteger::ParseInt(const String& s) {
    return Parse<int>(s);
}

int JInteger::ParseInt(const String& s, int radix) {
    // Reads unsigned, so that "FFFFFFFF" fits and becomes -1; as an int, all above 7FFFFFFF would
    // overflow.
    return radix == 16 ? static_cast<int>(Parse<uint32_t>(s, 16)) : ParseInt(s);
}

std::optional<int> JInteger::TryParseInt(const String& s) {
    int number = 0;
    return Read(s, number) == std::errc() ? std::optional(number) : std::nullopt;
}

String JInteger::ToHexString(int i) {
    char digits[8];
    // Eight digits hold any 32-bit pattern, so -1 fills the buffer as "ffffffff". to_chars adds no
    // terminator; its end pointer gives the length.
    return String::FromUtf8({digits, std::to_chars(digits, std::end(digits), static_cast<uint32_t>(i), 16).ptr});
}

int64_t JLong::ParseLong(const String& s) {
    return Parse<int64_t>(s);
}

float JFloat::ParseFloat(const String& s) {
    return Parse<float>(s);
}
