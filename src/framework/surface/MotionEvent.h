#pragma once

#include "framework/compat/Types.h"

// One change of the pointers on the screen. Pointer 0 is the primary one.
class MotionEvent {
public:
    static constexpr int ACTION_DOWN = 0;
    static constexpr int ACTION_UP = 1;
    static constexpr int ACTION_MOVE = 2;
    static constexpr int ACTION_CANCEL = 3;
    static constexpr int ACTION_OUTSIDE = 4;
    // Bits 8 and up of these two mark the pointers concerned.
    static constexpr int ACTION_POINTER_DOWN = 5;
    static constexpr int ACTION_POINTER_UP = 6;
    static constexpr int ACTION_POINTER_1_DOWN = 5;
    static constexpr int ACTION_POINTER_2_DOWN = 261;
    static constexpr int ACTION_POINTER_3_DOWN = 517;
    static constexpr int ACTION_POINTER_1_UP = 6;
    static constexpr int ACTION_POINTER_2_UP = 262;
    static constexpr int ACTION_POINTER_3_UP = 518;

    MotionEvent(int actionCode, Array<int> ids, Array<float> positions, Array<float> deltas, bool mouse)
        : action(actionCode),
          pointerIds(std::move(ids)),
          pointerPos(std::move(positions)),
          pointerDelta(std::move(deltas)),
          isMousePointer(mouse) {}

    int GetAction() const { return action; }
    int GetPointerCount() const { return pointerIds.Length(); }
    int GetPointerId(int index) const { return pointerIds[index]; }
    bool IsMousePointer() const { return isMousePointer; }
    float GetX(int index = 0) const { return pointerPos[2 * index]; }
    float GetY(int index = 0) const { return pointerPos[2 * index + 1]; }
    float GetDeltaX(int index = 0) const { return pointerDelta ? pointerDelta[3 * index] : 0; }
    float GetDeltaY(int index = 0) const { return pointerDelta ? pointerDelta[3 * index + 1] : 0; }
    float GetDeltaTime(int index = 0) const { return pointerDelta ? pointerDelta[3 * index + 2] : 0; }

    const int action;
    const Array<int> pointerIds;
    const Array<float> pointerPos;    // x and y for each pointer, in pixels from the top left
    const Array<float> pointerDelta;  // x, y (upwards) and seconds for each pointer; may be null
    const bool isMousePointer;
};
