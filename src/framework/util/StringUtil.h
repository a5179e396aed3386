#pragma once

#include "framework/compat/Types.h"

class InputStream;
class JarInflater;

// Splitting, replacing, padding and decoding of texts.
class StringUtil {
public:
    // An empty text has no pieces. With `escape`, a backslash protects a separator and each piece goes through Escape.
    static Array<String> Split(const String& text, const String& sep, bool trim, bool excludeZeroLength, bool escape);
    // Trims the pieces; `zeroSkip` drops the empty ones.
    static Array<String> Split(const String& value, const String& sep, bool zeroSkip = false);
    static Array<int> SplitIntegers(const String& src, const String& sep);
    // Resolves \t, \n and \\; any other backslash is dropped with the character after it.
    static String Escape(const String& text);

    // Replacements cascade (",,," with ",," to ",0," gives ",0,0,"), unless `newStr` contains `oldStr`.
    static String Replace(const String& value, const String& oldStr, const String& newStr);
    // Fills "<0>", "<1>" and so on with the translations of the tab-separated `args`.
    static String Replace(const String& value, const String& args);
    // Fills "<0>", "<1>" and so on with `pieces` as they stand, in one pass: what a piece brings, a tab or a "<1>" in a
    // path, is never searched again.
    static String Fill(const String& value, const Vector<String>& pieces);

    // Pads to `len` UTF-8 bytes, and never cuts. `left` puts the value first.
    static String FormatString(const String& value, int len, char16_t padding = u' ', bool left = false);

    // The lines of a UTF-8 entry, carriage returns kept; null when the archive lacks it.
    static Array<String> LoadStringArray(JarInflater& jar, const String& fileName, bool zeroSkip = false);
    static Array<String> LoadStringArray(InputStream& stream, bool zeroSkip);

    // "UTF-8" for valid UTF-8, otherwise "Shift_JIS".
    static String GetCode(const Bytes& bytes);
    static String GetString(const Bytes& bytes);
};
