// A surface's geometry, its registered components and its intake of motion. The pump is in SurfaceBasePump.cpp.
#include "framework/surface/SurfaceBase.h"

#include <cmath>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/Graphics.h"

namespace {

constexpr float TOUCH_OFFSET_DPI = 320;

// Marks a component as in use, so that AddTouchComponent does not hand it out again from the
// buffer.
void LockWithOption(TouchComponent& component) {
    component.isLock = true;
    if (component.option) component.option->Lock = true;
}

template <class T, class Predicate>
Ref<T> FindFirst(const Vector<Ref<T>>& list, Predicate matches) {
    for (const Ref<T>& item : list) {
        if (matches(*item)) return item;
    }
    return nullptr;
}

// Whether a pointer-up action takes this pointer off the screen.
bool IsLifting(int action, int pointerId) {
    const int code = pointerId == 0 ? MotionEvent::ACTION_POINTER_1_UP : MotionEvent::ACTION_POINTER_2_UP;
    // All bits of the code must be set: a plain 6 does not lift pointer 1, whose code is 262 (256
    // + 6).
    return (action & code) == code;
}

}  // namespace

void SurfaceBase::SetLocation(int x, int y) {
    x_ = x;
    y_ = y;
}

void SurfaceBase::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
}

int SurfaceBase::ToGameSize(int pixels) const {
    // The 0.01 lifts a quotient that float division left just below a whole number.
    const int size = ToInt(static_cast<float>(pixels * 100) / scaleRatio_ + 0.01f);
    if (!graphics_ || graphics_->GetScale() == scaleRatio_) return size;
    // Rescales from the surface's scale to the context's: 960 pixels at 150 percent are 640 units,
    // and with a context at 300 percent they become 320.
    return ToInt(static_cast<float>(size * 100) / (graphics_->GetScale() * 100 / scaleRatio_));
}

Int2 SurfaceBase::ToGamePosition(float px, float py) const {
    const double scale = scaleRatio_ / 100.0;
    // With the surface at x 100 and a scale of 200 percent, window pixel 300 becomes unit 100.
    return {ToInt((px - static_cast<float>(x_)) / scale), ToInt((py - static_cast<float>(y_)) / scale)};
}

int SurfaceBase::GetTouchOffset() const {
    // Scales the offset to the density of the screen: -18 becomes -9 pixels at 160 dpi. Negative
    // values move the touch up.
    const float pixels = static_cast<float>(touchOffset_) * platform::Window::Current().Dpi() / TOUCH_OFFSET_DPI;
    int offset = ToInt(IApplication::GetCurrentApp().GetResolutionScaleRatio() * pixels / 100);
    const Canvas& canvas = Canvas::GetInstance();
    if (canvas.IsUnderStatusBar()) offset -= canvas.GetStatusBarHeight();
    return offset;
}

bool SurfaceBase::CheckHitPointRect(int x, int y, int rcx, int rcy, int rcw, int rch) {
    // The right and bottom edges are outside, so adjoining rectangles never share a point: x 10
    // with width 5 takes 10 to 14.
    return rcx <= x && x < rcx + rcw && rcy <= y && y < rcy + rch;
}

void SurfaceBase::OnDraw(Graphics& g) {
    graphics_ = &g;
    // ToGameSize reads this pointer, so it must not outlast the drawing.
    const ScopeExit done([this] { graphics_ = nullptr; });
    Draw(g);
}

void SurfaceBase::BeginTouchRegist(Graphics&) {
    // Unlocking comes first and the locks are then set again for whatever the lists still hold.
    // Otherwise AddTouchComponent could reinitialise a component that a held touch or the current
    // registration still refers to.
    for (const Ref<TouchComponent>& component : componentBuffer_) {
        if (component->hasCount < 1) component->isLock = false;
    }
    for (const Ref<TouchComponent>& component : components_) LockWithOption(*component);
    for (const TouchPoint& point : startTouchList_) LockWithOption(*point.component);
    for (const TouchPoint& point : lastTouchList_) LockWithOption(*point.component);
    registTouch_ = true;
}

