#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace platform {

enum class Orientation { Portrait, LandscapeRight, PortraitUpsideDown, LandscapeLeft, AutoRotation };
enum class Host { Desktop, Windows, Android, IPhone };

// What the engine drives. A frame is Update, LateUpdate, the offscreen cameras, OnPreRender and the GUI pass, which
// paints. Input is polled by the client, in its update.
class EngineClient {
public:
    virtual ~EngineClient() = default;

    virtual void Awake() = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void OnPreRender() = 0;
    virtual void OnGUI() = 0;
    virtual void OnScreenResize() = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
    virtual void OnApplicationFocus(bool focusStatus) = 0;
    virtual void OnApplicationQuit() = 0;
};

// The frame loop. Run is the whole of it; a test calls Start, Step and Finish itself. Main thread only.
class Engine {
public:
    static constexpr const char* VERSION = "5.4.0";
    static constexpr const char* PRODUCT_NAME = "Gloamvale";
    static constexpr const char* DEVICE_MODEL = "linux";
    static constexpr int ANTI_ALIASING_SAMPLES = 0;
    static constexpr int DEFAULT_FRAME_RATE = 60;

    explicit Engine(Window& window);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Throws std::logic_error when there is no engine.
    static Engine& Current();
    static Host GetHost() { return Host::Desktop; }
    static std::string CacheFolder();

    void Run(EngineClient& client);
    // Awake, Start and the first focus.
    void Start(EngineClient& client);
    // One frame, then the sleep until the next is due. False once the application has quit.
    bool Step();
    // Tells the client that it quits, unless it has been told already.
    void Finish();

    // The loop ends after the current frame.
    void Quit() { quitRequested_ = true; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate_; }
    // Writes the next painted frame to a PNG file.
    void CaptureScreenshot(std::string path);

    // Follows the window's shape, which only the player changes.
    Orientation GetOrientation() const;
    void RequestOrientation(Orientation orientation) { requestedOrientation_ = orientation; }
    Orientation RequestedOrientation() const { return requestedOrientation_; }

    // The desktop draws at one quality, the lowest level.
    static int QualityLevel() { return 0; }
    static std::vector<std::string> QualityNames() { return {"Fastest", "Fast"}; }

private:
    void BeginFrame();
    void ReportWindowChanges();
    void Paint();
    void WriteScreenshots();
    void WaitForNextFrame();

    Window& window_;
    EngineClient* client_ = nullptr;
    WindowSize reportedSize_;
    bool reportedFocus_ = false;
    bool reportedPause_ = false;
    bool quitRequested_ = false;
    int targetFrameRate_ = DEFAULT_FRAME_RATE;
    int64_t frameStart_ = 0;  // monotonic milliseconds
    int64_t frameDue_ = 0;    // monotonic microseconds
    Orientation requestedOrientation_ = Orientation::AutoRotation;
    std::vector<std::string> screenshotPaths_;
};

}  // namespace platform
