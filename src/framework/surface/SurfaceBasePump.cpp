// How a surface turns the motion since its last update into touch events.
#include <algorithm>

#include "framework/surface/SurfaceBase.h"

namespace {

constexpr float CLICK_DISTANCE = 15;

// The entries of TouchOption::dragCell; each y, height or row entry follows its x counterpart.
constexpr int CELL_X = 0;
constexpr int CELL_WIDTH = 2;
constexpr int CELL_COLUMNS = 4;
constexpr int CELL_MERGED_FIRST = 6;
constexpr int CELL_MERGED_COUNT = 7;

// The column (axis 0) or row (axis 1) under a position.
int CellAt(const Array<int>& grid, int axis, int position) {
    const int count = grid[CELL_COLUMNS + axis];
    int cell = 0;
    if (count >= 2) {
        const float cellSize = static_cast<float>(grid[CELL_WIDTH + axis]) / static_cast<float>(count);
        cell = ToInt(static_cast<float>(position - grid[CELL_X + axis]) / cellSize);
    }
    if (grid.Length() > CELL_MERGED_COUNT) {
        const int first = grid[CELL_MERGED_FIRST];
        const int merged = grid[CELL_MERGED_COUNT];
        if (cell >= first + merged) cell += 1 - merged;
        else if (cell > first) cell = first;
    }
    return std::max(std::min(cell, count - 1), 0);
}

int GridSteps(int position, float base, float step) {
    return step > 0 ? ToInt((static_cast<float>(position) - base) / step) : 0;
}

bool IsClick(const SurfaceBase::TouchPoint& start, Int2 position) {
    const float dx = start.x - static_cast<float>(position[0]);
    const float dy = start.y - static_cast<float>(position[1]);
    return dx * dx + dy * dy < CLICK_DISTANCE * CLICK_DISTANCE;
}

SurfaceBase::TouchPoint PointOn(const Ref<TouchComponent>& c, Int2 position) {
    return SurfaceBase::CreateTouchPoint(c->GetKey(), static_cast<float>(position[0]), static_cast<float>(position[1]),
                                         c);
}

// The first event from `index` on that is, or is not, positive; else the end of the list.
int FindEvent(const Vector<Ref<TouchEvent>>& events, int index, bool positive) {
    while (index < events.Size() && events[index]->IsPositive() != positive) ++index;
    return index;
}

}  // namespace

void SurfaceBase::DoBegin() {
    lock_ = true;
    touchEvents_.List().clear();
    touchEventBufferNum_ = 0;
    CancelIfUnregistered(startTouchList_);
    CancelIfUnregistered(lastTouchList_);
    TouchComponent::SortByPriority(components_);
    TrackPressAreas();
    if (!last_.IsEmpty()) {
        const Int2 position = ToGamePosition(last_);
        lastTouchX = position[0];
        lastTouchY = position[1];
    }
    taskBuffer_.List().clear();
}

// One point whose component is still registered keeps the whole list.
void SurfaceBase::CancelIfUnregistered(TouchList& list) {
    for (const TouchPoint& point : list) {
        if (GetComponent(point.id, point.value)) return;
    }
    for (int i = list.Size() - 1; i >= 0; --i) {
        touchEvents_.AddElement(CreateTouchEvent(TouchEvent::TYPE_CANCEL, list[i].component));
        list.RemoveElementAt(i);
    }
}

// A window that opened under a held press is not what the player pressed: its areas let the release through to
// those that were there when the press began. An area that went away in between counts as new when it comes back,
// and so does one that another screen registers under the same key, unless one of its kind from the same screen
// stands in its place: a list that scrolls under the press gives the same rows new values.
// Every press starts the list afresh, also when the release of the last one never came (a screen that closed under
// the finger takes its release away).
void SurfaceBase::TrackPressAreas() {
    const bool pressed = !last_.IsEmpty() && start_.action == MotionEvent::ACTION_DOWN;
    if (!touch_ || pressed) {
        pressAreas_.List().clear();
        for (const Ref<TouchComponent>& c : components_) pressAreas_.AddElement(PressArea(*c));
        return;
    }
    // The area in a place goes before the place of a key: the row that scrolled up is in the place of another.
    for (PressArea& area : pressAreas_.List()) {
        const auto inPlace = std::ranges::find_if(components_.List(),
                                                  [&](const Ref<TouchComponent>& c) { return area.IsInPlaceOf(*c); });
        if (inPlace != components_.List().end()) area.key = (*inPlace)->GetKey();
    }
    std::erase_if(pressAreas_.List(), [this](const PressArea& area) {
        return std::ranges::none_of(components_.List(), [&](const Ref<TouchComponent>& c) { return area.Is(*c); });
    });
}

