#pragma once

#include <functional>

#include "platform/Engine.h"
#include "platform/Window.h"
#include "support/Patience.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

// The real window and frame loop, run one frame at a time on a virtual clock, with a temporary data folder and a
// scripted player for the dialogs. It starts any application: call `engine.Start(app)`, and `engine.Finish()` before
// the application dies. Positions are pixels from the top left.
class TestHost {
public:
    static constexpr platform::WindowSize DEFAULT_SIZE = {480, 800};

    explicit TestHost(platform::WindowSize size = DEFAULT_SIZE) : window(size), engine(window) {}

    // False once the application has quit. A frame ends once the workers that it woke have ended or sleep again.
    bool Step(int frames = 1);
    // Runs after every frame, whichever wait ran it.
    std::function<void()> afterFrame;
    // Runs frames until the condition holds; false when it does not within PATIENCE of real time, or the application
    // has quit. This is the wait for anything: how many frames a request, a worker or the disk needs depends on the
    // machine's load.
    bool StepUntil(const std::function<bool()>& condition);
    // Only where the count of frames is the rule, such as a start that must not wait for the network: false when the
    // condition does not hold within that many frames.
    bool StepUntilWithinFrames(const std::function<bool()>& condition, int maxFrames);
    // Runs frames until `work` has ended on a thread of its own, and passes its exception on.
    void RunOnWorker(const std::function<void()>& work);

    // Each presses and releases, and runs the frames that the screens need to see both.
    void PressKey(platform::Key key);
    void Click(float x, float y);
    void Drag(platform::Point from, platform::Point to, int steps = 4);
    // Takes effect in the next frame.
    void Resize(int width, int height) { window.Resize({width, height}); }

    platform::Input& Input() { return window.GetInput(); }

    VirtualClock clock;
    TempDataDir dataDir;
    ScriptedDialogs dialogs;
    platform::Window window;
    platform::Engine engine;
};
