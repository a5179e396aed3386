/*
 * Drives the engine step by step through a test host and compares the calls that its client
 * receives, as one string of words, with the expected order. The host's clock stands in for real
 * time, so frame pacing is checked to the millisecond. The last test opens windows directly, with
 * the environment deciding whether that may succeed.
 */
#include "platform/Engine.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/Camera.h"
#include "support/TestHost.h"

using namespace platform;

namespace {

struct Recorder : EngineClient {
    void Awake() override { calls += "awake "; }
    void Start() override { calls += "start "; }
    void Update() override { calls += "update "; }
    void LateUpdate() override { calls += "late "; }
    void OnPreRender() override { calls += "prerender "; }
    void OnGUI() override { calls += "repaint "; }
    void OnScreenResize() override { calls += "resize "; }
    void OnApplicationPause(bool paused) override { calls += paused ? "pause " : "resume "; }
    void OnApplicationFocus(bool focused) override { calls += focused ? "focus " : "blur "; }
    void OnApplicationQuit() override { calls += "quit "; }
    // Empties the record as it returns it, so each check sees only the calls since the one before.
    std::string Take() { return std::exchange(calls, ""); }

    std::string calls;
};

TEST(Engine, CallsItsClientInOrder) {
    TestHost host;
    Recorder client;
    host.engine.Start(client);
    EXPECT_EQ(client.Take(), "awake start focus ");

    auto camera = Camera::Create(0);
    camera->onLateUpdate = [&] { client.calls += "layout "; };
    camera->onPostRender = [&] { client.calls += "camera "; };
    host.Input().ReportFinger(1, TouchPhase::Began, {1, 1});
    host.Resize(640, 400);
    host.Step();
    EXPECT_EQ(client.Take(), "resize update late layout camera prerender repaint ");
    EXPECT_EQ(host.window.ReadPicture().width, 640);
    // Without this, the camera's callbacks would go on adding their words to the checks below.
    camera.reset();

    // A minimized window still gets its updates, but nothing is drawn: no prerender or repaint
    // follows.
    host.window.SetMinimized(true);
    host.Step();
    EXPECT_EQ(client.Take(), "blur pause update late ");
    host.window.SetMinimized(false);
    host.Step();
    EXPECT_THAT(client.Take(), testing::StartsWith("resume focus update late prerender "));

    host.window.RequestClose();
    EXPECT_FALSE(host.Step());
    host.engine.Finish();
    EXPECT_EQ(client.Take(), "quit ");
}

TEST(Engine, SleepsToTheTargetRateAndDoesNotRushAfterAStall) {
    TestHost host;
    Recorder client;
    host.engine.Start(client);
    // At 20 frames a second a frame lasts 50 ms, so 20 steps take 1000 ms.
    host.engine.SetTargetFrameRate(20);
    host.Step(20);
    EXPECT_EQ(host.clock.MonotonicMillis(), 1000);

    host.clock.Advance(5000);
    // The stall ends at 6000. The first step is overdue and does not sleep, the next two take 50
    // ms each, which gives 6100; catching up on missed frames would have left the clock at 6000.
    host.Step(3);
    EXPECT_EQ(host.clock.MonotonicMillis(), 6100);
}

TEST(Window, RefusesToRunUnseenUnlessAskedTo) {
    // XDG_RUNTIME_DIR goes too, since a Wayland client can find a default socket there without
    // WAYLAND_DISPLAY.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(name);
    EXPECT_THAT([] { Window window; }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(Window().DrawableSize(), (WindowSize{480, 800}));
}

}  // namespace
