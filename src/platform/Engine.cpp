/*
 * Drives a client through the frame loop. Start wakes the client and sets the two clocks that Step
 * goes by: milliseconds for the time passed, microseconds for when the next frame is due. A Step
 * first takes in events and window changes, then updates the client, paints while the window has
 * the focus, and sleeps. A quit or a closed window leads to Finish instead of the sleep.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace platform {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(Window& window) : window_(window) {
    current = this;
}

Engine::~Engine() {
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("there is no engine");
    return *current;
}

std::string Engine::CacheFolder() {
    return files::DataFolder() + "/Caches";
}

void Engine::Run(EngineClient& client) {
    Start(client);
    while (Step()) {
    }
}

void Engine::Start(EngineClient& client) {
    client_ = &client;
    reportedSize_ = {window_.Width(), window_.Height()};
    client.Awake();
    client.Start();
    // Not every desktop tells a new window that it has the focus.
    reportedFocus_ = true;
    // If the window has no focus after all, the first frame takes this back with
    // OnApplicationFocus(false).
    client.OnApplicationFocus(true);
    frameStart_ = Clock::Current().MonotonicMillis();
    frameDue_ = Clock::Current().MonotonicMicros();
}

bool Engine::Step() {
    if (!client_) return false;
    BeginFrame();
    if (!window_.IsCloseRequested()) {
        client_->Update();
        client_->LateUpdate();
        if (reportedFocus_ && !quitRequested_) Paint();
        else window_.PresentIfStale();
    }
    if (quitRequested_ || window_.IsCloseRequested()) {
        Finish();
        return false;
    }
    WaitForNextFrame();
    return true;
}

void Engine::Finish() {
    // The pointer is cleared before the call, so a second Finish does nothing and a later Step
    // returns false.
    if (EngineClient* client = std::exchange(client_, nullptr)) client->OnApplicationQuit();
}

void Engine::BeginFrame() {
    const int64_t now = Clock::Current().MonotonicMillis();
    const int64_t elapsed = now - std::exchange(frameStart_, now);
    if (!Mixer::Get().HasDevice()) Mixer::Get().Skip(elapsed);
    window_.PumpEvents();
    window_.GetInput().BeginFrame(static_cast<float>(elapsed) / 1000);
    ReportWindowChanges();
}

// A minimised window is a paused application, and a paused application has no focus.
void Engine::ReportWindowChanges() {
    const WindowSize size = {window_.Width(), window_.Height()};
    if (size != std::exchange(reportedSize_, size)) client_->OnScreenResize();

    const bool paused = window_.IsMinimized();
    const bool focused = window_.HasFocus() && !paused;
    const bool focusChanged = focused != std::exchange(reportedFocus_, focused);
    // Minimising gives focus lost, then paused; restoring with the focus gives resumed, then focus
    // gained.
    if (focusChanged && !focused) client_->OnApplicationFocus(false);
    if (paused != std::exchange(reportedPause_, paused)) client_->OnApplicationPause(paused);
    if (focusChanged && focused) client_->OnApplicationFocus(true);
}

void Engine::Paint() {
    Camera::LateUpdateAll();
    Camera::RenderAll();
    client_->OnPreRender();
    window_.BeginPicture();
    client_->OnGUI();
    WriteScreenshots();
    window_.Present();
}

void Engine::CaptureScreenshot(std::string path) {
    screenshotPaths_.push_back(std::move(path));
}

void Engine::WriteScreenshots() {
    // The list is emptied first, so a path that fails is dropped, not tried again in the next
    // frame.
    for (const std::string& path : std::exchange(screenshotPaths_, {})) {
        try {
            files::Write(path, window_.ReadPicture().EncodePng());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "no screenshot was written: %s\n", error.what());
        }
    }
}

// Frames are due at even intervals, so that oversleeping does not add up; a late frame is not made up for.
void Engine::WaitForNextFrame() {
    Clock& clock = Clock::Current();
    const int64_t now = clock.MonotonicMicros();
    // At 60 frames a second the step is 16666. With the last frame due at 100000 and now at
    // 105000, the next is due at 116666, after a sleep of 11666; with now at 130000 it is due at
    // once, and later frames count from there.
    frameDue_ = std::max(frameDue_ + 1'000'000 / (targetFrameRate_ > 0 ? targetFrameRate_ : DEFAULT_FRAME_RATE), now);
    if (frameDue_ > now) clock.SleepMicros(frameDue_ - now, {});
}

Orientation Engine::GetOrientation() const {
    return window_.Width() > window_.Height() ? Orientation::LandscapeLeft : Orientation::Portrait;
}

}  // namespace platform
