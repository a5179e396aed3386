// Numbers in the digit sheets of the common pack, with their units and signs; medals and stars.
#include <algorithm>

#include "framework/text/Language.h"
#include "game/draw/CommonArt.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"

namespace {

// Grouped numbers advance by this, whatever the width of the glyphs.
constexpr int DIGIT_STEP = 8;

// The frames of a digit sheet after the ten digits.
constexpr int GLYPH_COMMA = 10;
constexpr int GLYPH_PLUS = 14;
constexpr int GLYPH_MINUS = 15;
constexpr int GLYPH_TIMES = 16;
// This is the frame that Draw_count2 puts after a number, not the number of glyphs.
constexpr int GLYPH_COUNT = 19;
constexpr int GLYPH_CURRENCY = 20;

// The frames of the unit sheet.
constexpr int UNITS = AppData::RESCOM_SEB_MENURT01;
constexpr int UNIT_PERCENT = 0;
constexpr int UNIT_MONSTERS = 1;
constexpr int UNIT_PIECES = 2;
constexpr int UNIT_SLASH = 3;
constexpr int UNIT_PEOPLE = 4;

// From this many on, medals are counted instead of shown one by one.
constexpr int MEDALS_COUNTED = 5;

String Magnitude(int64_t value) {
    // The negation is done unsigned, because the lowest int64_t has no positive counterpart and
    // negating it signed would overflow.
    const auto bits = static_cast<uint64_t>(value);
    return Concat(value < 0 ? 0 - bits : bits);
}

// A minus sign has its own frame; any other character before '0', such as a space, has none.
void DrawGlyph(Graphics& g, int sheet, char16_t character, int x, int y) {
    if (character == u'-') DrawCommonSheet(g, x, y, sheet, GLYPH_MINUS);
    else if (character >= u'0') DrawCommonSheet(g, x, y, sheet, character - u'0');
}

int GlyphStep(int sheet, int padding) {
    // One sprite's width sets the step for the whole number, so characters without a frame take up
    // the same room as digits.
    return CommonSheet(sheet)->GetSprite(0, 0)[Seb::SP_W] + padding;
}

int AnchoredLeft(int x, int width, int anchor) {
    // The centre bit wins if both are set. With neither, x is already the left edge.
    if (anchor & Graphics::ANCHOR_CENTER) return x - width / 2;
    return anchor & Graphics::ANCHOR_RIGHT ? x - width : x;
}

void DrawNumberEndingAt(Graphics& g, int sheet, int64_t value, int right, int y) {
    // Without padding each digit takes DIGIT_STEP, so 123 ending at 100 starts at 76.
    AppData::GetInstance().DrawNumImageComma(g, sheet, value, right, y, 0, 0, Graphics::ANCHOR_RIGHT);
}

void DrawWithUnit(Graphics& g, int sheet, int64_t value, int unitX, int y, int unitSheet, int unit) {
    // `unitX` is both the right edge of the number and the left edge of the unit, so the number
    // grows leftwards and the unit stays put.
    DrawNumberEndingAt(g, sheet, value, unitX, y);
    DrawCommonSheet(g, unitX, y, unitSheet, unit);
}

void DrawWithJapaneseUnit(Graphics& g, int sheet, int64_t value, int right, int y, int unit) {
    // The unit takes the last 10 pixels before `right`. In other languages it is left out and the
    // number moves up to the edge.
    if (Language::Japanese()) DrawWithUnit(g, sheet, value, right - 10, y, UNITS, unit);
    else DrawNumberEndingAt(g, sheet, value, right, y);
}

void DrawWithSign(Graphics& g, int sheet, int64_t value, int right, int y, int sign, int signWidth) {
    DrawNumberEndingAt(g, sheet, value, right, y);
    // The sign is placed by the number of digits, so it stays next to the first one: 45 ending at
    // 100 starts at 84, and a sign of width 8 goes to 76. GetFig leaves out a minus, so the place
    // suits values from zero up.
    DrawCommonSheet(g, right - DIGIT_STEP * AppData::GetFig(value) - signWidth, y, sheet, sign);
}

void DrawMedalIcon(Graphics& g, int x, int y) {
    WindowArt::Draw_icon(g, x, y, WindowArt::ICON_MEDAL, 1);
}

}  // namespace

int AppData::GetFig(int64_t value) {
    // Starting at 1 makes 0 one digit long. Division truncates towards zero, so negative values
    // end the loop too, and -120 counts as 3 digits without its sign.
    int digits = 1;
    while ((value /= 10) != 0) ++digits;
    return digits;
}

