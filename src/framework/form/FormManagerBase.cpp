// How screens enter and leave the stack, and how events reach them.
#include "framework/form/FormManagerBase.h"

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/native/TavroPlugin.h"
#include "framework/surface/SurfaceBase.h"
#include "framework/surface/SurfaceManagerBase.h"
#include "framework/system/TavroBase.h"

namespace {

// What was pressed or touched for one screen must not act on the next.
void ForgetInput() {
    Canvas& canvas = Canvas::GetInstance();
    IApplication::GetCurrentApp().RunOnUiThread([&] {
        if (SurfaceManagerBase* surfaces = canvas.GetSurfaceManager()) {
            for (SurfaceBase* surface : surfaces->GetSurfaceList()) {
                // Only game surfaces lose their touch state; the others keep theirs.
                if (surface->IsGameSurface()) surface->ClearTouchComponent();
            }
        }
        canvas.ClearKeyBuffer();
    });
}

}  // namespace

// Holds the hand-shake for a change of the stack, when that is made on another thread than the update pass's.
class FormManagerBase::Synchronized {
public:
    // Decides under the lock whether a hand-shake is needed. The update pass's own thread must go
    // without one, since it would wait for itself for ever; while no such thread is set, there is
    // nobody to wait for.
    explicit Synchronized(FormManagerBase& stack) : stack_(stack) {
        std::unique_lock lock(stack.stackLock_);
        foreign_ = stack.thread_ && !JThread::IsCurrentThread(stack.thread_);
        // Released before the wait: a pass that is blocked on this lock could not get to admit the
        // change.
        lock.unlock();
        if (foreign_) stack.BeginSynchronize();
    }
    ~Synchronized() {
        if (foreign_) stack_.EndSynchronize();
    }

private:
    FormManagerBase& stack_;
    // Remembered, so that the destructor ends just what the constructor began, even if `thread_`
    // changes in between.
    bool foreign_ = false;
};

void FormManagerBase::RunningForm::Set(const Ref<FormBase>& form) {
    const std::lock_guard lock(stack_.stackLock_);
    stack_.currentForm_ = form;
}

void FormManagerBase::SleepThroughInterrupt(int millis) {
    try {
        JThread::Sleep(millis);
    } catch (const ThreadInterruptedException&) {
        // The caller polls on.
    }
}

// Works in two steps. The first loop waits until no other change is admitted and claims the
// request; the exchange returns false to the one thread that wins it. The second loop waits until
// AdmitSynchronizer raises `synchronizing_`, and from then on the pass sleeps for as long as the
// request stands.
void FormManagerBase::BeginSynchronize() {
    while (synchronizing_ || requestSynchronize_.exchange(true)) SleepThroughInterrupt(1);
    while (!synchronizing_) SleepThroughInterrupt(1);
}

// The update pass's side of the hand-shake. Without a request it returns at once; otherwise it
// stands still until the request is withdrawn.
void FormManagerBase::AdmitSynchronizer() {
    while (requestSynchronize_) {
        synchronizing_ = true;
        while (requestSynchronize_) SleepThroughInterrupt(1);
        synchronizing_ = false;
        // With the flag down, other waiting threads, which poll each millisecond, get time to
        // claim the next turn, and the outer loop admits them too.
        SleepThroughInterrupt(10);
    }
}

int FormManagerBase::GetFormsNum() const {
    const std::lock_guard lock(stackLock_);
    return formStack_.Size();
}

Ref<FormBase> FormManagerBase::GetForm(int index) const {
    const std::lock_guard lock(stackLock_);
    return formStack_.ElementAt(index);
}

// For walks during which the screens may change the stack.
Ref<FormBase> FormManagerBase::FormOrNull(int index) const {
    const std::lock_guard lock(stackLock_);
    return IsIndexOf(index, formStack_.Size()) ? formStack_.ElementAt(index) : nullptr;
}

