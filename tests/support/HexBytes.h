#pragma once

#include <cstdio>
#include <sstream>
#include <string>

#include "framework/compat/Types.h"

// Bytes written as "00 1F FF", so that a test can state a format literally and a failure reads well.
inline Bytes FromHex(const std::string& text) {
    std::istringstream digits(text);
    Vector<int> values;
    for (int value = 0; digits >> std::hex >> value;) values.Add(value);
    return Bytes::CopyOf(values);
}

inline std::string ToHex(const Bytes& bytes) {
    if (!bytes) return "null";
    std::string text;
    for (const uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, text.empty() ? "%02X" : " %02X", byte);
        text += digits;
    }
    return text;
}

inline Bytes FirstBytes(const Bytes& bytes, int count) {
    return Bytes::CopyOf(ArrayView(bytes.begin(), count));
}
