#pragma once

#include <limits>

#include "framework/compat/Types.h"
#include "framework/form/FormBase.h"
#include "game/draw/ScreenText.h"

class AppData;
class Canvas;
class FormManager;
class GamePad;
class GameView;
class Graphics;
class IApplication;
class SubForm;
class TouchEvent;

// The base of every screen of the game. It links a screen to the singletons, keeps the settings as touch values, opens
// dialogs and draws window frames. It words texts, numbers and money as ScreenText does.
class MyFormBase : public FormBase, public ScreenText {
public:
    // Flags of DrawWindow. Only the box is drawn here.
    static constexpr int WNDFLAG_LEFT_ARW = 1;
    static constexpr int WNDFLAG_RIGHT_ARW = 2;
    static constexpr int WNDFLAG_BOX = 4;

    // The edges of a window and of its inner box, as DrawWindow returns them.
    static constexpr int WNDRET_TOP = 0;
    static constexpr int WNDRET_RIGHT = 1;
    static constexpr int WNDRET_BOTTOM = 2;
    static constexpr int WNDRET_LEFT = 3;
    static constexpr int WNDRET_BOX_TOP = 4;
    static constexpr int WNDRET_BOX_RIGHT = 5;
    static constexpr int WNDRET_BOX_BOTTOM = 6;
    static constexpr int WNDRET_BOX_LEFT = 7;
    static constexpr int WNDRET_BOX_END = 8;
    using WindowEdges = FixedArray<int, WNDRET_BOX_END>;

    explicit MyFormBase(int id) : FormBase(id) {}

    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override;
    bool Resume() override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool Finish() override;
    // The top screen sees each touch event first. False keeps it from the game view.
    virtual bool OnTouchEvent(TouchEvent& e);

    // On top of the stack, and the application has the focus.
    bool Active();

    // Dialogs above this screen. `cmds` are button labels between tabs; the answer is dialog_->result_.
    using FormBase::Push;
    bool Push(const String& text);
    bool Push(const String& text, const String& cmds);
    bool Push(const String& text, const String& cmds, int defaultSelect);
    using FormBase::Pop;
    bool Pop(int result);

    // The step of a counter that runs for ever: it starts again at 0 and is never negative.
    static constexpr int NextCount(int count) { return (count + 1) % std::numeric_limits<int>::max(); }
    static constexpr bool Check(int flag, int bit) { return (flag & bit) != 0; }
    // A touch value from its kind and a 16-bit value.
    static constexpr int Tv(int type, int value) { return type | (value & 0xFFFF); }

    // A window centred on (120, 136). `ay` shifts the drawing, but not the edges returned.
    WindowEdges DrawWindow(Graphics& g, int width, int height, const String& title, int sideSpace, int topSpace,
                           int bottomSpace, int barArwSpace, int flag);
    WindowEdges DrawWindow2(Graphics& g, int width, int height, const String& title, int sideSpace, int topSpace,
                            int bottomSpace, int barArwSpace, int flag, int ay);
    static constexpr int GetBoxHeaderY(int boxTop) { return boxTop - 16; }
    static constexpr int GetBoxFooterY(int boxBottom) { return boxBottom + 4; }

    IApplication* app_ = nullptr;
    AppData* apdat_ = nullptr;
    Canvas* canvas_ = nullptr;
    FormManager* formMan_ = nullptr;
    GameView* view_ = nullptr;
    GamePad* pad_ = nullptr;
    int update_ = 0;
    int draw_ = 0;
    Ref<SubForm> dialog_;  // the last dialog pushed with buttons of its own
    int result_ = 0;       // what Pop handed over; -1 after Init
    int arwFrame_ = 0;     // animates a window's arrows while the screen is on top
};