Ref<FormBase> FormManagerBase::GetTopForm() const {
    const std::lock_guard lock(stackLock_);
    // FormOrNull locks again on the same thread, so `stackLock_` has to be recursive. An empty
    // stack asks for index -1 and gives null.
    return FormOrNull(formStack_.Size() - 1);
}

Ref<FormBase> FormManagerBase::GetCurrentForm() const {
    const std::lock_guard lock(stackLock_);
    // A screen set through RunningForm goes before the top one, so code called from Init or Finish
    // finds its own screen here.
    return currentForm_ ? currentForm_ : GetTopForm();
}

bool FormManagerBase::TakeOut(const Ref<FormBase>& form) {
    const std::lock_guard lock(stackLock_);
    return formStack_.RemoveElement(form);
}

// Changes the modes alone. The screens stay on the stack until RunInitAndFinish has called their
// Finish.
void FormManagerBase::MarkAllFinishing() {
    const std::lock_guard lock(stackLock_);
    for (const Ref<FormBase>& form : formStack_) form->formProcMode_ = FormBase::PROC_FINISHING;
}

bool FormManagerBase::ChangeCurrentForm(const Ref<FormBase>& form, bool async) {
    if (termination_) return true;
    const Synchronized handShake(*this);
    asyncChange_ = async;
    {
        const std::lock_guard lock(stackLock_);
        // Taken out before the others are marked, so that a screen from lower down keeps its mode
        // and is not finished with them.
        const bool wasOnStack = TakeOut(form);
        MarkAllFinishing();
        // A screen that makes itself current starts anew; one from lower down carries on.
        if (!wasOnStack || form == GetCurrentForm()) {
            // The screen is off the stack by now, so Insert sets it to PROC_NEW and its Init runs
            // again.
            Insert(nullptr, form, false);
        } else {
            formStack_.AddElement(form);
            form->RequestSoftLabels();
        }
    }
    RestoreGameState(form);
    return true;
}

// Keeps one game state for each living screen. A screen seen for the first time is entered with
// the state the service has now; when it becomes current again, that state is set once more.
void FormManagerBase::RestoreGameState(const Ref<FormBase>& form) {
    TavroBase& service = TavroBase::GetInstance();
    // Drops the entries of screens that are gone, whose Lock gives null, so that the list does not
    // grow with each change.
    std::erase_if(formIsGame_.List(), [](const auto& entry) { return !entry.first.Lock(); });
    for (const auto& [known, playing] : formIsGame_) {
        if (known.Lock() == form) return service.SetGameState(playing);
    }
    formIsGame_.AddElement({form, service.IsGamePlaying()});
}

bool FormManagerBase::Push(const Ref<FormBase>& position, const Ref<FormBase>& form, bool before) {
    if (termination_) return true;
    IApplication::GetCurrentApp().RunOnUiThread([&] {
        const Synchronized handShake(*this);
        Insert(position, form, before);
    });
    return true;
}

void FormManagerBase::Insert(const Ref<FormBase>& position, const Ref<FormBase>& form, bool before) {
    const std::lock_guard lock(stackLock_);
    // A screen that is already on the stack only moves and keeps its mode; one from outside is due
    // for Init.
    if (!TakeOut(form)) form->formProcMode_ = FormBase::PROC_NEW;
    // Looked up after the removal, which shifts the indexes. To put A above C in A, B, C, the
    // stack is first B, C, the anchor is 1, and A goes in at 2. A position that is null, not alive
    // or the form itself gives -1, which means the bottom or the top of the stack.
    const int anchor = position && position->IsAlive() ? formStack_.IndexOf(position) : -1;
    if (anchor == -1) formStack_.InsertElementAt(form, before ? 0 : formStack_.Size());
    else formStack_.InsertElementAt(form, before ? anchor : anchor + 1);
    drawall_ = true;
    GetTopForm()->RequestSoftLabels();
    form->formManager_ = this;
}

