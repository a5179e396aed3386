/*
 * Puts one pass's render mode in force and works out the colours to draw with. Init comes first,
 * then Begin or BeginShape, then End, which takes back what was pushed. A pass with a material of
 * its own pushes nothing. The returned span looks into resultColors_, so it holds until the pass
 * begins again, and the Graphics must outlive the pass.
 */
#include "framework/graphics/RenderPass.h"

void Graphics::RenderPass::Init(Graphics& g, const Ref<::Material>& material, std::span<const platform::Color> colors) {
    Init(g, OP_REPL, 255, 0, 255, 255, colors);
    // Set last, because the other Init resets it to null.
    Material = material;
}

void Graphics::RenderPass::Init(Graphics& g, int renderOperator, int renderSrcRatio, int renderDstRatio, int colorRatio,
                                int alphaRatio, std::span<const platform::Color> colors) {
    g_ = &g;
    RenderOperator = renderOperator;
    RenderSrcRatio = renderSrcRatio;
    RenderDstRatio = renderDstRatio;
    colorRatio_ = colorRatio;
    alphaRatio_ = alphaRatio;
    Material = nullptr;
    opaqueTransOrder_ = -1;
    pushBlendColor_ = false;
    if (colors.empty()) Colors.assign(1, platform::OPAQUE_WHITE);
    else Colors.assign(colors.begin(), colors.end());
}

// For images, BLEND_COLOR is the material's work.
std::span<const platform::Color> Graphics::RenderPass::Begin() {
    _begin();
    return ApplyRatiosAndLight();
}

std::span<const platform::Color> Graphics::RenderPass::BeginShape() {
    _begin();
    // Read after _begin, which may just have switched blending off for a destination pass.
    if (g_->blendMode_ == BLEND_COLOR) {
        const platform::Color& blend = g_->blendColor_;
        // With a blend alpha of 0.25, a tint of 1 over an own value of 0.2 gives 0.25 + 0.15 =
        // 0.4.
        const auto mix = [&blend](float tint, float own) { return tint * blend.a + own * (1 - blend.a); };
        for (platform::Color& c : resultColors_) c = {mix(blend.r, c.r), mix(blend.g, c.g), mix(blend.b, c.b), c.a};
    }
    return ApplyRatiosAndLight();
}

void Graphics::RenderPass::End() {
    // Repeats the conditions of _begin, so Material and RenderOperator must not change in between.
    if (Material) return;
    if (RenderOperator != KEEP_OPERATOR) g_->PopRenderMode();
    if (pushBlendColor_) g_->PopBlendMode();
}

void Graphics::RenderPass::_begin() {
    // Worked on as a copy, so that Colors is unchanged for the next Begin.
    resultColors_ = Colors;
    if (Material) return;
    if (RenderOperator != KEEP_OPERATOR) g_->PushRenderMode(RenderOperator, RenderSrcRatio, RenderDstRatio);
    // A destination pass only darkens the target, so it takes no tint.
    pushBlendColor_ = RenderSrcRatio == 0 && RenderDstRatio < 255 && g_->blendMode_ == BLEND_COLOR;
    if (pushBlendColor_) g_->PushBlendMode(BLEND_NONE, 0);
}

std::span<const platform::Color> Graphics::RenderPass::ApplyRatiosAndLight() {
    const platform::Color& light = g_->blendColor_;
    for (platform::Color& c : resultColors_) {
        c = {c.r * colorRatio_ / 255, c.g * colorRatio_ / 255, c.b * colorRatio_ / 255, c.a * alphaRatio_ / 255};
        if (g_->blendMode_ == BLEND_LIGHT) {
            c = {c.r * (light.r * light.a), c.g * (light.g * light.a), c.b * (light.b * light.a), c.a};
        }
    }
    return resultColors_;
}
