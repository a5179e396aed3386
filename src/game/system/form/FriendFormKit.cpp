// What the friend windows are drawn with: buttons, numbers, frames, bands and gradients.
#include <algorithm>

#include "framework/graphics/GraphicsScopes.h"
#include "game/draw/CommonArt.h"
#include "game/surface/GameView.h"
#include "game/system/FriendData.h"
#include "game/system/TavroText.h"
#include "game/system/form/FriendFormKit.h"

namespace {

// Supplies the pieces from which the friend windows are drawn, all placed from the current origin.
// The DrawCommand overloads fill in anchor, margin and width one after another until the last of
// them draws the button and returns its area, which DrawButton then registers for touch. Frames
// with several colours are nested, each drawn one pixel inside the one before. Most pieces leave
// their own colour set, while a button reads the colour it finds as that of its label.
constexpr int BUTTON_HEIGHT = 17;
constexpr int BUTTON_MARGIN = 8;
constexpr int MINUS_FRAME = 45;
constexpr int GRADIENT_STEP = 4;  // rows

struct ButtonColors {
    int edge = 0;
    int shade = 0;
    int face = 0;
};

// A white label needs a dark face.
ButtonColors ColorsOfButton(bool whiteLabel, bool active) {
    constexpr int EDGE = Rgb(7, 56, 158);
    if (whiteLabel && active) return {EDGE, Rgb(150, 70, 10), Rgb(214, 112, 20)};
    if (whiteLabel) return {EDGE, Rgb(44, 50, 104), Rgb(62, 70, 134)};
    if (active) return {EDGE, Rgb(241, 178, 50), Rgb(255, 224, 72)};
    return {EDGE, Rgb(204, 206, 241), Graphics::WHITE};
}

}  // namespace

// Without the common pack there is no hand to draw, and the window still works. The hand's
// animation is advanced in _update, not here.
void FriendForm::DrawHand(Graphics& g, int sheet, int x, int y) const {
    if (apdat_->resCom_) CommonSheet(sheet)->Draw(g, x, y, apdat_->resCom_->img, -1);
}

// The touch area is the very rectangle that was drawn. The value is the number that stands for
// this button in the window's selection. The hand appears just while the window is on top.
void FriendForm::DrawButton(Graphics& g, const String& label, int center, int y, int width, int value, bool active) {
    const Rect area =
        DrawCommand(g, TavroText::LT(label), center, y, width, Graphics::ANCHOR_CENTER, active, IsOnTop());
    GameView::AddTouch(g, GameView::ID_DLGSEL, area[0], area[1], area[2], area[3], GameView::VALUE_SELECT | value);
}

FriendForm::Rect FriendForm::DrawCommand(Graphics& g, const String& str, int x, int y, bool active, bool cursor) {
    return DrawCommand(g, str, x, y, Graphics::ANCHOR_LEFT, active, cursor);
}

FriendForm::Rect FriendForm::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active,
                                         bool cursor) {
    return DrawCommand(g, str, x, y, anchor, active, BUTTON_MARGIN, cursor);
}

// This overload and the next take the same number of arguments and differ in where the bools
// stand. Passing an int for active or cursor can pick the wrong one or fail to compile.
FriendForm::Rect FriendForm::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active,
                                         int margin, bool cursor) {
    // The margin counts on both sides: a text 40 wide makes a button of 40 + 2 * 8 = 56.
    return DrawCommand(g, str, x, y, g.StringWidth(str) + 2 * margin, anchor, active, cursor);
}

