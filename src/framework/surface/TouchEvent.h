#pragma once

#include "framework/compat/Types.h"
#include "framework/surface/TouchComponent.h"

// What a touch did to one component. Events are reused in the next update, so a handler keeps none.
class TouchEvent {
public:
    static constexpr int TYPE_DOWN = 0;
    static constexpr int TYPE_UP = 1;
    static constexpr int TYPE_ENTER = 2;
    static constexpr int TYPE_LEAVE = 3;
    static constexpr int TYPE_MOVE = 4;   // on a component on which the touch did not go down
    static constexpr int TYPE_CLICK = 5;  // released near where it went down
    static constexpr int TYPE_LOST = 6;   // a touch that went down on the component has left it or ended
    static constexpr int TYPE_DRAG = 7;
    static constexpr int TYPE_GRID_DRAG = 8;
    static constexpr int TYPE_CELL_DRAG = 9;
    static constexpr int TYPE_CANCEL = 10;  // the held component is no longer registered
    static constexpr int TYPE_PINCH_START = 11;
    static constexpr int TYPE_PINCH = 12;
    static constexpr int TYPE_ON = 13;  // still held at the end of the update

    void Init() { *this = TouchEvent(); }
    // Whether the touch is on the component after such an event.
    static bool IsPositive(int type);
    bool IsPositive() const { return IsPositive(type); }
    String ToString() const;
    int GetHashCode() const;

    int type = 0;
    // The primary pointer, in game units.
    int x = 0;
    int y = 0;
    // DRAG: units from where the touch went down. GRID_DRAG: steps. CELL_DRAG: column and row.
    int dx = 0;
    int dy = 0;
    // The primary pointer's movement over its time, in screen pixels; y upwards.
    float speedX = 0;
    float speedY = 0;
    int pinch = 0;         // the change of the fingers' distance, in game units
    bool byWheel = false;  // PINCH: the mouse wheel turned, and `pinch` is what its notches stand for
    // The two fingers, in screen pixels.
    Table<int, 2, 2> pinchPointBegin_;
    Table<int, 2, 2> pinchPointNow_;
    Ref<TouchComponent> component;
};
