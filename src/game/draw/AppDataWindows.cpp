// Window frames, boxes, meters, scroll bars and balloons.
#include <algorithm>

#include "framework/graphics/GraphicsScopes.h"
#include "game/draw/CommonArt.h"
#include "game/draw/ViewArea.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"

namespace {

// Draws the window furniture of the screens straight onto the Graphics passed in, mostly by
// filling plain areas first and then laying outlines, corners or text over them, so the order of
// the calls decides what stays visible. The helpers at the top work out positions and draw shared
// parts, and the AppData methods combine them. Windows are centred on a screen 240 wide, while
// boxes take corner coordinates and move them down by BOX_SHIFT. Apart from the images of the
// common pack no state is kept here, but colour and font carry over through the Graphics.
constexpr int SCREEN_CENTER = 120;
constexpr int BOX_SHIFT = ViewArea::VIEW_Y / 2;

constexpr int SCROLL_LIGHT = Graphics::GetColorOfRGB(78, 85, 205);
constexpr int SCROLL_DARK = Graphics::GetColorOfRGB(53, 23, 216);

// A window that fits below the top bar is centred there, a higher one on the whole screen.
int WindowTop(int height, int shift, int offset) {
    const bool fits = height < 2 * SCREEN_CENTER - ViewArea::VIEW_Y;
    // With offset 0 the centre is (23 + 240) / 2 = 131, so a window 170 high starts at 131 - 85 =
    // 46. From a height of 217 the centre is 120 and offset no longer counts, while shift moves
    // both kinds.
    const int center = fits ? (2 * offset + ViewArea::VIEW_Y + 2 * SCREEN_CENTER) / 2 : SCREEN_CENTER;
    return shift + center - height / 2;
}

// The inner outline runs from row top to row top + height, one row more than height. DrawWindow
// therefore passes top - 1, and DrawWindow3 gives its background GHeight + 1 rows.
void DrawWindowFrame(Graphics& g, int left, int top, int width, int height) {
    g.SetColor(89, 103, 91);
    g.DrawRect(left - 1, top - 1, width + 1, height + 2);
    g.SetColor(239, 239, 221);
    g.DrawRect(left, top, width - 1, height);
}

void DrawWindowBack(Graphics& g, int left, int top, int width, int height) {
    constexpr int TILE = 40;
    // Only the width is tiled, and the height is taken in one piece. A width of 222 gives five
    // tiles of 40 and a last one cut to 22, so nothing spills over the right edge.
    for (int x = 0; x < width; x += TILE) {
        g.DrawImage(CommonImage(AppData::RESCOM_IMG_WND_BACK), left + x, top, 0, 0, std::min(width - x, TILE), height);
    }
}

void DrawPanel(Graphics& g, int left, int top, int width, int height, int outerColor, int innerColor) {
    g.SetColor(247, 253, 247);
    g.FillRect(left, top, width, height);
    g.SetColor(outerColor);
    // DrawRect covers one pixel more than the width and height it is given, hence width - 1 here
    // to end on the last filled pixel, and width - 3 for the ring one pixel further in.
    g.DrawRect(left, top, width - 1, height - 1);
    g.SetColor(innerColor);
    g.DrawRect(left + 1, top + 1, width - 3, height - 3);
}

void DrawCornerPixels(Graphics& g, int left, int top, int width, int height, int color) {
    g.SetColor(color);
    for (const int x : {left, left + width - 1}) {
        for (const int y : {top, top + height - 1}) g.FillRect(x, y, 1, 1);
    }
}

// Calls `arc` with the top left of the box, and the first angle, of each rounded corner.
template <class Arc>
void ForEachCorner(int x, int y, int w, int h, int r, Arc arc) {
    arc(x, y, 90);
    arc(x, y + h - 2 * r, 180);
    arc(x + w - 2 * r, y, 0);
    arc(x + w - 2 * r, y + h - 2 * r, 270);
}

struct Thumb {
    int start;
    int length;
};

// The thumb takes largeChange out of `positions` shares of the track. With a track of 100, maximum
// 19 and largeChange 10 there are 20 positions, so value 5 gives start 25 and length 50. At value
// 15 the start is 75 and the length is cut to 25, which keeps the thumb on the track. The 1 in the
// max keeps the divisor above zero for an empty list, and a length below 1 tells the callers to
// draw no thumb.
Thumb PlaceThumb(int trackLength, int value, int maximum, int largeChange) {
    const int positions = std::max({maximum + 1, largeChange, 1});
    const int start = value * trackLength / positions;
    return {start, std::min(largeChange * trackLength / positions, trackLength - start)};
}

// Fills in the colour the caller has set, and leaves SCROLL_LIGHT set afterwards because of the
// corner dots.
void DrawThumb(Graphics& g, int x, int y, int w, int h) {
    g.FillRect(x, y, w, h);
    DrawCornerPixels(g, x, y, w, h, SCROLL_LIGHT);
}

struct CommandBox {
    int x;
    int y;
    int width;
    int height;
};

// Measures with the font currently set in g, so the font must be chosen before a command is drawn.
// The anchor is resolved here, and the box holds the top left corner.
CommandBox MeasureCommand(Graphics& g, const String& text, int x, int y, int anchor) {
    const Font font = g.GetFont();
    const int width = font.StringWidth(text);
    const Int2 corner = Graphics::GetAnchorPosition(x, y, width, font.GetHeight(), anchor);
    return {corner[0], corner[1], width, font.GetHeight()};
}

void HighlightCommand(Graphics& g, const CommandBox& box, int left, int width) {
    // A scope instead of a plain SetColor, since both DrawCommand overloads draw their text right
    // after this without setting a colour and rely on the one their caller chose.
    const ColorScope color(g, Graphics::GetColorOfRGB(205, 235, 111));
    g.FillRect(left, box.y - 1, width, box.height + 2);
}

}  // namespace