FriendForm::Rect FriendForm::DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active,
                                         bool cursor) {
    // From here on the position is the top left corner, whatever the anchor was. Centred on 120, a
    // button 84 wide starts at 78.
    const Int2 corner = Graphics::GetAnchorPosition(x, y, w, BUTTON_HEIGHT, anchor);
    {
        // The fills below change the colour. The scope brings the caller's back for the label,
        // which is drawn after the block.
        const ColorScope keepLabelColor(g);
        // Must come before the first fill, while the current colour is still the label's.
        const ButtonColors colors = ColorsOfButton(g.GetColor() == COLOR_WHITE, active);
        FillRectShadow(g, corner[0], corner[1], w, BUTTON_HEIGHT, colors.edge, colors.shade, colors.face);
        if (active && cursor) DrawHand(g, AppData::RESCOM_SEB_FINGER_R, corner[0] - 2, corner[1] + 9);
    }
    g.DrawString(str, corner[0] + w / 2, corner[1] + 2, Graphics::ANCHOR_CENTER);
    return {corner[0], corner[1], w, BUTTON_HEIGHT};
}

void FriendForm::DrawNumImage(Graphics& g, int seb, int64_t value, int x, int y, int spacing, int anchor) {
    Seb& digits = *resFriend_->seb[seb];
    const Seb::Sprite zero = digits.GetSprite(0, 0);
    // The first digit's width serves for all characters, so the number is evenly spaced whatever
    // its digits.
    const int step = spacing + zero[Seb::SP_W];
    const String text = Concat(value);
    // There is no spacing after the last character: three digits 8 wide with a spacing of 1 take 3
    // * 9 - 1 = 26.
    Int2 at = Graphics::GetAnchorPosition(x, y, step * text.Length() - spacing, zero[Seb::SP_H], anchor);
    for (const char16_t c : text) {
        if (c != u'-') {
            // The sheet's frames 0 to 9 are the digits, so the character 7 gives frame 7.
            resFriend_->DrawSeb(g, at[0], at[1], seb, c - u'0');
        } else if (digits.GetMaxFrame() > MINUS_FRAME) {
            resFriend_->DrawSeb(g, at[0], at[1], seb, MINUS_FRAME);
        } else {
            g.SetColor(COLOR_WHITE);
            g.DrawString(u"-", at[0] + 1, at[1] + 1);
            g.SetColor(COLOR_BLACK);
            g.DrawString(u"-", at[0], at[1]);
        }
        at[0] += step;
    }
}

void FriendForm::DrawLine(Graphics& g, int x1, int y1, int x2, int y2, int color) {
    g.SetColor(color);
    g.DrawLine(x1, y1, x2, y2);
}

// Steps along x, so it suits lines that run from left to right. From 0 to 10 the dashes start at
// 0, 3, 6 and 9. Nothing is drawn when x2 is not greater than x1.
void FriendForm::DrawDotLine(Graphics& g, int x1, int y1, int x2, int y2, int color) {
    for (int x = x1; x < x2; x += 3) DrawLine(g, x, y1, x + 1, y2, color);
}

void FriendForm::DrawRect(Graphics& g, int x, int y, int width, int height, int color) {
    g.SetColor(color);
    g.DrawRect(x, y, width, height);
}

// Sizes here are those of an outline, which reaches x + width: a width of 10 spans 0 to 10, and
// the inner frame, 8 wide, spans 1 to 9.
void FriendForm::DrawRect2(Graphics& g, int x, int y, int width, int height, int color1, int color2) {
    DrawRect(g, x, y, width, height, color1);
    DrawRect(g, x + 1, y + 1, width - 2, height - 2, color2);
}

void FriendForm::DrawRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    DrawRect(g, x, y, width, height, color1);
    DrawRect2(g, x + 1, y + 1, width - 2, height - 2, color2, color3);
}

void FriendForm::FillRect(Graphics& g, int x, int y, int width, int height, int color) {
    g.SetColor(color);
    g.FillRect(x, y, width, height);
}

// Unlike the DrawRect family, this covers exactly width x height pixels, which is why the outline
// gets one less. A width of 216 puts the edge at 0 and 215 and the fill from 1 to 214.
void FriendForm::FillRect2(Graphics& g, int x, int y, int width, int height, int color1, int color2) {
    DrawRect(g, x, y, width - 1, height - 1, color1);
    FillRect(g, x + 1, y + 1, width - 2, height - 2, color2);
}

void FriendForm::FillRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    DrawRect(g, x, y, width - 1, height - 1, color1);
    FillRect2(g, x + 1, y + 1, width - 2, height - 2, color2, color3);
}

