/*
 * Fills a surface's reusable record of a motion, either from a live event or from another record.
 * The first way reads the event's arrays through a reader that checks their bounds and adds the
 * touch offset to the primary pointer's y. The second takes the fields as they are, because that
 * offset is already in them. Both allocate arrays only when a length changes, so a steady stream
 * of motion with the same number of pointers reuses the same memory.
 */
#include "framework/surface/MotionEventRecord.h"

#include <algorithm>

#include "framework/surface/MotionEvent.h"
#include "framework/surface/SurfaceBase.h"

// Reads the pointers of an event; what its arrays lack is 0.
class MotionEventRecord::MultiTouch {
public:
    explicit MultiTouch(const MotionEvent& evt) : event_(evt) {}

    int GetPointerCount() const { return event_.GetPointerCount(); }
    int GetPointerId(int index) const { return event_.GetPointerId(index); }
    float GetX(int index) const { return At(event_.pointerPos, 2 * index); }
    float GetY(int index) const { return At(event_.pointerPos, 2 * index + 1); }
    float GetDeltaX(int index) const { return At(event_.pointerDelta, 3 * index); }
    float GetDeltaY(int index) const { return At(event_.pointerDelta, 3 * index + 1); }
    float GetDeltaTime(int index) const { return At(event_.pointerDelta, 3 * index + 2); }

private:
    static float At(const Array<float>& values, int index) {
        return values && index < values.Length() ? values[index] : 0;
    }

    const MotionEvent& event_;
};

namespace {

template <class T>
void CopyElements(const Array<T>& source, Array<T>& target) {
    // A null source leaves the target's old elements in place.
    if (!source) return;
    if (!target || target.Length() != source.Length()) target = Array<T>(source.Length());
    std::copy(source.begin(), source.end(), target.begin());
}

}  // namespace

void MotionEventRecord::Copy(const SurfaceBase& surface, const MotionEvent& evt) {
    action = evt.GetAction();
    x = evt.GetX();
    // A mouse points exactly, so it gets no offset. Only this y carries it; pointerPos stays raw,
    // and TrackPinch adds the offset itself.
    y = evt.GetY() + static_cast<float>(evt.IsMousePointer() ? 0 : surface.GetTouchOffset());
    deltaX = evt.GetDeltaX();
    deltaY = evt.GetDeltaY();
    deltaTime = evt.GetDeltaTime();

    const MultiTouch pointers(evt);
    pointerCount = pointers.GetPointerCount();
    // The length of pointerIds stands for all three arrays, which are sized together: two pointers
    // need 2, 4 and 6 elements.
    if (!pointerIds || pointerIds.Length() != pointerCount) {
        pointerIds = Array<int>(pointerCount);
        pointerPos = Array<float>(2 * pointerCount);
        pointerDelta = Array<float>(3 * pointerCount);
    }
    for (int i = 0; i < pointerCount; ++i) {
        pointerIds[i] = pointers.GetPointerId(i);
        pointerPos[2 * i] = pointers.GetX(i);
        pointerPos[2 * i + 1] = pointers.GetY(i);
        pointerDelta[3 * i] = pointers.GetDeltaX(i);
        pointerDelta[3 * i + 1] = pointers.GetDeltaY(i);
        pointerDelta[3 * i + 2] = pointers.GetDeltaTime(i);
    }
    isMousePointer = evt.IsMousePointer();
}

void MotionEventRecord::Copy(const SurfaceBase&, const MotionEventRecord& evt) {
    action = evt.action;
    x = evt.x;
    y = evt.y;
    deltaX = evt.deltaX;
    deltaY = evt.deltaY;
    deltaTime = evt.deltaTime;
    pointerCount = evt.pointerCount;
    isMousePointer = evt.isMousePointer;
    CopyElements(evt.pointerIds, pointerIds);
    CopyElements(evt.pointerPos, pointerPos);
    CopyElements(evt.pointerDelta, pointerDelta);
}
