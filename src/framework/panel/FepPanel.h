#pragma once

#include "framework/compat/Types.h"
#include "framework/panel/Component.h"

class Canvas;

// A form of a label, a text box and two buttons, shown in the device's own text box. Make one with New.
class FepPanel : public RefTarget {
public:
    static constexpr int BUTTON_PRESSED = 1;

    struct Display {
        static void SetCurrent(FepPanel&) {}
        static void SetCurrent(Canvas&) {}
    };

    virtual ~FepPanel() = default;
    virtual void ComponentAction(const Ref<Component>& c, int type, int param) = 0;

    // The panel that was started and has not been answered; else null.
    static Ref<FepPanel> Current();

    // The first button accepts, the second goes back.
    void Add(const Ref<Component>& component);
    // Returns when the player has answered.
    void Show();
    // Returns at once; the screen stack then polls Update, which is true when the answer has been handled.
    void Start();
    bool Update();

    // In half-width characters.
    static int GetStringLength(const String& s);
    static bool IsSimpleChara(char16_t c);

    int GetWidth() const { return 240; }
    int GetHeight() const { return 240; }
    void SetLayoutManager() {}
    void SetComponentListener() {}
    void SetSoftLabel(int /*type*/, const String& /*label*/) {}

private:
    static void SetCurrent(Ref<FepPanel> panel);
    void TakeAnswer(bool accepted, const String& text);

    static inline Ref<FepPanel> current_;

    Ref<Label> label_;
    Ref<TextBox> text_;
    Ref<Button> btn1_;
    Ref<Button> btn2_;
    int delay_ = 0;  // polls to wait in the editor
};
