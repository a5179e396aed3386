#include "framework/surface/SurfaceManagerBase.h"

#include <ranges>

#include "framework/cfg/Config.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/Graphics.h"
#include "framework/surface/SurfaceBase.h"

namespace {

auto TopDown(const Vector<SurfaceBase*>& surfaces) {
    return std::views::reverse(surfaces.List());
}

}  // namespace

void SurfaceManagerBase::ClearTouchComponent() {
    for (SurfaceBase* surface : TopDown(surfaceList_)) surface->ClearTouchComponent();
}

void SurfaceManagerBase::BeginTouchRegist(Graphics& g) {
    TouchOption::ReleasePool();
    for (SurfaceBase* surface : TopDown(surfaceList_)) surface->BeginTouchRegist(g);
}

void SurfaceManagerBase::EndTouchRegist(Graphics& g) {
    for (SurfaceBase* surface : TopDown(surfaceList_)) surface->EndTouchRegist(g);
}

void SurfaceManagerBase::OnKeyDown(int key) {
    for (SurfaceBase* surface : TopDown(surfaceList_)) surface->OnKeyDown(key);
}

void SurfaceManagerBase::OnKeyDown(KeyCode keyCode, const KeyEvent& evt) {
    for (SurfaceBase* surface : TopDown(surfaceList_)) surface->OnKeyDown(keyCode, evt);
}

void SurfaceManagerBase::OnKeyUp(int key) {
    for (SurfaceBase* surface : TopDown(surfaceList_)) surface->OnKeyUp(key);
}

void SurfaceManagerBase::DoEvents() {
    for (SurfaceBase* surface : surfaceList_) surface->DoBegin();

    components_.List().clear();
    for (const SurfaceBase* surface : surfaceList_) {
        for (int i = 0; i < surface->GetComponentLength(); ++i) components_.AddElement(surface->GetComponent(i));
    }
    TouchComponent::SortByPriority(components_);
    for (const Ref<TouchComponent>& component : std::views::reverse(components_.List())) {
        if (!component->surface_) ThrowNullReference();
        if (component->surface_->DoEvent(component)) break;
    }

    // By index, because the handlers run here.
    for (int i = surfaceList_.Size() - 1; i >= 0; --i) surfaceList_[i]->DoEnd();

    if (Config::DEBUG && !surfaceList_.IsEmpty() && platform::Input::Current().IsShiftHeld()) {
        measuringTool_.Update(*surfaceList_[0]);
    } else {
        measuringTool_.LetGo();
    }
}

bool SurfaceManagerBase::OnWheel(float x, float y, float notches) {
    for (SurfaceBase* surface : TopDown(surfaceList_)) {
        const bool inside = surface->GetX() <= x && x < surface->GetX() + surface->GetWidth() && surface->GetY() <= y &&
                            y < surface->GetY() + surface->GetHeight();
        if (inside && surface->OnWheel(surface->ToGamePosition(x, y), notches)) return true;
    }
    return false;
}

void SurfaceManagerBase::Draw(Graphics& g) {
    for (SurfaceBase* surface : surfaceList_) {
        g.ResetRender();
        if (autoGLRender_) g.BeginGLRender(autoGLRenderClipEnable_);
        currentSurface_ = surface;
        const ScopeExit done([&] {
            currentSurface_ = nullptr;
            if (autoGLRender_) g.EndGLRender(false);
        });
        surface->OnDraw(g);
    }
    if (Config::DEBUG && !surfaceList_.IsEmpty()) measuringTool_.Draw(g, *surfaceList_[0]);
}

void SurfaceManagerBase::DrawComponents(Graphics& g) {
    for (const SurfaceBase* surface : surfaceList_) {
        const double scale = surface->GetScaleRatio() / 100.0;
        for (int i = surface->GetComponentLength() - 1; i >= 0; --i) {
            const Ref<TouchComponent> c = surface->GetComponent(i);
            const int x = surface->GetX() + ToInt(scale * c->x);
            const int y = surface->GetY() + ToInt(scale * c->y);
            const int width = ToInt(scale * c->width);
            const int height = ToInt(scale * c->height);
            g.SetColor(0, 255, 255);
            g.SetRenderMode(Graphics::OP_ADD, 32, 223);
            g.FillRect(x, y, width, height);
            g.SetRenderMode(Graphics::OP_REPL, 255, 0);
            g.SetColor(255, 0, 0);
            g.DrawRect2(x, y, width, height);
        }
    }
}
