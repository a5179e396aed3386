#include "platform/TomlText.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

enum class Place { Open, Comment, Quoted, Literal, LongQuoted, LongLiteral };

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t QuotesAt(std::string_view text, size_t at, char quote) {
    size_t count = 0;
    while (at + count < text.size() && text[at + count] == quote) ++count;
    return count;
}

// Walks the text as the parser does, by strings and comments, and gives the offset of the first letter beyond ASCII
// that the parser would test for white space: one outside quotes and comments, one after a backslash, and one that
// follows a backslash at the end of a line in a string of many lines, where the parser skips white space. Where the
// parser would already stop at a fault, the walk goes on as though the text outside had begun, which can only refuse
// more.
std::optional<size_t> LetterWhereSpaceMayStand(std::string_view text) {
    Place place = Place::Open;
    bool skippingBlanks = false;  // after a backslash that ends a line in a string of many lines
    for (size_t at = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0; at < text.size(); ++at) {
        const char c = text[at];
        switch (place) {
            case Place::Open:
                if (!IsAscii(c)) return at;
                if (c == '#') place = Place::Comment;
                if (c == '"' || c == '\'') {
                    const bool isLong = QuotesAt(text, at, c) >= 3;
                    if (isLong) at += 2;
                    place = c == '"' ? (isLong ? Place::LongQuoted : Place::Quoted)
                                     : (isLong ? Place::LongLiteral : Place::Literal);
                }
                break;
            case Place::Comment:
                if (c == '\n') place = Place::Open;
                break;
            case Place::Quoted:
            case Place::Literal:
                if (c == '\n' || c == (place == Place::Quoted ? '"' : '\'')) place = Place::Open;
                if (c == '\\' && place == Place::Quoted && at + 1 < text.size()) {
                    if (!IsAscii(text[at + 1])) return at + 1;
                    if (text[at + 1] != '\n') ++at;
                }
                break;
            case Place::LongQuoted:
                if (skippingBlanks) {
                    if (IsBlank(c)) break;
                    if (!IsAscii(c)) return at;
                    skippingBlanks = false;
                }
                if (c == '\\' && at + 1 < text.size()) {
                    if (!IsAscii(text[at + 1])) return at + 1;
                    if (IsBlank(text[at + 1])) skippingBlanks = true;
                    else ++at;
                }
                [[fallthrough]];
            case Place::LongLiteral:
                if (c == (place == Place::LongQuoted ? '"' : '\'')) {
                    const size_t quotes = QuotesAt(text, at, c);
                    // Up to two quotes more belong to the string.
                    if (quotes >= 3) place = Place::Open;
                    at += std::min<size_t>(quotes, 5) - 1;
                }
                break;
        }
    }
    return std::nullopt;
}

// TOML holds no control character but tabs and line ends anywhere, in strings and comments included, and the
// parser trusts some of its paths never to meet one: such a file is refused before it sees it.
std::optional<size_t> ControlCharacter(std::string_view text) {
    const auto found = std::ranges::find_if(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F;
    });
    if (found == text.end()) return std::nullopt;
    return static_cast<size_t>(found - text.begin());
}

bool StartsAKeyOrEndsAHeader(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '"' || c == '\'' || c == ']';
}

// Gives the offset of the first table header whose name begins with what no key may begin with: the parser reads such
// a name as a key without looking. A header is a '[' where a line of the root begins, outside every value; a value's
// arrays may run over lines.
std::optional<size_t> BadHeaderName(std::string_view text) {
    Place place = Place::Open;
    int depth = 0;  // of the brackets and braces open in a value
    bool lineStart = true;
    for (size_t at = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0; at < text.size(); ++at) {
        const char c = text[at];
        if (place == Place::Comment) {
            if (c == '\n') {
                place = Place::Open;
                lineStart = depth == 0;
            }
            continue;
        }
        if (place != Place::Open) {
            // Inside a string: only its end matters here.
            if (c == '\\' && (place == Place::Quoted || place == Place::LongQuoted)) {
                ++at;
                continue;
            }
            const char quote = place == Place::Quoted || place == Place::LongQuoted ? '"' : '\'';
            const bool isLong = place == Place::LongQuoted || place == Place::LongLiteral;
            if (c == '\n' && !isLong) place = Place::Open;
            if (c == quote) {
                const size_t quotes = QuotesAt(text, at, c);
                if (!isLong || quotes >= 3) place = Place::Open;
                if (isLong) at += std::min<size_t>(quotes, 5) - 1;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') continue;
        if (c == '\n') {
            lineStart = depth == 0;
            continue;
        }
        if (c == '[' && lineStart && depth == 0) {
            size_t name = at + 1;
            if (name < text.size() && text[name] == '[') ++name;
            while (name < text.size() && (text[name] == ' ' || text[name] == '\t')) ++name;
            if (name < text.size() && !StartsAKeyOrEndsAHeader(text[name])) return name;
            lineStart = false;
            continue;
        }
        lineStart = false;
        if (c == '#') place = Place::Comment;
        if (c == '[' || c == '{') ++depth;
        if ((c == ']' || c == '}') && depth > 0) --depth;
        if (c == '"' || c == '\'') {
            const bool isLong = QuotesAt(text, at, c) >= 3;
            if (isLong) at += 2;
            place = c == '"' ? (isLong ? Place::LongQuoted : Place::Quoted)
                             : (isLong ? Place::LongLiteral : Place::Literal);
        }
    }
    return std::nullopt;
}

toml::source_position PositionOf(std::string_view text, size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const auto letters = std::ranges::count_if(before.substr(lineStart), [](char c) { return (c & 0xC0) != 0x80; });
    return {static_cast<toml::source_index>(std::ranges::count(before, '\n') + 1),
            static_cast<toml::source_index>(letters + 1)};
}

}  // namespace

toml::table ParseToml(std::string_view text, const std::string& path) {
    const size_t mark = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    const auto refuse = [&](const char* why, size_t offset) {
        throw toml::parse_error(why, PositionOf(text.substr(mark), offset - mark),
                                path.empty() ? nullptr : std::make_shared<const std::string>(path));
    };
    if (const std::optional<size_t> control = ControlCharacter(text)) {
        refuse("a control character stands in the file, which may hold none but tabs and line ends", *control);
    }
    if (const std::optional<size_t> letter = LetterWhereSpaceMayStand(text)) {
        refuse(
            "a letter beyond ASCII stands where the file may hold only ASCII: outside quotes and comments, or after a "
            "backslash",
            *letter);
    }
    if (const std::optional<size_t> header = BadHeaderName(text)) {
        refuse("a table's name begins with what no key may begin with", *header);
    }
    return toml::parse(text, path);
}

}  // namespace platform
