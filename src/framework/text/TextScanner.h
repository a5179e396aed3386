#pragma once

#include <optional>
#include <string_view>

#include "framework/compat/Types.h"

// Reads a text from the front. It stands in for regular expressions, which are too slow for drawn texts and run out of
// stack on the long lines of a downloaded file. A step that fails takes nothing.
class TextScanner {
public:
    static constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static constexpr bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
    static constexpr bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
    static constexpr bool IsLetter(char16_t c) { return IsUpper(c) || IsLower(c); }
    static constexpr bool IsLetterOrDigit(char16_t c) { return IsLetter(c) || IsDigit(c); }
    static constexpr bool IsSpace(char16_t c) {
        return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0' || c == u'\u3000';
    }

    // The text must outlive the scanner.
    explicit TextScanner(std::u16string_view text) : rest_(text) {}

    std::u16string_view Rest() const { return rest_; }
    bool AtEnd() const { return rest_.empty(); }

    bool Take(std::u16string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }

    std::u16string_view TakeWhile(auto accepts) {
        size_t length = 0;
        while (length < rest_.size() && accepts(rest_[length])) ++length;
        return TakeFront(length, 0);
    }
    void SkipSpace() { TakeWhile(IsSpace); }

    // The text before the next `mark`, which is taken as well.
    std::optional<std::u16string_view> TakeUntil(std::u16string_view mark) {
        const size_t length = rest_.find(mark);
        if (length == rest_.npos) return std::nullopt;
        return TakeFront(length, mark.size());
    }

    // The last line needs no line feed.
    std::u16string_view TakeLine() {
        if (const auto line = TakeUntil(u"\n")) return *line;
        return TakeFront(rest_.size(), 0);
    }

private:
    std::u16string_view TakeFront(size_t length, size_t skipped) {
        const std::u16string_view front = rest_.substr(0, length);
        rest_.remove_prefix(length + skipped);
        return front;
    }

    std::u16string_view rest_;
};

// The first run of accepted characters in the text; empty when there is none.
String FirstRunOf(std::u16string_view text, auto accepts) {
    TextScanner scanner(text);
    scanner.TakeWhile([&](char16_t c) { return !accepts(c); });
    return String(scanner.TakeWhile(accepts));
}

String KeepOnly(std::u16string_view text, auto accepts) {
    String kept;
    for (const char16_t c : text) {
        if (accepts(c)) kept += c;
    }
    return kept;
}

// Keeps empty pieces, so there is always at least one.
inline Vector<String> SplitAt(std::u16string_view text, char16_t separator) {
    Vector<String> pieces;
    TextScanner scanner(text);
    while (const auto piece = scanner.TakeUntil({&separator, 1})) pieces.Add(String(*piece));
    pieces.Add(String(scanner.Rest()));
    return pieces;
}

inline String JoinWith(const Vector<String>& pieces, char16_t separator) {
    String text;
    for (int i = 0; i < pieces.Size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

// The text without any of `characters` at either end.
inline String TrimCharacters(std::u16string_view text, std::u16string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == text.npos) return {};
    return String(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

// Replaces each colour tag whose value is made of accepted characters by what `rewrite` gives for that value.
String RewriteColorTags(std::u16string_view text, auto accepts, auto rewrite) {
    String result;
    TextScanner scanner(text);
    while (const auto before = scanner.TakeUntil(u"<co=")) {
        result += *before;
        const String value(scanner.TakeWhile(accepts));
        result += !value.IsEmpty() && scanner.Take(u">") ? rewrite(value) : Concat(u"<co=", value);
    }
    return result += scanner.Rest();
}

// The <po=...> tag that the text begins with; empty when there is none.
inline std::u16string_view LeadingPositionTag(std::u16string_view text) {
    const size_t end = text.starts_with(u"<po=") ? text.find(u'>') : text.npos;
    return text.substr(0, end == text.npos ? 0 : end + 1);
}
