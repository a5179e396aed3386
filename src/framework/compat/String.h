#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "framework/compat/Checks.h"

// UTF-16 text with checked positions. Lengths and indexes count 16-bit units; UTF-8 exists only at the edges.
class String {
public:
    String() = default;
    String(const char16_t* text);  // throws on a null pointer
    String(std::nullptr_t) = delete;
    String(std::u16string units) : units_(std::move(units)) {}
    explicit String(std::u16string_view units) : units_(units) {}
    String(int count, char16_t unit);

    // What is not valid in the source becomes U+FFFD.
    static String FromUtf8(std::string_view bytes);
    std::string ToUtf8() const;

    int Length() const { return static_cast<int>(units_.size()); }
    bool IsEmpty() const { return units_.empty(); }
    char16_t operator[](int index) const {
        if (!IsIndexOf(index, Length())) ThrowIndexOutOfRange(index, Length());
        return units_[static_cast<size_t>(index)];
    }

    // The units from `begin` up to, but not including, `end`.
    String Substring(int begin, int end) const;
    String Substring(int begin) const { return Substring(begin, Length()); }

    // -1 when there is no match. `from` lies between 0 and the length.
    int IndexOf(char16_t unit, int from = 0) const;
    int IndexOf(std::u16string_view part, int from = 0) const;
    int LastIndexOf(char16_t unit) const;
    int LastIndexOf(std::u16string_view part) const;
    bool Contains(char16_t unit) const { return IndexOf(unit) >= 0; }
    bool Contains(std::u16string_view part) const { return IndexOf(part) >= 0; }
    bool StartsWith(std::u16string_view prefix) const { return View().starts_with(prefix); }
    bool EndsWith(std::u16string_view suffix) const { return View().ends_with(suffix); }

    // One pass from left to right; inserted text is not searched, and an empty `from` changes nothing.
    String Replace(std::u16string_view from, std::u16string_view to) const;
    // Without white space at either end, the ideographic space included.
    String Trim() const;
    // Only the ASCII letters change, whatever the locale.
    String ToLower() const;
    String ToUpper() const;

    // Appends a text, a character or a number in decimal.
    String& operator+=(std::u16string_view text);
    String& operator+=(char16_t unit);
    String& operator+=(float number);
    String& operator+=(double number);
    template <std::integral Number>
    String& operator+=(Number number) {
        static_assert(!std::same_as<Number, char>, "write characters as u'x'");
        if constexpr (std::same_as<Number, bool>) return *this += number ? u"True" : u"False";
        else return *this += FromUtf8(std::to_string(number));
    }

    std::u16string_view View() const { return units_; }
    operator std::u16string_view() const { return units_; }
    const char16_t* begin() const { return units_.data(); }
    const char16_t* end() const { return units_.data() + units_.size(); }

    bool operator==(const String&) const = default;
    bool operator==(const char16_t* text) const { return units_ == text; }
    std::strong_ordering operator<=>(const String&) const = default;

private:
    std::u16string units_;
};

// Joins texts, characters and numbers.
template <class... Pieces>
String Concat(const Pieces&... pieces) {
    String text;
    ((text += pieces), ...);
    return text;
}

String operator+(const String& left, const String& right);
std::ostream& operator<<(std::ostream& stream, const String& text);

template <>
struct std::hash<String> {
    size_t operator()(const String& text) const noexcept { return std::hash<std::u16string_view>{}(text.View()); }
};
