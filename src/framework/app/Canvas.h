#pragma once

#include <atomic>
#include <limits>
#include <map>

#include "framework/app/KeyEvent.h"
#include "framework/app/KeyIds.h"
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
class Canvas : public KeyIds {
public:
    // The pixels that the wheel's pinch moves its second finger for each unit that the wheel turns, and for a notch.
    static constexpr float WHEEL_FINGER_SPEED = 200;
    static constexpr float WHEEL_FINGER_PER_NOTCH = WHEEL_FINGER_SPEED * platform::Input::WHEEL_PER_NOTCH;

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
    // True when the key's pulse of the last latch came from a click (a tap on a touch area made it) and not from a key
    // that went down. It does not consume the pulse.
    bool IsClickPulse(int key) const { return (keyClickPulse_ & key) != 0; }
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
    int keyClickPulse_ = 0;  // the part of keyPulse_ that clicks made
    int keyPulseInvalid_ = 0;
    int disableKeyBits_ = 0;
    int defaultKeyRepeatInterval_ = 10;
    int defaultKeyDoubleInterval_ = 4;

    std::map<int, platform::Point> onTouchPointer_;  // where each finger was last seen, from the bottom left
    bool invalidTouch_ = false;
    int onMouseButton_ = -1;  // 0 while the left button is held
    platform::Point onMousePosition_;
    platform::Point onMouseBeginPosition_;
    bool onMouseRight_ = false;
    bool onMousePinch_ = false;
    Array<float> onMousePinchPointer_;  // x and y of two pointers
    int64_t onMousePinchTime_ = 0;
};
