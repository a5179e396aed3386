#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/main/MyConfig.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"
#include "support/TestHost.h"
#include "support/game/OneGameAProcess.h"

// A window that draws what its hook says, keeps any touch value, and notes the keys pressed.
class StageWindow : public SubForm {
public:
    explicit StageWindow(int type = TYPE_DIALOG) : SubForm(type) {}

    bool Init() override { return true; }
    bool Update() override {
        for (int key = 1; key <= Canvas::KEY_SOFT4; key <<= 1) {
            if (Canvas::GetInstance().CheckKeyPulse(key)) pressed |= key;
        }
        return true;
    }
    void Draw(Graphics& g) override { onDraw(g); }
    bool CheckMainWindow() override { return true; }
    bool OnTouchEvent(TouchEvent&) override { return true; }
    int GetTouchValue(int type, int) override { return values[type]; }
    void SetTouchValue(int type, int value) override { values[type] = value; }

    std::function<void(Graphics&)> onDraw = [](Graphics&) {};
    std::map<int, int> values;
    int pressed = 0;
};

// The game's surfaces and screen stack in a window of 480 x 800, without booting the game. Its singletons are the
// game's, so a process holds one stage.
class SurfaceStage : public testing::Test, private OneGameAProcess, public TestHost, public IApplication {
protected:
    using Box = FixedArray<int, 4>;  // left, top, right, bottom

    SurfaceStage() {
        Init(this);
        engine.Start(*this);
        Step(2);
    }
    ~SurfaceStage() override { engine.Finish(); }

    void OnConfigure() override { MyConfig::Apply(); }
    void OnCreate() override {
        SetViewport(240, 280);
        App().InitSystemSaveData();
        Stack().ChangeCurrentForm(screen);
    }
    void OnUpdate() override {
        Stack().Execute();
        engine.SetTargetFrameRate(Stack().GetTargetFps());
    }
    void OnDraw() override { Stack().OnDraw(); }
    FormManagerBase* GetFormManager() override { return &Stack(); }

    static AppData& App() { return AppData::GetInstance(); }
    static FormManager& Stack() { return FormManager::GetInstance(); }
    static GameView& View() { return GameView::GetInstance(); }
    static GamePad& Pad() { return GamePad::GetInstance(); }

    void Show(std::function<void(Graphics&)> draw) {
        screen->onDraw = std::move(draw);
        Step();
    }
    Ref<StageWindow> Open(int type, std::function<void(Graphics&)> draw) {
        const Ref<StageWindow> opened = New<StageWindow>(type);
        opened->onDraw = std::move(draw);
        Stack().Push(opened);
        Step(2);
        return opened;
    }

    static Box BoxOf(const Ref<TouchComponent>& c) { return {c->x, c->y, c->x + c->width, c->y + c->height}; }
    static Box AreaOf(int id, int value) { return BoxOf(View().GetComponent(id, value)); }
    int TakeKeys() { return std::exchange(screen->pressed, 0); }

    // Motion in a surface's own units. Send runs no frame.
    static void Send(int action, int x, int y, const SurfaceBase& on = View()) {
        const float scale = on.GetScaleRatio() / 100;
        const Array<float> pixels = {on.GetX() + (x + 0.5f) * scale, on.GetY() + (y + 0.5f) * scale};
        Canvas::GetInstance().OnTouchEvent(MotionEvent(action, Array<int>{0}, pixels, nullptr, true));
    }
    void Touch(int action, int x, int y, const SurfaceBase& on = View()) {
        Send(action, x, y, on);
        Step();
    }
    void Tap(int x, int y, const SurfaceBase& on = View()) {
        Touch(MotionEvent::ACTION_DOWN, x, y, on);
        Touch(MotionEvent::ACTION_UP, x, y, on);
    }
    // Press and release reach the same update.
    void Flick(int x, int y) {
        Send(MotionEvent::ACTION_DOWN, x, y);
        Touch(MotionEvent::ACTION_UP, x, y);
    }

    const Ref<StageWindow> screen = New<StageWindow>();
};
