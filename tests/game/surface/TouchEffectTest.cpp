#include "SurfaceStage.h"
#include "game/surface/TouchEffectManager.h"
#include "support/Drawing.h"

namespace {

class TouchEffectTest : public SurfaceStage {
protected:
    Ref<TouchEffect> Start(SurfaceBase& surface, int id = TouchEffect::ID_BTMBAR) {
        return manager.AddEffect(surface, id, 0, 0, nullptr);
    }

    TouchEffectManager& manager = TouchEffectManager::GetInstance();
};

TEST_F(TouchEffectTest, ItBrakesToRestEndsAndIsUsedAgain) {
    const Ref<TouchEffect> effect = Start(View());
    effect->vx_ = 10;
    effect->vy_ = 10;
    effect->ay_ = -50;
    for (int step = 0; step < 7; ++step) {
        clock.Advance(50);
        manager.Frame();
    }
    EXPECT_FLOAT_EQ(effect->x_, 3.5f);
    EXPECT_FLOAT_EQ(effect->y_, 1.25f);
    EXPECT_EQ(manager.effects.Size(), 1);

    clock.Advance(50);
    manager.Frame();
    EXPECT_TRUE(manager.effects.IsEmpty());
    EXPECT_EQ(Start(View()), effect);
    EXPECT_EQ(effect->vx_, 0);
}

TEST_F(TouchEffectTest, RemovingASurfacesEffectsLeavesTheOthers) {
    Start(View());
    Start(View());
    const Ref<TouchEffect> other = Start(Pad());
    manager.RemoveSurface(View());
    manager.RemoveComponentId(View(), 0);
    EXPECT_EQ(manager.effects.List(), std::vector{other});
}

TEST_F(TouchEffectTest, AFlashIsDrawnAfterEffectsThatFailOrHaveLostTheirAgent) {
    Show([](Graphics& g) {
        g.SetColor(Graphics::BLACK);
        g.FillRect(0, 0, 240, 351);
    });
    Start(View(), TouchEffect::ID_BUILDTAB);  // its pack is not loaded
    Start(View(), TouchEffect::ID_HUMAN)->arg_ = WeakRef<Character2>();
    manager.AddEffect(View(), TouchEffect::ID_BUTTON, 50, 60, nullptr,
                      TouchEffect::Button{MakeImage(4, 4, 0xFFFFFFFF), 10, 10, 0, 0, 4, 4});
    Step();
    EXPECT_EQ(Sketch(window.ReadPicture(), 110, 130, 1, 1)[0], '?');
    EXPECT_EQ(Sketch(window.ReadPicture(), 130, 130, 1, 1)[0], '.');
    EXPECT_EQ(TakeSwallowedErrors().size(), 1u);
}

}  // namespace
