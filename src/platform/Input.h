#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

namespace platform {

// The keys that the game knows. The keypad digits come first, in order.
enum class Key {
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadMultiply,
    KeypadDivide,
    KeypadEnter,
    Asterisk,
    Hash,
    UpArrow,
    RightArrow,
    DownArrow,
    LeftArrow,
    Return,
    Space,
    A,
    S,
    X,
    Z,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Escape,
    Home,
    Count
};

enum class MouseButton { Left, Right };

// In pixels of the game's picture, from its top left corner: y runs downward, as everywhere above the platform.
struct Point {
    float x = 0;
    float y = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // the lowest number that was free when the finger came down
    Point position;
    Point delta;
    float deltaTime = 0;  // seconds since the finger's last change
    TouchPhase phase = TouchPhase::Began;
};

// Keys, mouse and fingers as the game polls them, once a frame. Changes wait in a queue: a key or a button changes
// again, and a finger that came down or lifted changes again, only after the game has latched that change. So a press
// or a tap shorter than a frame is never lost, not even across frames in which the game takes in no input.
class Input {
public:
    // The input of the current window.
    static Input& Current();

    // Reports from the window, or from a test.
    void SetKey(Key key, bool down);
    void MoveMouse(Point position);
    void SetMouseButton(MouseButton button, bool down);
    void TurnWheel(float notches);
    void ReportFinger(int64_t finger, TouchPhase phase, Point position);
    // Lets go of everything that is held, for when the releases will go elsewhere.
    void ReleaseAll();

    // Takes in as many waiting changes as one frame can show.
    void BeginFrame(float elapsedSeconds);
    // The game has taken in this frame's input; it is latched until the next frame begins.
    void MarkLatched();
    bool IsLatched() const { return latched_; }
    bool IsIdle() const { return queue_.empty(); }

    bool IsKeyHeld(Key key) const { return held_[static_cast<size_t>(key)]; }
    bool IsShiftHeld() const { return IsKeyHeld(Key::LeftShift) || IsKeyHeld(Key::RightShift); }
    bool IsButtonHeld(MouseButton button) const { return held_[IndexOf(button)]; }
    bool WasButtonPressed(MouseButton button) const { return pressed_[IndexOf(button)]; }
    Point MousePosition() const { return mouse_; }
    static constexpr float WHEEL_PER_NOTCH = 0.1f;
    // WHEEL_PER_NOTCH for each notch away from the player.
    float Wheel() const { return wheel_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    static bool IsMultiTouchEnabled() { return true; }

private:
    // Keys, then the mouse buttons.
    using Switches = std::bitset<static_cast<size_t>(Key::Count) + 2>;
    static size_t IndexOf(MouseButton button) { return static_cast<size_t>(Key::Count) + static_cast<size_t>(button); }

    struct SwitchChange {
        size_t index;
        bool down;
    };
    struct MouseMove {
        Point position;
    };
    struct WheelTurn {
        float notches;
    };
    struct FingerChange {
        int64_t finger;
        TouchPhase phase;
        Point position;
    };

    void SetSwitch(size_t index, bool down);
    void AgeTouches(float elapsedSeconds);
    void KeepTouches(float elapsedSeconds);
    // False when the change has to wait for a later frame.
    bool Apply(const SwitchChange& change);
    bool Apply(const MouseMove& move);
    bool Apply(const WheelTurn& turn);
    bool Apply(const FingerChange& change);

    std::deque<std::variant<SwitchChange, MouseMove, WheelTurn, FingerChange>> queue_;
    Switches reported_;  // as they will be once the queue is empty
    Switches held_;
    Switches pressed_;
    Switches unlatched_;
    Point mouse_;
    float wheel_ = 0;
    bool latched_ = false;
    std::vector<Touch> touches_;
    std::vector<int64_t> fingers_;  // the device's own number for each of touches_
};

}  // namespace platform
