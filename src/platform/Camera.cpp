/*
 * Keeps a process-wide list of weak references to cameras, sorted by order, and walks it once for
 * the late-update hooks and once for rendering. A render works out the world rectangle from the
 * camera's size, position and target, sets it as the renderer's view, runs the after-render hook
 * and puts the earlier view back. Only cameras made by Create enter the list.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Gpu.h"
#include "platform/Renderer.h"

namespace platform {
namespace {

// In rendering order.
std::vector<std::weak_ptr<Camera>>& Registered() {
    // Never destroyed, so code that runs while the program ends can still use the list.
    static auto& cameras = *new std::vector<std::weak_ptr<Camera>>;
    return cameras;
}

// A hook may make or drop cameras, so the walk goes over a copy.
template <class Visit>
void ForEachCamera(Visit visit) {
    const std::vector<std::weak_ptr<Camera>> cameras = Registered();
    for (const auto& entry : cameras) {
        // The lock keeps a camera alive through its own hook, even if that hook drops the last
        // owner; cameras already gone are skipped.
        if (const auto camera = entry.lock()) visit(*camera);
    }
}

template <class Work, class Restore>
void RunAndRestore(Work work, Restore restore) {
    try {
        work();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

}  // namespace

const std::shared_ptr<Camera>& Camera::Main() {
    static const auto& main = *new std::shared_ptr<Camera>(std::make_shared<Camera>());
    return main;
}

std::shared_ptr<Camera> Camera::Create(int order) {
    auto camera = std::make_shared<Camera>();
    camera->order_ = order;
    auto& cameras = Registered();
    std::erase_if(cameras, [](const auto& entry) { return entry.expired(); });
    // Expired entries must be erased first, since the search dereferences lock() unchecked.
    // Stopping at the first greater order puts equals in order of creation: a new 5 among 0, 5, 9
    // lands before the 9.
    cameras.insert(std::ranges::find_if(cameras, [order](const auto& entry) { return entry.lock()->order_ > order; }),
                   camera);
    return camera;
}

void Camera::LateUpdateAll() {
    ForEachCamera([](const Camera& camera) {
        if (camera.onLateUpdate) camera.onLateUpdate();
    });
}

void Camera::RenderAll() {
    ForEachCamera([](Camera& camera) { camera.Render(); });
}

void Camera::RenderNow() {
    const bool wasRasterising = gpu::IsRasterising();
    gpu::SetRasterising(true);
    RunAndRestore([this] { Render(); }, [wasRasterising] { gpu::SetRasterising(wasRasterising); });
}

int Camera::PixelWidth() const {
    return target ? target->Width() : gpu::ScreenWidth();
}

int Camera::PixelHeight() const {
    return target ? target->Height() : gpu::ScreenHeight();
}

void Camera::Render() {
    if (!onPostRender) return;
    // With a size of 5 on 1920 by 1080 pixels the half width is about 8.89, so the area is 17.78
    // by 10 units.
    const float halfWidth = orthographicSize * static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
    const Rect area{position.x - halfWidth, position.y - orthographicSize, 2 * halfWidth, 2 * orthographicSize};
    Renderer& renderer = Renderer::Get();
    // The view that was set before comes back afterwards, even when the hook throws, so a
    // RenderNow inside another camera's hook leaves that camera's view as it was.
    Renderer::View outer = renderer.SetView({target, Renderer::Projection(area, nearZ, farZ)});
    RunAndRestore(onPostRender, [&] { renderer.SetView(std::move(outer)); });
}

}  // namespace platform