void SurfaceBase::EndTouchRegist(Graphics&) {
    registTouch_ = false;
}

bool SurfaceBase::registTouch() const {
    if (registTouch_) return true;
    const Graphics* g = Graphics::GetCurrent();
    // Even when registration was not opened explicitly, a current drawing context that is not a
    // GUI one allows it.
    return g && !g->IsGUI();
}

Ref<TouchComponent> SurfaceBase::AddTouchComponent(int id, int x, int y, int width, int height, int value,
                                                   const Ref<TouchOption>& option) {
    if (!registTouch()) return nullptr;
    // Reuses the first unlocked component and grows the buffer only when all are locked. The lock
    // set below lasts at least until the next BeginTouchRegist.
    Ref<TouchComponent> component = FindFirst(componentBuffer_, [](const TouchComponent& c) { return !c.isLock; });
    if (!component) {
        component = New<TouchComponent>();
        componentBuffer_.AddElement(component);
    }
    component->Init();
    component->surface_ = this;
    component->id = id;
    component->x = x;
    component->y = y;
    component->width = width;
    component->height = height;
    component->value = value;
    component->option = option;
    component->isLock = true;
    return AddTouchComponent(component);
}

Ref<TouchComponent> SurfaceBase::AddTouchComponent(const Ref<TouchComponent>& component) {
    if (!registTouch()) return nullptr;
    // The press tracking compares this owner, so that an area of another screen with the same key
    // does not take the release.
    component->owner = registrant_;
    // The component is returned even when the surface declines to list it, so a result that is not
    // null does not prove registration.
    if (CanRegistComponent()) components_.AddElement(component);
    return component;
}

bool SurfaceBase::ExistTouchComponent(const Ref<TouchComponent>& component) const {
    // Compares id and value, not identity: another object with the same pair counts as well.
    return GetComponent(component->id, component->value) != nullptr;
}

Ref<TouchComponent> SurfaceBase::GetComponent(int id, int value) const {
    return FindFirst(components_, [&](const TouchComponent& c) { return c.id == id && c.value == value; });
}

Ref<TouchComponent> SurfaceBase::GetComponentId(int id) const {
    return FindFirst(components_, [&](const TouchComponent& c) { return c.id == id; });
}

bool SurfaceBase::CheckTouch(int id, int value) const {
    return CheckTouchKey(lastTouchList_, TouchComponent::GetKey(id, value));
}

bool SurfaceBase::CheckFirstTouch(int id, int value) const {
    return CheckTouchKey(startTouchList_, TouchComponent::GetKey(id, value));
}

int SurfaceBase::SearchTouchKey(const TouchList& list, int64_t key) {
    for (int i = 0; i < list.Size(); ++i) {
        if (list[i].key == key) return i;
    }
    return -1;
}

int SurfaceBase::SearchTouchId(const TouchList& list, int id) {
    for (int i = 0; i < list.Size(); ++i) {
        if (list[i].id == id) return i;
    }
    return -1;
}

Ref<TouchEvent> SurfaceBase::GetTouchEventId(int id, int type) const {
    // DoEnd removes an event from this list before delivering it, so a handler finds only those
    // that follow its own.
    return FindFirst(touchEvents_,
                     [&](const TouchEvent& e) { return e.component->id == id && (type == -1 || e.type == type); });
}

Ref<TouchEvent> SurfaceBase::GetTouchEventKey(int64_t key, int type) const {
    return FindFirst(touchEvents_, [&](const TouchEvent& e) {
        return e.component->GetKey() == key && (type == -1 || e.type == type);
    });
}

SurfaceBase::TouchPoint SurfaceBase::CreateTouchPoint(int64_t key, float x, float y,
                                                      const Ref<TouchComponent>& component) {
    // The low 32 bits of the key are the value. The position is stored twice because AddDrag
    // advances the drag base by whole grid steps while x and y stay where the touch began.
    return {key, TouchComponent::GetId(key), static_cast<int>(key), x, y, x, y, component};
}

