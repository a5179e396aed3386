// Render modes, the passes that realise them, and the batches of the screen's context.
#include <array>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/RenderPass.h"
#include "framework/image/Image.h"
#include "framework/util/Log.h"
#include "platform/Camera.h"
#include "platform/Gpu.h"

namespace {

// Holds the render mode, blend mode and queue with their stacks, and turns the mode into the
// passes a primitive is drawn with. GetRenderPass yields none, one or several passes, and
// PassMaterial finds the material for each. BeginGLRender and EndGLRender bracket a batch that can
// nest; primitives collect in the mesh managers until FlushGLRender draws them. GLClear is itself
// a drawn quad, and the clip code relies on it and on the flush to keep old and new clips apart.
constexpr float CLEAR_MESH_Z = 1499901;
constexpr int CAMERA_DEPTH_PER_Z = -15000;

}  // namespace

void Graphics::SetRenderMode(int op, int srcRatio, int dstRatio) {
    renderOperator_ = op;
    renderSrcRatio_ = srcRatio;
    // Callers write "half and half" as 128 and 128.
    renderDstRatio_ = op == OP_ADD && srcRatio + dstRatio == 256 ? dstRatio - 1 : dstRatio;
    // Set when the source fully covers the target; GetRenderPass then settles for one pass.
    renderIsReplace_ = srcRatio >= 255 && (op == OP_REPL || (op == OP_ADD && renderDstRatio_ == 0));
    renderCache_.Reset();
}

void Graphics::PushRenderMode() {
    renderModeStack_.push_back({renderOperator_, renderSrcRatio_, renderDstRatio_});
}

void Graphics::PushRenderMode(int op, int srcRatio, int dstRatio) {
    PushRenderMode();
    SetRenderMode(op, srcRatio, dstRatio);
}

void Graphics::PopRenderMode() {
    // Setting a saved mode again is harmless to the ratios: 128 and 128 were stored as 128 and
    // 127, which no longer add up to 256.
    if (const auto mode = Pop(renderModeStack_)) SetRenderMode(mode->op, mode->srcRatio, mode->dstRatio);
}

void Graphics::SetBlendMode(int mode, int color) {
    // Checked before any assignment, so a bad mode leaves the old one intact. The test needs
    // BLEND_NONE and BLEND_GRAYSCALE to stay the ends of the range.
    if (mode < BLEND_NONE || mode > BLEND_GRAYSCALE) throw ArgumentException(Concat(u"unknown blend mode ", mode));
    blendMode_ = mode;
    blendRgba_ = color;
    blendColor_ = ArgbToColor(color);
    renderCache_.Reset();
}

void Graphics::PushBlendMode() {
    blendModeStack_.push_back({blendMode_, blendRgba_});
}

void Graphics::PushBlendMode(int mode, int color) {
    PushBlendMode();
    SetBlendMode(mode, color);
}

void Graphics::PopBlendMode() {
    if (const auto saved = Pop(blendModeStack_)) SetBlendMode(saved->mode, saved->color);
}

void Graphics::PushRenderQueue() {
    renderQueueStack_.push_back(renderQueue_);
}

void Graphics::PushRenderQueue(int queue) {
    PushRenderQueue();
    SetRenderQueue(queue);
}

void Graphics::PopRenderQueue() {
    if (const auto queue = Pop(renderQueueStack_)) SetRenderQueue(*queue);
}

std::span<Graphics::RenderPass> Graphics::GetRenderPass(const Ref<Image>& image) {
    return GetRenderPass(image, {});
}

std::span<Graphics::RenderPass> Graphics::GetRenderPass(const platform::Color& color) {
    return GetRenderPass(nullptr, {&color, 1});
}

std::span<Graphics::RenderPass> Graphics::GetRenderPass(const Ref<Image>& image,
                                                        std::span<const platform::Color> colors) {
    // One pool serves every context, so a returned span holds only until the next call. Four slots
    // cover two passes, doubled for the split by alpha.
    static auto& pool = *new std::array<RenderPass, 4>;
    // In a batch, opaque pixels must write depth and translucent ones must not.
    const bool splitByAlpha = image && image->GetAlphaType() == Image::ALPHATYPE_OPATRANS && !IsRenderGUIMode();
    // A forced material overrides the render mode, and its single pass is not split.
    if (renderForceMaterial_) {
        pool[0].Init(*this, renderForceMaterial_, colors);
        return {pool.data(), 1};
    }

    const int op = renderOperator_;
    const int src = renderSrcRatio_;
    const int dst = renderDstRatio_;
    size_t count = 0;
    if (setFigureClip_ || renderIsReplace_ || (op != OP_ADD && op != OP_SUB)) {
        // Ratios that sum to 255, such as 128 and 127, fit in one blend. A source of 0 is kept
        // out: 0 and 255 fall to the last branch and give no pass at all, as the target would not
        // change.
        pool[count++].Init(*this, RenderPass::KEEP_OPERATOR, 255, 255, src, 255, colors);
    } else if (src + dst == 255 && src != 0) {
        pool[count++].Init(*this, op, src, dst, 255, src, colors);
    } else {
        // First the target is scaled down, then the source is added. In the other order the source
        // just added would be scaled as well. For 200 and 100 the passes are (0, 100) and (200,
        // 255).
        if (dst < 255) pool[count++].Init(*this, op, 0, dst, 255, 255 - dst, colors);
        if (src > 0) pool[count++].Init(*this, op, src, 255, 255, src, colors);
    }
    if (!splitByAlpha) return {pool.data(), count};

    for (size_t i = 0; i < count; ++i) {
        // The copies go behind all originals, so every pass of order 1 runs before the first of
        // order 2. With two passes, slots 0 and 1 get order 1, slots 2 and 3 order 2.
        pool[count + i].Copy(pool[i]);
        pool[i].opaqueTransOrder_ = 1;
        pool[count + i].opaqueTransOrder_ = 2;
    }
    return {pool.data(), 2 * count};
}

