/*
 * Adds checks of its own to operations on a String, and compares and converts through the String's
 * methods.
 */
#include "framework/compat/StringEx.h"

char16_t StringEx::CharAt(const String& str, int index) {
    if (!IsIndexOf(index, str.Length())) ThrowArgumentOutOfRange(index, str.Length());
    return str[index];
}

bool StringEx::StartsWith(const String& str, const String& prefix, int toffset) {
    // Comes first, so an empty prefix matches at whatever offset, even a negative one that would
    // throw below.
    if (prefix.IsEmpty()) return true;
    if (toffset < 0) ThrowArgumentOutOfRange(toffset, str.Length());
    return toffset < str.Length() && str.View().substr(toffset).starts_with(prefix.View());
}

bool StringEx::EqualsIgnoreCase(const String& str, const String& anotherString) {
    return str.Length() == anotherString.Length() && str.ToLower() == anotherString.ToLower();
}

Bytes StringEx::GetBytes(const String& str) {
    return Bytes::CopyOf(str.ToUtf8());
}
