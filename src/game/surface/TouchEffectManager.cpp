/*
 * Keeps the running touch effects in `effects` and recycles finished ones through effectsBuffer_.
 * AddEffect takes an effect from that pool that is not running, sets it up and appends it; Draw
 * paints them in that order, and Frame moves them and drops those that are over. The Remove
 * methods take effects out of the running list but not out of the pool, which makes them free for
 * the next touch.
 */
#include "game/surface/TouchEffectManager.h"

#include "framework/cfg/Config.h"
#include "framework/surface/TouchComponent.h"
#include "framework/util/Log.h"

namespace {

template <class Predicate>
void RemoveWhere(TouchEffectManager& manager, Predicate matches) {
    // Goes backwards, so that removing one moves only entries already visited. Frame relies on
    // this: its predicate changes the effect, which must be asked once per pass.
    for (int i = manager.effects.Size() - 1; i >= 0; --i) {
        if (matches(*manager.effects[i])) manager.RemoveEffect(i);
    }
}

// The pool grows only when all its effects are running. A caller that keeps a returned effect
// after its end may find it showing another touch.
Ref<TouchEffect> TakeFreeEffect(TouchEffectManager& manager) {
    for (const Ref<TouchEffect>& effect : manager.effectsBuffer_) {
        if (!manager.effects.Contains(effect)) return effect;
    }
    manager.effectsBuffer_.AddElement(New<TouchEffect>());
    return manager.effectsBuffer_.LastElement();
}

}  // namespace

TouchEffectManager& TouchEffectManager::GetInstance() {
    if (!instance_) instance_ = new TouchEffectManager();
    return *instance_;
}

Ref<TouchEffect> TouchEffectManager::AddEffect(SurfaceBase& surface, int id, float x, float y,
                                               const Ref<TouchComponent>& component, TouchEffect::Argument arg) {
    Ref<TouchEffect> effect = TakeFreeEffect(*this);
    effect->Init(surface, id, x, y, component, std::move(arg));
    Add(effect);
    return effect;
}

void TouchEffectManager::Add(const Ref<TouchEffect>& effect) {
    effects.AddElement(effect);
}

void TouchEffectManager::Clear() {
    effects.RemoveAllElementsKeep();
}

void TouchEffectManager::RemoveEffect(int index) {
    effects.RemoveElementAt(index);
}

void TouchEffectManager::RemoveEffect(const Ref<TouchEffect>& effect) {
    effects.Remove(effect);
}

void TouchEffectManager::RemoveId(int id) {
    RemoveWhere(*this, [&](const TouchEffect& e) { return e.id_ == id; });
}

void TouchEffectManager::RemoveSurface(const SurfaceBase& surface) {
    RemoveWhere(*this, [&](const TouchEffect& e) { return e.surface_ == &surface; });
}

void TouchEffectManager::RemoveComponentId(const SurfaceBase& surface, int componentId) {
    RemoveWhere(*this, [&](const TouchEffect& e) {
        return e.surface_ == &surface && TouchComponent::GetId(e.key_) == componentId;
    });
}

void TouchEffectManager::RemoveComponentKey(const SurfaceBase& surface, int64_t componentKey) {
    RemoveWhere(*this, [&](const TouchEffect& e) { return e.surface_ == &surface && e.key_ == componentKey; });
}

void TouchEffectManager::Draw(Graphics& g) {
    for (int i = 0; i < effects.Size(); ++i) {
        // Inside the loop, so that one effect that fails does not keep the later ones from being
        // drawn.
        try {
            effects.ElementAt(i)->Draw(g);
        } catch (const std::exception& e) {
            if (Config::PRINT) Log::Info(e);
            Swallow(e);
        }
    }
}

void TouchEffectManager::Frame() {
    RemoveWhere(*this, [](TouchEffect& e) { return e.Frame(); });
}
