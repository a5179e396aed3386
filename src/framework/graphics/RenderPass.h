#pragma once

#include <span>
#include <vector>

#include "framework/graphics/Graphics.h"

// One of the up to four times that a primitive is drawn to realise the render mode.
class Graphics::RenderPass {
public:
    static constexpr int KEEP_OPERATOR = -1;

    // Ends a pass when it goes out of scope.
    class Scope {
    public:
        explicit Scope(RenderPass& pass) : pass_(pass) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { pass_.End(); }

    private:
        RenderPass& pass_;
    };

    void Init(Graphics& g, const Ref<::Material>& material, std::span<const platform::Color> colors);
    void Init(Graphics& g, int renderOperator, int renderSrcRatio, int renderDstRatio, int colorRatio, int alphaRatio,
              std::span<const platform::Color> colors);
    void Copy(const RenderPass& from) { *this = from; }

    // These put the pass's render mode in force until End, and give the colours to draw an image or a shape with.
    std::span<const platform::Color> Begin();
    std::span<const platform::Color> BeginShape();
    void End();

    int RenderOperator = KEEP_OPERATOR;
    int RenderSrcRatio = 255;
    int RenderDstRatio = 0;
    std::vector<platform::Color> Colors;
    Ref<::Material> Material;    // null: the primitive looks its material up
    int opaqueTransOrder_ = -1;  // 1 draws only an image's opaque pixels, 2 only the others
    int colorRatio_ = 255;
    int alphaRatio_ = 255;

private:
    void _begin();
    std::span<const platform::Color> ApplyRatiosAndLight();

    Graphics* g_ = nullptr;
    bool pushBlendColor_ = false;
    std::vector<platform::Color> resultColors_;
};
