#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

#include "framework/app/AppEvent.h"
#include "framework/compat/Types.h"
#include "framework/form/FormBase.h"

class Graphics;
class JThread;
class SurfaceBase;

// The stack of screens. The bottom one is drawn first; the top one is updated and gets the input.
class FormManagerBase {
public:
    // Draws the loading picture; `deltaTime` counts milliseconds from when it was first drawn.
    using AsyncMethod = std::function<void(Graphics& g, int64_t deltaTime)>;
    using OnCaptureCompleted = std::function<void(const Array<String>& files)>;

    virtual ~FormManagerBase() = default;

    // The draw pass.
    virtual void OnDraw();
    // Asks whether to end the game.
    virtual bool DoTerminationDialog();
    // Has the next update pass resume the top screen.
    virtual void Resume();
    // Before the top screen's first update of a frame; latches the keys.
    virtual void PreUpdate();
    virtual void Updated() {}
    virtual void PreDraw() {}
    virtual void Drawn() {}

    int GetFormsNum() const;
    // 0 is the bottom.
    Ref<FormBase> GetForm(int index) const;
    // Null when the stack is empty.
    Ref<FormBase> GetTopForm() const;
    // The screen whose code is running, else the top.
    Ref<FormBase> GetCurrentForm() const;
    bool CheckUsable(const Ref<FormBase>& form) const { return form->formProcMode_ != FormBase::PROC_FINISHING; }

    // Makes `form` the only live screen. With `async`, Init and Finish run on a worker behind a loading picture.
    bool ChangeCurrentForm(const Ref<FormBase>& form, bool async = false);
    bool Push(const Ref<FormBase>& form) { return Push(nullptr, form); }
    // Directly above or before `position`; on top or at the bottom when that is null or not alive.
    bool Push(const Ref<FormBase>& position, const Ref<FormBase>& form, bool before = false);
    // Marks a screen, by default the top one, as finishing. It stays until its Finish returns true.
    bool Pop(const Ref<FormBase>& form = nullptr);
    bool RemoveAllForms();
    void ExecuteInitAndFinish();
    // Parks the UI thread at the end of its update pass, so that another thread can change the stack.
    void BeginSynchronize();
    void EndSynchronize() { requestSynchronize_ = false; }
    void StopAsyncThread();
    bool IsFormChanging() const { return IsWorkerRunning() || asyncChange_; }

    // The update pass.
    bool Execute();
    void SetTargetFps(int fps) { tagFps_ = fps; }
    int GetTargetFps() const;
    int GetFps() const { return fps_; }
    void SetPause(bool b);
    bool IsPause() const { return pause_; }
    // The next update pass counts as a fresh start.
    void Deactivate() { endUpdateForm_ = nullptr; }

    // Draws the screens; the main surface calls it during the draw pass.
    void Draw(Graphics& g);
    // The next Draw includes covered overlay windows.
    void DrawAllForms(bool /*flush*/ = false) { drawall_ = true; }
    void DrawPrintForm(Graphics& g);

    // Sends an event to the stack of the current application.
    static void ProcessEvent(AppEventType type, const Array<String>& args = nullptr);
    void ProcessEvent(const AppEvent& evt);
    void ProcessBackKey();
    void ShowTerminationDialog();

    // Saves a picture of `view` for each entry "width:height,suffix", on a worker. Null takes the default sizes.
    void Capture(SurfaceBase& view, Array<String> captureTables, OnCaptureCompleted method, bool saveToTmpDirectory,
                 bool fullscreen);
    bool IsCapturing() const { return capturing_; }

    bool frameSkipped_ = false;  // true during the second and later updates of one frame

protected:
    bool drawskip_ = false;
    bool softlabel_ = true;
    bool surfaceChanged_ = false;
    Ref<FormBase> printForm_;  // drawn over everything
    AsyncMethod asyncMethod_;

private:
    // Makes a screen the current one while its code runs.
    class RunningForm {
    public:
        RunningForm(FormManagerBase& stack, const Ref<FormBase>& form) : stack_(stack) { Set(form); }
        ~RunningForm() { Set(nullptr); }

    private:
        void Set(const Ref<FormBase>& form);

        FormManagerBase& stack_;
    };
    class Synchronized;
    class CaptureJob;

    bool IsWorkerRunning() const;
    Ref<FormBase> FormOrNull(int index) const;
    void Insert(const Ref<FormBase>& position, const Ref<FormBase>& form, bool before);
    void MarkFinishing(const Ref<FormBase>& form);
    void MarkAllFinishing();
    bool TakeOut(const Ref<FormBase>& form);
    void RestoreGameState(const Ref<FormBase>& form);
    void StartAsyncThread();
    void RunInitAndFinish();
    void WarnOnce(const FormBase& form, const char16_t* text);
    bool EmptyIfTerminating();

    // One cycle of the update pass; false asks for another in the same frame.
    bool _execute();
    bool RunCycle();
    void ResumeTopForm();
    bool ConfirmTermination();
    bool UpdateTopForm();
    int CountUpdates(const Ref<FormBase>& top);
    void EndPass();
    void AdmitSynchronizer();
    // An interruption does not end the hand-shake.
    static void SleepThroughInterrupt(int millis);
    void OnUpdated();
    void WaitForFrameTime(int rate);

    void Paint();
    void DrawForms(Graphics& g);
    void DrawLoading(Graphics& g);
    static void DrawLoadingMark(Graphics& g, int64_t elapsed);

    // Guards the next five against the worker. It is never held while a screen runs.
    mutable std::recursive_mutex stackLock_;
    Vector<Ref<FormBase>> formStack_;
    Ref<FormBase> currentForm_;
    Ref<JThread> thread_;  // the one that runs the update pass
    Ref<JThread> asyncThread_;
    std::exception_ptr asyncException_;

    std::atomic<bool> asyncChange_ = false;
    int64_t asyncBeginTime_ = 0;
    std::atomic<bool> requestSynchronize_ = false;
    std::atomic<bool> synchronizing_ = false;
    // For each screen, whether the game was being played when it first became current.
    Vector<std::pair<WeakRef<FormBase>, bool>> formIsGame_;

    bool resume_ = false;
    bool drawall_ = true;
    bool showTerminationDialog_ = false;
    bool notifiedExitEvent_ = false;
    bool pauseToast_ = false;
    bool lastVisibleActivity_ = true;
    std::atomic<bool> termination_ = false;
    std::atomic<bool> pause_ = false;
    std::atomic<bool> warning_ = false;
    std::atomic<bool> capturing_ = false;
    std::atomic<int> captureCount_ = 0;

    int64_t updateStartTime_ = 0;
    int64_t endUpdateTime_ = 0;
    Ref<FormBase> endUpdateForm_;  // the top screen after the last complete pass
    int frameRateBuf_ = 0;
    int64_t oldTime_ = 0;
    int64_t fpsTime_ = 0;
    int tagFps_ = 0;
    int fps_ = 0;
    int frameCount_ = 0;
};
