// The screen stack's update pass.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/SaveRecorder.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/form/FormManagerBase.h"
#include "framework/native/TavroPlugin.h"
#include "framework/panel/FepPanel.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/surface/SurfaceManagerBase.h"
#include "framework/system/NotifyManager.h"
#include "framework/system/TavroBase.h"

namespace {

constexpr int FORM_CHANGE_FPS = 120;
constexpr int HIDDEN_SLEEP_MILLIS = 100;
constexpr int SELF_PACING_ENGINE_VERSION = 540;
// The most updates that catching up can ask for in one frame.
constexpr int MAX_CATCH_UP_FRAMES = 2;
constexpr int SAVE_ATTEMPTS = 3;
constexpr int SAVE_RETRY_MILLIS = 500;

bool IsSlowMotionHeld() {
    return Config::DEBUG_SLOW && Canvas::GetInstance().CheckKeyState(Canvas::KEY_ASTERISK);
}

void MakeReservedSave(TavroBase& service) {
    // While saving is held back, the request stays reserved for a later cycle.
    if (!service.reserveSaveEnable) return;
    // Takes the request and clears it in one atomic step, so one made during the save below is
    // kept for the next cycle. The retries repeat the kind taken here.
    const int kind = service.reserveSave.exchange(TavroBase::RESERVE_NONE);
    for (int attempt = 1; attempt <= SAVE_ATTEMPTS; ++attempt) {
        try {
            if (kind == TavroBase::RESERVE_SAVE) service.Save();
            if (kind == TavroBase::RESERVE_SAVE_ALL) service.SaveAll();
            return;
        } catch (const std::exception& e) {
            Swallow(e);
            // After the last attempt the save is dropped at once: waiting would only stall the screen.
            if (attempt == SAVE_ATTEMPTS) return;
            JSystem::Gc();
            JThread::Sleep(SAVE_RETRY_MILLIS);
        }
    }
}

}  // namespace

int FormManagerBase::GetTargetFps() const {
    // A change of screens overrides both rates. Otherwise the top screen's own rate counts, and -1
    // there means the common one.
    if (IsFormChanging()) return FORM_CHANGE_FPS;
    const Ref<FormBase> top = GetTopForm();
    return top && top->frameRate_ != -1 ? top->frameRate_ : tagFps_;
}

void FormManagerBase::PreUpdate() {
    Canvas::GetInstance().DecideKeyState();
}

// A frame normally takes two cycles: one updates the top screen, the next finds it updated and ends the pass.
bool FormManagerBase::Execute() {
    while (!_execute()) {
    }
    endUpdateTime_ = JSystem::CurrentTimeMillis();
    const Ref<FormBase> top = GetTopForm();
    // Left null while slow motion is held or the top screen is not alive, so that CountUpdates
    // does not treat the long gap as frames to catch up on.
    endUpdateForm_ = top && top->IsAlive() && !IsSlowMotionHeld() ? top : nullptr;
    return true;
}

bool FormManagerBase::_execute() {
    TavroBase& service = TavroBase::GetInstance();
    {
        const std::lock_guard lock(stackLock_);
        thread_ = JThread::CurrentThread();
    }
    bool complete = true;
    try {
        // False comes back only after UpdateTopForm did some work, and then Execute runs another
        // cycle.
        complete = RunCycle();
    } catch (const std::exception&) {
        // The code that held saves back will not get to allow them again.
        service.SetReserveSaveEnable(true);
        MakeReservedSave(service);
        throw;
    }
    MakeReservedSave(service);
    return complete;
}

bool FormManagerBase::RunCycle() {
    if (GetFormsNum() == 0 || EmptyIfTerminating()) return true;

    SoundPlayer& player = SoundPlayer::GetInstance();
    lastVisibleActivity_ = IApplication::GetCurrentApp().Visibe();
    if (!lastVisibleActivity_) {
        // The time spent hidden must not count as slow frames once the game is visible again.
        Deactivate();
        player.Suspend();
        IApplication::Sleep(HIDDEN_SLEEP_MILLIS);
        return true;
    }
    player.Resume();
    if (NotifyManager* notify = NotifyManager::GetInstance()) notify->UpdateValues();
    const int64_t now = JSystem::CurrentTimeMillis();
    // Two cycles in a row never share a start time, even within the same millisecond.
    updateStartTime_ = now == updateStartTime_ ? now + 1 : now;
    if (SaveRecorder* recorder = SaveRecorder::GetInstance()) recorder->Lock();

    if (resume_) ResumeTopForm();
    ExecuteInitAndFinish();
    if (EmptyIfTerminating() || ConfirmTermination()) return true;

    SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager();
    const Ref<FormBase> top = GetTopForm();
    // Only a screen that has been drawn since its last update gets events, so the second cycle of
    // a frame does not deliver more.
    if (surfaces && (!top || top->formProcMode_ == FormBase::PROC_READY)) surfaces->DoEvents();
    // Repeated because the events may have pushed or closed screens, which have to be set up or
    // finished before the update.
    ExecuteInitAndFinish();

    // The keys are still latched while the game is paused or the worker runs, although no screen
    // is updated.
    if (pause_ || IsWorkerRunning()) PreUpdate();
    else if (UpdateTopForm()) return false;
    EndPass();
    return true;
}

void FormManagerBase::ResumeTopForm() {
    const Ref<FormBase> top = GetTopForm();
    if (!top || !top->IsAlive()) return;
    const RunningForm running(*this, top);
    // The request stays set until Resume returns true, so a refusal is tried again in the next
    // cycle.
    if (top->Resume()) resume_ = false;
    else WarnOnce(*top, u" の Resume() で false が返されました。");
}

