#pragma once

#include "framework/compat/Types.h"

// The text lookup of the online screens: the language's tables first, then a table of their own.
class TavroText {
public:
    static String LT(const String& text);
    // The pieces of `arg` between tabs are translated too, and fill <0>, <1> and so on.
    static String LT(const String& text, const String& arg);
    static String LT(const String& text, int arg);

    // Rows of a source text and its translation. A line feed and "<br>" count as the same.
    static inline Array<Array<String>> TRANSLATE_TABLE = Array<Array<String>>(0);
};