SurfaceBase::PressArea::PressArea(const TouchComponent& c)
    : key(c.GetKey()), owner(c.owner), id(c.id), x(c.x), y(c.y), width(c.width), height(c.height) {}

bool SurfaceBase::PressArea::IsInPlaceOf(const TouchComponent& c) const {
    return c.owner == owner && c.id == id && c.x == x && c.y == y && c.width == width && c.height == height;
}

bool SurfaceBase::WasThereAtThePress(const TouchComponent& c) const {
    return std::ranges::any_of(pressAreas_.List(), [&](const PressArea& area) { return area.Is(c); });
}

bool SurfaceBase::DoEvent(const Ref<TouchComponent>& c) {
    if (last_.IsEmpty() || !c->Contains(ToGamePosition(last_))) return false;
    if (last_.action == MotionEvent::ACTION_UP && !WasThereAtThePress(*c)) return false;
    const bool wentDownOnOtherId = touchDownComponentId_ != -1 && touchDownComponentId_ != c->id;
    if (c->Check(TouchOption::FLAG_SAME_ID) && last_.action != MotionEvent::ACTION_DOWN && wentDownOnOtherId) {
        return false;
    }

    const int firstTask = taskBuffer_.Size();
    switch (last_.action) {
        case MotionEvent::ACTION_DOWN: OfferDown(c); break;
        case MotionEvent::ACTION_MOVE: OfferMove(c); break;
        case MotionEvent::ACTION_UP: OfferUp(c); break;
        default: break;
    }
    AddPinch(c, firstTask);
    return !c->Check(TouchOption::FLAG_THROUGH);
}

TouchEvent& SurfaceBase::AddTask(int type, const Ref<TouchComponent>& c) {
    taskBuffer_.AddElement(CreateTouchEvent(type, c));
    return *taskBuffer_.LastElement();
}

// Since the last pump.
bool SurfaceBase::WentDownOn(const TouchComponent& c) const {
    return start_.action == MotionEvent::ACTION_DOWN && c.Contains(ToGamePosition(start_));
}

void SurfaceBase::BeginTouchOn(const Ref<TouchComponent>& c) {
    touchDownComponentId_ = c->id;
    AddTask(TouchEvent::TYPE_DOWN, c);
    const int earlier = SearchTouchKey(startTouchList_, c->GetKey());
    if (earlier != -1) startTouchList_.RemoveElementAt(earlier);
    startTouchList_.AddElement(PointOn(c, ToGamePosition(last_)));
}

void SurfaceBase::OfferDown(const Ref<TouchComponent>& c) {
    if (CheckTouchKey(lastTouchList_, c->GetKey())) return;
    AddTask(TouchEvent::TYPE_ENTER, c);
    if (!CheckTouchKey(startTouchList_, c->GetKey())) BeginTouchOn(c);
}

void SurfaceBase::OfferMove(const Ref<TouchComponent>& c) {
    if (CheckTouchKey(lastTouchList_, c->GetKey())) {
        const int start = SearchTouchKey(startTouchList_, c->GetKey());
        if (start == -1) AddTask(TouchEvent::TYPE_MOVE, c);
        else AddDrag(c, startTouchList_[start]);
        return;
    }

    AddTask(TouchEvent::TYPE_ENTER, c);
    if (!WentDownOn(*c)) return;
    BeginTouchOn(c);
    const Int2 from = ToGamePosition(start_);
    const Int2 to = ToGamePosition(last_);
    TouchEvent& drag = AddTask(TouchEvent::TYPE_DRAG, c);
    drag.dx = to[0] - from[0];
    drag.dy = to[1] - from[1];
}

