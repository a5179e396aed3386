#pragma once

#include "framework/app/KeyEvent.h"
#include "framework/compat/Types.h"
#include "framework/surface/MeasuringTool.h"

class Graphics;
class SurfaceBase;
class TouchComponent;

// The application's surfaces, in drawing order. A subclass fills the list and lays them out.
class SurfaceManagerBase {
public:
    virtual ~SurfaceManagerBase() = default;

    virtual void AdjustSurfaceLayout() = 0;
    virtual void Draw(Graphics& g);
    // Shows the registered touch components, for developers.
    virtual void DrawComponents(Graphics& g);

    // Null outside Draw.
    static SurfaceBase* CurrentSurface() { return currentSurface_; }
    static bool IsAutoGLRender() { return autoGLRender_; }
    Vector<SurfaceBase*>& GetSurfaceList() { return surfaceList_; }

    void ClearTouchComponent();
    void BeginTouchRegist(Graphics& g);
    void EndTouchRegist(Graphics& g);
    // Offers the touch to the components of all surfaces, the highest priority first.
    void DoEvents();
    // Offers a turn of the wheel at a point of the window to the surfaces under it, the top one first.
    bool OnWheel(float x, float y, float notches);

    void CheckScreenRotation(bool /*skip*/ = false) {}
    bool IsRotating() const { return false; }

    void OnKeyDown(int key);
    void OnKeyDown(KeyCode keyCode, const KeyEvent& evt);
    void OnKeyUp(int key);

protected:
    static inline bool autoGLRender_ = false;
    static inline bool autoGLRenderClipEnable_ = false;

    Vector<SurfaceBase*> surfaceList_;  // not owned

private:
    static inline SurfaceBase* currentSurface_ = nullptr;

    Vector<Ref<TouchComponent>> components_;
    MeasuringTool measuringTool_;
};
