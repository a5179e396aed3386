#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <type_traits>
#include <typeinfo>

#include "framework/app/Handler.h"
#include "framework/compat/Types.h"
#include "platform/Engine.h"

class FormManagerBase;
class JThread;
class ResourceManager;

// The one object that the engine drives: start-up, the order of a frame, termination, and the queues through which
// other threads reach the UI thread. The subclass's constructor calls Init.
class IApplication : public platform::EngineClient {
public:
    using WaitMethod = std::function<bool()>;

    IApplication();
    ~IApplication() override;

    static void Init(IApplication* app) { instance_ = app; }
    // Throws when there is none.
    static IApplication& GetCurrentApp();
    static bool HasCurrentApp() { return instance_ != nullptr; }

    // Assigns the game's own values to Config, before anything else runs.
    virtual void OnConfigure() {}
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnRestart() {}
    virtual void OnStop() {}
    virtual void OnResume() {}
    virtual void OnSuspend() {}
    virtual void OnUpdate() = 0;
    virtual void OnDraw() = 0;
    virtual void OnRender() {}
    virtual void OnDestroy() {}
    // May be null.
    virtual FormManagerBase* GetFormManager() = 0;

    // The engine's callbacks.
    void Awake() final;
    void Start() final;
    void Update() final;
    void LateUpdate() final;
    void OnPreRender() final;
    void OnGUI() final;
    void OnScreenResize() final;
    void OnApplicationPause(bool pauseStatus) final;
    void OnApplicationFocus(bool focusStatus) final;
    void OnApplicationQuit() final;

    // Frame and state.
    int GetTotalFrames() const { return totalFrames_; }
    bool IsTermination() const { return termination_; }
    // Whether it was an error that ended the application.
    bool HasFailed() const { return failed_; }
    void MarkFailed() { failed_ = true; }
    bool Visibe() const { return visible_; }
    bool HasWindowFocus() const { return isFocus_; }
    bool Focus() const { return visible_ && isFocus_; }
    bool IsRendering() const;
    int64_t GetRenderTime() const { return renderTime_; }
    int64_t GetUpdateTime() const { return updateTime_; }
    const String& GetDataPath() const { return dataPath_; }
    // The framework's own archive; null when it failed to load.
    const Ref<ResourceManager>& GetResource() const { return resource_; }
    Handler& GetHandler() { return handler_; }
    const String& GetLastPermitPermissionName() const { return lastPermitPermissionName_; }
    const String& GetLastNotPermitPermissionName() const { return lastNotPermitPermissionName_; }
    bool GetRotateCheck() const { return false; }
    void SetRotateCheck(bool) {}

    void Terminate();
    // Shows the error to the player, then terminates.
    void Error(const std::exception& e);
    void Deactivate();
    void OnPermit(const String& permissionName);
    void OnNotPermit(const String& permissionName);

    // Viewport and scale; ratios are in percent.
    void SetViewport(int width, int height);
    Int2 GetViewport() const { return {viewportWidth_, viewportHeight_}; }
    void SetScaleRatio(float ratio) { fixedScaleRatio_ = ratio; }
    float GetScaleRatio(bool forceAuto = false) const;
    float GetResolutionScaleRatio() const { return resolutionScaleRatio_; }
    void SetResolutionScaleRatio(float ratio);
    // The ratio at which the shorter side shows a whole multiple of 240 pixels.
    float GetHalfResolutionScaleRatio() const;
    int GetWidth() const;
    int GetHeight() const;
    // The size at full resolution.
    int GetWidth2() const;
    int GetHeight2() const;

    // Device. Orientation codes: 0 portrait, 1 landscape right, 2 upside down, 3 landscape left.
    int GetOrientation() const;
    // A code or degrees; anything else means automatic rotation.
    void SetOrientation(int orientation);
    bool IsAutoOrientation() const;
    void ResetOrientation();
    bool IsSide() const;
    bool IsTablet() const;
    int GetSystemBarHeight() const;
    int GetBattery() const;
    bool IsBatteryCharging() const;
    String GetPackageName() const;
    String GetSourceURL() const;
    static std::optional<String> GetProperty(const String& key);
    static void SetReadyAd(bool ready) { readyAd_ = ready; }
    static bool GetReadyAd() { return readyAd_; }
    static void CopyDirectory(const String& src, const String& dst);

