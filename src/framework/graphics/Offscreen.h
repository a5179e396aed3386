#pragma once

#include <functional>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/image/Image.h"
#include "platform/Geometry.h"

class Graphics;
class Material;
class MeshManager;
namespace platform {
class Camera;
}

// An image that is rendered anew before each frame, from a dynamic method that runs every time and a static method
// whose meshes are kept. Texts and balloons drawn into it are replayed, sharp, wherever the image is drawn.
class Offscreen : public RefTarget {
public:
    // When the dynamic method returns false, the last picture stays.
    using RenderMethod = std::function<bool(Graphics& g, Offscreen& offscreen)>;
    using MultiRenderMethod = std::function<bool(Graphics& g, Offscreen& offscreen, int id)>;
    using GetLayoutMethod =
        std::function<void(int& width, int& height, Image::Format& format, Image::Filter& filterMode)>;

    // Offscreens of lower order render first.
    static Ref<Offscreen> CreateOffscreen(RenderMethod dynamicRender, RenderMethod staticRender, GetLayoutMethod layout,
                                          int order);
    // Draws into a plain image, once. Does nothing while the application is rendering.
    static void Render(const Ref<Image>& image, RenderMethod render);
    static bool IsRendering() { return rendering_; }
    static int GetDepthBits() { return DepthBits; }
    static void SetLowDepthScaling(float scale) { lowDepthScaling_ = scale; }
    static void DisposeAll();

    // Null once the offscreen is disposed. Its sides are powers of two.
    const Ref<Image>& GetImage() const { return image_; }
    const Ref<platform::Camera>& GetCamera() const { return camera_; }
    bool IsEmpty() const { return isEmpty_; }
    int GetWidth() const { return image_->GetWidth(); }
    int GetHeight() const { return image_->GetHeight(); }
    // True when it made a new target.
    bool Resize(int width, int height, Image::Format format, Image::Filter filterMode, bool force);

    void SetStaticsTransform(int x, int y, int depth, float scaleX, float scaleY);
    void SetStaticsTransform(const platform::Matrix4& matrix);
    void SetMultiStaticsTransform(int id, int x, int y, int depth, float scaleX, float scaleY);
    void SetMultiStaticsTransform(int id, const platform::Matrix4& matrix);
    void SetDynamicsTransform(int x, int y, int depth, float scaleX, float scaleY);
    void SetDynamicsTransform(const platform::Matrix4& matrix) { dynamicTransform_ = matrix; }

    void RenderStatics();
    void RenderMultiStatics(int id, const MultiRenderMethod& method);
    void RenderAlterStatics(const RenderMethod& method);

    // These three are for use while the offscreen renders.
    // Draws what the dynamic context has collected so far.
    void Flush();
    void Clear(int color);
    void Clear(int r, int g, int b, int a);
    // Wipes the last frame's picture, the first time in a frame that something is about to reach the target.
    void PrepareTarget();

    void Dispose();

    static inline int DepthBits = 0;  // of render targets: 16 or 24 once the canvas has started

    RenderMethod DynamicRender;
    RenderMethod StaticRedner;
    GetLayoutMethod GetLayout;
    platform::Matrix4 dynamicTransform_;

private:
    // How far the frame has got in one manager's layer meshes.
    struct RenderSlot {
        const MeshManager* manager = nullptr;
        platform::Matrix4 matrix;
        size_t next = 0;
    };

    static Ref<Offscreen> Instantiate(int cameraOrder);

    bool IsUsable() const { return image_ && !dispose_; }
    void ApplyLayout(bool force);
    void CreateTarget(int width, int height, Image::Format format, Image::Filter filterMode);
    void OnPostRender();
    void RenderFrame();
    void RefreshStatics();
    bool PaintDynamics();
    void CollectSlots();
    void DrawSlots();
    void MapTasksToTarget();
    void Release();

    static inline std::vector<WeakRef<Offscreen>> offscreenList_;
    static inline bool rendering_ = false;
    static inline float lowDepthScaling_ = 1;

    Ref<platform::Camera> camera_;
    Ref<Image> image_;
    bool isEmpty_ = true;
    bool clear_ = true;  // the target is new
    bool holdsLastFrame_ = false;
    bool inFrame_ = false;
    bool dispose_ = false;
    std::vector<platform::Matrix4> staticTransform_{platform::Matrix4{}};  // by mesh id
    platform::Matrix4 staticTransformGen_;                                 // for the ids beyond
    bool staticRenderd_ = false;
    Ref<Graphics> graDynamics_;
    Ref<Graphics> graStatics_;
    std::vector<RenderSlot> renderSlots_;
    std::vector<Ref<Material>> lastRenderMaterials_;
};
