#pragma once

// How a surface reads and sets the values that a screen's touch areas stand for.
class TouchValueAccessor {
public:
    virtual ~TouchValueAccessor() = default;

    virtual int GetTouchValue(int type, int index) = 0;
    virtual void SetTouchValue(int type, int value) = 0;
};
