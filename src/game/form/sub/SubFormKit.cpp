// What the windows draw of their own: buttons, the cursors that follow a window's clock, page arrows and commands.
// The icons and figures that panels share are in draw/WindowArt.
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Seb.h"
#include "framework/text/Language.h"
#include "game/draw/CommonArt.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"

namespace {

constexpr int WINDOW_CENTER = 120;
constexpr int BUTTON_HEIGHT = 16;

// Horizontal extent of a button. The top comes from the caller, and the height is BUTTON_HEIGHT.
struct ButtonSpan {
    int left;
    int width;
};

ButtonSpan MeasureButton(Graphics& g, const String& caption, int center) {
    // Leaves 8 pixels on either side of the caption. A caption 64 wide on centre 120 gives a width
    // of 80 and a left edge at 80.
    const int width = g.GetFont().StringWidth(caption) + 16;
    return {center - width / 2, width};
}

void AddButtonTouch(Graphics& g, int id, ButtonSpan span, int top, int index, int value,
                    const Ref<TouchOption>& option) {
    // The first two entries shift the corner of the touch area and the last two are added to its
    // size, so widening it evenly takes a negative shift and twice that in size. `index` has to be
    // a row of DLGSEL_TRECT.
    const auto& margin = SubForm::DLGSEL_TRECT[index];
    GameView::AddTouch(g, id, span.left + margin[0], top + margin[1], span.width + margin[2], BUTTON_HEIGHT + margin[3],
                       value, option);
}

}  // namespace

void SubForm::Draw_btmMsg(Graphics& g, const String& str, int dy, bool flgSelect, bool flgCursor) {
    // An unselected caption gets no touch area, which makes it a mere note. A tap on a selected
    // one counts as the select key.
    if (flgSelect) {
        AddButtonTouch(g, GameView::ID_KEYCLICK, MeasureButton(g, str, WINDOW_CENTER), dy, 0, GameView::KEYID_SELECT,
                       nullptr);
    }
    Draw_btmMsg(g, str, WINDOW_CENTER, dy, flgSelect, flgCursor);
}

void SubForm::Draw_btmMsg(Graphics& g, const String& str, int dx, int dy, bool flgSelect, bool flgCursor) {
    const ButtonSpan span = MeasureButton(g, str, dx);
    if (flgSelect) {
        g.SetColor(SC_WINDOW_SELECT);
        g.FillRect(span.left, dy, span.width, BUTTON_HEIGHT);
    }
    g.SetColor(SC_WINDOW_BLACK);
    g.DrawString(str, dx, dy + 2, Graphics::ANCHOR_CENTER);
    if (flgCursor) Draw_handCursor(g, span.left - 4, dy + 9);
}

void SubForm::Draw_btmMsg_touch(Graphics& g, const String& str, int dx, int dy, bool flgSelect, bool flgCursor,
                                int touchSelectIndex, const Ref<TouchOption>& tp) {
    // Added whether or not the button is selected, so that a tap can reach the other buttons as
    // well. The index serves twice: as the row of margins and as the value that the tap reports.
    AddButtonTouch(g, GameView::ID_DLGSEL, MeasureButton(g, str, dx), dy, touchSelectIndex,
                   GameView::VALUE_SELECT | touchSelectIndex, tp);
    Draw_btmMsg(g, str, dx, dy, flgSelect, flgCursor);
}

void SubForm::Draw_btmCursor(Graphics& g, int dx, int dy, int frame) {
    WindowArt::Draw_btmCursor(g, dx, dy, frame);
}

void SubForm::Draw_waitMark(Graphics& g, int dx, int dy) {
    // In each 40 frames the mark is hidden for 21 and shown for 19.
    if (frame_ % 40 >= 21) DrawCommonFrame(g, dx, dy, AppData::RESCOM_SEB_ARROW01, AppData::RESCOM_IMG_ARROW01, 0);
}

void SubForm::Draw_titleBarArrow(Graphics& g, int windowW, int windowH) {
    // Alternates between 0 and 3 every 8 frames, which makes both arrows move apart and back. For
    // a window of 220 x 168 they rest at x 26 and 214, y 55.
    const int outward = frame_ % 16 / 8 * 3;
    Draw_pageArrows(g, 136 - windowW / 2 - outward, 104 + windowW / 2 + outward, 139 - windowH / 2);
}

void SubForm::Draw_pageArrows(Graphics& g, int leftX, int rightX, int y) {
    const Ref<Seb>& arrows = CommonSheet(AppData::RESCOM_SEB_ARROW02);
    // The sheet and frame number go along with the touch area, and the tap reports the same key as
    // the arrow's direction.
    GameView::AddTouch(g, GameView::ID_DLGPAGE, leftX, y, arrows, 3, GameView::KEYID_LEFT);
    GameView::AddTouch(g, GameView::ID_DLGPAGE, rightX, y, arrows, 0, GameView::KEYID_RIGHT);
}

void SubForm::DrawCommand(Graphics& g, const String& str, int x, int y, bool active, bool cursor) {
    DrawCommand(g, str, x, y, 0, active, cursor);
}

// The shorter forms lead into the longest one, with anchor 0 and margin 1 where the caller gives
// none.
void SubForm::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, bool cursor) {
    DrawCommand(g, str, x, y, anchor, active, 1, cursor);
}

void SubForm::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin,
                          bool cursor) {
    AppData::DrawCommand(g, str, x, y, anchor, active, margin, cursor ? 1 : 0, RefOf(*this), frame_);
}

void SubForm::DrawInputValue(Graphics& g, int right, int top, int value, bool inputMode, bool active, int color,
                             int fig) {
    constexpr int DIGIT_WIDTH = 6;
    constexpr int DIGIT_HEIGHT = 12;
    if (active && inputMode) {
        g.SetColor(205, 235, 111);
        // inputFig_ counts digits from the right, starting at 0. With right at 200 and inputFig_
        // 2, the hundreds are marked from 182 to 188.
        g.FillRect(right - DIGIT_WIDTH * (inputFig_ + 1), top, DIGIT_WIDTH, DIGIT_HEIGHT);
    } else if (active) {
        g.SetColor(200, 200, 255);
        // Outside input the whole field of `fig` digits is marked, however short the value is.
        g.FillRect(right - DIGIT_WIDTH * fig, top, DIGIT_WIDTH * fig, DIGIT_HEIGHT);
    }
    g.SetColor(color);
    g.DrawString(value, right, top, Graphics::ANCHOR_RIGHT);
}

bool SubForm::En() {
    return Language::English();
}

// Has to be paired with ResetFontSize and not nested: there is one place for the old size, and a
// second call would overwrite it. Outside English both do nothing.
void SubForm::SetFontSize(Graphics& g, int size) {
    if (!En()) return;
    fontSize = g.GetFont().GetSize();
    SetGraphicsFontSize(g, size);
}

void SubForm::ResetFontSize(Graphics& g) {
    if (En()) SetGraphicsFontSize(g, fontSize);
}
