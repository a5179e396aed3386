#pragma once

#include <concepts>

#include "framework/compat/Types.h"

// Turns bytes and single values into text, and text into bytes.
class JString {
public:
    // As UTF-8; what is not valid becomes U+FFFD.
    static String New(const Bytes& bytes);
    // An unknown encoding throws ArgumentException.
    static String New(const Bytes& bytes, const String& enc);
    static String New(const String& value) { return value; }
    // A character that the encoding lacks becomes "?".
    static Bytes GetBytes(const String& text, const String& enc);

    static String ValueOf(std::integral auto value) { return Concat(value); }
    template <class T>
    static String ValueOf(const Ref<T>& obj) {
        return obj ? obj->ToString() : u"null";
    }

    // Decodes the whole array, whatever `offset` and `length` say. What is no character becomes U+0000.
    static String GetSJIS(const Bytes& sjis_bytes, int offset, int length);
    // 0 for a code that code page 932 does not define.
    static char16_t GetUnicode(uint16_t sjis);
};
