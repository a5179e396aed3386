/*
 * Lets the mouse drag out rectangles over a surface and draws them with their position and size.
 * Update turns the mouse into surface units and then starts, moves or removes a rectangle; Draw
 * only reads that state. A rectangle is kept as two opposite corners in either order, and
 * GetPaintRect puts them in order for drawing and grabbing. currentPaintRect_ and
 * currentPaintPoint_ name the corner being dragged, and a rectangle index of -1 means none.
 */
#include "framework/surface/MeasuringTool.h"

#include <algorithm>

#include "framework/compat/ScopeExit.h"
#include "framework/graphics/Graphics.h"
#include "framework/surface/SurfaceBase.h"
#include "framework/text/Font.h"
#include "platform/Input.h"

using platform::Input;
using platform::MouseButton;
using platform::Point;

namespace {

// In surface units, so on the screen the reach grows with the scale.
constexpr float GRAB_DISTANCE = 6;
constexpr int LABEL_FONT_SIZE = 6;

Point At(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

Point SizeOf(const SurfaceBase& surface) {
    const Point pixels = At(surface.GetWidth(), surface.GetHeight());
    // The ratio is a percentage: 480 pixels at 200 are 240 units.
    return {pixels.x * 100 / surface.GetScaleRatio(), pixels.y * 100 / surface.GetScaleRatio()};
}

Point MouseOn(const SurfaceBase& surface) {
    const Point mouse = Input::Current().MousePosition();
    const Point corner = At(surface.GetX(), surface.GetY());
    // Not limited to the surface, so the result can be negative or beyond its size.
    return {(mouse.x - corner.x) * 100 / surface.GetScaleRatio(), (mouse.y - corner.y) * 100 / surface.GetScaleRatio()};
}

void DrawLabel(Graphics& g, const String& text, float x, float y, int fontHeight) {
    g.SetColor(0, 0, 0, 150);
    g.FillRect(x - 0.5f, y - 0.5f, g.StringWidth(text) + 1, fontHeight + 1);
    g.SetColor(255, 255, 255);
    g.DrawString(text, x, y, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
}

void DrawLabels(Graphics& g, const FixedArray<int, 4>& rect, float surfaceHeight) {
    const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    g.PushFont(LABEL_FONT_SIZE);
    const ScopeExit popFont([&] { g.PopFont(); });
    const int fontHeight = g.GetFont().GetHeight();

    // Sits above the rectangle if there is room, else at the top edge: with a font height of 6, y
    // = 20 puts it at 13 and y = 5 at 0.
    DrawLabel(g, Concat(x, u",", y), x, y > fontHeight ? y - fontHeight - 1 : 0, fontHeight);
    const String size = Concat(w, u"x", h);
    // Ends level with the right side, below the rectangle, but is moved up where it would pass the
    // bottom of the surface.
    DrawLabel(g, size, x + w - g.StringWidth(size), std::min<float>(y + h + 1, surfaceHeight - fontHeight), fontHeight);
}

}  // namespace

FixedArray<int, 4> MeasuringTool::GetPaintRect(const Corners& points) {
    // The 0.1 keeps a coordinate that scaling left just under a whole number, such as 11.9999,
    // from dropping to 11.
    const int left = ToInt(std::min(points[0].x, points[1].x) + 0.1f);
    const int top = ToInt(std::min(points[0].y, points[1].y) + 0.1f);
    const int right = ToInt(std::max(points[0].x, points[1].x) + 0.1f);
    const int bottom = ToInt(std::max(points[0].y, points[1].y) + 0.1f);
    // The corners (30, 20) and (10, 25) give {10, 20, 20, 5}, as does any other pair of opposite
    // corners of that rectangle.
    return {left, top, right - left, bottom - top};
}

FixedArray<Point, 4> MeasuringTool::GetPaintHandlePoint(const Corners& points) {
    const auto rect = GetPaintRect(points);
    const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    // Clockwise from the top left, an order that Grab relies on. They lie just outside the area:
    // {10, 20, 20, 5} gives (9, 19), (30, 19), (30, 25) and (9, 25).
    return {At(x - 1, y - 1), At(x + w, y - 1), At(x + w, y + h), At(x - 1, y + h)};
}

bool MeasuringTool::GetSelectPaintPoint(float x, float y, int& rectIndex, int& handleIndex) const {
    rectIndex = handleIndex = -1;
    // Squared distances are compared, so the search starts at 36 and narrows to the nearest
    // handle. On a tie the later rectangle wins. When nothing is in reach, both indexes stay -1.
    float best = GRAB_DISTANCE * GRAB_DISTANCE;
    for (int rect = 0; rect < paintRects_.Size(); ++rect) {
        const auto handles = GetPaintHandlePoint(paintRects_[rect]);
        for (int handle = 0; handle < handles.Length(); ++handle) {
            const float dx = handles[handle].x - x;
            const float dy = handles[handle].y - y;
            if (dx * dx + dy * dy > best) continue;
            best = dx * dx + dy * dy;
            rectIndex = rect;
            handleIndex = handle;
        }
    }
    return rectIndex != -1;
}

void MeasuringTool::Update(const SurfaceBase& surface) {
    const Input& input = Input::Current();
    const Point mouse = MouseOn(surface);
    const Point size = SizeOf(surface);
    const Point inside = {std::min(std::max(mouse.x, 0.0f), size.x), std::min(std::max(mouse.y, 0.0f), size.y)};

    // The press is tested before the hold, so the update that sees it only picks the corner, and
    // dragging starts with a later one.
    if (input.WasButtonPressed(MouseButton::Left)) {
        Grab(mouse, inside);
    } else if (input.WasButtonPressed(MouseButton::Right)) {
        Remove();
    } else if (input.IsButtonHeld(MouseButton::Left) && currentPaintRect_ != -1) {
        // Uses the limited point, so a corner stops at the surface's edge when the mouse leaves
        // it.
        paintRects_[currentPaintRect_][currentPaintPoint_] = inside;
    } else {
        LetGo();
    }
}

void MeasuringTool::Grab(Point mouse, Point inside) {
    int handle = -1;
    // Tests the unlimited mouse position, because handles can lie just outside the surface. A miss
    // sets currentPaintRect_ to -1, and the new rectangle's index then replaces it.
    if (!GetSelectPaintPoint(mouse.x, mouse.y, currentPaintRect_, handle)) {
        currentPaintRect_ = paintRects_.Size();
        currentPaintPoint_ = 1;
        // Starts with no size, both corners under the mouse; point 1 follows the drag.
        paintRects_.AddElement({inside, inside});
        return;
    }

    // The rectangle is given anew by the diagonal through the grabbed corner, its left end first.
    Corners& points = paintRects_[currentPaintRect_];
    const auto rect = GetPaintRect(points);
    const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    // Even handles lie on the diagonal from top left to bottom right, odd ones on the other.
    // Grabbing handle 3, the bottom left, stores that corner as point 0 and the top right as point
    // 1, so point 0 moves and the top right stays put.
    points = handle % 2 == 0 ? Corners{At(x, y), At(x + w, y + h)} : Corners{At(x, y + h), At(x + w, y)};
    currentPaintPoint_ = handle == 1 || handle == 2 ? 1 : 0;
}

void MeasuringTool::Remove() {
    if (!paintRects_.IsEmpty()) {
        // Takes the rectangle being dragged, else the newest.
        paintRects_.RemoveElementAt(currentPaintRect_ != -1 ? currentPaintRect_ : paintRects_.Size() - 1);
    }
    // The removed index may now name another rectangle or none, so the drag ends even if the left
    // button is still held.
    currentPaintRect_ = currentPaintPoint_ = -1;
}

void MeasuringTool::Draw(Graphics& g, const SurfaceBase& surface) const {
    if (paintRects_.IsEmpty()) return;
    // Runs on leaving the function, so later drawing gets neither this scale nor this render
    // rectangle.
    const ScopeExit restore([&] {
        g.Scale(100);
        g.ClearRenderRect();
    });
    // Set before the scale, since the surface's place and size are in pixels.
    g.SetRenderRect(surface.GetX(), surface.GetY(), surface.GetWidth(), surface.GetHeight());
    g.Scale(surface.GetScaleRatio());

    const Point mouse = MouseOn(surface);
    int hoveredRect = -1;
    int hoveredHandle = -1;
    // Nothing is highlighted during a drag.
    if (currentPaintRect_ == -1) GetSelectPaintPoint(mouse.x, mouse.y, hoveredRect, hoveredHandle);

    for (int i = 0; i < paintRects_.Size(); ++i) {
        const auto rect = GetPaintRect(paintRects_[i]);
        g.SetColor(255, 0, 0);
        // The outline goes around the measured area, through the handle points: x = 10 and w = 20
        // give a line from 9 to 30.
        g.DrawRect(rect[0] - 1, rect[1] - 1, rect[2] + 1, rect[3] + 1);
        // Shift only shows the handles; Grab finds them without it.
        if (i != currentPaintRect_ && Input::Current().IsShiftHeld()) {
            const auto handles = GetPaintHandlePoint(paintRects_[i]);
            for (int handle = 0; handle < handles.Length(); ++handle) {
                g.SetColor(255, i == hoveredRect && handle == hoveredHandle ? 255 : 150, 255);
                g.FillRect(handles[handle].x - 0.5f, handles[handle].y - 0.5f, 2, 2);
            }
        }
        DrawLabels(g, rect, SizeOf(surface).y);
    }
}
