#pragma once

#include "framework/compat/Types.h"
#include "platform/Input.h"

class Graphics;
class SurfaceBase;

// A developer's ruler. With Shift held, the left button draws and reshapes rectangles over a surface and the right
// button deletes them; each is labelled with its position and size in game units.
class MeasuringTool {
public:
    using Corners = FixedArray<platform::Point, 2>;

    void Update(const SurfaceBase& surface);
    void LetGo() { currentPaintRect_ = -1; }
    void Draw(Graphics& g, const SurfaceBase& surface) const;

    // Finds the nearest handle within 6 units.
    bool GetSelectPaintPoint(float x, float y, int& rectIndex, int& handleIndex) const;
    // Left, top, width, height.
    static FixedArray<int, 4> GetPaintRect(const Corners& points);
    // Clockwise from the top left.
    static FixedArray<platform::Point, 4> GetPaintHandlePoint(const Corners& points);

private:
    void Grab(platform::Point mouse, platform::Point inside);
    void Remove();

    Vector<Corners> paintRects_;
    int currentPaintRect_ = -1;
    int currentPaintPoint_ = -1;  // the corner that follows the mouse
};
