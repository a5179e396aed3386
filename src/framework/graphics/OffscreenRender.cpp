// Painting an offscreen's two contexts, and drawing their meshes into its target.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/form/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/Offscreen.h"
#include "framework/surface/TouchComponent.h"
#include "framework/util/Log.h"
#include "platform/Gpu.h"

namespace {

// Handed to Canvas in place of a mesh manager's id where no single manager is meant.
constexpr int ALL_MESHES = -1;

// False also when there is no application or it has no form manager, so an offscreen can render
// without either.
bool IsFormChanging() {
    const FormManagerBase* forms =
        IApplication::HasCurrentApp() ? IApplication::GetCurrentApp().GetFormManager() : nullptr;
    return forms && forms->IsFormChanging();
}

// Runs `draw` and then `close`, the latter also when the former fails.
template <class Draw, class Close>
void DrawAndClose(Draw draw, Close close) {
    // On the normal path `close` runs outside the try block, so a `close` that throws is not run a
    // second time.
    try {
        draw();
    } catch (...) {
        close();
        throw;
    }
    close();
}

// A null context gives false and null entries are passed over. The search ends at the first match,
// so `predicate` is not run on the managers after it.
template <class Predicate>
bool AnyManager(const Ref<Graphics>& context, Predicate predicate) {
    return context && std::ranges::any_of(context->meshManList_, [&](const Ref<MeshManager>& manager) {
               return manager && predicate(*manager);
           });
}

// Stamps the image with the current count, as if it had just been used.
void KeepFromExpiring(const Material& material) {
    if (material.GetImage()) material.GetImage()->checkCount_ = Config::checkCount_;
}

// What waits on an image to be replayed.
struct Tasks {
    // Being a swap, it undoes itself: PaintDynamics calls it once to empty the image's lists and
    // again to put them back.
    void SwapWith(Image& image) {
        texts.swap(image.textRenderTasks_);
        balloons.swap(image.balloonRenderTasks_);
        touches.swap(image.touchTasks_);
    }

    std::vector<Image::TextRenderTask> texts;
    std::vector<Image::BalloonRenderTask> balloons;
    std::vector<Image::TouchTask> touches;
};

}  // namespace

void Offscreen::RenderStatics() {
    // A reference of its own, so that the context outlasts a callback that drops graStatics_.
    const Ref<Graphics> g = graStatics_;
    if (!g || dispose_) return;
    if (StaticRedner) {
        Canvas& canvas = Canvas::GetInstance();
        canvas.BeginPaint(g.Get(), ALL_MESHES);
        DrawAndClose([&] { StaticRedner(*g, *this); },
                     [&] {
                         canvas.EndPaint(*g, ALL_MESHES);
                         isEmpty_ = false;
                     });
    }
    // Set even without a callback, or RefreshStatics would come back here each frame. When the
    // callback throws, this line is not reached and the statics remain due.
    staticRenderd_ = true;
    isEmpty_ = true;
}

void Offscreen::RenderMultiStatics(int id, const MultiRenderMethod& method) {
    const Ref<Graphics> g = graStatics_;
    if (!g || dispose_) return;
    Canvas& canvas = Canvas::GetInstance();
    // The manager is chosen before painting begins, so that what `method` draws lands in the
    // meshes of this id. staticRenderd_ is left as it is.
    g->SetCurrentMeshManager(id);
    canvas.BeginPaint(g.Get(), id);
    DrawAndClose([&] { method(*g, *this, id); }, [&] { canvas.EndPaint(*g, id); });
    isEmpty_ = true;
}

void Offscreen::RenderAlterStatics(const RenderMethod& method) {
    const Ref<Graphics> g = graStatics_;
    Canvas& canvas = Canvas::GetInstance();
    // BeginAlterStaticRender comes last in the condition: once it has succeeded, nothing can
    // return before the matching EndAlterStaticRender.
    if (!g || dispose_ || !canvas.BeginAlterStaticRender(g.Get(), ALL_MESHES)) return;
    DrawAndClose(
        [&] {
            // RefreshStatics passes null, wanting just the begin and end steps.
            if (method) method(*g, *this);
        },
        [&] {
            canvas.EndAlterStaticRender(*g, ALL_MESHES);
            isEmpty_ = false;
        });
}

