// The bracket around each paint, and the probe that chooses the width of the depth buffers.
#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/Offscreen.h"
#include "framework/image/Image.h"
#include "framework/native/TavroPlugin.h"

namespace {

constexpr int ALL_MESHES = -1;
constexpr int PROBE_SIZE = 10;

void ForEachMeshManager(Graphics& g, int meshId, void (MeshManager::*action)()) {
    if (g.IsRenderGUIMode()) return;
    for (int i = 0; i < g.meshManList_.Length(); ++i) {
        if (g.meshManList_[i] && (meshId == ALL_MESHES || meshId == i)) (*g.meshManList_[i].*action)();
    }
}

void SetDepthBits(int bits) {
    Offscreen::DepthBits = Graphics::DepthBits = bits;
}

// Draws red and green squares in turn, each one row below the last. If the depth buffer can tell them apart, every
// row differs from the one above.
bool LaterDrawsWin() {
    const auto createImage = [] { return Image::CreateImage(PROBE_SIZE, PROBE_SIZE, Image::Format::RGB24); };
    const Ref<Image> target = createImage();
    const FixedArray<Ref<Image>, 2> squares = {createImage(), createImage()};
    squares[0]->Clear(Graphics::GetColorOfRGB(255, 0, 0));
    squares[1]->Clear(Graphics::GetColorOfRGB(0, 255, 0));

    Offscreen::Render(target, [&](Graphics& g, Offscreen& offscreen) {
        offscreen.Clear(0, 0, 0, 255);
        for (int row = 0; row < target->GetHeight(); ++row) g.DrawImage(squares[row % 2], 0, static_cast<float>(row));
        return true;
    });

    bool striped = true;
    for (int row = 1; striped && row < target->GetHeight(); ++row) {
        const platform::Color above = target->GetPixel(target->GetWidth() / 2, row - 1);
        const platform::Color here = target->GetPixel(target->GetWidth() / 2, row);
        striped = here.r != above.r || here.g != above.g || here.b != above.b;
    }
    for (const Ref<Image>& image : {squares[1], squares[0], target}) image->Dispose();
    return striped;
}

}  // namespace

Graphics* Canvas::OpenSharedContext() {
    if (graphics_) return nullptr;
    if (!graphicsBuffer_) graphicsBuffer_ = new Graphics;
    graphics_ = graphicsBuffer_;
    // Every time, since this is how the context learns of a new window size.
    graphics_->Init();
    return graphics_;
}

void Canvas::PrepareContext(Graphics& g, int meshId) {
    g.ResetRender();
    g.SetFont(*defaultFont_);
    if (meshId != ALL_MESHES && !g.IsRenderGUIMode()) g.SetCurrentMeshManager(meshId);
    Graphics::current_ = &g;
}

Graphics* Canvas::BeginPaint(Graphics* g, int meshId) {
    if (!g) g = OpenSharedContext();
    if (!g) return nullptr;
    ForEachMeshManager(*g, meshId, &MeshManager::BeginMesh);
    PrepareContext(*g, meshId);
    return g;
}

Graphics* Canvas::BeginAlterStaticRender(Graphics* g, int meshId) {
    if (!g) g = OpenSharedContext();
    if (!g) return nullptr;
    PrepareContext(*g, meshId);
    isAlterStaticRendering_ = true;
    return g;
}

void Canvas::EndPaint() {
    if (!graphics_) ThrowNullReference();
    EndPaint(*graphics_, ALL_MESHES);
}

void Canvas::EndPaint(Graphics& g, int meshId) {
    ClosePaint(g, meshId, &MeshManager::EndMesh);
}

void Canvas::EndAlterStaticRender(Graphics& g, int meshId) {
    ClosePaint(g, meshId, &MeshManager::EndAlterRender);
}

void Canvas::ClosePaint(Graphics& g, int meshId, void (MeshManager::*endBatch)()) {
    ForEachMeshManager(g, meshId, endBatch);
    ForEachMeshManager(g, ALL_MESHES, &MeshManager::ClearChanges);
    g.EndGLRender(true);
    if (&g == graphics_) graphics_ = nullptr;
    isAlterStaticRendering_ = false;
}

void Canvas::ProbeDepthBuffer() {
    const bool supported = TavroPlugin::SupportsDepth24() && !Config::LOWDEPTH_TEST;
    SetDepthBits(supported ? 24 : 16);
    if (supported && !LaterDrawsWin()) SetDepthBits(16);
}