bool FormManagerBase::Pop(const Ref<FormBase>& form) {
    // On an empty stack GetTopForm gives null, which MarkFinishing would dereference.
    if (GetFormsNum() == 0) return true;
    IApplication::GetCurrentApp().RunOnUiThread([&] {
        const Synchronized handShake(*this);
        MarkFinishing(form ? form : GetTopForm());
    });
    return true;
}

void FormManagerBase::MarkFinishing(const Ref<FormBase>& form) {
    const std::lock_guard lock(stackLock_);
    form->formProcMode_ = FormBase::PROC_FINISHING;
    drawall_ = true;
    if (formStack_.Size() < 2) return;

    // Finds the highest screen that is not finishing, which is the one that comes into view, and
    // shows its captions.
    for (int i = formStack_.Size() - 1; i >= 0; --i) {
        FormBase& uncovered = *formStack_[i];
        if (uncovered.formProcMode_ == FormBase::PROC_FINISHING) continue;
        uncovered.RequestSoftLabels();
        // It was waiting to be drawn; as ready it gets a fresh update first.
        if (uncovered.formProcMode_ == FormBase::PROC_UPDATED) uncovered.formProcMode_ = FormBase::PROC_READY;
        return;
    }
}

// On the update pass's thread, as Pop: a worker that marked the screens in the middle of a pass could see the pass set
// its top screen back to ready, and the application would never end. A worker does not wait, since the screens go
// only in a later pass anyway, and the application may have ended by the time it would wake.
bool FormManagerBase::RemoveAllForms() {
    IApplication::GetCurrentApp().RunOnUiThread(
        [this] {
            const Synchronized handShake(*this);
            // Sent before the marking, because ProcessEvent passes over screens that are
            // finishing.
            ProcessEvent(AppEvent(AppEventType::Exit));
            MarkAllFinishing();
        },
        false);
    return true;
}

bool FormManagerBase::IsWorkerRunning() const {
    const std::lock_guard lock(stackLock_);
    return asyncThread_ != nullptr;
}

void FormManagerBase::ExecuteInitAndFinish() {
    {
        const std::lock_guard lock(stackLock_);
        if (asyncThread_) return;
        // An error from the worker surfaces here, on the thread of the caller. The exchange clears
        // it, so it is thrown once.
        if (asyncException_) std::rethrow_exception(std::exchange(asyncException_, nullptr));
    }
    if (asyncChange_) StartAsyncThread();
    else RunInitAndFinish();
}

void FormManagerBase::StartAsyncThread() {
    // Held until Start has returned, so a worker that ends at once cannot clear `asyncThread_`
    // before it is assigned and started.
    const std::lock_guard lock(stackLock_);
    asyncChange_ = false;
    asyncBeginTime_ = 0;
    asyncThread_ = New<JThread>([this] {
        std::exception_ptr error;
        // Stores the error and clears the thread under one lock, so ExecuteInitAndFinish never
        // finds the worker gone and its error still missing. `error` is declared earlier and
        // therefore outlives this guard.
        const ScopeExit done([&] {
            const std::lock_guard endLock(stackLock_);
            asyncException_ = error;
            asyncThread_ = nullptr;
        });
        try {
            RunInitAndFinish();
        } catch (const std::exception&) {
            error = std::current_exception();
        }
    });
    asyncThread_->Start();
}

// Asks the worker to stop but does not wait for its end.
void FormManagerBase::StopAsyncThread() {
    const std::lock_guard lock(stackLock_);
    if (asyncThread_) asyncThread_->Interrupt();
    asyncThread_ = nullptr;
}