    bool CheckUiThread() const;
    // Runs `start` on the UI thread: at once when called there, else in the next run of the queue. A caller that waits
    // gets its result or its exception; one that does not must capture by value, and gets a default result.
    // Once the application quits, waiting workers are unwound by ThreadAbort.
    template <class Task>
    std::invoke_result_t<Task&> RunOnUiThread(Task start, bool wait = true);
    // True when it ran at once, inside the update pass; otherwise it runs in the next one.
    bool RunOnUpdate(std::function<void()> start);
    void ExecuteUIMethods();
    void ExecuteUpdateMethods();
    // Polls `wait`, serving the UI queue when called on the UI thread. False on time-out; 0 means no limit.
    bool Wait(const WaitMethod& wait, int64_t interval, int64_t timeout);
    // Keeps the surfaces laid out meanwhile, but runs no tasks.
    static void Sleep(int ms);
    bool IsWaiting() const { return isWaiting_; }
    void StartAsyncConnectThread();

private:
    struct MethodTask;
    static constexpr float NOT_SET = std::numeric_limits<float>::quiet_NaN();

    static void SetUpCamera();
    void LoadResource();
    void WarnAboutQuality() const;
    bool TerminateCheck();
    void UpdateResolution();
    void Repaint();
    void EnterPause();
    void LeavePause();
    void CloseAllForms();

    void PostToUiThread(std::function<void()> method, const std::type_info& kind, bool wait);
    static void LogTaskFailure(const char16_t* caller, const std::type_info& kind, const std::exception& e);
    void AwaitTask(const Ref<MethodTask>& task);
    void StopWorkers();
    void ExecuteAsyncConnectMethod();

    static inline IApplication* instance_ = nullptr;
    static inline std::optional<String> platform_;
    static inline int isTabletResult_ = -1;
    static inline int getSystemBarHeightResult_ = -1;
    static inline bool readyAd_ = true;

    std::atomic<bool> termination_ = false;
    std::atomic<bool> visible_ = false;
    std::atomic<bool> isFocus_ = false;
    std::atomic<bool> created_ = false;
    std::atomic<bool> rendering_ = false;
    std::atomic<bool> update_ = false;
    std::atomic<bool> isWaiting_ = false;
    std::atomic<int> totalFrames_ = 0;
    bool isPause_ = false;
    bool failed_ = false;
    int delayQuitFrames_ = 0;

    platform::Orientation defaultOrientation_ = platform::Orientation::Portrait;
    Handler handler_;
    String lastPermitPermissionName_;
    String lastNotPermitPermissionName_;
    String dataPath_;
    Ref<ResourceManager> resource_;

    int viewportWidth_ = 240;
    int viewportHeight_ = 240;
    float fixedScaleRatio_ = NOT_SET;
    std::atomic<float> resolutionScaleRatio_ = 100;
    float resolutionScaleMax_ = NOT_SET;
    bool changeResolution_ = false;
    int changeResolutionWidth_ = 0;
    int changeResolutionHeight_ = 0;
    float changeResolutionScaleRatio_ = 0;
    int resolutionChangedWait_ = 0;  // GUI passes still to skip

    int64_t renderBeginTime_ = 0;
    int64_t renderTime_ = 0;
    int64_t updateTime_ = 0;
    int64_t lastUpdateDisplayMetrics_ = 0;

    Ref<JThread> uiThread_;
    std::mutex lockUITask_;  // guards the next two
    std::deque<Ref<MethodTask>> uiMethodTasks_;
    Ref<JThread> ExecuteAsyncConnectThread_;
    std::deque<Ref<MethodTask>> updateMethodTasks_;
};

template <class Task>
std::invoke_result_t<Task&> IApplication::RunOnUiThread(Task start, bool wait) {
    using Result = std::invoke_result_t<Task&>;
    if (CheckUiThread()) {
        try {
            return start();
        } catch (const std::exception& e) {
            if constexpr (!std::is_void_v<Result>) LogTaskFailure(u"RunOnUiThread", typeid(Task), e);
            if (wait) throw;
            Swallow(e);
            return Result();
        }
    }
    if constexpr (std::is_void_v<Result>) {
        PostToUiThread(std::move(start), typeid(Task), wait);
    } else {
        const auto result = std::make_shared<Result>();
        PostToUiThread([result, start = std::move(start)]() mutable { *result = start(); }, typeid(Task), wait);
        return wait ? std::move(*result) : Result();
    }
}
