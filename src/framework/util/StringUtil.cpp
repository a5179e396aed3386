/*
 * Splits, unescapes, fills in, pads and decodes texts. All splitting ends in one loop over
 * TakePiece, on which SplitIntegers, the tab-separated Replace and LoadStringArray build. That
 * Replace fills its markers one after another and searches the result again each time, whereas
 * Fill walks the text once. For decoding, GetCode chooses the character set and GetString applies
 * it. No function keeps state between calls.
 */
#include "framework/util/StringUtil.h"

#include <algorithm>

#include "framework/compat/JInteger.h"
#include "framework/compat/JString.h"
#include "framework/compat/StringEx.h"
#include "framework/text/Language.h"
#include "framework/util/JarInflater.h"
#include "framework/util/StreamUtil.h"

namespace {

// Unlike String::Trim, this takes control characters and leaves the ideographic space.
String TrimControls(const String& text) {
    // Both scans stop where they meet, so a text of nothing but blanks becomes empty.
    int begin = 0;
    int end = text.Length();
    while (begin < end && text[begin] <= u' ') ++begin;
    while (begin < end && text[end - 1] <= u' ') --end;
    return text.Substring(begin, end);
}

// An odd run of backslashes before the separator escapes it; in an even run they escape one
// another. With a comma as separator, one backslash before it protects it and two leave it in
// force. The count stops at `start`, since what lies before is already consumed.
bool IsEscaped(const String& text, int start, int position) {
    int backslashes = 0;
    while (position - backslashes > start && text[position - backslashes - 1] == u'\\') ++backslashes;
    return backslashes % 2 == 1;
}

// Moves `start` past the piece and its separator; after the last piece it becomes -1.
String TakePiece(const String& text, const String& sep, bool escape, int& start) {
    String piece;
    for (;;) {
        // An empty separator is never searched for, so the whole text is one piece.
        const int found = sep.IsEmpty() ? -1 : text.IndexOf(sep, start);
        // The exchange hands the old start to Substring and leaves -1 behind, which ends the loop
        // in Split.
        if (found < 0) return piece + text.Substring(std::exchange(start, -1));

        const bool escaped = escape && IsEscaped(text, start, found);
        // An escaped separator loses its backslash and joins the piece, and the search goes on. In
        // "a\,b,c" the comma at 2 is kept, the one at 4 ends the piece "a,b", and `start` becomes
        // 5.
        piece += escaped ? text.Substring(start, found - 1) + sep : text.Substring(start, found);
        start = found + sep.Length();
        if (!escaped) return piece;
    }
}

int Utf8Length(const String& text) {
    return static_cast<int>(text.ToUtf8().size());
}

}  // namespace

Array<String> StringUtil::Split(const String& text, const String& sep, bool trim, bool excludeZeroLength, bool escape) {
    std::vector<String> pieces;
    // A separator at the very end leaves `start` at the text's length, which yields one more,
    // empty piece: "a," gives "a" and "".
    for (int start = text.IsEmpty() ? -1 : 0; start >= 0;) {
        String piece = TakePiece(text, sep, escape, start);
        // Escapes are resolved only after the cut, as TakePiece needs the backslashes. Trimming
        // follows, so with `trim` even an escaped tab at a piece's edge goes, and a piece of
        // blanks then counts as empty.
        if (escape) piece = Escape(piece);
        if (trim) piece = TrimControls(piece);
        if (!excludeZeroLength || !piece.IsEmpty()) pieces.push_back(std::move(piece));
    }
    return Array<String>::CopyOf(pieces);
}

Array<String> StringUtil::Split(const String& value, const String& sep, bool zeroSkip) {
    return Split(value, sep, true, zeroSkip, false);
}

Array<int> StringUtil::SplitIntegers(const String& src, const String& sep) {
    // Empty pieces are dropped before parsing, so "1,,2" gives two numbers and later ones move up.
    const Array<String> pieces = Split(src, sep, true);
    Array<int> numbers(pieces.Length());
    for (int i = 0; i < pieces.Length(); ++i) numbers[i] = JInteger::ParseInt(pieces[i]);
    return numbers;
}

