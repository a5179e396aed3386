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
    return toml::parse(text, path);
}

}  // namespace platform