String AppData::CommaSeparate(int64_t value) {
    const String digits = Magnitude(value);
    String text = value < 0 ? u"-" : u"";
    for (int i = 0; i < digits.Length(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three. 1234567 gets one with 6 left and one with 3 left; `i > 0` keeps 123456 from
        // starting with one.
        if (i > 0 && (digits.Length() - i) % 3 == 0) text += u',';
        text += digits[i];
    }
    return text;
}

void AppData::DrawNumImage(Graphics& g, int seb, int64_t value, int x, int y, int padding, int anchor) {
    DrawNumImage(g, seb, String(), value, String(), x, y, padding, anchor);
}

void AppData::DrawNumImage(Graphics& g, int seb, const String& header, int64_t value, const String& footer, int x,
                           int y, int padding, int anchor) {
    const String text = Concat(header, value, footer);
    const int step = GlyphStep(seb, padding);
    // The step includes the padding, which is not wanted after the last character: three
    // characters with a step of 9 and a padding of 1 are 26 wide.
    x = AnchoredLeft(x, step * text.Length() - padding, anchor);
    for (const char16_t character : text) {
        DrawGlyph(g, seb, character, x, y);
        x += step;
    }
}

void AppData::DrawNumImageComma(Graphics& g, int seb, int64_t in_value, int x, int y, int padding, int comma_padding,
                                int anchor) {
    const int length = GetFig(in_value) + (in_value < 0 ? 1 : 0);
    // Commas add only their padding, not a step of their own. 1234567 with a padding of 1 and a
    // comma padding of 2 is 7 * 9 + 2 * 2 - 1 = 66 wide.
    const int width = length * (DIGIT_STEP + padding) + comma_padding * ((length - 1) / 3) - padding;
    // Unlike DrawNumImage, this ignores an anchor that also has a vertical bit.
    if (anchor == Graphics::ANCHOR_CENTER || anchor == Graphics::ANCHOR_RIGHT) x = AnchoredLeft(x, width, anchor);

    bool afterComma = false;
    for (const char16_t character : CommaSeparate(in_value)) {
        if (character != u',') {
            // A comma is only remembered when it is met. The next digit first moves right by the
            // comma padding, then the comma is drawn over it, 2 pixels to the left of its edge.
            if (afterComma) x += comma_padding;
            DrawGlyph(g, seb, character, x, y);
            if (afterComma) DrawCommonSheet(g, x - 2, y, seb, GLYPH_COMMA);
            x += DIGIT_STEP + padding;
        }
        afterComma = character == u',';
    }
}

void AppData::DrawNumImage_damage(Graphics& g, int seb, int64_t value, int x, int y, int padding, int cnt, int anchor) {
    constexpr int DROP_HEIGHT = 4;
    const String digits = Concat(value);
    const int step = GlyphStep(seb, padding);
    x = AnchoredLeft(x, step * digits.Length() - padding, anchor);

    int shown = 0;
    for (int slot = 0; slot < digits.Length(); ++slot) {
        // Slots become visible from the last one back, while `shown` hands out the digits from the
        // first one on, so the number builds up from the left. With three digits, `cnt` 0 shows
        // only the first digit, 4 pixels up; `cnt` 4 shows all three, at 4, 2 and 0 pixels up;
        // from `cnt` 8 on they all rest at y.
        const int offset = cnt - 2 * digits.Length() - 2 + 2 * slot;
        if (offset < -DROP_HEIGHT) continue;
        DrawGlyph(g, seb, digits[shown], x + shown * step, y + std::min(offset, 0));
        ++shown;
    }
}

void AppData::Draw_money(Graphics& g, int dx, int dy, int64_t value, int seb) {
    // The currency frame is in the digit sheet itself, so it changes with `seb`, unlike the units
    // taken from UNITS.
    DrawWithUnit(g, seb, value, dx - 9, dy, seb, GLYPH_CURRENCY);
}

void AppData::Draw_parsent(Graphics& g, int dx, int dy, int64_t value, int seb) {
    DrawWithUnit(g, seb, value, dx - 9, dy, UNITS, UNIT_PERCENT);
}

void AppData::Draw_count(Graphics& g, int dx, int dy, int64_t value, int seb) {
    DrawWithUnit(g, seb, value, dx - 10, dy, UNITS, UNIT_PIECES);
}

void AppData::Draw_count2(Graphics& g, int dx, int dy, int64_t value, int seb) {
    DrawWithUnit(g, seb, value, dx - 9, dy, seb, GLYPH_COUNT);
}

void AppData::Draw_count3(Graphics& g, int dx, int dy, int64_t value, int seb) {
    DrawWithJapaneseUnit(g, seb, value, dx, dy, UNIT_MONSTERS);
}

void AppData::Draw_count4(Graphics& g, int dx, int dy, int64_t value, int seb) {
    DrawWithJapaneseUnit(g, seb, value, dx, dy, UNIT_PEOPLE);
}

void AppData::Draw_plusValue(Graphics& g, int dx, int dy, int64_t value, int seb) {
    DrawWithSign(g, seb, value, dx, dy, GLYPH_PLUS, 8);
}

void AppData::Draw_minusValue(Graphics& g, int dx, int dy, int64_t value, int seb) {
    DrawWithSign(g, seb, value, dx, dy, GLYPH_MINUS, 8);
}

void AppData::Draw_multiValue(Graphics& g, int dx, int dy, int64_t value, int seb) {
    DrawWithSign(g, seb, value, dx, dy, GLYPH_TIMES, 9);
}

void AppData::Draw_div(Graphics& g, int dx, int dy, int64_t value1, int64_t value2, int seb) {
    // Laid out from the right: 12 over 345 at a `dx` of 100 puts 345 from 76, the slash at 66, and
    // the end of 12 at 66.
    const int slashX = dx - DIGIT_STEP * GetFig(value2) - 10;
    DrawNumberEndingAt(g, seb, value2, dx, dy);
    DrawCommonSheet(g, slashX, dy, UNITS, UNIT_SLASH);
    DrawNumberEndingAt(g, seb, value1, slashX, dy);
}

void AppData::Draw_plus(Graphics& g, int dx, int dy, int num, int seb) {
    // Counting from 1 puts the first sign wholly to the left of `dx`, where Draw_plus_left starts
    // at `dx` itself.
    for (int i = 1; i <= num; ++i) DrawCommonSheet(g, dx - DIGIT_STEP * i, dy, seb, GLYPH_PLUS);
}

void AppData::Draw_plus_left(Graphics& g, int dx, int dy, int num, int seb) {
    for (int i = 0; i < num; ++i) DrawCommonSheet(g, dx + DIGIT_STEP * i, dy, seb, GLYPH_PLUS);
}

void AppData::Draw_medal(Graphics& g, int dx, int dy, int num) {
    if (num < MEDALS_COUNTED) {
        // The row runs leftwards from `dx` + 20, each medal 10 pixels from the last. Zero draws
        // nothing.
        for (int i = 0; i < num; ++i) DrawMedalIcon(g, dx + 20 - 10 * i, dy);
        return;
    }
    // The number always ends at `dx` + 30, so each further digit pushes the icon and the times
    // sign 8 pixels to the left.
    const int digitsWidth = DIGIT_STEP * GetFig(num);
    DrawMedalIcon(g, dx + 8 - digitsWidth, dy);
    DrawCommonFrame(g, dx + 20 - digitsWidth, dy + 4, RESCOM_SEB_NUMBER05, RESCOM_IMG_NUMBER05, GLYPH_TIMES);
    DrawNumImage(g, RESCOM_SEB_NUMBER05, num, dx + 30, dy + 4, 0, Graphics::ANCHOR_RIGHT);
}

void AppData::Draw_medal2(Graphics& g, int dx, int dy, int num) {
    // The counted form starts at `dx` as the row does, so the left edge stays in place when the
    // count reaches MEDALS_COUNTED.
    if (num >= MEDALS_COUNTED) return Draw_medal3(g, dx, dy, num, true);
    for (int i = 0; i < num; ++i) DrawMedalIcon(g, dx + 10 * i, dy);
}

void AppData::Draw_medal3(Graphics& g, int dx, int dy, int num, bool isEnuough) {
    if (num == 0) return;
    // The sheet and the image passed below must belong to the same number, so both follow
    // `isEnuough`.
    const int sheet = isEnuough ? RESCOM_SEB_NUMBER05 : RESCOM_SEB_NUMBER12;
    DrawMedalIcon(g, dx, dy);
    DrawCommonFrame(g, dx + 12, dy + 4, sheet, isEnuough ? RESCOM_IMG_NUMBER05 : RESCOM_IMG_NUMBER12, GLYPH_TIMES);
    DrawNumImage(g, sheet, num, dx + 22, dy + 4);
}

void AppData::Draw_star(Graphics& g, int dx, int dy, int starNum, int starMax) {
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    for (int i = 0; i < starMax; ++i) {
        // Frame 0 is used for the first `starNum` places and frame 1 for the rest. The row starts
        // 60 pixels left of `dx`, so five places of 12 pixels end at `dx`.
        DrawCommonFrame(g, dx + 12 * i - 60, dy, RESCOM_SEB_ICON_STAR00, RESCOM_IMG_ICON_STAR00, i < starNum ? 0 : 1);
    }
}
