// How fingers and the mouse become motion events.
#include <span>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/native/TavroPlugin.h"
#include "framework/surface/SurfaceBase.h"
#include "framework/surface/SurfaceManagerBase.h"
#include "framework/util/DisplayMetrics.h"
#include "platform/Window.h"

using platform::Input;
using platform::MouseButton;
using platform::Point;
using platform::Touch;
using platform::TouchPhase;

namespace {

constexpr int FIRST_TOUCH_FRAME = 11;
// From this engine version on, touch positions leave out a status bar of this many density-independent pixels, so
// they are moved down by it.
constexpr int STATUS_BAR_ENGINE_VERSION = 540;
constexpr float STATUS_BAR_HEIGHT = 25;

// The wheel moves an imaginary second finger, which starts this far right of the mouse.
constexpr float WHEEL_FINGER_DISTANCE = 500;
constexpr int64_t WHEEL_PINCH_MILLIS = 500;

// One finger in an event: the position from the top left, and the movement with its time.
struct Finger {
    int id = 0;
    int x = 0;
    int y = 0;
    FixedArray<float, 3> delta;
};
using Fingers = std::span<const Finger>;

int ScreenHeight() {
    return platform::Window::Current().Height();
}

// Rows are whole pixels counted up from the bottom edge, as a phone counts them, so a finger between two rows is in
// the lower one.
int RowFromTop(float y) {
    return ScreenHeight() - ToInt(static_cast<float>(ScreenHeight()) - y);
}

Finger FingerAt(int id, Point position, FixedArray<float, 3> delta = {}) {
    return {id, ToInt(position.x), RowFromTop(position.y), delta};
}

void Send(Canvas& canvas, int action, Fingers fingers) {
    const int count = static_cast<int>(fingers.size());
    if (count == 0) return;
    const MotionEvent evt(action, Array<int>(count), Array<float>(2 * count), Array<float>(3 * count), false);
    for (int i = 0; i < count; ++i) {
        evt.pointerIds[i] = fingers[i].id;
        evt.pointerPos[2 * i] = static_cast<float>(fingers[i].x);
        evt.pointerPos[2 * i + 1] = static_cast<float>(fingers[i].y);
        for (int k = 0; k < 3; ++k) evt.pointerDelta[3 * i + k] = fingers[i].delta[k];
    }
    canvas.OnTouchEvent(evt);
}

void SendWithPointerBits(Canvas& canvas, int action, Fingers fingers) {
    for (const Finger& finger : fingers) action |= static_cast<int>(256u << (finger.id & 31));
    Send(canvas, action, fingers);
}

void SendMouse(Canvas& canvas, int action, Point at) {
    canvas.OnTouchEvent(MotionEvent(action, Array<int>{0}, {at.x, at.y}, nullptr, true));
}

}  // namespace

bool Canvas::OnTouchEvent(const MotionEvent& evt) {
    if (!surfaceManager_) return true;
    const Vector<SurfaceBase*>& surfaces = surfaceManager_->GetSurfaceList();
    for (int i = surfaces.Size() - 1; i >= 0; --i) surfaces[i]->OnReceiveTouchEvent(evt);
    return true;
}

// The platform's input stays the same for the whole frame, so a second key decision in the frame would take in nothing
// new, and fingers would come twice.
void Canvas::OnInputUpdate() {
    Input& input = Input::Current();
    if (input.IsLatched()) return;
    PollKeys();
    EmulateTouchWithMouse();
    TakeFingers();
    input.MarkLatched();
}

void Canvas::TakeFingers() {
    const std::vector<Touch>& touches = Input::Current().Touches();
    if (invalidTouch_ || touches.empty() || IApplication::GetCurrentApp().GetTotalFrames() < FIRST_TOUCH_FRAME) return;

    const bool shifted = TavroPlugin::GetMobileVarsion() >= STATUS_BAR_ENGINE_VERSION && IsUnderStatusBar();
    std::vector<Finger> downs, moves, ups, cancels;
    for (const Touch& touch : touches) {
        Point position = touch.position;
        if (shifted) position.y += DisplayMetrics::GetDensity() * STATUS_BAR_HEIGHT;
        const Finger finger = FingerAt(touch.fingerId, position, TrackFinger(touch, position));
        switch (touch.phase) {
            case TouchPhase::Began: downs.push_back(finger); break;
            case TouchPhase::Moved: moves.push_back(finger); break;
            case TouchPhase::Ended: ups.push_back(finger); break;
            case TouchPhase::Canceled: cancels.push_back(finger); break;
            case TouchPhase::Stationary: break;
        }
    }

    // The first finger to come or go is the primary one, unless another is moving.
    const size_t primaryDowns = moves.empty() && !downs.empty() ? 1 : 0;
    const size_t primaryUps = moves.empty() && !ups.empty() ? 1 : 0;
    Send(*this, MotionEvent::ACTION_DOWN, Fingers(downs).first(primaryDowns));
    SendWithPointerBits(*this, MotionEvent::ACTION_POINTER_DOWN, Fingers(downs).subspan(primaryDowns));
    Send(*this, MotionEvent::ACTION_MOVE, moves);
    Send(*this, MotionEvent::ACTION_CANCEL, cancels);
    SendWithPointerBits(*this, MotionEvent::ACTION_POINTER_UP, Fingers(ups).subspan(primaryUps));
    Send(*this, MotionEvent::ACTION_UP, Fingers(ups).first(primaryUps));
}

