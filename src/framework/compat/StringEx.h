/*
 * Offers operations on a String as static functions that take the text as their first argument,
 * most of them passed straight on to the String's own method.
 */
#pragma once

#include "framework/compat/Types.h"

// Small operations on a text. Case is that of the ASCII letters only.
class StringEx {
public:
    static int Length(const String& str) { return str.Length(); }
    static char16_t CharAt(const String& str, int index);
    static int IndexOf(const String& str, char16_t ch) { return str.IndexOf(ch); }
    // `endIndex` is exclusive. Throws unless 0 <= beginIndex <= endIndex <= length; equal indexes
    // give an empty text.
    static String SubstringJ(const String& str, int beginIndex, int endIndex) {
        return str.Substring(beginIndex, endIndex);
    }
    static String SubstringJ(const String& str, int beginIndex) { return str.Substring(beginIndex); }
    static bool StartsWith(const String& str, const String& prefix, int toffset);
    static bool EqualsIgnoreCase(const String& str, const String& anotherString);
    static String ToLowerCase(const String& str) { return str.ToLower(); }
    // As UTF-8.
    static Bytes GetBytes(const String& str);
};
