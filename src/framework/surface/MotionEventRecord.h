#pragma once

#include "framework/compat/Types.h"

class MotionEvent;
class SurfaceBase;

// A surface's own, reusable copy of a motion event.
class MotionEventRecord {
public:
    bool IsEmpty() const { return action == -1; }
    void Clear() { action = -1; }
    void Copy(const SurfaceBase& surface, const MotionEvent& evt);
    void Copy(const SurfaceBase& surface, const MotionEventRecord& evt);

    int GetAction() const { return action; }
    int GetPointerCount() const { return pointerCount; }
    int GetPointerId(int pointerIndex) const { return pointerIds[pointerIndex]; }
    // Without the touch offset.
    float GetX(int index) const { return pointerPos[2 * index]; }
    float GetY(int index) const { return pointerPos[2 * index + 1]; }
    bool IsMousePointer() const { return isMousePointer; }

    int action = -1;
    // The primary pointer, in pixels; y includes the surface's touch offset.
    float x = 0;
    float y = 0;
    float deltaX = 0;
    float deltaY = 0;
    float deltaTime = 0;
    int pointerCount = 0;
    Array<int> pointerIds;
    Array<float> pointerPos;
    Array<float> pointerDelta;
    bool isMousePointer = false;

private:
    class MultiTouch;
};
