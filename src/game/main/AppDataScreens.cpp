// The soft keys, and what every screen asks of the screen stack.
#include "framework/app/Canvas.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"

// Answers what screens ask about the soft keys and the form stack. The key checks take an index
// into this table and compare the text there with the labels the canvas shows, so a press counts
// on whichever side carries that label at the moment. The stack helpers go through the FormManager
// instance and keep no state here.
const Array<String> AppData::softLabels_ = {u"",     u"終了", u"戻る", u"セーブ", u"メニュー", u"ｻｲﾄ", u"切替", u"情報",
                                            u"追跡", u"回転", u"中止", u"転職",   u"開始",     u"",    u""};

bool AppData::IsPushSoftLabel(int softlabel, int key) {
    const String& label = softLabels_[softlabel];
    // The plain key counts whatever the labels say; a soft key counts only while its side shows
    // the label.
    return (canvas_->GetSoftLabelL() == label && canvas_->CheckKeyPulse(Canvas::KEY_SOFT1)) ||
           canvas_->CheckKeyPulse(key) ||
           (canvas_->GetSoftLabelR() == label && canvas_->CheckKeyPulse(Canvas::KEY_SOFT2));
}

bool AppData::IsPushStateSoftLabel(int softlabel) {
    const String& label = softLabels_[softlabel];
    return (canvas_->GetSoftLabelL() == label && canvas_->CheckKeyState(Canvas::KEY_SOFT1)) ||
           (canvas_->GetSoftLabelR() == label && canvas_->CheckKeyState(Canvas::KEY_SOFT2));
}

bool AppData::IsTopForm(const Ref<FormBase>& form) {
    return FormManager::GetInstance().GetTopForm() == form;
}

bool AppData::RemoveAllMenuForms() {
    FormManager& stack = FormManager::GetInstance();
    // From the top down, so that a removal does not shift the forms still to be visited.
    for (int i = stack.GetFormsNum() - 1; i >= 0; --i) {
        const Ref<FormBase> form = stack.GetForm(i);
        if (form->GetId() == FORMID_SUB && RefCast<SubForm>(form)->IsMenu()) stack.Pop(form);
    }
    return true;
}

bool AppData::Push(const Ref<FormBase>& form) {
    FormManager& stack = FormManager::GetInstance();
    return stack.Push(stack.GetCurrentForm(), form);
}

bool AppData::ShowNews(int id, const TextArgs& arg) {
    FormManager& stack = FormManager::GetInstance();
    // The result is that of the second push alone.
    stack.Push(SubForm::MakeNews(id, arg));
    return stack.Push(SubForm::MakeDialog(NEWS_ANNOUNCEMENT));
}