// Draws at once what the dynamic context has gathered so far, then opens the mesh again so that
// painting can go on. The mesh has to be ended before it is rendered.
void Offscreen::Flush() {
    if (!IsUsable()) return;
    PrepareTarget();
    MeshManager& manager = graDynamics_->GetMeshManager();
    manager.EndMesh();
    manager.RenderMesh(dynamicTransform_);
    manager.BeginMesh();
}

void Offscreen::Clear(int color) {
    if (!IsUsable()) return;
    // Done before the colour is laid down; otherwise a later PrepareTarget in the same frame would
    // wipe it away again.
    PrepareTarget();
    isEmpty_ = true;
    const bool hasAlpha = platform::HasAlpha(image_->GetImage()->Format());
    platform::gpu::Clear(false, true, hasAlpha ? Graphics::ArgbToColor(color) : Graphics::RgbToColor(color));
}

void Offscreen::Clear(int r, int g, int b, int a) {
    Clear(Graphics::GetColorOfRGB(r, g, b, a));
}

// Wipes the target at the first use in a frame and does nothing on later calls, because the
// exchange lowers the flag. While nobody calls it, the last frame's picture stays in the target.
void Offscreen::PrepareTarget() {
    if (std::exchange(holdsLastFrame_, false)) platform::gpu::Clear(true, true, {});
}