bool FormManagerBase::ConfirmTermination() {
    // The request is cleared before the dialog is asked, so a refusal does not bring the question
    // back in the next cycle.
    if (!std::exchange(showTerminationDialog_, false) || !DoTerminationDialog()) return false;
    // Sent while the screens are still on the stack, before all of them are removed.
    ProcessEvent(AppEvent(AppEventType::Exit));
    termination_ = true;
    RemoveAllForms();
    return true;
}

// False when the top screen has nothing left to do in this frame.
bool FormManagerBase::UpdateTopForm() {
    // Covered screens start counting again from zero when they come back to the top.
    for (int i = GetFormsNum() - 2; i >= 0; --i) GetForm(i)->continuousUpdate_ = 0;
    if (const Ref<FepPanel> panel = FepPanel::Current(); panel && panel->Update()) ExecuteInitAndFinish();

    const Ref<FormBase> top = GetTopForm();
    if (!top) return false;
    int count = 1;
    if (top->formProcMode_ == FormBase::PROC_READY) {
        PreUpdate();
        // The back key is handled in there, and a screen may have closed itself for it.
        if (top->formProcMode_ != FormBase::PROC_READY) return true;
        count = CountUpdates(top);
        // A count of 0 skips Update for this frame and marks the screen as updated, so the next
        // cycle ends the pass.
        top->formProcMode_ = count > 0 ? FormBase::PROC_UPDATING : FormBase::PROC_UPDATED;
    } else if (top->formProcMode_ != FormBase::PROC_UPDATING) {
        // Already updated or finishing, so the pass can end. A screen still in PROC_UPDATING had
        // an Update that returned false and is called again in this cycle.
        return false;
    }

    const RunningForm running(*this, top);
    const ScopeExit done([this] { frameSkipped_ = false; });
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            top->formProcMode_ = FormBase::PROC_UPDATING;
            frameSkipped_ = true;
        }
        // An open panel holds back the screen's own Update and counts as a finished one.
        const bool updated = FepPanel::Current() || top->Update();
        // The mode is tested again because Update may have closed the screen, and PROC_FINISHING
        // must not be overwritten.
        if (updated && top->formProcMode_ == FormBase::PROC_UPDATING) top->formProcMode_ = FormBase::PROC_UPDATED;
        // Further catch-up updates are dropped once the screen is covered or no longer alive.
        if (GetTopForm() != top || !top->IsAlive()) break;
    }
    ++top->continuousUpdate_;
    return true;
}

// One, unless the screen has an update rate of its own or catches up after slow frames.
int FormManagerBase::CountUpdates(const Ref<FormBase>& top) {
    const bool continuous = endUpdateForm_ == top;
    // A remainder carried over from another screen or from before a break would shift the new
    // rhythm.
    if (!continuous) frameRateBuf_ = 0;
    const int fps = GetTargetFps();
    if (fps < 1) return 1;

    int frames = 1;
    const int64_t elapsed = updateStartTime_ - endUpdateTime_;
    if (top->frameSkip_ && continuous && elapsed >= 0 && elapsed < 1000) {
        // At 30 frames per second, 20 ms gives 0 and is raised to 1, 70 ms gives 2, and 200 ms
        // gives 6 and is cut to 2. Gaps of a second or more are not caught up at all.
        frames = std::clamp(static_cast<int>(elapsed * fps / 1000), 1, MAX_CATCH_UP_FRAMES);
    }
    if (top->updateFrameRate_ == -1) return frames;

    // Spreads the updates evenly by carrying the remainder. At 60 frames and an update rate of 24,
    // the sum runs 24, 48, 72, 36, 60: the third and fifth frames update, which makes two in five.
    frameRateBuf_ += frames * top->updateFrameRate_;
    const int count = frameRateBuf_ / fps;
    frameRateBuf_ %= fps;
    return count;
}

void FormManagerBase::EndPass() {
    if (SaveRecorder* recorder = SaveRecorder::GetInstance()) recorder->Unlock(true);
    OnUpdated();
    // Another thread is let in only here, when no screen's code is running in this pass.
    AdmitSynchronizer();
    EmptyIfTerminating();
}

void FormManagerBase::OnUpdated() {
    // A false set during the pass suppresses a single refresh of the labels.
    if (std::exchange(softlabel_, true)) Canvas::GetInstance().UpdateSoftLabel();
    Canvas::BackLight(true);

    if (tagFps_ >= 1) {
        if (TavroPlugin::GetMobileVarsion() < SELF_PACING_ENGINE_VERSION) {
            WaitForFrameTime(IsSlowMotionHeld() ? 1 : tagFps_);
        }
        oldTime_ = JSystem::CurrentTimeMillis();
        // Passes are counted for a second, then published in fps_ as at least 1.
        if (oldTime_ - fpsTime_ < 1000) {
            ++frameCount_;
        } else {
            fps_ = std::max(frameCount_, 1);
            frameCount_ = 0;
            fpsTime_ = oldTime_;
        }
    }
    Updated();
}

void FormManagerBase::WaitForFrameTime(int rate) {
    SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager();
    try {
        // The rate has to be at least 1, which the caller ensures. A rate of 30 waits until 33 ms
        // have gone by since the last pass was timed.
        while (JSystem::CurrentTimeMillis() - oldTime_ < 1000 / rate) {
            JThread::Sleep(0);
            // Rotation is still noticed during the wait.
            if (surfaces) surfaces->CheckScreenRotation();
        }
    } catch (const std::exception& e) {
        Swallow(e);
    }
}