Ref<TouchEvent> SurfaceBase::CreateTouchEvent(int type, const Ref<TouchComponent>& component) {
    // DoBegin resets the counter, and events are then handed out again from the front. An event is
    // therefore valid only until the next pump reuses it.
    if (touchEventBufferNum_ == touchEventBuffer_.Size()) touchEventBuffer_.AddElement(New<TouchEvent>());
    const Ref<TouchEvent>& evt = touchEventBuffer_[touchEventBufferNum_++];
    evt->Init();
    evt->type = type;
    evt->component = component;
    return evt;
}

void SurfaceBase::OnReceiveTouchEvent(const MotionEvent& evt) {
    const std::lock_guard lock(OnReceiveTouchEvent_lock1);
    // The touch offset enters y here, once; later copies go from record to record.
    onReceiveTouchEvent_tmp.Copy(*this, evt);
    OnReceiveTouchEvent(onReceiveTouchEvent_tmp);
}

void SurfaceBase::OnReceiveTouchEvent(const MotionEventRecord& evt) {
    const std::lock_guard lock(OnReceiveTouchEvent_lock2);
    // A pump must see one unchanging motion from DoBegin to DoEnd. What arrives meanwhile is
    // queued, and ReplayDeferred sends it through here again once the lock is off.
    if (lock_) {
        if (delayNum_ == delay_.Size()) delay_.AddElement({});
        delay_[delayNum_++].Copy(*this, evt);
        return;
    }
    // Keeps the first motion and overwrites the last: down, move, up between two pumps leaves down
    // in start_ and up in last_, from which OfferUp can still make a click. The move is lost, but
    // TrackPinch has seen it.
    if (start_.IsEmpty()) start_.Copy(*this, evt);
    last_.Copy(*this, evt);
    if (multiTouchEnable_) TrackPinch(evt);
}

// The distance between the two fingers in pixels; -1 unless both are down.
int SurfaceBase::MeasurePinch() const {
    if (pinchPointer_[0][2] == -1 || pinchPointer_[1][2] == -1) return -1;
    const int dx = pinchPointer_[1][0] - pinchPointer_[0][0];
    const int dy = pinchPointer_[1][1] - pinchPointer_[0][1];
    return ToInt(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

void SurfaceBase::TrackPinch(const MotionEventRecord& evt) {
    // Has to be measured before the slots are overwritten.
    const int before = MeasurePinch();
    // Frees both slots, so that a finger missing from this event, or lifted by it, does not stay
    // in the measurement.
    pinchPointer_[0][2] = pinchPointer_[1][2] = -1;
    if (evt.action != MotionEvent::ACTION_CANCEL && evt.action != MotionEvent::ACTION_OUTSIDE) {
        const int offset = evt.IsMousePointer() ? 0 : GetTouchOffset();
        for (int k = 0; k < std::min(evt.GetPointerCount(), pinchPointer_.Length()); ++k) {
            const int id = evt.GetPointerId(k);
            if (id > 1 || IsLifting(evt.action, id)) continue;
            // The record's pointer positions lack the touch offset, so it is added here to match
            // the primary pointer's y.
            pinchPointer_[k] = {ToInt(evt.GetX(k)), ToInt(evt.GetY(k)) + offset, id};
        }
    }

    const int now = MeasurePinch();
    if (now == -1) {
        // Losing a finger also drops any distance not yet reported.
        pinchDistance_ = 0;
    } else if (before == -1) {
        // The second finger has just landed. AddPinch later requires a component to contain both
        // of these starting points.
        pinchStartPoint_ = PinchPoints();
        pinchStart_ = true;
        pinchDistance_ = 0;
    } else {
        // Changes add up until AddPinch reports and clears them: distances of 100, 130 and 120
        // pixels leave 30 - 10 = 20.
        pinchDistance_ += now - before;
    }
}

Table<int, 2, 2> SurfaceBase::PinchPoints() const {
    return {{pinchPointer_[0][0], pinchPointer_[0][1]}, {pinchPointer_[1][0], pinchPointer_[1][1]}};
}