void Offscreen::OnPostRender() {
    if (!IsUsable() || IsFormChanging()) return;
    rendering_ = inFrame_ = holdsLastFrame_ = true;
    try {
        RenderFrame();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
    rendering_ = inFrame_ = holdsLastFrame_ = false;
    // A callback may ask for disposal while the frame is running. Release waits until here because
    // RenderFrame still works on the contexts and the image.
    if (dispose_) Release();
}

void Offscreen::RenderFrame() {
    if (std::exchange(clear_, false)) Clear(0, 0, 0, 0);
    RefreshStatics();
    if (!PaintDynamics()) {
        // Nothing is drawn, so the materials of the last drawn frame are stamped as though they
        // had been drawn again.
        for (const Ref<Material>& material : lastRenderMaterials_) KeepFromExpiring(*material);
        return;
    }
    // Comes after PaintDynamics, whose refusal must leave the target untouched.
    PrepareTarget();
    CollectSlots();
    DrawSlots();
    MapTasksToTarget();
}

// Brings the static meshes up to date before the dynamic ones are painted. A broken dynamic mesh
// needs no repaint here, since PaintDynamics runs in every frame anyway; a broken static one has
// to lower staticRenderd_ to be painted again.
void Offscreen::RefreshStatics() {
    if (graDynamics_->GetMeshManager().CheckBrokenMesh()) isEmpty_ = true;
    if (AnyManager(graStatics_, [](const MeshManager& manager) { return manager.CheckBrokenMesh(); })) {
        staticRenderd_ = false;
        isEmpty_ = true;
    }
    if (!staticRenderd_) RenderStatics();

    const auto wantsAlteration = [](const MeshManager& manager) { return manager.AlterStaticMesh; };
    if (AnyManager(graDynamics_, wantsAlteration) || AnyManager(graStatics_, wantsAlteration))
        RenderAlterStatics(nullptr);
}

// False when the last frame is to stay.
bool Offscreen::PaintDynamics() {
    const Ref<Graphics> g = graDynamics_;
    const Ref<Image> image = image_;
    Canvas& canvas = Canvas::GetInstance();
    if (!canvas.BeginPaint(g.Get(), ALL_MESHES)) return false;

    Tasks last;
    // The image starts the frame with empty lists for DynamicRender to fill, while the old tasks
    // wait in `last`.
    last.SwapWith(*image);
    bool drawn = true;
    // Without a callback the frame counts as drawn.
    DrawAndClose([&] { drawn = !DynamicRender || DynamicRender(*g, *this); },
                 [&] {
                     canvas.EndPaint(*g, ALL_MESHES);
                     isEmpty_ = false;
                 });
    if (!drawn) {
        // The callback refused the frame: the old tasks return to the image, and those queued
        // meanwhile are dropped with `last`.
        last.SwapWith(*image);
        return false;
    }
    // Replaced touch tasks no longer count for their components. This waits until the frame is
    // accepted, since tasks that were put back still count.
    for (const Image::TouchTask& task : last.touches) --task.Component->hasCount;
    return true;
}

void Offscreen::CollectSlots() {
    int depth = graDynamics_->cameraDepth_;
    if (DepthBits <= 16) depth = ToInt(depth * lowDepthScaling_);
    const auto depthShift = platform::Matrix4::TranslateScale({0, 0, static_cast<float>(depth)});
    const auto toTopEdge = platform::Matrix4::TranslateScale({0, static_cast<float>(GetHeight()), 0});

    // The dynamic meshes take the first slot, so they win ties of queue against the static ones.
    // Assigning also discards the read positions of the last frame.
    renderSlots_.assign(1, {&graDynamics_->GetMeshManager(), dynamicTransform_ * depthShift});
    if (!graStatics_) return;
    for (int id = 0; id < graStatics_->meshManList_.Length(); ++id) {
        const MeshManager* manager = graStatics_->meshManList_[id].Get();
        // Managers beyond the list of transforms share staticTransformGen_: with two transforms,
        // ids 0 and 1 use their own and id 2 the shared one.
        const platform::Matrix4& transform =
            id < std::ssize(staticTransform_) ? staticTransform_[id] : staticTransformGen_;
        if (manager) renderSlots_.push_back({manager, transform * toTopEdge * depthShift});
    }
}

// Merges the slots by queue; each is in that order already, and among equals the earlier slot goes first.
void Offscreen::DrawSlots() {
    const auto head = [](const RenderSlot& slot) {
        const std::vector<MeshManager::LayerMesh>& meshes = slot.manager->layerMeshes_;
        return slot.next < meshes.size() ? &meshes[slot.next] : nullptr;
    };
    // An exhausted slot goes before none, so the loop ends once the winner has no head. With
    // queues 10, 30 in slot 0 and 10, 20 in slot 1, the order is 10 from slot 0, 10 and 20 from
    // slot 1, then 30.
    const auto goesFirst = [&](const RenderSlot& a, const RenderSlot& b) {
        return head(a) && (!head(b) || head(a)->Queue < head(b)->Queue);
    };

    lastRenderMaterials_.clear();
    std::optional<int> lastLayer;
    while (true) {
        // The result can be dereferenced because CollectSlots leaves at least one slot.
        RenderSlot& slot = *std::ranges::min_element(renderSlots_, goesFirst);
        const MeshManager::LayerMesh* layerMesh = head(slot);
        if (!layerMesh) break;
        ++slot.next;
        // Skipped after the slot has moved on, or the loop would stand still, and before lastLayer
        // is touched: an empty mesh of layer 2 between two of layer 1 causes no GLClear.
        if (layerMesh->Layer->GetIndexCount() == 0) continue;

        if (lastLayer && lastLayer != layerMesh->Layer->layer) graDynamics_->GLClear(true, false, false, -1);
        lastLayer = layerMesh->Layer->layer;
        MeshManager::DrawLayerMesh(*layerMesh, slot.matrix);
        KeepFromExpiring(*layerMesh->Material);
        lastRenderMaterials_.push_back(layerMesh->Material);
    }
}

// Task coordinates grow downwards and the matrix works upwards, so Y is negated on the way in and
// out. Under a shift by (10, 5), a task at (3, 4) becomes the point (3, -4), then (13, 1), and is
// stored as (13, -1). The result overwrites the task, so this must run once per painted frame;
// tasks kept from the last frame are mapped already.
void Offscreen::MapTasksToTarget() {
    const auto map = [this](auto& task) {
        const platform::Vector3 point = dynamicTransform_.MultiplyPoint({task.X, -task.Y, 0});
        task.X = point.x;
        task.Y = -point.y;
    };
    std::ranges::for_each(image_->textRenderTasks_, map);
    std::ranges::for_each(image_->balloonRenderTasks_, map);
}
