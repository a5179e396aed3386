#pragma once

#include <functional>
#include <optional>

#include "framework/app/IApplication.h"
#include "framework/form/FormManagerBase.h"
#include "framework/surface/SurfaceBase.h"
#include "framework/surface/SurfaceManagerBase.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

// A screen that does what its hooks say.
class TestForm : public FormBase {
public:
    explicit TestForm(int id = 0) : FormBase(id) {}

    bool Init() override { return !onInit || onInit(); }
    bool Update() override { return !onUpdate || onUpdate(); }
    bool Finish() override { return !onFinish || onFinish(); }
    void Draw(Graphics& g) override {
        if (onDraw) onDraw(g);
    }

    std::function<bool()> onInit;
    std::function<bool()> onUpdate;
    std::function<bool()> onFinish;
    std::function<void(Graphics&)> onDraw;
};

// Fills the window at a scale of 100 and draws the screen stack.
class TestSurface : public SurfaceBase {
public:
    void Draw(Graphics& g) override { IApplication::GetCurrentApp().GetFormManager()->Draw(g); }
    void OnTouchEvent(TouchEvent& evt) override {
        if (onTouch) onTouch(evt);
    }
    bool IsGameSurface() override { return true; }
    void RotateClear() override {}
    using SurfaceBase::OnReceiveTouchEvent;
    void OnReceiveTouchEvent(const MotionEvent& evt) override {
        if (onMotion) onMotion(evt);
        SurfaceBase::OnReceiveTouchEvent(evt);
    }

    std::function<void(TouchEvent&)> onTouch;
    std::function<void(const MotionEvent&)> onMotion;
};

// A running application with one surface and one screen, at 20 frames a second: what a test of the framework needs for
// the UI thread, the device and drawing. It counts as on the device, in English, with logging off; `configure` may
// assign other values to Config. The framework's singletons outlive it, and the test main restores what the tests
// share after each test (support/SharedState.h), so one test may follow another in a process.
class TestApplication : public TestHost, public IApplication {
public:
    // Returns after the first frame.
    explicit TestApplication(std::function<void()> configure = {}, platform::WindowSize size = DEFAULT_SIZE);
    ~TestApplication() override;

    // Runs one frame in which the screen is drawn by `draw`, and returns its picture. An exception is passed on.
    platform::Picture Draw(const std::function<void(Graphics&)>& draw);

    void OnConfigure() override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDraw() override { stack.OnDraw(); }
    FormManagerBase* GetFormManager() override { return &stack; }

    FormManagerBase stack;
    TestSurface surface;
    const Ref<TestForm> form = New<TestForm>();

private:
    class Surfaces : public SurfaceManagerBase {
        void AdjustSurfaceLayout() override;
        void DrawComponents(Graphics&) override {}
    };

    std::optional<TempAssetDir> assets_;
    std::function<void()> configure_;
    Surfaces surfaces_;
};
