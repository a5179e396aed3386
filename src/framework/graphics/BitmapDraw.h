#pragma once

#include "framework/graphics/Graphics.h"

// The last step of every image draw: one textured quad, followed by whatever was recorded on the image.
class Graphics::BitmapDraw {
public:
    // `from` is in the image's logical units.
    BitmapDraw(Graphics& g, const Ref<Image>& image, const platform::Rect& to, const platform::Rect& from)
        : g_(g), image_(image), texture_(&image), to_(to), from_(from) {}

    void Run();

    // Keeps the image from expiring, and counts it in the statistics.
    static void MarkDrawn(Image& image, int area);

private:
    void ScaleSourceToPixels();
    bool ChooseTexture();
    Ref<Image> FindGrayCopy(const Rectangle& region, const Rectangle& onTexture);
    bool UpdateCache();

    bool CanDrawAsGuiTexture() const;
    void DrawAsGuiTexture(const RectangleF& quad);
    void DrawFromCache(const RectangleF& quad);
    void DrawPasses(const RectangleF& quad);

    void ReplayTouchTasks() const;
    void ReplayTextTasks() const;
    void ReplayBalloonTasks() const;
    float TaskScale() const;
    Float2 TaskPosition(float x, float y) const;

    Graphics& g_;
    const Ref<Image>& image_;
    const Ref<Image>* texture_;  // the image itself, its atlas or a grey copy
    Ref<Image> grayCopy_;
    platform::Rect to_;
    platform::Rect from_;
};
