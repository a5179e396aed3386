#pragma once

#include "framework/compat/Types.h"
#include "game/surface/TouchEffect.h"

// The running touch effects. Each repaint calls Draw and then Frame; finished effects are used again.
class TouchEffectManager {
public:
    static TouchEffectManager& GetInstance();

    Ref<TouchEffect> AddEffect(SurfaceBase& surface, int id, float x, float y, const Ref<TouchComponent>& component,
                               TouchEffect::Argument arg = {});
    void Add(const Ref<TouchEffect>& effect);

    void Clear();
    void RemoveEffect(int index);
    void RemoveEffect(const Ref<TouchEffect>& effect);
    void RemoveId(int id);
    void RemoveSurface(const SurfaceBase& surface);
    void RemoveComponentId(const SurfaceBase& surface, int componentId);
    void RemoveComponentKey(const SurfaceBase& surface, int64_t componentKey);

    void Draw(Graphics& g);
    void Frame();

    FastVector<Ref<TouchEffect>> effects;         // running, in the order they started
    FastVector<Ref<TouchEffect>> effectsBuffer_;  // every one ever made

private:
    inline static TouchEffectManager* instance_ = nullptr;
};