void SurfaceBase::OfferUp(const Ref<TouchComponent>& c) {
    if (CheckTouchKey(lastTouchList_, c->GetKey())) {
        if (const int start = SearchTouchKey(startTouchList_, c->GetKey()); start != -1) {
            if (IsClick(startTouchList_[start], ToGamePosition(last_))) AddTask(TouchEvent::TYPE_CLICK, c);
            else AddDrag(c, startTouchList_[start]);
        }
        AddTask(TouchEvent::TYPE_UP, c);
    } else if (WentDownOn(*c)) {
        touchDownComponentId_ = c->id;
        for (const int type : {TouchEvent::TYPE_DOWN, TouchEvent::TYPE_CLICK, TouchEvent::TYPE_UP,
                               TouchEvent::TYPE_LEAVE, TouchEvent::TYPE_LOST}) {
            AddTask(type, c);
        }
    } else {
        for (const int type : {TouchEvent::TYPE_ENTER, TouchEvent::TYPE_UP, TouchEvent::TYPE_LEAVE}) AddTask(type, c);
    }
}

void SurfaceBase::AddDrag(const Ref<TouchComponent>& c, TouchPoint& start) {
    const auto add = [&](int type, int dx, int dy) {
        TouchEvent& evt = AddTask(type, c);
        evt.dx = dx;
        evt.dy = dy;
    };
    const Int2 at = ToGamePosition(last_);
    const Ref<TouchOption>& option = c->option;
    const int stepsX = option ? GridSteps(at[0], start.dragBaseX, option->dragGridW) : 0;
    const int stepsY = option ? GridSteps(at[1], start.dragBaseY, option->dragGridH) : 0;

    if (stepsX != 0 || stepsY != 0) {
        add(TouchEvent::TYPE_GRID_DRAG, stepsX, stepsY);
        start.dragBaseX += static_cast<float>(stepsX) * option->dragGridW;
        start.dragBaseY += static_cast<float>(stepsY) * option->dragGridH;
    } else if (option && option->dragCell) {
        add(TouchEvent::TYPE_CELL_DRAG, CellAt(option->dragCell, 0, at[0]), CellAt(option->dragCell, 1, at[1]));
    } else {
        add(TouchEvent::TYPE_DRAG, ToInt(static_cast<float>(at[0]) - start.x),
            ToInt(static_cast<float>(at[1]) - start.y));
    }
}

// The first component that holds both fingers gets the pinch, ahead of the events that end its touch.
void SurfaceBase::AddPinch(const Ref<TouchComponent>& c, int firstTask) {
    if (!multiTouchEnable_ || pinchDistance_ == 0) return;
    for (const Int2& finger : pinchStartPoint_) {
        if (!c->Contains(ToGamePosition(static_cast<float>(finger[0]), static_cast<float>(finger[1])))) return;
    }

    int index = FindEvent(taskBuffer_, firstTask, false);
    const auto insert = [&](int type, int pinch) {
        const Ref<TouchEvent> evt = CreateTouchEvent(type, c);
        evt->pinch = pinch;
        evt->pinchPointBegin_ = pinchStartPoint_;
        evt->pinchPointNow_ = PinchPoints();
        taskBuffer_.InsertElementAt(evt, index++);
    };
    if (pinchStart_) insert(TouchEvent::TYPE_PINCH_START, 0);
    insert(TouchEvent::TYPE_PINCH, ToInt(pinchDistance_ / (scaleRatio_ / 100.0)));
    pinchDistance_ = 0;
}

