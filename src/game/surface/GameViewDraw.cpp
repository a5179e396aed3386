// What the game view draws: the screen stack, scroll bars, pieces of its sheet and the marker.
#include <algorithm>

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JRuntime.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/GraphicsScopes.h"
#include "game/form/FormManager.h"
#include "game/form/MyFormBase.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"
#include "game/surface/SheetPiece.h"

namespace {

constexpr int STYLE_WOOD = 1;
constexpr int WOOD_TRIM = Graphics::GetColorOfRGB(202, 150, 66);
constexpr int WOOD_TOUCHED = Graphics::GetColorOfRGB(240, 130, 0);

constexpr FixedArray<int, 6> MARKER_ALPHA = {255, 224, 192, 160, 128, 96};

// Both styles draw outside the given box: the plain one by a pixel to the left and right, the wood
// one by a row above and below, with its columns shifted to the right.
void DrawTrack(Graphics& g, int x, int y, int w, int h, int style) {
    if (style != STYLE_WOOD) {
        g.SetColor(7, 5, 78);
        g.FillRect(x - 1, y, w + 2, h);
        return;
    }
    g.SetColor(168, 95, 80);
    g.FillRect(x, y - 1, w + 2, h + 2);
    g.SetColor(WOOD_TRIM);
    g.FillRect(x + 1 + w / 2, y, 1, h - 2);
    g.FillRect(x + 1, y, w, 1);
    g.FillRect(x + 1, y + h - 3, w, 1);
}

// The body is one row taller than `height`. On wood the four corners are repainted in the trim
// colour, one pixel at the top and two at the bottom, which ends on that extra row; a touched knob
// has one colour throughout, so its corners vanish.
void DrawKnob(Graphics& g, int x, int top, int w, int height, bool touched, int style) {
    if (style != STYLE_WOOD) {
        g.SetColor(touched ? Graphics::GetColorOfRGB(246, 129, 0) : Graphics::GetColorOfRGB(48, 160, 255));
        g.FillRect(x - 1, top, w + 2, height + 1);
        return;
    }
    g.SetColor(touched ? WOOD_TOUCHED : Graphics::GetColorOfRGB(243, 210, 114));
    g.FillRect(x + 1, top, w, height + 1);
    g.SetColor(touched ? WOOD_TOUCHED : WOOD_TRIM);
    for (const int cornerX : {x + 1, x + w}) {
        g.FillRect(cornerX, top, 1, 1);
        g.FillRect(cornerX, top + height - 1, 1, 2);
    }
}

// The frame stands 3 + grow outside the box on every side. Its caps keep their width of 5 and the
// centre takes up the rest: with w = 40 and grow = 2 the caps start at x - 5 and x + 40, and the
// centre runs from x to x + 40, so the three meet without a gap.
void DrawFrameAround(Graphics& g, int x, int y, int w, int h, int grow) {
    const int top = y - 3 - grow;
    const int height = h + 6 + 2 * grow;
    GameView::DrawScaledImage(g, x - 3 - grow, top, 5, height, GameView::TEX_MARKER_LEFT);
    GameView::DrawScaledImage(g, x + 2 - grow, top, w - 4 + 2 * grow, height, GameView::TEX_MARKER_CENTER);
    GameView::DrawScaledImage(g, x + w - 2 + grow, top, 5, height, GameView::TEX_MARKER_RIGHT);
}

void DrawMeter(Graphics& g, const String& text, int x, int y, int width) {
    g.SetColor(Graphics::BLACK);
    g.SetRenderMode(Graphics::OP_ADD, 128, 128);
    g.FillRect(x, y, width, 14);
    // Ends the blending, which is meant for the box behind the text and not for the text itself.
    g.SetRenderMode();
    g.SetColor(Graphics::WHITE);
    g.DrawString(text, x + 1, y + 1);
}

}  // namespace

void GameView::Draw(Graphics& g) {
    DrawForms(g);
    const GamePad& pad = GamePad::GetInstance();
    if (formMan_->IsPause() || pad.hide_) return;
    if (pad.visibleTouchRange_) DrawTouchCross(g);
    if (Config::SHOW_FPS) DrawMeters(g);
}

void GameView::DrawForms(Graphics& g) {
    g.SetRenderRect(x_, y_, width_, height_);
    g.Scale(scaleRatio_);
    // Runs even if a form throws. It is declared before the font scope, so the font is put back
    // first, and whatever Draw paints after the forms works in unscaled pixels.
    const ScopeExit backToPixels([&g] {
        g.Scale(100);
        g.ClearRenderRect();
    });
    const FontScope font(g, *font_);
    formMan_->Draw(g);
}

void GameView::DrawTouchCross(Graphics& g) const {
    // The last touch is kept in the view's own units, so it is scaled by hand here: at a ratio of
    // 200, a touch at 50 lies 100 pixels from the view's edge.
    const float x = x_ + lastTouchX * scaleRatio_ / 100;
    const float y = y_ + lastTouchY * scaleRatio_ / 100;
    g.SetColor(Graphics::RED);
    g.DrawLine(x_, y, x_ + width_, y);
    g.DrawLine(x, y_, x, y_ + height_);
}