void AppData::DrawWindow(Graphics& g, int GWidth, int GHeight, int GTop, const std::optional<String>& T_S, int off_y) {
    const int left = SCREEN_CENTER - GWidth / 2;
    const int top = WindowTop(GHeight, GTop, off_y);
    DrawWindowFrame(g, left, top - 1, GWidth, GHeight);
    DrawWindowBack(g, left, top, GWidth, GHeight);
    // The source x equals the screen x, so the pattern of the bar stays in line with the screen
    // whatever the width of the window.
    g.DrawImage(CommonImage(RESCOM_IMG_WND_BAR), left + 1, top, left + 1, 0, GWidth - 2, 17);
    if (!T_S) return;

    const int titleX = SCREEN_CENTER - g.GetFont().StringWidth(*T_S) / 2;
    // The title is drawn twice, and the second pass lies one pixel higher over the first. Swapping
    // the two would put SC_WINDOW_TITLE2 on top.
    g.SetColor(WindowArt::SC_WINDOW_TITLE2);
    g.DrawString(*T_S, titleX, top + 3);
    g.SetColor(WindowArt::SC_WINDOW_TITLE);
    g.DrawString(*T_S, titleX, top + 2);
}

void AppData::DrawWindow2(Graphics& g, int GWidth, int GHeight, int GTop) {
    DrawWindowBack(g, SCREEN_CENTER - GWidth / 2, WindowTop(GHeight, GTop, 0), GWidth, GHeight);
}

void AppData::DrawWindow3(Graphics& g, int dx, int dy, int GWidth, int GHeight) {
    DrawWindowFrame(g, dx, dy, GWidth, GHeight);
    DrawWindowBack(g, dx, dy, GWidth, GHeight + 1);
}

void AppData::DrawBox(Graphics& g, int BoxX1, int BoxY1, int BoxX2, int BoxY2, int mode) {
    const int top = BoxY1 + BOX_SHIFT;
    const int bottom = BoxY2 + BOX_SHIFT;
    DrawPanel(g, BoxX1, top, BoxX2 - BoxX1, bottom - top, Graphics::GetColorOfRGB(172, 202, 179),
              Graphics::GetColorOfRGB(222, 234, 225));

    // The corners go clockwise from the top left, and their index is also the frame number in the
    // corner sheet, so the order must match that sheet. A mode other than 0 or 1 leaves the
    // corners bare.
    const Table<int, 4, 2> corners = {{BoxX1, top}, {BoxX2, top}, {BoxX2, bottom}, {BoxX1, bottom}};
    for (int i = 0; i < corners.Length(); ++i) {
        if (mode == 0) DrawCommonSheet(g, corners[i][0], corners[i][1], RESCOM_SEB_WND_CONNER, i);
        if (mode == 1)
            DrawCommonFrame(g, corners[i][0], corners[i][1], RESCOM_SEB_WND_CONNER, RESCOM_IMG_WND_CONNER01, i);
    }
}

void AppData::DrawBox_whiteConner(Graphics& g, int BoxX1, int BoxY1, int BoxX2, int BoxY2) {
    DrawBox(g, BoxX1, BoxY1, BoxX2, BoxY2, 1);
}

void AppData::DrawBox2(Graphics& g, int BoxX1, int BoxY1, int BoxX2, int BoxY2) {
    constexpr int OUTER = Graphics::GetColorOfRGB(11, 93, 196);
    constexpr int INNER = Graphics::GetColorOfRGB(138, 171, 218);
    const int top = BoxY1 + BOX_SHIFT;
    const int width = BoxX2 - BoxX1;
    const int height = BoxY2 - BoxY1;
    DrawPanel(g, BoxX1, top, width, height, OUTER, INNER);
    // Must follow DrawPanel: the corners of the inner ring are painted over in the outer colour,
    // and the inner colour is put one pixel further in, which makes the ring look rounded.
    DrawCornerPixels(g, BoxX1 + 1, top + 1, width - 2, height - 2, OUTER);
    DrawCornerPixels(g, BoxX1 + 2, top + 2, width - 4, height - 4, INNER);
}

