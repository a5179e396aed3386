#pragma once

#include "framework/compat/Types.h"
#include "framework/surface/SurfaceBase.h"

class Graphics;
class JarInflater;
class TouchEvent;

// The surface that frames the game view: soft keys, arrows, clock and battery. Its buttons press the canvas's keys.
// It measures in pad units, 320 of which span the width of 240 game units.
class GamePad : public SurfaceBase {
public:
    static constexpr int MODE_FULL = 0;     // arrows and soft keys below the view
    static constexpr int MODE_PLAIN = 1;    // a low band with the soft keys
    static constexpr int MODE_OVERLAP = 2;  // no band: the soft keys lie over the view's corners

    static constexpr int SOFT_W = 82;
    static constexpr int SIZE_FULL = 160;
    static constexpr int SIZE_PLAIN_MIN = 40;
    inline static int SIZE_PLAIN = 65;

    GamePad();
    static GamePad& GetInstance();
    static void Load(JarInflater& jar);

    void OnTouchEvent(TouchEvent& evt) override;
    void Draw(Graphics& g) override;
    bool IsGameSurface() override { return false; }
    void RotateClear() override {}

    int GetMode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }

    // On a narrow view the overlaid soft keys shrink by this ratio; it is 0 when they keep their size.
    float GetSideViewRatio() const;
    bool IsSmallSideView() const;
    int GetSideSize() const;

    inline static bool versionVisible_ = true;
    int mode_ = MODE_PLAIN;
    bool visibleTouchRange_ = false;  // developer toggle: show the touch areas
    bool hide_ = false;               // developer toggle: hide the option bar and the view's overlays

private:
    inline static GamePad* instance_ = nullptr;
};