void FriendForm::FillRect4(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3,
                           int color4) {
    DrawRect(g, x, y, width - 1, height - 1, color1);
    FillRect3(g, x + 1, y + 1, width - 2, height - 2, color2, color3, color4);
}

// The shade runs along the bottom and the right, just inside the edge. In a width of 84 the edge
// takes columns 0 and 83, the shade 82, and the face the 81 columns from 1 to 81.
void FriendForm::FillRectShadow(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    const int right = x + width - 2;
    const int bottom = y + height - 2;
    DrawRect(g, x, y, width - 1, height - 1, color1);
    DrawLine(g, x + 1, bottom, right, bottom, color2);
    DrawLine(g, right, y + 1, right, bottom, color2);
    FillRect(g, x + 1, y + 1, width - 3, height - 3, color3);
}

void FriendForm::DrawObi(Graphics& g, int x, int y, int width, int height, int color1, int color2) {
    FillRect(g, x, y, width, 1, color1);
    FillRect(g, x, y + 1, width, height - 2, color2);
    FillRect(g, x, y + height - 1, width, 1, color1);
}

// Has two bars of 5 rows, a thin line inside each, and the middle between them. Bars and lines
// take 12 rows, so a height of 13 leaves one row for the middle and 66 leaves 54. Under 6 rows
// nothing is drawn.
void FriendForm::DrawBonusObi(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    if (height < 6) return;
    FillRect(g, x, y, width, 5, color1);
    if (height > 6) {
        FillRect(g, x, y + 5, width, 1, color2);
        if (height > 12) FillRect(g, x, y + 6, width, height - 12, color3);
        FillRect(g, x, y + height - 6, width, 1, color2);
    }
    FillRect(g, x, y + height - 5, width, 5, color1);
}

// Paints bands of 4 rows, each in one flat colour a step further from the start colour. The sx
// argument has no effect; sy tells how far into the gradient the area begins.
void FriendForm::DrawGradation(Graphics& g, int dx, int dy, int /*sx*/, int sy, int w, int h, int sr, int sg, int sb,
                               int dr, int dg, int db) {
    if (w < 1 || h < 1) return;
    // The number of bands is a whole one, but it is kept as a double so that the divisions below
    // keep their fractions. A height of 50 gives 12 + 1 = 13, and red from 114 to 80 then changes
    // by about -2.6 a band. The last band is one step short of the end colour.
    const double steps = h / GRADIENT_STEP + 1;
    const FixedArray<int, 3> start = {sr, sg, sb};
    const FixedArray<double, 3> change = {(dr - sr) / steps, (dg - sg) / steps, (db - sb) / steps};
    FixedArray<double, 3> color;
    for (int i = 0; i < 3; ++i) color[i] = start[i] + change[i] * (sy / GRADIENT_STEP);

    int band = sy % GRADIENT_STEP > 0 ? sy % GRADIENT_STEP : GRADIENT_STEP;
    // Moves on by the height of the band just drawn, and the bands after it are of full height.
    // With sy at 0 and 50 rows, the last one starts at 48 and is cut to 2.
    for (int y = 0; y < h; y += std::exchange(band, GRADIENT_STEP)) {
        // A large sy or the rounding of many additions could carry a channel out of the range of a
        // colour.
        for (double& channel : color) channel = std::clamp(channel, 0.0, 255.0);
        FillRect(g, dx, dy + y, w, std::min(band, h - y), Rgb(ToInt(color[0]), ToInt(color[1]), ToInt(color[2])));
        for (int i = 0; i < 3; ++i) color[i] += change[i];
    }
}

// Passes everything on unchanged, so a change to the gradient above reaches the callers of this
// one too.
void FriendData::DrawGradation(Graphics& g, int dx, int dy, int sx, int sy, int w, int h, int sr, int sg, int sb,
                               int dr, int dg, int db) {
    FriendForm::DrawGradation(g, dx, dy, sx, sy, w, h, sr, sg, sb, dr, dg, db);
}