// Like DrawRect, this outline reaches x + w and y + h, one pixel beyond the area FillArcRect fills
// for the same size.
void AppData::DrawArcRect(Graphics& g, int x, int y, int w, int h, int r) {
    for (const int side : {x, x + w}) g.DrawLine(side, y + r, side, y + h - r);
    for (const int side : {y, y + h}) g.DrawLine(x + r, side, x + w - r, side);
    ForEachCorner(x, y, w, h, r,
                  [&](int left, int top, int angle) { g.DrawArc(left, top, 2 * r, 2 * r, angle, 90, 1); });
}

// Builds the shape from four side strips, a middle and four quarter discs. 2 * r must not exceed w
// or h, or the strips between the corners get a negative size.
void AppData::FillArcRect(Graphics& g, int x, int y, int w, int h, int r) {
    for (const int left : {x, x + w - r}) g.FillRect(left, y + r, r, h - 2 * r);
    for (const int top : {y, y + h - r}) g.FillRect(x + r, top, w - 2 * r, r);
    g.FillRect(x + r, y + r, w - 2 * r, h - 2 * r);
    ForEachCorner(x, y, w, h, r, [&](int left, int top, int angle) { g.FillArc(left, top, 2 * r, 2 * r, angle, 90); });
}

void AppData::DrawFillArcRect(Graphics& g, int x, int y, int w, int h, int r, int r0, int g0, int b0, int r1, int g1,
                              int b1) {
    g.SetColor(r0, g0, b0);
    // The fill is one pixel smaller on each side and the outline gets w - 1 and h - 1, so together
    // they occupy exactly w by h pixels.
    FillArcRect(g, x + 1, y + 1, w - 2, h - 2, r);
    g.SetColor(r1, g1, b1);
    DrawArcRect(g, x, y, w - 1, h - 1, r);
}

void AppData::Draw3DBox(Graphics& g, int offset_x, int offset_y, int width, int height,
                        const Table<int, 4, 3>& colors) {
    // These are the row numbers of `colors`, so callers must pass their four colours in this
    // order.
    enum { FRAME, FACE, LIGHT_EDGE, DARK_EDGE };
    const auto use = [&](int color) { g.SetColor(colors[color][0], colors[color][1], colors[color][2]); };
    const int left = offset_x + 1;
    const int top = offset_y + 1;
    const int right = offset_x + width - 2;
    const int bottom = offset_y + height - 2;
    use(FRAME);
    g.DrawRect(offset_x, offset_y, width - 1, height - 1);
    use(LIGHT_EDGE);
    g.DrawLine(left, top, right, top);
    // The side lines leave out the corner pixels, so the top right one keeps the light colour and
    // the bottom left one the dark colour.
    g.DrawLine(left, top + 1, left, bottom - 1);
    use(DARK_EDGE);
    g.DrawLine(left, bottom, right, bottom);
    g.DrawLine(right, top + 1, right, bottom - 1);
    use(FACE);
    g.FillRect(left + 1, top + 1, width - 4, height - 4);
}

void AppData::DrawMeter(Graphics& g, int x, int y, int value, int max, int scaleNum, bool reverse, int anchor,
                        int height) {
    // Each column is one pixel wide with a gap of one, plus a border of two on either side: 10
    // columns make 23 pixels. If both anchor bits are set, right wins over centre.
    const int width = 2 * scaleNum + 3;
    const int left = anchor & Graphics::ANCHOR_RIGHT ? x - width : anchor & Graphics::ANCHOR_CENTER ? x - width / 2 : x;
    const bool tall = height >= 9;
    g.SetColor(Graphics::BLACK);
    g.FillRect(left, y, width, height - 4);
    if (tall) {
        g.SetColor(64, 64, 64);
        g.FillRect(left + 1, y + 1, width - 2, height - 6);
    }

    const int top = y + (tall ? 2 : 1);
    const int columnHeight = height - (tall ? 8 : 6);
    const int valuePerColumn = Div(max, scaleNum);
    for (int i = 0; i < scaleNum; ++i) {
        const int columnX = left + 2 + 2 * (reverse ? scaleNum - 1 - i : i);
        // Each column stands for an equal share of max and fills from the bottom. With max 100, 10
        // columns, height 12 and value 35, a column is 4 rows high and worth 10: columns 0 to 2
        // are capped at 4 rows, column 3 gets 5 * 4 / 10 = 2, and later ones come out negative and
        // stay dark.
        const int filled = std::min(columnHeight, Div((value - i * valuePerColumn) * columnHeight, valuePerColumn));
        g.SetColor(32, 32, 32);
        g.FillRect(columnX, top, 1, columnHeight);
        if (filled < 1) continue;
        g.SetColor(64, 255, 128);
        g.FillRect(columnX, top + columnHeight - filled, 1, filled);
    }
}