void FormManagerBase::RunInitAndFinish() {
    // From the top down, so that taking a screen out does not shift the indexes still to be
    // visited. A screen whose Finish returns false stays on the stack, still finishing, and is
    // asked again in a later run.
    for (int i = GetFormsNum() - 1; i >= 0; --i) {
        const Ref<FormBase> form = FormOrNull(i);
        if (!form || form->formProcMode_ != FormBase::PROC_FINISHING) continue;
        if (const RunningForm running(*this, form); !form->Finish()) {
            WarnOnce(*form, u" の Finish() で false が返されました。");
        } else if (form->formProcMode_ == FormBase::PROC_FINISHING) {
            // Finish may itself have set another mode: a screen that makes itself current there is
            // PROC_NEW again, stays on the stack and gets its Init in the loop below.
            TakeOut(form);
        }
        ForgetInput();
    }

    // From the bottom up, reading the stack anew at each step, so a screen that an Init pushes on
    // top still gets its own Init in this walk. The walk ends at the first null.
    for (int i = 0; const Ref<FormBase> form = FormOrNull(i); ++i) {
        if (form->formProcMode_ != FormBase::PROC_NEW) continue;
        if (const RunningForm running(*this, form); !form->Init()) {
            WarnOnce(*form, u" の Init() で false が返されました。");
        } else if (form->formProcMode_ == FormBase::PROC_NEW) {
            // Reached only if Init left the mode alone; a screen that popped itself there stays
            // marked as finishing.
            form->formProcMode_ = FormBase::PROC_READY;
        }
        ForgetInput();
    }
}

void FormManagerBase::WarnOnce(const FormBase& form, const char16_t* text) {
    // The exchange lets one warning through for the whole stack, not one for each screen.
    if (!warning_.exchange(true)) TavroPlugin::ShowToast(form.GetTypeName() + text, 0);
}

bool FormManagerBase::EmptyIfTerminating() {
    if (!IApplication::GetCurrentApp().IsTermination()) return false;
    StopAsyncThread();
    const std::lock_guard lock(stackLock_);
    // The screens go without a call of their Finish.
    formStack_.RemoveAllElements();
    return true;
}

void FormManagerBase::ProcessEvent(AppEventType type, const Array<String>& args) {
    FormManagerBase* stack = IApplication::HasCurrentApp() ? IApplication::GetCurrentApp().GetFormManager() : nullptr;
    if (stack) stack->ProcessEvent(AppEvent(type, args));
}

void FormManagerBase::ProcessEvent(const AppEvent& evt) {
    // The exchange runs for Exit alone, so the screens hear of the exit once while other events
    // keep passing.
    if (evt.Type == AppEventType::Exit && std::exchange(notifiedExitEvent_, true)) return;
    for (int i = GetFormsNum() - 1; i >= 0; --i) {
        // A handler may shrink the stack during the walk; an index that no longer exists gives
        // null and is passed over.
        const Ref<FormBase> form = FormOrNull(i);
        if (form && form->IsAlive() && form->ProcessEvent(evt)) return;
    }
}

void FormManagerBase::ProcessBackKey() {
    for (int i = GetFormsNum() - 1; i >= 0; --i) {
        const Ref<FormBase> form = FormOrNull(i);
        if (form && form->IsAlive() && form->ProcessBackKey()) return;
    }
    ShowTerminationDialog();
}

void FormManagerBase::ShowTerminationDialog() {
    showTerminationDialog_ = true;
    Deactivate();
}

bool FormManagerBase::DoTerminationDialog() {
    Dialog dialog(Dialog::TYPE_YES_NO, u"確認");
    dialog.SetText(u"ゲームを終了します");
    // One more Enter after the back key must not end the game.
    dialog.SetPreselected(1);
    return dialog.Show() == Dialog::BUTTON_YES;
}

void FormManagerBase::SetPause(bool b) {
    pause_ = b;
    // Ending a pause just clears the flag; the notice and the deactivation belong to its start.
    if (!b) return;
    pauseToast_ = true;
    Deactivate();
}

void FormManagerBase::Resume() {
    resume_ = true;
    Canvas& canvas = Canvas::GetInstance();
    // Touches and keys from before the break must not act after it.
    if (SurfaceManagerBase* surfaces = canvas.GetSurfaceManager()) surfaces->ClearTouchComponent();
    canvas.ClearKeyBuffer();
}
