#pragma once

#include <atomic>
#include <limits>
#include <map>

#include "framework/app/KeyEvent.h"
#include "framework/app/SoftLabel.h"
#include "framework/compat/Types.h"

class AdMobView;
class Font;
class Graphics;
class IApplication;
class MeshManager;
class MotionEvent;
class SurfaceManagerBase;

// The one host of the screen. It opens and closes each frame's paint, keeps the soft-key labels and the state of a
// phone keypad, and turns touches and the mouse into motion events for the surfaces.
class Canvas {
public:
    static constexpr int SOFT_KEY_1 = 0;
    static constexpr int SOFT_KEY_2 = 1;
    static constexpr int SOFT_KEY_3 = 2;
    static constexpr int SOFT_KEY_4 = 3;

    static constexpr int OP_REPL = 0;
    static constexpr int OP_ADD = 1;
    static constexpr int OP_SUB = 2;

    static constexpr int TIMER_EXPIRED_EVENT = 0;
    static constexpr int RESUME_VM_EVENT = 1;
    static constexpr int KEY_RELEASED_EVENT = 2;
    static constexpr int KEY_PRESSED_EVENT = 3;

    static constexpr int KEYID_0 = 0;
    static constexpr int KEYID_1 = 1;
    static constexpr int KEYID_2 = 2;
    static constexpr int KEYID_3 = 3;
    static constexpr int KEYID_4 = 4;
    static constexpr int KEYID_5 = 5;
    static constexpr int KEYID_6 = 6;
    static constexpr int KEYID_7 = 7;
    static constexpr int KEYID_8 = 8;
    static constexpr int KEYID_9 = 9;
    static constexpr int KEYID_ASTERISK = 10;
    static constexpr int KEYID_POUND = 11;
    static constexpr int KEYID_LEFT = 16;
    static constexpr int KEYID_UP = 17;
    static constexpr int KEYID_RIGHT = 18;
    static constexpr int KEYID_DOWN = 19;
    static constexpr int KEYID_SELECT = 20;
    static constexpr int KEYID_SOFT1 = 21;
    static constexpr int KEYID_SOFT2 = 22;
    static constexpr int KEYID_SOFT3 = 23;
    static constexpr int KEYID_SOFT4 = 24;
    static constexpr int KEYID_USER1 = 25;
    static constexpr int KEYID_USER2 = 26;
    static constexpr int KEYID_USER3 = 27;
    static constexpr int KEYID_USER4 = 28;
    static constexpr int KEYID_USER5 = 29;
    static constexpr int KEYID_USER6 = 30;

    static constexpr int KEY_0 = 1 << KEYID_0;
    static constexpr int KEY_1 = 1 << KEYID_1;
    static constexpr int KEY_2 = 1 << KEYID_2;
    static constexpr int KEY_3 = 1 << KEYID_3;
    static constexpr int KEY_4 = 1 << KEYID_4;
    static constexpr int KEY_5 = 1 << KEYID_5;
    static constexpr int KEY_6 = 1 << KEYID_6;
    static constexpr int KEY_7 = 1 << KEYID_7;
    static constexpr int KEY_8 = 1 << KEYID_8;
    static constexpr int KEY_9 = 1 << KEYID_9;
    static constexpr int KEY_ASTERISK = 1 << KEYID_ASTERISK;
    static constexpr int KEY_POUND = 1 << KEYID_POUND;
    static constexpr int KEY_LEFT = 1 << KEYID_LEFT;
    static constexpr int KEY_UP = 1 << KEYID_UP;
    static constexpr int KEY_RIGHT = 1 << KEYID_RIGHT;
    static constexpr int KEY_DOWN = 1 << KEYID_DOWN;
    static constexpr int KEY_SELECT = 1 << KEYID_SELECT;
    static constexpr int KEY_SOFT1 = 1 << KEYID_SOFT1;
    static constexpr int KEY_SOFT2 = 1 << KEYID_SOFT2;
    static constexpr int KEY_SOFT3 = 1 << KEYID_SOFT3;
    static constexpr int KEY_SOFT4 = 1 << KEYID_SOFT4;
    static constexpr int KEY_USER1 = 1 << KEYID_USER1;
    static constexpr int KEY_USER2 = 1 << KEYID_USER2;
    static constexpr int KEY_USER3 = 1 << KEYID_USER3;
    static constexpr int KEY_USER4 = 1 << KEYID_USER4;
    static constexpr int KEY_USER5 = 1 << KEYID_USER5;
    static constexpr int KEY_USER6 = 1 << KEYID_USER6;