void AppData::DrawVerticalScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange) {
    g.SetColor(SCROLL_LIGHT);
    g.FillRect(x + 1, y, 1, h - 2);
    g.SetColor(SCROLL_DARK);
    for (const int end : {y, y + h - 3}) g.FillRect(x, end, w, 1);
    const Thumb thumb = PlaceThumb(h, value, maximum, largeChange);
    // Comes last so that the thumb covers the rail, and uses the dark colour still set from the
    // end marks.
    if (thumb.length >= 1) DrawThumb(g, x, y + thumb.start, w, thumb.length);
}

void AppData::DrawHorizontallScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange) {
    g.SetColor(SCROLL_LIGHT);
    g.FillRect(x, y + 1, w - 2, 1);
    g.SetColor(SCROLL_DARK);
    for (const int end : {x, x + w - 3}) g.FillRect(end, y, 1, h);
    const Thumb thumb = PlaceThumb(w, value, maximum, largeChange);
    if (thumb.length >= 1) DrawThumb(g, x + thumb.start, y, thumb.length, h);
}

FixedArray<int, 4> AppData::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active,
                                        int margin, int /*cursor*/, const Ref<FormBase>& /*form*/, int /*frame*/) {
    const CommandBox box = MeasureCommand(g, str, x, y, anchor);
    if (active) HighlightCommand(g, box, box.x - margin, box.width + 2 * margin);
    g.DrawString(str, box.x, box.y);
    // The returned area is x, y, width and height, and reaches 4 pixels past the highlight at the
    // sides and 1 above and below. It is the same whether the command is active or not.
    return {box.x - margin - 4, box.y - 2, box.width + 2 * margin + 8, box.height + 4};
}

void AppData::DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active, int /*cursor*/,
                          const Ref<FormBase>& /*form*/, int /*frame*/) {
    const CommandBox box = MeasureCommand(g, str, x, y, anchor);
    // The highlight is centred on x with the fixed width w, whatever the anchor or the length of
    // the text.
    if (active) HighlightCommand(g, box, x - w / 2, w);
    g.DrawString(str, box.x, box.y);
}

Int2 AppData::GetEvenlyDivisionArea(int left, int right, int padding, int index, int max) {
    // The gaps are taken off before dividing, and the remainder stays unused at the right. From 10
    // to 230 with padding 5 and 4 cells, a cell is 205 / 4 = 51, so index 1 spans 66 to 117 and
    // the last cell ends at 229.
    const int cell = Div(right - left - padding * (max - 1), max);
    const int start = left + index * (padding + cell);
    return {start, start + cell};
}

void AppData::Draw_fukidashi(Graphics& g, const String& str, int dx, int dy) {
    constexpr int HEIGHT = 21;
    constexpr int BODY_WIDTH = 60;
    constexpr int PLAIN_PIECE = 27;  // the body left of the tail
    const Ref<Image>& balloon = CommonImage(RESCOM_IMG_FUKIDASHI_BACK);
    const int width = g.GetFont().StringWidth(str);
    const int left = dx - width / 2;
    if (width <= BODY_WIDTH) {
        // Source column 36 lands on dx, so the tail stays in the middle. At the full 60 pixels the
        // copy starts at column 6, where the body begins.
        g.DrawImage(balloon, left, dy, 36 - width / 2, 0, width, HEIGHT);
    } else {
        // A wider body repeats columns 6 to 32, which stop just before the tail, so 100 pixels
        // take pieces of 27, 27, 27 and 19. The tail is then pasted over the middle and has to
        // come after them.
        for (int x = 0; x < width; x += PLAIN_PIECE)
            g.DrawImage(balloon, left + x, dy, 6, 0, std::min(width - x, PLAIN_PIECE), HEIGHT);
        g.DrawImage(balloon, dx - 2, dy, 33, 0, 5, HEIGHT);
    }
    DrawSeb(g, left - 6, dy, CommonSheet(RESCOM_SEB_FUKIDASHI_BACK), balloon, 0);
    DrawSeb(g, dx + width / 2, dy, CommonSheet(RESCOM_SEB_FUKIDASHI_BACK), balloon, 1);
    g.SetColor(Graphics::BLACK);
    g.DrawString(str, dx, dy + 3, Graphics::ANCHOR_CENTER);
}
