#include "game/form/FormManager.h"

#include "framework/compat/JSystem.h"
#include "game/form/debug/PrintForm.h"
#include "game/form/sub/SubForm.h"

namespace {

constexpr int FRAMES_PER_SECOND = 20;
constexpr int SPEAKER_CHANGE_FRAMES = 5;

}  // namespace

FormManager::FormManager() {
    SetTargetFps(FRAMES_PER_SECOND);
}

FormManager& FormManager::GetInstance() {
    if (!instance_) instance_ = new FormManager;
    return *instance_;
}

void FormManager::ShowPerformanceBar() {
    printForm_ = New<PrintForm>();
    printForm_->Init();
}

void FormManager::PreUpdate() {
    FormManagerBase::PreUpdate();
    const Ref<FormBase> top = GetTopForm();
    if (!top) return;
    if (const Ref<SubForm> window = RefCast<SubForm>(top)) {
        if (window->type_ == SubForm::TYPE_TALK) GuardTalkWindow(*window, top->GetSerial() != lastTopFormSerial_);
        lastTopFormType_ = window->type_;
        lastTopFormChara_ = window->humanCharaIndex_;
    }
    lastTopFormId_ = top->GetId();
    lastTopFormSerial_ = top->GetSerial();
}

// A talk that comes up on a page not read yet takes no tap for its first half second, whatever it opened over: the tap
// that was in progress, or that the screen below had already turned into the select key, was not meant for it.
void FormManager::GuardTalkWindow(SubForm& window, bool comesUp) const {
    const bool followsTalk = lastTopFormId_ == SubForm::FORM_ID && lastTopFormType_ == SubForm::TYPE_TALK;
    if (followsTalk && window.humanCharaIndex_ != lastTopFormChara_) window.wait_ = SPEAKER_CHANGE_FRAMES;
    if (comesUp && window.textIdx_ == 0) window.touchInvalidTime_ = JSystem::CurrentTimeMillis();
}

void FormManager::Updated() {
    loopCounter_ = MyFormBase::NextCount(loopCounter_);
    FormManagerBase::Updated();
}
