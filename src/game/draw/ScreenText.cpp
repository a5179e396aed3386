/*
 * Turns numbers, money and translatable texts into the strings shown on screen. Unit writes the
 * digits for the other number functions, and YEN picks dollars or yen from the saved currency
 * setting before the unit and the language decide the wording. The font size functions share one
 * static field, so a push must be followed by its own restore, with the language unchanged in
 * between.
 */
#include "game/draw/ScreenText.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/Language.h"
#include "framework/text/TextFormat.h"
#include "framework/util/Property.h"
#include "framework/util/StringUtil.h"
#include "game/main/AppData.h"

namespace {

constexpr int CURRENCY_DOLLAR = 1;
constexpr int YEN_PER_DOLLAR = 100;

bool IsTenThousands(const String& unit) {
    return unit == u"万円" || unit == u"万";
}

bool IsYen(const String& unit) {
    return unit == u"円" || unit == u"\\";
}

String InDollars(const String& unit, int64_t value, bool comma) {
    // One unit here is 10,000 yen, or 100 dollars, so value / 10 gives whole thousands and value %
    // 10 the tenths: 25 becomes $2.5K.
    if (IsTenThousands(unit)) {
        // The sign is written apart, since the whole part of -0.5 has none.
        const int64_t sign = value < 0 ? -1 : 1;
        return Concat(value < 0 ? u"$-" : u"$", ScreenText::Unit(value / 10 * sign, comma), u'.', value % 10 * sign,
                      u'K');
    }
    // The division drops the cents, so 250 yen become $2 and 99 yen $0.
    const String amount = ScreenText::Unit(value / YEN_PER_DOLLAR, comma);
    return IsYen(unit) ? u"$" + amount : amount + unit;
}

String InYen(const String& unit, int64_t value, bool comma) {
    const String amount = ScreenText::Unit(value, comma);
    if (ScreenText::Jp()) return unit == u"\\" ? unit + amount : amount + unit;
    // Ten thousand yen are ten times a thousand, so 25 becomes ¥250K.
    if (IsTenThousands(unit)) return Concat(u'¥', ScreenText::Unit(value * 10, comma), u'K');
    return IsYen(unit) ? u"¥" + amount : amount + unit;
}

}  // namespace

String ScreenText::LT(const String& text) {
    return Language::TranslateText(text, true);
}

String ScreenText::LT(const String& text, const String& arg) {
    return Replace(LT(text), arg);
}

String ScreenText::LT(const String& text, int64_t arg) {
    return Replace(LT(text), u"<0>", Concat(arg));
}

String ScreenText::Replace(const String& text, const String& arg) {
    return StringUtil::Replace(text, arg);
}

String ScreenText::Replace(const String& text, const String& oldStr, const String& newStr) {
    return StringUtil::Replace(text, oldStr, newStr);
}

Ref<TextFormat> ScreenText::LF(const String& format) {
    return TextFormat::Create(format);
}

bool ScreenText::Jp() {
    return Language::Japanese();
}

bool ScreenText::En() {
    return Language::English();
}

String ScreenText::Unit(int64_t value, bool cs) {
    const auto bits = static_cast<uint64_t>(value);
    // Negated as an unsigned number, because the lowest int64_t has no positive counterpart.
    const String digits = Concat(value < 0 ? 0 - bits : bits);
    String text = value < 0 ? u"-" : u"";
    for (int i = 0; i < digits.Length(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left. The check on i keeps 123456 from starting with a comma.
        if (cs && i > 0 && (digits.Length() - i) % 3 == 0) text += u',';
        text += digits[i];
    }
    return text;
}

String ScreenText::Comma(int64_t value) {
    return Unit(value, true);
}

String ScreenText::Yen(int64_t value, bool cs) {
    return Unit(value, cs) + u"円";
}

String ScreenText::Manyen(int64_t value, bool omit, bool cs) {
    return Unit(value, cs) + (omit ? u"万" : u"万円");
}

// Calls with one or two arguments land here and get plain yen; the other overload needs all three.
String ScreenText::Manyen(int64_t value, bool /*omit*/) {
    return Yen(value);
}

String ScreenText::YEN(const String& text, int64_t value, bool comma) {
    // Amounts in this unit return before the currency is looked at, so they are not converted.
    if (text == u"Ｇ" || text == u"G") return Unit(value, comma) + text;
    const bool dollars = AppData::GetInstance().sysSave_->ints[AppData::SYSSAVEI_CURRENCY] == CURRENCY_DOLLAR;
    return dollars ? InDollars(text, value, comma) : InYen(text, value, comma);
}

String ScreenText::UNI(const String& text, int64_t value, bool comma) {
    if (Jp()) return Unit(value, comma) + text;
    // Outside Japanese the unit itself is dropped, and ten thousands become thousands: 3 turns
    // into 30k.
    return text.Contains(u'万') ? Unit(value * 10, comma) + u"k" : Unit(value, comma);
}

String ScreenText::Format(const String& str, int len, char16_t padding) {
    return StringUtil::FormatString(str, len, padding);
}

String ScreenText::Format(int64_t v, int len, char16_t padding) {
    return Format(Concat(v), len, padding);
}

void ScreenText::PushFontSize(Graphics& g, int size) {
    if (!En()) return;
    // Must be read before the new size is set, or BackFontSize would restore the wrong one.
    fontSize_ = g.GetFont().GetSize();
    SetGraphicsFontSize(g, size);
}

void ScreenText::BackFontSize(Graphics& g) {
    if (En()) SetGraphicsFontSize(g, fontSize_);
}

void ScreenText::SetGraphicsFontSize(Graphics& g, int size) {
    Font font = g.GetFont();
    font.SetSize(size, true);
    g.SetFont(font);
}