// The finger's movement and its time. Unlike positions, movements count upwards: dy is positive towards the top of
// the screen (0 − dy keeps no movement at +0). Below one pixel the movement is estimated from where the finger was
// last seen, which is kept from the bottom left for that reason.
FixedArray<float, 3> Canvas::TrackFinger(const Touch& touch, Point position) {
    FixedArray<float, 3> delta = {touch.delta.x, 0 - touch.delta.y, touch.deltaTime};
    if (touch.phase == TouchPhase::Began) onTouchPointer_[touch.fingerId] = {};
    const auto state = onTouchPointer_.find(touch.fingerId);
    if (state == onTouchPointer_.end()) return delta;

    const Point fromBottom = {position.x, static_cast<float>(ScreenHeight()) - position.y};
    if (delta[0] * delta[0] + delta[1] * delta[1] < 1) {
        delta[0] = (fromBottom.x - state->second.x) * touch.deltaTime;
        delta[1] = (fromBottom.y - state->second.y) * touch.deltaTime;
    }
    state->second = fromBottom;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) onTouchPointer_.erase(state);
    return delta;
}

// The fingers that are down are heard no more until every finger has lifted, so their releases never reach the
// surfaces: these let go of what they hold now, or a key held by one would take the next press on it for its own and
// answer it with nothing. A release that this frame has handed over already still counts.
void Canvas::CancelTouches() {
    invalidTouch_ = true;
    const Input& input = Input::Current();
    std::vector<Finger> cancels;
    for (const Touch& touch : input.Touches()) {
        if (touch.phase == TouchPhase::Ended && input.IsLatched()) continue;
        cancels.push_back(FingerAt(touch.fingerId, touch.position));
        onTouchPointer_.erase(touch.fingerId);
    }
    Send(*this, MotionEvent::ACTION_CANCEL, cancels);
}

// The left button is a finger, the right one keypad 4, and the wheel a pinch where no surface takes it.
void Canvas::EmulateTouchWithMouse() {
    const Input& input = Input::Current();
    const platform::Host host = platform::Engine::GetHost();
    if (host == platform::Host::Android || host == platform::Host::IPhone) return;
    // The mouse then belongs to the measuring tool.
    if (Config::DEBUG && input.IsShiftHeld()) return;

    EmulateLeftButton();
    const bool right = input.IsButtonHeld(MouseButton::Right);
    const KeyEvent key(KeyEvent::ACTION_DOWN, KeyCode::Keypad4);
    if (right && !onMouseRight_) OnKeyDown(key.keyCode_, key);
    if (!right && onMouseRight_) OnKeyUp(key.keyCode_, key);
    onMouseRight_ = right;
    if (!right && onMouseButton_ == -1) EmulateWheelPinch();
}

void Canvas::EmulateLeftButton() {
    const Point mouse = Input::Current().MousePosition();
    const bool held = Input::Current().IsButtonHeld(MouseButton::Left);
    const bool wasHeld = onMouseButton_ != -1;
    const bool moved = ToInt(mouse.x - onMousePosition_.x) != 0 || ToInt(mouse.y - onMousePosition_.y) != 0;
    if (held) onMousePinch_ = false;
    if (held == wasHeld && !(held && moved)) return;

    onMouseButton_ = held ? 0 : -1;
    onMousePosition_ = mouse;
    if (!wasHeld) {
        onMouseBeginPosition_ = mouse;
        SendMouse(*this, MotionEvent::ACTION_DOWN, mouse);
    } else {
        SendMouse(*this, held ? MotionEvent::ACTION_MOVE : MotionEvent::ACTION_UP, mouse);
    }
}

void Canvas::EmulateWheelPinch() {
    const auto sendPinch = [this](int action) {
        OnTouchEvent(MotionEvent(action, {0, 1}, onMousePinchPointer_, nullptr, true));
    };
    const float wheel = Input::Current().Wheel();
    if (wheel == 0) {
        if (onMousePinch_ && JSystem::CurrentTimeMillis() - onMousePinchTime_ >= WHEEL_PINCH_MILLIS) {
            sendPinch(MotionEvent::ACTION_POINTER_2_UP);
            onMousePinch_ = false;
        }
        return;
    }

    if (!onMousePinch_) {
        const Point mouse = Input::Current().MousePosition();
        if (surfaceManager_ && surfaceManager_->OnWheel(mouse.x, mouse.y, wheel / Input::WHEEL_PER_NOTCH)) return;
        onMousePinch_ = true;
        onMousePinchPointer_ = {mouse.x, mouse.y, mouse.x + WHEEL_FINGER_DISTANCE, mouse.y};
        SendMouse(*this, MotionEvent::ACTION_DOWN, mouse);
        sendPinch(MotionEvent::ACTION_POINTER_2_DOWN);
    }
    onMousePinchPointer_[2] += wheel * Canvas::WHEEL_FINGER_SPEED;
    sendPinch(MotionEvent::ACTION_MOVE);
    onMousePinchTime_ = JSystem::CurrentTimeMillis();
}
