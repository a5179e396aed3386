#pragma once

#include <mutex>

#include "framework/app/KeyEvent.h"
#include "framework/compat/Types.h"
#include "framework/surface/MotionEvent.h"
#include "framework/surface/MotionEventRecord.h"
#include "framework/surface/TouchComponent.h"
#include "framework/surface/TouchEvent.h"

class Graphics;

// A rectangle of the screen that draws itself and turns the motion on it into touch events. Its own coordinates are
// game units: pixels from its top left corner, divided by its scale.
class SurfaceBase {
public:
    // A component that the touch is on, or went down on.
    struct TouchPoint {
        int64_t key = 0;
        int id = 0;
        int value = 0;
        float x = 0;
        float y = 0;
        // The origin of grid drags, which follows in whole steps.
        float dragBaseX = 0;
        float dragBaseY = 0;
        Ref<TouchComponent> component;
    };
    using TouchList = Vector<TouchPoint>;

    SurfaceBase() = default;
    virtual ~SurfaceBase() = default;

    // The pump, once an update: DoBegin, DoEvent for one component after another until it returns true, DoEnd.
    virtual void DoBegin();
    virtual void DoEnd();
    virtual bool DoEvent(const Ref<TouchComponent>& c);
    virtual void OnTouchEvent(TouchEvent& evt) = 0;
    virtual void BeginTouchRegist(Graphics& g);
    virtual void EndTouchRegist(Graphics& g);
    virtual void Draw(Graphics& g) = 0;
    // A game surface loses its components whenever a screen is initialised or finished.
    virtual bool IsGameSurface() = 0;
    virtual void RotateClear() = 0;
    virtual void OnReceiveTouchEvent(const MotionEvent& evt);
    virtual void OnKeyDown(int /*key*/) {}
    virtual void OnKeyDown(KeyCode, const KeyEvent&) {}
    virtual bool CanRegistComponent() { return true; }
    // The wheel turned over a point of the surface, by notches away from the player; true when the surface used it,
    // which keeps it from zooming.
    virtual bool OnWheel(Int2 /*position*/, float /*notches*/) { return false; }

    void OnDraw(Graphics& g);
    void OnKeyUp(int /*key*/) {}
    void OnReceiveTouchEvent(const MotionEventRecord& evt);
    // From pixels of the window to game units.
    Int2 ToGamePosition(float px, float py) const;

    // Geometry, in pixels.
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    void SetLocation(int x, int y);
    void SetSize(int width, int height);
    void SetHeight(int height) { height_ = height; }
    // In percent.
    void SetScaleRatio(float scale) { scaleRatio_ = scale; }
    float GetScaleRatio() const { return scaleRatio_; }
    // In game units; while the surface draws, in those of the drawing context's scale.
    int GetGameWidth() const { return ToGameSize(width_); }
    int GetGameHeight() const { return ToGameSize(height_); }
    // What is added to a finger's y, which touches below where it aims.
    int GetTouchOffset() const;
    static bool CheckHitPointRect(int x, int y, int rcx, int rcy, int rcw, int rch);

    // Registration. Outside drawing, AddTouchComponent registers nothing and returns null.
    bool registTouch() const;
    void SetRegistTouch(bool open) { registTouch_ = open; }
    Ref<TouchComponent> AddTouchComponent(int id, int x, int y, int width, int height, int value,
                                          const Ref<TouchOption>& option = nullptr);
    Ref<TouchComponent> AddTouchComponent(const Ref<TouchComponent>& component);
    // What the areas registered from now on are stamped with as their owner: the serial of the screen that draws.
    static void SetRegistrant(int64_t owner) { registrant_ = owner; }
    bool ExistTouchComponent(const Ref<TouchComponent>& component) const;
    void ClearTouchComponent() { components_.List().clear(); }
    int GetComponentLength() const { return components_.Size(); }
    Ref<TouchComponent> GetComponent(int index) const { return components_.ElementAt(index); }
    // These two give the first match, or null.
    Ref<TouchComponent> GetComponent(int id, int value) const;
    Ref<TouchComponent> GetComponentId(int id) const;

