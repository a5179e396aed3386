#pragma once

#include <functional>
#include <memory>

#include "platform/Geometry.h"

namespace platform {

class RenderTarget;

// An orthographic view onto a render target or the screen, y upwards. It draws nothing itself: its owner draws in the
// after-render hook, while the target is bound. Main thread only.
class Camera {
public:
    // The camera of the screen.
    static const std::shared_ptr<Camera>& Main();
    // A camera that takes part in every frame for as long as it lives; those of lower order render first.
    static std::shared_ptr<Camera> Create(int order);

    // The frame loop calls these two after the application's late update.
    static void LateUpdateAll();
    static void RenderAll();

    // Renders at once, outside the frame order. It always rasterises, since the caller wants the pixels.
    void RenderNow();

    int PixelWidth() const;
    int PixelHeight() const;

    float orthographicSize = 1;  // half the height of the view, in world units
    Vector3 position;            // the centre of the view
    float nearZ = 0;             // the depths that the depth buffer spans
    float farZ = 1;
    std::shared_ptr<RenderTarget> target;  // null for the screen
    std::function<void()> onLateUpdate;
    std::function<void()> onPostRender;

private:
    void Render();

    int order_ = 0;
};

}  // namespace platform
