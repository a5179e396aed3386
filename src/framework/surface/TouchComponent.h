#pragma once

#include <limits>

#include "framework/compat/Types.h"
#include "framework/surface/TouchOption.h"

class SurfaceBase;

// A touchable rectangle, in its surface's game units, that a screen registers while it draws. Two components with the
// same id and value are the same as far as a touch is concerned.
class TouchComponent {
public:
    static constexpr int PAINT_NOT_SET = std::numeric_limits<int>::max();

    TouchComponent() = default;
    // A locked copy with an option of its own.
    TouchComponent(const TouchComponent& copy);
    TouchComponent& operator=(TouchComponent&&) = default;
    void Init() { *this = TouchComponent(); }

    void SetPaint(int px, int py);
    void SetPaint(int px, int py, int frame);
    int64_t GetKey() const { return GetKey(id, value); }
    static int64_t GetKey(int id, int value);
    static int GetId(int64_t key) { return static_cast<int>(key >> 32); }
    // Whether the option has any of these flags.
    bool Check(int bit) const { return option && (option->flag & bit) != 0; }
    // Higher priorities are offered a touch first.
    int GetPriority() const;
    // Lowest first; equal priorities keep their order.
    static void SortByPriority(Vector<Ref<TouchComponent>>& components);
    bool Contains(Int2 point) const;

    SurfaceBase* surface_ = nullptr;
    int id = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int value = 0;
    // The screen that registered it (its serial); 0 for the surface's own areas.
    int64_t owner = 0;
    Ref<TouchOption> option;
    // Where its picture was drawn.
    int paintX = PAINT_NOT_SET;
    int paintY = PAINT_NOT_SET;
    int paintFrame = 0;
    bool isLock = false;
    int hasCount = 0;  // while positive, the pool does not take it back
};