    bool IsTouch() const { return touch_; }
    // The touch is on that component.
    bool CheckTouch(int id, int value) const;
    // The touch went down on that component and is still on it.
    bool CheckFirstTouch(int id, int value) const;
    bool CheckFirstTouch(int id) const { return CheckTouchId(startTouchList_, id); }
    static bool CheckTouchKey(const TouchList& list, int64_t key) { return SearchTouchKey(list, key) != -1; }
    static bool CheckTouchId(const TouchList& list, int id) { return SearchTouchId(list, id) != -1; }
    static int SearchTouchKey(const TouchList& list, int64_t key);
    static int SearchTouchId(const TouchList& list, int id);
    // The first event that is still to be delivered, or null. Type -1 matches any.
    Ref<TouchEvent> GetTouchEventId(int id, int type) const;
    Ref<TouchEvent> GetTouchEventKey(int64_t key, int type) const;
    static TouchPoint CreateTouchPoint(int64_t key, float x, float y, const Ref<TouchComponent>& component);
    Ref<TouchEvent> CreateTouchEvent(int type, const Ref<TouchComponent>& component);

    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    float scaleRatio_ = 100;
    int touchOffset_ = -18;  // in pixels of a 320-dpi screen
    // The last motion, in game units.
    int lastTouchX = 0;
    int lastTouchY = 0;

protected:
    Graphics* graphics_ = nullptr;  // while the surface draws
    Vector<Ref<TouchComponent>> components_;
    TouchList startTouchList_;
    TouchList lastTouchList_;
    Vector<Ref<TouchEvent>> touchEvents_;
    int touchDownComponentId_ = -1;
    bool touch_ = false;
    bool multiTouchEnable_ = platform::Input::IsMultiTouchEnabled();

    // The first and last motion since the last pump, and the last of the pump before.
    MotionEventRecord start_;
    MotionEventRecord last_;
    MotionEventRecord last2_;

    // Two fingers: x and y in pixels, and the pointer id, which is -1 for a free slot.
    Table<int, 2, 3> pinchPointer_ = {{0, 0, -1}, {0, 0, -1}};
    Table<int, 2, 2> pinchStartPoint_;
    int pinchDistance_ = 0;  // pixels not yet reported
    bool pinchStart_ = false;

private:
    int ToGameSize(int pixels) const;
    Int2 ToGamePosition(const MotionEventRecord& record) const { return ToGamePosition(record.x, record.y); }
    void TrackPinch(const MotionEventRecord& evt);
    int MeasurePinch() const;
    Table<int, 2, 2> PinchPoints() const;

    void CancelIfUnregistered(TouchList& list);
    void TrackPressAreas();
    bool WasThereAtThePress(const TouchComponent& c) const;
    TouchEvent& AddTask(int type, const Ref<TouchComponent>& c);
    void OfferDown(const Ref<TouchComponent>& c);
    void OfferMove(const Ref<TouchComponent>& c);
    void OfferUp(const Ref<TouchComponent>& c);
    bool WentDownOn(const TouchComponent& c) const;
    void BeginTouchOn(const Ref<TouchComponent>& c);
    void AddDrag(const Ref<TouchComponent>& c, TouchPoint& start);
    void AddPinch(const Ref<TouchComponent>& c, int firstTask);
    void AddLeaveEvents();
    void CarryTouchOver();
    void AddOnEvents(int firstEvent);
    void StampPositions();
    void ReplayDeferred();
    void ForgetTouchDownId();

    static inline MotionEventRecord onReceiveTouchEvent_tmp;
    static inline int64_t registrant_ = 0;

    Vector<Ref<TouchComponent>> componentBuffer_;
    bool registTouch_ = false;
    bool delayEraseTouchDownComponentId_ = false;
    Vector<Ref<TouchEvent>> taskBuffer_;  // what DoEvent made in this pump
    // An area registered, without a break, since the current press began, in its place or under its key, and by the
    // same screen: only such areas take its release.
    struct PressArea {
        explicit PressArea(const TouchComponent& c);
        bool Is(const TouchComponent& c) const { return c.GetKey() == key && c.owner == owner; }
        // The same kind of area of the same screen in the same place, whatever its value.
        bool IsInPlaceOf(const TouchComponent& c) const;
        int64_t key;
        int64_t owner;
        int id;
        int x;
        int y;
        int width;
        int height;
    };
    Vector<PressArea> pressAreas_;
    Vector<Ref<TouchEvent>> touchEventBuffer_;
    int touchEventBufferNum_ = 0;

    // Motion that arrives during a pump waits for its end.
    bool lock_ = false;
    Vector<MotionEventRecord> delay_;
    int delayNum_ = 0;
    std::recursive_mutex OnReceiveTouchEvent_lock1;
    std::recursive_mutex OnReceiveTouchEvent_lock2;
};