String StringUtil::Escape(const String& text) {
    String result;
    for (int i = 0; i < text.Length(); ++i) {
        // A backslash at the very end has nothing after it and is simply dropped.
        if (text[i] != u'\\') {
            result += text[i];
        } else if (++i < text.Length()) {
            if (text[i] == u't') result += u'\t';
            else if (text[i] == u'n') result += u'\n';
            else if (text[i] == u'\\') result += u'\\';
        }
    }
    return result;
}

String StringUtil::Replace(const String& value, const String& oldStr, const String& newStr) {
    // Here a cascade would never end.
    if (oldStr.IsEmpty() || newStr.Contains(oldStr)) return value.Replace(oldStr, newStr);

    std::u16string units(value.View());
    const size_t length = oldStr.View().size();
    for (size_t from = 0, found; (found = units.find(oldStr.View(), from)) != std::u16string::npos;) {
        units.replace(found, length, newStr.View());
        // In ",,," the match at 0 gives ",0,,"; the next is found at 2, and the search resumes at
        // 1. The min keeps the unsigned position from wrapping below zero, and `length` is at
        // least 1 because an empty `oldStr` has already returned.
        from = found - std::min(found, length - 1);  // a new match must reach into the changed place
    }
    return units;
}

String StringUtil::Replace(const String& value, const String& args) {
    // Empty pieces must stay, because a piece's position is its marker's number: "a\t\tb" fills
    // "<1>" with nothing and "<2>" with "b".
    const Array<String> pieces = Split(args, u"\t", false, false, false);
    String result = value;
    for (int i = 0; i < pieces.Length(); ++i) {
        // A "<1>" that the translation of piece 0 brings in is filled in the next round.
        result = Replace(result, Concat(u'<', i, u'>'), Language::TranslateText(pieces[i], false));
    }
    return result;
}

String StringUtil::Fill(const String& value, const Vector<String>& pieces) {
    const std::u16string_view text = value.View();
    std::u16string filled;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find(u'<', at);
        const size_t close = open == std::u16string_view::npos ? open : text.find(u'>', open);
        if (close == std::u16string_view::npos) {
            filled += text.substr(at);
            break;
        }
        filled += text.substr(at, open - at);
        const std::u16string_view marker = text.substr(open + 1, close - open - 1);
        int index = 0;
        // One or two digits make a marker, so "<0>" to "<99>" can be filled, and "<07>" means
        // piece 7.
        bool number = !marker.empty() && marker.size() <= 2;
        for (const char16_t c : marker) {
            number = number && c >= u'0' && c <= u'9';
            index = index * 10 + (c - u'0');
        }
        if (number && index < pieces.Size()) {
            filled += pieces[index].View();
            at = close + 1;
        } else {
            // Only the "<" is copied, so that a marker inside the rejected stretch is still found:
            // "<b<0>" becomes "<b" and piece 0.
            filled += u'<';
            at = open + 1;
        }
    }
    return filled;
}

String StringUtil::FormatString(const String& value, int len, char16_t padding, bool left) {
    // Padding goes in whole characters, so one of several bytes can overshoot: "ab" padded to 4
    // with a three-byte character ends at 5 bytes.
    const int step = Utf8Length(String(1, padding));
    String filler;
    for (int bytes = Utf8Length(value); bytes < len; bytes += step) filler += padding;
    return left ? value + filler : filler + value;
}

Array<String> StringUtil::LoadStringArray(JarInflater& jar, const String& fileName, bool zeroSkip) {
    const Ref<InputStream> stream = jar.GetInputStream(fileName);
    return stream ? LoadStringArray(*stream, zeroSkip) : nullptr;
}

Array<String> StringUtil::LoadStringArray(InputStream& stream, bool zeroSkip) {
    // A line feed at the end of the file gives a last, empty line unless `zeroSkip` is set.
    return Split(JString::New(StreamUtil::Read(stream)), u"\n", false, zeroSkip, false);
}

// Only valid UTF-8 survives the way there and back.
String StringUtil::GetCode(const Bytes& bytes) {
    // Plain ASCII counts as UTF-8, and so do Shift_JIS bytes that happen to form valid UTF-8.
    return std::ranges::equal(StringEx::GetBytes(JString::New(bytes)), bytes) ? u"UTF-8" : u"Shift_JIS";
}

String StringUtil::GetString(const Bytes& bytes) {
    try {
        return JString::New(bytes, GetCode(bytes));
    } catch (const ArgumentException& e) {  // the system lacks the character set
        Swallow(e);
        return JString::New(bytes);
    }
}