    static constexpr int KEYBUFFER_SIZE = 60;

    static Canvas& GetInstance() { return *GetInstance(true); }
    // Null when there is none yet and `make` is false.
    static Canvas* GetInstance(bool make);

    // Not owned; may be null.
    void SetSurfaceManager(SurfaceManagerBase* surfaceManager) { surfaceManager_ = surfaceManager; }
    SurfaceManagerBase* GetSurfaceManager() const { return surfaceManager_; }

    // Paints. A null context means the shared one, and gives null while that is open. Mesh id -1 means every mesh.
    Graphics* BeginPaint() { return BeginPaint(graphics_, -1); }
    Graphics* BeginPaint(Graphics* g, int meshId);
    Graphics* BeginAlterStaticRender(Graphics* g, int meshId);
    void EndPaint();
    void EndPaint(Graphics& g, int meshId);
    void EndAlterStaticRender(Graphics& g, int meshId);

    // Soft-key labels. These four are only requested; UpdateSoftLabel shows them.
    void SetSoftLabel(SoftLabel sk1, SoftLabel sk2, SoftLabel sk3, SoftLabel sk4);
    // Shown at once.
    void SetSoftLabel(int type, SoftLabel label);
    void UpdateSoftLabel() { showSoftLabel_ = softLabel_; }
    const SoftLabel& GetSoftLabel(int id) const { return showSoftLabel_[id]; }
    const SoftLabel& GetRequestedSoftLabel(int id) const { return softLabel_[id]; }
    const SoftLabel& GetSoftLabelL() const { return GetSoftLabel(SOFT_KEY_1); }
    const SoftLabel& GetSoftLabelR() const { return GetSoftLabel(SOFT_KEY_2); }
    // Escape presses the soft key that shows such a label, in any case.
    void RegistBackSoftLabel(const String& label);

    // Screen size and bars.
    int GetWidth() const;
    int GetHeight() const;
    int GetWidth2() const { return GetWidth(); }
    int GetHeight2() const { return GetHeight(); }
    // Fixes the height in proportion to the width; without arguments, frees it again.
    void SetAspectRatio(int width, int height);
    void SetAspectRatio() { aspectRatio_ = NO_ASPECT_RATIO; }
    int GetStatusBarHeight() const;
    // 0 is the top.
    int GetStatusBarPosition() const;
    bool IsGetStatusBarHeight() const { return true; }
    bool IsGetStatusBarPosition() const { return statusBarPosition_ != -1; }
    bool IsFullscreen() const;
    // Whether a status bar covers the top of the screen.
    bool IsUnderStatusBar() const { return !IsFullscreen() && GetStatusBarPosition() == 0; }
    // Ignored during a screen capture.
    void Fullscreen(bool enable);

    void SetBackground(int c) { background_ = c; }
    void SetBackColor(int c) { background_ = c; }
    bool IsLinearFilterEnable() const;
    static void Vibrator(int64_t ms);
    String ImeOnBlock(const String& text, int displayMode, int inputMode);
    // False on failure. Any thread may call it.
    static bool OpenBrowser(const String& url);
    // True when it queued the creation or removal of the banner view.
    bool UpdateAdMobView();
    const Ref<AdMobView>& GetAdMobView() const { return admobView_; }

    // These have nothing to do on this kind of device.
    void SetDisplayCurrent(IApplication&) {}
    void LockAndUnlock() {}
    void SetLinearFilterEnable(bool) {}
    static void BackLight(bool) {}
    static void VersionUp(const String&) {}

