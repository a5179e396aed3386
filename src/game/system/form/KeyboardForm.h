#pragma once

#include "game/form/MyFormBase.h"

// Asks for one text with the input panel and closes. Its opener reads the answer afterwards.
class KeyboardForm : public MyFormBase {
public:
    static constexpr int FORMID_KEYBOARD = 910;

    KeyboardForm() : MyFormBase(FORMID_KEYBOARD) {}
    static Ref<KeyboardForm> MakeKeyboardForm(int inputID, const String& title, const String& text, int maxLength);

    bool Init() override;
    bool Update() override;

    int frame_ = 0;
    int inputID_ = -1;  // the opener's tag
    String title_;
    String text_;
    int maxLength_ = 0;
    std::optional<String> resultText_;  // after a cancelled input, the text it began with
    bool isChange_ = false;
};
