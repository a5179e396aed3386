#pragma once

#include "framework/surface/SurfaceManagerBase.h"

class GameBanner;
class GamePad;
class GameView;
class Graphics;

// Makes the game view, the pad and the banner, lays them out before every draw, and draws the touch effects over them.
class SurfaceManager : public SurfaceManagerBase {
public:
    static void Setup();

    void AdjustSurfaceLayout() override;
    void Draw(Graphics& g) override;
    void DrawComponents(Graphics& g) override;

    void UpdateAdMobView();
    void SetLayoutMode(bool enable) { layoutMode_ = enable; }
    bool IsLayoutMode() const { return layoutMode_; }

    // Null until Setup.
    inline static SurfaceManager* instance_ = nullptr;
    inline static GameView* view_ = nullptr;
    inline static GamePad* gpad_ = nullptr;
    inline static GameBanner* gban_ = nullptr;

private:
    SurfaceManager();

    // `room` is the pixels that a square view leaves below it.
    static int ChoosePadMode(int room);
    static int GetPadHeight(int room);
    void PlaceView(int side, int canvasWidth, int canvasHeight, int padHeight) const;

    bool wide_ = false;        // the screen was wider than tall at Setup
    bool layoutMode_ = false;  // developer toggle: the view is no taller than the application's viewport
};