    // Latches the keys, after taking in the frame's input if that has not been done yet; the queries below answer for
    // the last latch. `key` is a KEY_ mask.
    void DecideKeyState();
    bool CheckKeyState(int key) const { return (keyState_ & key) != 0; }
    // A pulse is consumed by the first query that sees it.
    bool CheckKeyPulse(int key);
    // True when the key goes down, and in every update once it has been held alone for more than `interval`.
    bool CheckKeyRepeat(int key, int interval) const;
    bool CheckKeyRepeat(int key) const { return CheckKeyRepeat(key, defaultKeyRepeatInterval_); }
    // The keys held right now, not latched.
    int GetKeypadState() const { return keyStateWork_; }
    void SetKeyRepeatInterval(int frame) { defaultKeyRepeatInterval_ = frame; }
    void SetKeyDoubleInterval(int frame) { defaultKeyDoubleInterval_ = frame; }
    // Forgets every key, and ignores touches until all fingers have lifted.
    void ClearKeyBuffer();

    // Keys pressed by the program; -1 is no key.
    void KeyDown(int key, bool pulse = true);
    void KeyUp(int key);
    void KeyClick(int key);

    // Keys of the keyboard. GetKeyID gives a KEYID_ number, or -1.
    static int GetKeyID(KeyCode keyCode);
    bool OnKeyDown(KeyCode keyCode, const KeyEvent& evt);
    bool OnKeyUp(KeyCode keyCode, const KeyEvent& evt);

    // All input from the platform enters here, once a frame, at the frame's first key decision: the keys become key
    // presses, and the mouse and the fingers motion events for the surfaces.
    void OnInputUpdate();
    bool OnTouchEvent(const MotionEvent& evt);

    static inline int lastOpenBrowserFrame_ = -1;
    bool isAlterStaticRendering_ = false;

private:
    static constexpr float NO_ASPECT_RATIO = std::numeric_limits<float>::quiet_NaN();

    Canvas() = default;
    void Init();
    void CreateAdMobView();
    void RemoveAdMobView();

    Graphics* OpenSharedContext();
    void PrepareContext(Graphics& g, int meshId);
    void ClosePaint(Graphics& g, int meshId, void (MeshManager::*endBatch)());
    static void ProbeDepthBuffer();

    static void BuildValidKeys();
    void PollKeys();
    void LatchKeys();
    void PressBackKey();
    // 0 for a key that has no id or is disabled.
    int MaskOf(KeyCode keyCode) const;

    void TakeFingers();
    FixedArray<float, 3> TrackFinger(const platform::Touch& touch, platform::Point position);
    void CancelTouches();
    void EmulateTouchWithMouse();
    void EmulateLeftButton();
    void EmulateWheelPinch();

    static inline Canvas* instance_ = nullptr;
    static inline Graphics* graphicsBuffer_ = nullptr;  // the shared context; never destroyed
    static inline Vector<Array<KeyCode>> VALID_KEYS;    // each entry is reported as its first key
    static inline Array<bool> onValidKeys_;

    Graphics* graphics_ = nullptr;  // the shared context while it is open
    int background_ = 0;
    Ref<Font> defaultFont_;
    SurfaceManagerBase* surfaceManager_ = nullptr;
    int statusBarPosition_ = -1;
    int linearFilterQuality_ = -1;
    std::atomic<float> aspectRatio_ = NO_ASPECT_RATIO;  // the height in percent of the width
    Ref<AdMobView> admobView_;
    bool updateAdMobViewRun_ = false;

    FixedArray<SoftLabel, 4> softLabel_ = {u"", u"", std::nullopt, std::nullopt};
    FixedArray<SoftLabel, 4> showSoftLabel_ = softLabel_;
    Vector<String> backSoftLabels_;  // lower case

    FixedArray<int, KEYBUFFER_SIZE> keyBuffer_;  // a ring of the latched states
    int keyBufIndex_ = 0;
    int keyStateWork_ = 0;   // held now
    int keyEventState_ = 0;  // pressed since the last latch, even if released again
    int keyState_ = 0;
    int keyPulse_ = 0;
    int keyPulseInvalid_ = 0;
    int disableKeyBits_ = 0;
    int defaultKeyRepeatInterval_ = 10;
    int defaultKeyDoubleInterval_ = 4;

    std::map<int, platform::Point> onTouchPointer_;  // where each finger was last seen
    bool invalidTouch_ = false;
    int onMouseButton_ = -1;  // 0 while the left button is held
    platform::Point onMousePosition_;
    platform::Point onMouseBeginPosition_;
    bool onMouseRight_ = false;
    bool onMousePinch_ = false;
    Array<float> onMousePinchPointer_;  // x and y of two pointers
    int64_t onMousePinchTime_ = 0;
};
