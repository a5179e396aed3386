// Texts, counts and money as the screens word them, and the font size of English texts. Every screen inherits it
// through MyFormBase; panels and records that show a text use it directly.
#pragma once

#include "framework/compat/Types.h"

class Graphics;
class TextFormat;

struct ScreenText {
    // These act in English only, and remember one size: they do not nest. See EnglishFontSize.
    static void PushFontSize(Graphics& g, int size);
    static void BackFontSize(Graphics& g);
    // Sets the size in every language.
    static void SetGraphicsFontSize(Graphics& g, int size);

    // Translation. The pieces of `arg` between tabs are translated too, and fill <0>, <1> and so on.
    static String LT(const String& text);
    static String LT(const String& text, const String& arg);
    static String LT(const String& text, int64_t arg);
    static String Replace(const String& text, const String& arg);  // as LT, but leaves `text` untranslated
    static String Replace(const String& text, const String& oldStr, const String& newStr);
    static Ref<TextFormat> LF(const String& format);  // the one shared text format
    static bool Jp();
    static bool En();

    // Numbers. `cs` and `comma` group the digits by three.
    static String Unit(int64_t value, bool cs);
    static String Comma(int64_t value);
    static String Yen(int64_t value, bool cs = true);
    static String Manyen(int64_t value, bool omit, bool cs);
    static String Manyen(int64_t value, bool omit = false);  // the same as Yen
    // Money in the player's currency, and a count; `text` is the unit.
    static String YEN(const String& text, int64_t value, bool comma = true);
    static String UNI(const String& text, int64_t value, bool comma = true);
    // Right-aligned to `len` bytes of UTF-8.
    static String Format(const String& str, int len, char16_t padding = u' ');
    static String Format(int64_t v, int len, char16_t padding = u' ');

private:
    inline static int fontSize_ = 0;
};

// Draws English texts in another font size for as long as it lives. Other languages keep their size.
class EnglishFontSize {
public:
    EnglishFontSize(Graphics& g, int size) : g_(g) { ScreenText::PushFontSize(g, size); }
    ~EnglishFontSize() { ScreenText::BackFontSize(g_); }
    EnglishFontSize(const EnglishFontSize&) = delete;
    EnglishFontSize& operator=(const EnglishFontSize&) = delete;

private:
    Graphics& g_;
};
