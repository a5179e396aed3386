#pragma once

#include "framework/compat/Types.h"

// The behaviour of a touch component. Create and Drag hand out pooled options, which are taken back when the next
// frame's registration begins: screens make theirs anew in every frame.
class TouchOption : public RefTarget {
public:
    static constexpr int FLAG_THROUGH = 1;  // components of lower priority are offered the touch too
    static constexpr int FLAG_MIN_PRIORITY = 2;
    static constexpr int FLAG_MAX_PRIORITY = 4;
    static constexpr int FLAG_TOP_PRIORITY = 8;
    static constexpr int FLAG_MARKER = 16;
    static constexpr int FLAG_CANCEL_SCREEN_LIMIT = 32;
    static constexpr int FLAG_CANCEL_COMPONENT = 64;
    static constexpr int FLAG_TOUCH_RECT = 128;
    static constexpr int FLAG_TOUCH_F_RECT = 256;
    static constexpr int FLAG_SCROLL_BAR_ADD_MARGIN = 512;
    static constexpr int FLAG_SAME_ID = 1024;  // deaf to a touch that went down on a component of another id
    static constexpr int FLAG_TOUCH_LIGHT = 2048;

    TouchOption() = default;
    // A locked copy with arrays of its own.
    TouchOption(const TouchOption& copy);
    TouchOption& operator=(const TouchOption&) = delete;
    void Init();

    static Ref<TouchOption> Create(int flag = 0);
    static Ref<TouchOption> Create(Array<int> args);
    static Ref<TouchOption> Drag(int gridX, int gridY, int flag = 0);
    static Ref<TouchOption> Drag(int x, int y, int w, int h, int xcells, int ycells, int flag = 0);
    // Unlocks every pooled option that nobody holds.
    static void ReleasePool();

    // Each replaces the field and returns this option.
    Ref<TouchOption> Flag(int newFlag);
    Ref<TouchOption> Margin(int left, int right, int top, int bottom);
    Ref<TouchOption> ExtendValues(int value);

    int flag = 0;
    float dragGridW = 0;  // 0: no grid in that direction
    float dragGridH = 0;
    Array<int> dragCell;  // x, y, width, height, columns, rows; optionally the first merged cell and how many
    Array<int> args;
    Array<int> margin;  // left, right, top, bottom
    int collisionBits = 0;
    Array<int> extendValues;
    Array<int> keys;
    Array<int> keysBuf_ = Array<int>(1);
    bool Lock = false;
    int hasCount = 0;

private:
    static inline FastVector<Ref<TouchOption>> buffer;
};
