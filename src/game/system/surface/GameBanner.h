#pragma once

#include "framework/compat/Types.h"
#include "framework/surface/SurfaceBase.h"

class Graphics;
class TouchEvent;

// The strip below the game that shows the maker's own banners in turn, for as long as no advert covers it.
class GameBanner : public SurfaceBase {
public:
    GameBanner();
    static GameBanner& GetInstance();

    void OnTouchEvent(TouchEvent& e) override;
    void Draw(Graphics& g) override;
    bool IsGameSurface() override { return false; }
    void RotateClear() override {}

    bool Visible();
    void Load();  // changes to another banner
    void Unload();

private:
    inline static GameBanner* instance_ = nullptr;
};
