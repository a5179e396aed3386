#pragma once

#include <variant>

#include "framework/compat/Types.h"
#include "game/surface/SheetPiece.h"

class Character2;
class Graphics;
class SurfaceBase;
class TouchComponent;

// The answer to a touch: a copy of what was touched that brightens, grows and fades within 400 ms.
class TouchEffect {
public:
    static constexpr int ID_BUTTON = 0;
    static constexpr int ID_BUILDTAB = 1;
    static constexpr int ID_HUMAN = 2;
    static constexpr int ID_MAPCHIP = 3;
    static constexpr int ID_BTMBAR = 4;

    // What ID_BUTTON shows.
    using Button = SheetPiece;
    // What ID_MAPCHIP shows: the cell on which a facility was built, and its map chip.
    struct Facility {
        Int2 address;
        int mapchipDataId = 0;
    };
    // ID_HUMAN names an agent, who may leave before the effect ends. The other kinds need nothing.
    using Argument = std::variant<std::monostate, Button, WeakRef<Character2>, Facility>;

    // `component` is the touch area that caused the effect, or null.
    void Init(SurfaceBase& surface, int id, float x, float y, const Ref<TouchComponent>& component, Argument arg = {});
    bool Frame();  // true when it is over
    void Draw(Graphics& g);

    SurfaceBase* surface_ = nullptr;
    int id_ = ID_BUTTON;
    int64_t key_ = 0;  // of the touch area, or 0
    Argument arg_;
    float x_ = 0, y_ = 0;    // surface units
    float vx_ = 0, vy_ = 0;  // a second
    float ax_ = 0, ay_ = 0;  // a second squared; only ever brakes
    int64_t time_ = 0;       // the start, in milliseconds
    int64_t lastFrameTime_ = 0;
    Int2 camera_pos;

private:
    // `step` counts the 50 ms since the start.
    void DrawButton(Graphics& g, int step) const;
    void DrawBuildTab(Graphics& g, int step) const;
    void DrawAgent(Graphics& g, int step);
    void DrawFacility(Graphics& g, int step) const;
    void DrawGrown(Graphics& g, const SheetPiece& piece, float x, float y, float growth) const;
};