void GameView::DrawMeters(Graphics& g) const {
    DrawMeter(g, Concat(formMan_->GetFps()), x_, y_, 14);
    const String memory = Concat(JRuntime::GetRuntime().FreeMemory());
    DrawMeter(g, memory, x_ + 15, y_, g.StringWidth(memory) + 2);
}

std::optional<Int2> GameView::DrawVerticalScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum,
                                                 int largeChange, bool touch, int type) {
    // `maximum` is the last index, not the count. The lower bound of 1 keeps the divisions below
    // valid for an empty list, and that of `largeChange` lets a short list's knob fill the track.
    const int rows = std::max({maximum + 1, largeChange, 1});
    DrawTrack(g, x, y, w, h, type);

    const int top = y + h * value / rows;
    // With h = 100, maximum = 19, largeChange = 5 and value = 10, the knob starts at y + 50 and is
    // 25 high. At value 18 it starts at y + 90 and is cut to 10, so it stays on the track.
    const int height = std::min(h * largeChange / rows, y + h - top);
    // The track is already drawn by now; the empty result tells the caller that there is no knob.
    if (height < 1) return std::nullopt;
    DrawKnob(g, x, top, w, height, touch, type);
    return Int2{top, height};
}

FixedArray<float, 4> GameView::GetImageRect(int row) {
    const SheetPiece::Row& t = TEXTURES[row];
    return {t[T_X] * SHEET_SCALE, t[T_Y] * SHEET_SCALE, t[T_W] * SHEET_SCALE, t[T_H] * SHEET_SCALE};
}

void GameView::DrawImage(Graphics& g, float x, float y, int row) {
    DrawScaledImage(g, x, y, TEXTURES[row][T_W] * SHEET_SCALE, TEXTURES[row][T_H] * SHEET_SCALE, row);
}

// Without its sheet the view draws no aids, but its areas go on working.
void GameView::DrawScaledImage(Graphics& g, float x, float y, float w, float h, int row) {
    const SheetPiece::Row& t = TEXTURES[row];
    const Ref<Image>& sheet = images_[t[T_IMG]];
    if (!sheet) return;
    // The row's offset is scaled by SHEET_SCALE alone, so stretching a piece to another w or h
    // does not move its corner.
    SheetPiece::Cut(sheet, IMAGE_WIDTH[t[T_IMG]], t).Draw(g, x + t[T_X] * SHEET_SCALE, y + t[T_Y] * SHEET_SCALE, w, h);
}

void GameView::AddDelayPaintBuffer(Graphics& g, const FixedArray<int, 5>& paint) {
    // The scale in force now is kept as a whole percentage in the sixth slot, since the paint
    // happens later under another scale: 1.5 is stored as 150 and read back as 1.5.
    delayPaintBuffer_.AddElement({paint[0], paint[1], paint[2], paint[3], paint[4], ToInt(g.GetScale() * 100)});
}

void GameView::DrawDelayedPaints(Graphics& g) {
    if (delayPaintBuffer_.IsEmpty()) return;
    const float appScale = app_->GetScaleRatio(false);
    // Turns the view's pixel position into application units: x_ = 60 at a ratio of 200 gives 30.
    // The 0.01 keeps a result a hair under a whole number from being cut to the one below.
    const OriginScope origin(g, ToInt(x_ * 100 / appScale + 0.01f), ToInt(y_ * 100 / appScale + 0.01f));
    const ScopeExit restoreScale([&g, scale = g.GetScale()] { g.Scale(scale); });
    // The buffer is emptied before the first paint, so each entry is drawn once and one added
    // meanwhile waits for the next call.
    for (const FixedArray<int, 6>& paint : std::exchange(delayPaintBuffer_, {})) {
        g.Scale(static_cast<float>(paint[5]) / 100);
        if (paint[0] == PAINT_MARKER) DrawMarker(g, paint[1], paint[2], paint[3], paint[4]);
    }
}

// A frame that pulses outward and fades. A large area has it inset, and slower.
void GameView::DrawMarker(Graphics& g, int x, int y, int w, int h) {
    const bool large = w > 30 && h > 30;
    if (large) {
        x += 4;
        y += 3;
        w -= 8;
        h -= 6;
    }
    // Large areas hold each phase for three draws, others for two. At count 7 a large area is in
    // phase 2 with alpha 192, a small one in phase 3 with alpha 160.
    const int phase = markComponentFrame_ / (large ? 3 : 2) % MARKER_ALPHA.Length();
    const RenderModeScope fading(g, Graphics::OP_ADD, MARKER_ALPHA[phase]);
    DrawFrameAround(g, x, y, w, h, 0);
    if (phase > 0) DrawFrameAround(g, x, y, w, h, phase);
    // The count moves on with each marker drawn, not with time; OnTouchUnMarker sets it to 0 on a
    // new touch, so the pulse starts at full strength.
    markComponentFrame_ = MyFormBase::NextCount(markComponentFrame_);
}
