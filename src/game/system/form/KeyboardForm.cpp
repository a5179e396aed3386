/*
 * Shows the input panel from its first Update and pops as soon as Show has returned, leaving the
 * answer in its fields for the opener to read.
 */
#include "game/system/form/KeyboardForm.h"

#include <climits>

#include "game/panel/MainPanel.h"

Ref<KeyboardForm> KeyboardForm::MakeKeyboardForm(int inputID, const String& title, const String& text, int maxLength) {
    const Ref<KeyboardForm> form = New<KeyboardForm>();
    form->inputID_ = inputID;
    form->title_ = title;
    form->text_ = text;
    form->maxLength_ = maxLength;
    return form;
}

bool KeyboardForm::Init() {
    MyFormBase::Init();
    frame_ = 0;
    SetSoftLabel(u"", u"");
    return true;
}

bool KeyboardForm::Update() {
    MyFormBase::Update();
    frame_ = (frame_ + 1) % INT_MAX;
    const std::optional<String> entered = New<MainPanel>(title_, text_, maxLength_)->Show(*canvas_);
    // Tells a cancelled input from one confirmed without a change, as resultText_ is the same for
    // both.
    isChange_ = entered.has_value();
    resultText_ = entered.value_or(text_);
    return Pop();
}
