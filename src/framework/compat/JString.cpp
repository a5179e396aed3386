/*
 * Converts between text and named encodings through iconv, with UTF-8 as the middle form.
 * Converter::Take stops at a character that fails and leaves the rest in its input; New and
 * GetBytes then skip what failed, put in a substitute and call it again until the input is empty.
 * Decoding Shift_JIS goes through a lookup table instead, which a Converter fills at first use.
 */
#include "framework/compat/JString.h"

#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "framework/compat/StringEx.h"

namespace {

std::string_view AsChars(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.begin()), static_cast<size_t>(bytes.Length())};
}

bool IsUtf8(const String& enc) {
    return StringEx::EqualsIgnoreCase(enc, u"UTF-8");
}

bool IsShiftJis(const String& enc) {
    return StringEx::EqualsIgnoreCase(enc, u"Shift_JIS");
}

// One direction of one of the system's character sets.
class Converter {
public:
    Converter(const String& from, const String& to)
        : handle_(iconv_open(SystemName(to).c_str(), SystemName(from).c_str())) {
        // iconv_open reports failure as -1, not null. Throwing here means that the destructor does
        // not run, so iconv_close never gets the bad handle.
        if (reinterpret_cast<intptr_t>(handle_) == -1) {
            throw ArgumentException(Concat(u"no conversion from ", from, u" to ", to));
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts from the front of `input` until it ends or a character fails, and leaves the rest there.
    std::string Take(std::string_view& input) {
        // A full buffer would stop iconv just as a bad character does, and the callers would then
        // replace good text. The extra 16 bytes leave room for a closing sequence.
        std::string output(input.size() * MAX_GROWTH + MAX_GROWTH, '\0');
        char* in = const_cast<char*>(input.data());
        char* out = output.data();
        size_t inLeft = input.size();
        size_t outLeft = output.size();
        iconv(handle_, &in, &inLeft, &out, &outLeft);
        // A null input writes the closing sequence of an encoding with shift states and resets the
        // handle, so the next Take starts afresh, even after a failure.
        iconv(handle_, nullptr, nullptr, &out, &outLeft);
        input.remove_prefix(input.size() - inLeft);
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    static constexpr size_t MAX_GROWTH = 16;

    static std::string SystemName(const String& enc) {
        if (enc.IsEmpty()) throw ArgumentException(u"an encoding needs a name");
        if (IsShiftJis(enc)) return "CP932";
        // Under the plain name iconv may add a byte order mark. With the order fixed, "A" becomes
        // just 41 00.
        return StringEx::EqualsIgnoreCase(enc, u"UTF-16") ? "UTF-16LE" : enc.ToUtf8();
    }

    iconv_t handle_;
};

constexpr bool IsLeadByte(int byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEA);
}

// The vendors' extensions belong to the table, the user-defined area does not.
constexpr bool MayBeInTable(int code) {
    const int lead = code >> 8;
    if (lead == 0) return code < 0x80 || (code >= 0xA1 && code <= 0xDF);
    return IsLeadByte(lead) || lead == 0xED || lead == 0xEE || (lead >= 0xFA && lead <= 0xFC);
}

std::vector<char16_t> MakeSjisTable() {
    Converter converter(u"Shift_JIS", u"UTF-8");
    std::vector<char16_t> table(0x10000);
    for (int code = 1; code <= 0xFFFF; ++code) {
        if (!MayBeInTable(code)) continue;
        const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code)};
        // A code below 0x100 is a single byte, so its zero high byte is left out: 0x0041 is read
        // as "A", 0x8140 as two bytes.
        std::string_view input = std::string_view(bytes, 2).substr(code > 0xFF ? 0 : 1);
        const String character = String::FromUtf8(converter.Take(input));
        // A code that fails, or gives more than one UTF-16 unit, keeps the 0 that the table
        // started with.
        if (input.empty() && character.Length() == 1) table[code] = character[0];
    }
    return table;
}

}  // namespace

String JString::New(const Bytes& bytes) {
    return String::FromUtf8(AsChars(bytes));
}

String JString::New(const Bytes& bytes, const String& enc) {
    if (IsUtf8(enc)) return New(bytes);
    if (IsShiftJis(enc)) return GetSJIS(bytes, 0, bytes.Length());

    Converter converter(enc, u"UTF-8");
    std::string_view input = AsChars(bytes);
    String text = String::FromUtf8(converter.Take(input));
    while (!input.empty()) {
        // Drops one byte for each U+FFFD, so the loop always moves on and decoding resumes at the
        // next byte.
        input.remove_prefix(1);
        text += Concat(u'\uFFFD', String::FromUtf8(converter.Take(input)));
    }
    return text;
}

Bytes JString::GetBytes(const String& text, const String& enc) {
    if (IsUtf8(enc)) return StringEx::GetBytes(text);

    Converter converter(u"UTF-8", enc);
    const std::string utf8 = text.ToUtf8();
    std::string_view input = utf8;
    std::string bytes = converter.Take(input);
    while (!input.empty()) {
        // Skips a whole UTF-8 character, its first byte and the continuation bytes (10xxxxxx)
        // after it. Thus a three-byte character gives one "?" and not three.
        do input.remove_prefix(1);
        while (!input.empty() && (input.front() & 0xC0) == 0x80);
        // The substitute is converted too, since "?" is 3F 00 in UTF-16. Take uses up its input,
        // so each round needs a new view.
        std::string_view substitute = "?";
        bytes += converter.Take(substitute);
        bytes += converter.Take(input);
    }
    return Bytes::CopyOf(bytes);
}

String JString::GetSJIS(const Bytes& sjis_bytes, int /*offset*/, int /*length*/) {
    String text;
    for (int i = 0; i < sjis_bytes.Length(); ++i) {
        int code = sjis_bytes[i];
        // The bytes 82 A0 become the code 0x82A0. A lead byte at the very end has no partner and
        // is looked up alone, which gives U+0000.
        if (IsLeadByte(code) && i + 1 < sjis_bytes.Length()) code = code << 8 | sjis_bytes[++i];
        text += GetUnicode(static_cast<uint16_t>(code));
    }
    return text;
}

char16_t JString::GetUnicode(uint16_t sjis) {
    static const std::vector<char16_t> SJIS_UNICODE = MakeSjisTable();
    return SJIS_UNICODE[sjis];
}
