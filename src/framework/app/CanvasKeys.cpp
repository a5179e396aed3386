// The phone keypad: which keyboard keys press it, and its state as latched once an update.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/form/FormManagerBase.h"
#include "framework/surface/SurfaceManagerBase.h"

using platform::Input;

namespace {

constexpr int NO_KEY = -1;

}  // namespace

// In a debug build Control and Shift are developer keys.
void Canvas::BuildValidKeys() {
    using enum platform::Key;
    using Keys = Array<KeyCode>;
    const bool debug = Config::DEBUG;
    VALID_KEYS = {
        Keys{Keypad0},
        Keys{Keypad1},
        Keys{Keypad2},
        Keys{Keypad3},
        debug ? Keys{Keypad4, LeftControl, RightControl} : Keys{Keypad4},
        Keys{Keypad5},
        debug ? Keys{Keypad6, LeftShift, RightShift} : Keys{Keypad6},
        Keys{Keypad7},
        Keys{Keypad8},
        Keys{Keypad9},
        Keys{Asterisk},
        Keys{Hash},
        Keys{KeypadMultiply},
        Keys{KeypadDivide},
        Keys{UpArrow},
        Keys{RightArrow},
        Keys{DownArrow},
        Keys{LeftArrow},
        Keys{KeypadEnter, Space, Z, Return},
        debug ? Keys{A} : Keys{A, LeftShift},
        debug ? Keys{S, X} : Keys{S, X, RightShift},
        Keys{Escape},
        Keys{Home},
    };
    onValidKeys_ = Array<bool>(VALID_KEYS.Size());
}

int Canvas::GetKeyID(KeyCode keyCode) {
    using enum platform::Key;
    if (keyCode <= Keypad9) return KEYID_0 + static_cast<int>(keyCode);
    switch (keyCode) {
        case Asterisk:
        case KeypadMultiply: return KEYID_ASTERISK;
        case Hash:
        case KeypadDivide: return KEYID_POUND;
        case LeftArrow: return KEYID_LEFT;
        case UpArrow: return KEYID_UP;
        case RightArrow: return KEYID_RIGHT;
        case DownArrow: return KEYID_DOWN;
        case Return:
        case Space:
        case KeypadEnter:
        case Z: return KEYID_SELECT;
        case A: return KEYID_SOFT1;
        case S:
        case X: return KEYID_SOFT2;
        case LeftShift: return Config::DEBUG ? KEYID_6 : KEYID_SOFT1;
        case RightShift: return Config::DEBUG ? KEYID_6 : KEYID_SOFT2;
        case LeftControl:
        case RightControl: return Config::DEBUG ? KEYID_4 : NO_KEY;
        default: return NO_KEY;
    }
}

int Canvas::MaskOf(KeyCode keyCode) const {
    const int id = GetKeyID(keyCode);
    return id == NO_KEY ? 0 : (1 << id) & ~disableKeyBits_;
}

void Canvas::DecideKeyState() {
    IApplication::GetCurrentApp().RunOnUiThread([this] {
        if (Input::Current().Touches().empty()) invalidTouch_ = false;
        OnInputUpdate();
        LatchKeys();
    });
}

void Canvas::PollKeys() {
    const Input& input = Input::Current();
    for (int i = 0; i < VALID_KEYS.Size(); ++i) {
        const bool held = std::ranges::any_of(VALID_KEYS[i], [&](KeyCode key) { return input.IsKeyHeld(key); });
        if (held == std::exchange(onValidKeys_[i], held)) continue;
        const KeyCode key = VALID_KEYS[i][0];
        if (held) OnKeyDown(key, KeyEvent(KeyEvent::ACTION_DOWN, key));
        else OnKeyUp(key, KeyEvent(KeyEvent::ACTION_UP, key));
    }
}