void SurfaceBase::DoEnd() {
    const int firstEvent = touchEvents_.Size();
    if (!last_.IsEmpty()) {
        AddLeaveEvents();
        CarryTouchOver();
    }
    AddOnEvents(firstEvent);
    StampPositions();

    while (!touchEvents_.IsEmpty()) {
        const Ref<TouchEvent> evt = touchEvents_.FirstElement();
        touchEvents_.RemoveElementAt(0);
        OnTouchEvent(*evt);
    }

    if (!last_.IsEmpty()) last2_.Copy(*this, last_);
    start_.Clear();
    last_.Clear();
    lock_ = false;
    ReplayDeferred();
    ForgetTouchDownId();
}

// A held component is left unless its last event of this pump is positive.
void SurfaceBase::AddLeaveEvents() {
    for (int p = lastTouchList_.Size() - 1; p >= 0; --p) {
        const TouchPoint& point = lastTouchList_[p];
        int index = taskBuffer_.Size();
        for (int i = 0; i < taskBuffer_.Size(); ++i) {
            if (taskBuffer_[i]->component->GetKey() == point.key) index = taskBuffer_[i]->IsPositive() ? -1 : i + 1;
        }
        const Ref<TouchComponent> component = GetComponent(point.id, point.value);
        if (index == -1 || !component) continue;

        taskBuffer_.InsertElementAt(CreateTouchEvent(TouchEvent::TYPE_LEAVE, component), index);
        if (CheckTouchKey(startTouchList_, point.key)) {
            taskBuffer_.InsertElementAt(CreateTouchEvent(TouchEvent::TYPE_LOST, component), index + 1);
        }
    }
}

void SurfaceBase::CarryTouchOver() {
    lastTouchList_.List().clear();
    for (const Ref<TouchComponent>& c : components_) {
        const auto holds = [&](const Ref<TouchEvent>& evt) { return evt->component == c && evt->IsPositive(); };
        if (std::ranges::any_of(taskBuffer_.List(), holds))
            lastTouchList_.AddElement(PointOn(c, ToGamePosition(last_)));
    }
    std::erase_if(startTouchList_.List(),
                  [this](const TouchPoint& p) { return !CheckTouchKey(lastTouchList_, p.key); });
    pinchStart_ = false;
    for (const Ref<TouchEvent>& evt : taskBuffer_) touchEvents_.AddElement(evt);

    touch_ = last_.action == MotionEvent::ACTION_DOWN || last_.action == MotionEvent::ACTION_MOVE;
    if (!touch_) {
        startTouchList_.List().clear();
        lastTouchList_.List().clear();
    }
}

void SurfaceBase::AddOnEvents(int firstEvent) {
    for (const TouchPoint& point : lastTouchList_) {
        const int index = std::min(FindEvent(touchEvents_, firstEvent, true) + 1, touchEvents_.Size());
        touchEvents_.InsertElementAt(CreateTouchEvent(TouchEvent::TYPE_ON, point.component), index);
    }
}

void SurfaceBase::StampPositions() {
    const MotionEventRecord& record = last_.IsEmpty() ? last2_ : last_;
    if (record.IsEmpty()) return;
    const Int2 position = ToGamePosition(record);
    for (const Ref<TouchEvent>& evt : touchEvents_) {
        if (evt->type == TouchEvent::TYPE_CANCEL) continue;
        evt->x = position[0];
        evt->y = position[1];
        evt->speedX = record.deltaTime > 0 ? record.deltaX / record.deltaTime : 0;
        evt->speedY = record.deltaTime > 0 ? record.deltaY / record.deltaTime : 0;
    }
}

void SurfaceBase::ReplayDeferred() {
    for (int i = 0; i < delayNum_; ++i) OnReceiveTouchEvent(delay_[i]);
    delayNum_ = 0;
}

// The id outlives the finger by one pump, because that pump may still have the release to deliver.
void SurfaceBase::ForgetTouchDownId() {
    if (delayEraseTouchDownComponentId_) {
        touchDownComponentId_ = -1;
        delayEraseTouchDownComponentId_ = false;
    } else if (touchDownComponentId_ != -1) {
        const platform::Input& input = platform::Input::Current();
        delayEraseTouchDownComponentId_ = input.Touches().empty() && !input.IsButtonHeld(platform::MouseButton::Left);
    }
}
