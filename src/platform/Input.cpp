/*
 * Reports from the window join one queue, and BeginFrame applies them from the front to the state
 * that the game reads, until an Apply overload returns false. That change and everything behind it
 * then wait, which keeps the order of events. MarkLatched, called after the game has read a frame,
 * lets the next BeginFrame age the fingers and take in changes that were held back.
 */
#include "platform/Input.h"

#include <algorithm>

#include "platform/Window.h"

namespace platform {
namespace {

bool HasLifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

Input& Input::Current() {
    return Window::Current().GetInput();
}

void Input::SetKey(Key key, bool down) {
    SetSwitch(static_cast<size_t>(key), down);
}

void Input::SetMouseButton(MouseButton button, bool down) {
    SetSwitch(IndexOf(button), down);
}

void Input::SetSwitch(size_t index, bool down) {
    // Compared with the last report, not with held_, which lags while changes wait: a press and
    // its release within one frame are both queued, while a repeated press is dropped.
    if (reported_[index] == down) return;
    reported_[index] = down;
    queue_.emplace_back(SwitchChange{index, down});
}

void Input::MoveMouse(Point position) {
    // Only neighbouring moves merge, so a click between two moves keeps its place.
    if (!queue_.empty() && std::holds_alternative<MouseMove>(queue_.back())) queue_.pop_back();
    queue_.emplace_back(MouseMove{position});
}

void Input::TurnWheel(float notches) {
    queue_.emplace_back(WheelTurn{notches});
}

void Input::ReportFinger(int64_t finger, TouchPhase phase, Point position) {
    queue_.emplace_back(FingerChange{finger, phase, position});
}

void Input::ReleaseAll() {
    queue_.clear();
    reported_ = held_ = unlatched_ = {};
    wheel_ = 0;
    // Canceled through the queue, so that the game still sees the fingers end before AgeTouches
    // removes them.
    for (size_t i = 0; i < touches_.size(); ++i) ReportFinger(fingers_[i], TouchPhase::Canceled, touches_[i].position);
}

void Input::BeginFrame(float elapsedSeconds) {
    if (latched_) AgeTouches(elapsedSeconds);
    else KeepTouches(elapsedSeconds);
    latched_ = false;
    pressed_.reset();
    while (!queue_.empty() && std::visit([this](const auto& change) { return Apply(change); }, queue_.front())) {
        queue_.pop_front();
    }
}

void Input::MarkLatched() {
    latched_ = true;
    unlatched_.reset();
    wheel_ = 0;
}

void Input::AgeTouches(float elapsedSeconds) {
    // Backward, because erasing shifts the later entries; both vectors lose the same index and
    // stay paired.
    for (int i = static_cast<int>(touches_.size()) - 1; i >= 0; --i) {
        Touch& touch = touches_[i];
        if (HasLifted(touch)) {
            touches_.erase(touches_.begin() + i);
            fingers_.erase(fingers_.begin() + i);
            continue;
        }
        // After a move, latched frames of 0.02 s without a change give 0.02, then 0.04.
        touch.deltaTime = elapsedSeconds + (touch.phase == TouchPhase::Stationary ? touch.deltaTime : 0);
        touch.delta = {};
        touch.phase = TouchPhase::Stationary;
    }
}

// A frame in which the game took in nothing leaves its fingers as they were, so that their changes are still seen in
// the frame that does. Only the time since a finger's last change goes on; one that has just begun keeps 0.
void Input::KeepTouches(float elapsedSeconds) {
    for (Touch& touch : touches_) {
        if (touch.phase != TouchPhase::Began) touch.deltaTime += elapsedSeconds;
    }
}

bool Input::Apply(const SwitchChange& change) {
    if (unlatched_[change.index]) return false;
    unlatched_[change.index] = true;
    held_[change.index] = change.down;
    if (change.down) pressed_[change.index] = true;
    return true;
}

bool Input::Apply(const MouseMove& move) {
    // A press or a release is seen where it happened.
    if (unlatched_[IndexOf(MouseButton::Left)]) return false;
    mouse_ = move.position;
    return true;
}

bool Input::Apply(const WheelTurn& turn) {
    wheel_ += turn.notches * WHEEL_PER_NOTCH;
    return true;
}

bool Input::Apply(const FingerChange& change) {
    const Point position = change.position;
    const auto known = std::ranges::find(fingers_, change.finger);
    if (known == fingers_.end()) {
        // A finger that is not known, such as one already erased, can only begin; its other
        // reports are used up without effect.
        if (change.phase != TouchPhase::Began) return true;
        int id = 0;
        while (std::ranges::find(touches_, id, &Touch::fingerId) != touches_.end()) ++id;
        touches_.push_back({.fingerId = id, .position = position, .delta = {}});
        fingers_.push_back(change.finger);
        return true;
    }

    Touch& touch = touches_[known - fingers_.begin()];
    // Waits until AgeTouches has made a new finger stationary or erased a lifted one. Moves are
    // not held back, so several in one frame add up in delta.
    if (touch.phase == TouchPhase::Began || HasLifted(touch)) return false;
    touch.delta.x += position.x - touch.position.x;
    touch.delta.y += position.y - touch.position.y;
    touch.position = position;
    touch.phase = change.phase;
    return true;
}

}  // namespace platform