void Canvas::LatchKeys() {
    const int state = keyStateWork_ | keyEventState_;
    keyPulse_ = state & ~keyState_ & ~keyPulseInvalid_;
    keyClickPulse_ = keyPulse_ & keyEventState_ & ~keyStateWork_;
    keyState_ = state;
    keyEventState_ = keyPulseInvalid_ = 0;
    // These two count for one update, however long they are held.
    keyStateWork_ &= ~(KEY_SOFT1 | KEY_SOFT2);
    keyBuffer_[keyBufIndex_] = state;
    keyBufIndex_ = (keyBufIndex_ + 1) % KEYBUFFER_SIZE;
}

bool Canvas::CheckKeyPulse(int key) {
    const bool pulsed = (keyPulse_ & key) != 0;
    keyPulse_ &= ~key;
    return pulsed;
}

bool Canvas::CheckKeyRepeat(int key, int interval) const {
    const auto stateAgo = [this](int latches) {
        return keyBuffer_[(keyBufIndex_ - latches % KEYBUFFER_SIZE + KEYBUFFER_SIZE) % KEYBUFFER_SIZE];
    };
    if ((stateAgo(1) & key) == 0) return false;
    if ((stateAgo(2) & key) == 0) return true;
    for (int k = 3; k <= interval + 1; ++k) {
        if ((stateAgo(k) & key) == 0 || (stateAgo(k) & ~key) != 0) return false;
    }
    return true;
}

// onValidKeys_ stays, so that a key which is still held makes no new press.
void Canvas::ClearKeyBuffer() {
    IApplication::GetCurrentApp().RunOnUiThread([this] {
        keyBuffer_.Fill(0);
        keyBufIndex_ = 0;
        keyEventState_ = keyState_ = keyPulse_ = keyClickPulse_ = keyStateWork_ = 0;
        CancelTouches();
    });
}

void Canvas::KeyDown(int key, bool pulse) {
    if (key == NO_KEY) return;
    keyEventState_ |= key;
    keyStateWork_ |= key;
    keyPulseInvalid_ = pulse ? keyPulseInvalid_ & ~key : keyPulseInvalid_ | key;
    if (surfaceManager_) surfaceManager_->OnKeyDown(key);
}

void Canvas::KeyUp(int key) {
    if (key == NO_KEY) return;
    keyStateWork_ &= ~key;
    if (surfaceManager_) surfaceManager_->OnKeyUp(key);
}

void Canvas::KeyClick(int key) {
    if (key == NO_KEY) return;
    keyEventState_ |= key;
    if (!surfaceManager_) return;
    surfaceManager_->OnKeyDown(key);
    surfaceManager_->OnKeyUp(key);
}

bool Canvas::OnKeyDown(KeyCode keyCode, const KeyEvent& evt) {
    if (surfaceManager_) surfaceManager_->OnKeyDown(keyCode, evt);
    if (evt.GetRepeatCount() != 0) return true;
    if (const int mask = MaskOf(keyCode)) {
        keyStateWork_ |= mask;
        if (surfaceManager_) surfaceManager_->OnKeyDown(GetKeyID(keyCode));
    }
    if (keyCode == KeyCode::Escape && !IApplication::GetCurrentApp().IsTermination()) PressBackKey();
    return true;
}

bool Canvas::OnKeyUp(KeyCode keyCode, const KeyEvent& evt) {
    if (const int mask = MaskOf(keyCode); mask != 0 && evt.GetRepeatCount() == 0) KeyUp(mask);
    return true;
}

void Canvas::PressBackKey() {
    for (const String& back : backSoftLabels_) {
        for (int i = SOFT_KEY_1; i <= SOFT_KEY_4; ++i) {
            if (const SoftLabel& label = showSoftLabel_[i]; label && label->ToLower() == back) {
                KeyDown(KEY_SOFT1 << i, true);
                return;
            }
        }
    }
    if (FormManagerBase* stack = IApplication::GetCurrentApp().GetFormManager()) stack->ProcessBackKey();
}