Ref<Material> Graphics::PassMaterial(const RenderPass& pass, const Ref<Image>& image, float alpha) {
    MaterialManager& materials = MaterialManager::GetInstance();
    if (pass.Material) return materials.GetMaterial(*pass.Material, image);
    return materials.GetMaterial(*this, image, alpha, false, pass.opaqueTransOrder_);
}

void Graphics::BeginGLRender(bool clipEnable) {
    if (!isGUI_ || offscreen_) return;
    if (glRender_) {
        // A nested begin draws what the outer level has gathered, texts included, before the
        // matrix is reset.
        FlushGLRender(false);
    } else {
        BeginMeshes();
        glTextCount_ = 0;
        glRender_ = true;
    }
    ++glRenderCount_;
    glMatrix_ = {};
    renderCache_.Reset();
    // EndGLRender pops this, so each begin that opens or nests a batch needs its end.
    PushClipEnable(clipEnable);
}

void Graphics::EndGLRender(bool force) {
    if (!IsBatchOpen()) return;
    PopClipEnable();
    // The count drops on each end, but only the outermost or a forced one draws and closes the
    // batch.
    if (--glRenderCount_ <= 0 || force) {
        FlushGLRender(false);
        glRenderCount_ = 0;
        glRender_ = false;
    }
    renderCache_.Reset();
}

void Graphics::FlushGLRender(bool meshOnly) {
    if (!IsBatchOpen()) return;
    // The divisor is negative, so a greater camera depth gives a smaller z.
    const auto z = static_cast<float>(cameraDepth_ / CAMERA_DEPTH_PER_Z);
    const platform::Matrix4 matrix = glMatrix_ * platform::Matrix4::TranslateScale({0, 0, z});
    for (const Ref<MeshManager>& manager : meshManList_) {
        if (!manager) continue;
        // A mesh has to be ended before it is rendered; BeginMeshes below opens them all again for
        // further additions.
        manager->EndMesh();
        manager->RenderMesh(matrix);
    }
    // Texts come after the meshes, so they are drawn over them.
    if (!meshOnly) DrawQueuedTexts();
    // Depth left by this batch would otherwise hide parts of the next.
    GLClear(true, false, false, -1);
    BeginMeshes();
}

void Graphics::BeginMeshes() {
    for (const Ref<MeshManager>& manager : meshManList_) {
        if (manager) manager->BeginMesh();
    }
}

void Graphics::GLClear(bool clearDepth, bool clearColor, bool clearStencil, int color) {
    if (!clearDepth && !clearColor && !clearStencil) return;
    // The offscreen target must be ready before the quad is drawn into it.
    if (offscreen_) offscreen_->PrepareTarget();
    const Ref<Material> material =
        MaterialManager::GetInstance().GetMaterial(*this, clearDepth, clearColor, clearStencil);
    material->SetPass();

    const float w = render_ ? render_->GetWidth() : camera_->PixelWidth();
    const float h = render_ ? render_->GetHeight() : camera_->PixelHeight();
    const float z = isGUI_ ? platform::gpu::FARTHEST_Z : CLEAR_MESH_Z;
    // -1 stands for black. As ARGB it is also opaque white, so that colour cannot be requested
    // here.
    const platform::Color fill = ArgbToColor(color == -1 ? BLACK : color);
    const platform::Vertex quad[] = {
        {{0, h, z}, 0, 0, fill}, {{w, h, z}, 0, 0, fill}, {{w, 0, z}, 0, 0, fill}, {{0, 0, z}, 0, 0, fill}};
    if (isGUI_) {
        platform::gpu::Draw(platform::gpu::Primitive::Quads, quad);
        CountDrawCall(u"* GLClear");
        return;
    }
    // One mesh is kept between calls and refilled each time, because the target's size can change.
    static auto& clearMesh = *new platform::Mesh;
    clearMesh.Set(quad, MeshBuilder::QUAD_INDICES);
    clearMesh.DrawNow({});
    if (Log::IsLoggingDrawCall) Log::AddLogDrawCall(material.Get(), 1);
}
