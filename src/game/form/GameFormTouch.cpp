// Touches on the map: a drag scrolls the view or moves the build cursor, a tap selects, and two fingers zoom.
#include <algorithm>
#include <cstdlib>

#include "framework/app/Canvas.h"
#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/form/GameForm.h"
#include "game/surface/GameView.h"
#include "game/surface/TouchEffect.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"

// One event in the systems that its handlers need. All but the first are in world pixels.
struct GameForm::MapTouch {
    Int2 view;        // in view pixels
    Int2 fromCorner;  // of the view
    Int2 step;        // since the last drag event
    Int2 point;       // the screen position under the finger
};

namespace {

constexpr int DEAD_ZONE = 3;  // view pixels that a tap may slip
constexpr int DRAG_SAMPLES = 5;

void RememberSelection(Camera& camera) {
    camera.old_subPlayer_ = camera.subPlayer_;
    camera.old_subMonster_ = camera.subMonster_;
    camera.old_subTenant_ = camera.subTenant_;
    camera.old_subQuest_ = camera.subQuest_;
}

bool HasSelection(const Camera& camera) {
    return camera.subPlayer_ || camera.subMonster_ || camera.subTenant_ || camera.subQuest_;
}

bool HasChangedAdventurer(const Camera& camera) {
    return camera.old_subPlayer_ && camera.subPlayer_ && camera.old_subPlayer_->uid_ != camera.subPlayer_->uid_;
}

}  // namespace

void GameForm::SetCursorPosition(int x, int y) {
    Camera::cursor_pos.Set(x, y, Camera::cursor_pos.z_);
    Camera::GetInstance().SetCameraRect();
}

void GameForm::SetCameraPosition(int x, int y) {
    Camera::pos.Set(x, y, Camera::pos.z_);
    SetCursorPosition(x, y);
}

void GameForm::OnTouchCamera(int type, int /*v*/, TouchEvent& e) {
    const auto toWorld = [this](int pixels) { return Div(pixels * 100, scale_); };
    const MapTouch touch = {
        .view = {e.x, e.y},
        .fromCorner = {toWorld(e.x), toWorld(e.y - VIEW_Y)},
        .step = {toWorld(e.dx), toWorld(e.dy)},
        .point = {ToInt(Camera::pos.x_ + toWorld(e.x - view_->GetGameWidth() / 2)),
                  ToInt(Camera::pos.y_ - toWorld(e.y - view_->GetGameHeight() / 2))},
    };
    RememberSelection(Camera::GetInstance());
    if (state_ == STATE_DUNGEON_SELECT || state_ == STATE_DUNGEON_MOVE) return;

    switch (type) {
        case TouchEvent::TYPE_DOWN: return BeginTouch(touch);
        case TouchEvent::TYPE_UP: return EndTouch(touch);
        case TouchEvent::TYPE_CLICK: return Tap(touch);
        case TouchEvent::TYPE_GRID_DRAG: return Drag(touch);
        case TouchEvent::TYPE_PINCH: return Pinch(e.pinch, e.byWheel);
        default: break;
    }
}

void GameForm::BeginTouch(const MapTouch& touch) {
    touchCameraPoint_.RemoveAllElementsKeep();
    touchCameraSpeed_ = {};
    touchDragCamera_ = true;
    touchBuildDrag_ = false;
    buildDownX_ = touch.view[0];
    buildDownY_ = touch.view[1];
    buildLock_ = true;
    touchBuildDragFrame_ = 0;
    touch_startDragPos = touch.fromCorner;
    touch_startDragSPosCenter = {ToInt(Camera::pos.x_), ToInt(Camera::pos.y_)};
    // A finger on the map wakes the cursor as a key does, so that what it lands on can be chosen however long the
    // village has rested.
    Camera::GetInstance().cursorCnt_ = 0;

    if (state_ == STATE_BUILD) GrabBuildCursor(touch);
    if (state_ == STATE_MAIN) SelectUnderFinger(touch);
    Camera::GetInstance().flg_disp = false;
}

void GameForm::GrabBuildCursor(const MapTouch& touch) {
    touch_pos = touch.point;
    touch_posAddress = Camera::ConvertScreenToAddress(touch_pos);
    if (touch_posAddress != Camera::camera_address) return;
    touchDragCamera_ = false;
    touchBuildDrag_ = true;

    // A first cell is taken at once, so that the same touch can go on to the second. The sample makes it no tap.
    const int mode = TenantData::tenantBuildMode;
    if (mode == TenantData::TBMODE_B_ROAD1 || mode == TenantData::TBMODE_M_TENANT1) {
        canvas_->KeyClick(Canvas::KEY_SELECT);
        touchCameraPoint_.AddElement({0, 0});
    }
}

void GameForm::SelectUnderFinger(const MapTouch& touch) {
    Camera& camera = Camera::GetInstance();
    SetCursorPosition(touch.point[0], touch.point[1]);
    camera.subPlayer_ = nullptr;
    camera.subMonster_ = nullptr;
    camera.Collision(touch.point[0], touch.point[1]);
    if (HasChangedAdventurer(camera)) camera.state_ = Camera::STATE_NORMAL;
    if (const Ref<Character2> agent = camera.subPlayer_ ? camera.subPlayer_ : camera.subMonster_) {
        view_->AddEffect(TouchEffect::ID_HUMAN, 0, 0, -1, nullptr)->arg_ = WeakRef<Character2>(agent);
    }
}

// After a drag the view coasts on; the camera slows it down.
void GameForm::EndTouch(const MapTouch& touch) {
    Camera& camera = Camera::GetInstance();
    camera.flg_disp = true;
    camera.cursorCnt_ = 0;
    if (touchCameraPoint_.IsEmpty() || !touchDragCamera_) return;
    const Int2 last = touchCameraPoint_.FirstElement();
    touchCameraSpeed_.Set(touch.step[0] - last[0], 0, touch.step[1] - last[1]);
    touchCameraDecimal_ = {};
}

// A tap on something acts as the select key.
void GameForm::Tap(const MapTouch& touch) {
    Camera& camera = Camera::GetInstance();
    camera.flg_disp = true;
    if (!touchCameraPoint_.IsEmpty()) return;
    camera.cursorCnt_ = 0;  // a finger that rested as long as the cursor may

    bool hit = false;
    if (Map::IsInMap(Camera::camera_address)) {
        camera.ClearSelection();
        camera.Collision(touch.point[0], touch.point[1]);
        hit = HasSelection(camera);
    }
    if (state_ == STATE_BUILD) {
        buildCursor_pos = touch.point;
        buildCursor_address = Camera::ConvertScreenToAddress(buildCursor_pos);
        if (buildCursor_address == Camera::camera_address) {
            hit = true;
        } else {
            camera.state_ = Camera::STATE_MOVE;
            Camera::camera_gopos = touch.point;
        }
    }
    if (HasChangedAdventurer(camera)) {
        if (state_ == STATE_CHASE_CHARA) hit = false;
        camera.state_ = Camera::STATE_NORMAL;
    }
    if (hit) canvas_->KeyClick(Canvas::KEY_SELECT);
}

void GameForm::Drag(const MapTouch& touch) {
    const int slip = std::max(std::abs(buildDownX_ - touch.view[0]), std::abs(buildDownY_ - touch.view[1]));
    if (buildLock_ && slip <= DEAD_ZONE) return;
    buildLock_ = false;
    Camera::GetInstance().ClearSelection();

    // The point first touched stays under the finger. The camera's y grows upward.
    if (touchDragCamera_) {
        SetCameraPosition(touch_startDragSPosCenter[0] + touch_startDragPos[0] - touch.fromCorner[0],
                          touch_startDragSPosCenter[1] + touch.fromCorner[1] - touch_startDragPos[1]);
    }
    if (touchBuildDrag_) SetCursorPosition(touch.point[0], touch.point[1]);

    if (touchCameraPoint_.Size() >= DRAG_SAMPLES) touchCameraPoint_.RemoveElementAt(DRAG_SAMPLES - 1);
    touchCameraPoint_.InsertElementAt(touch.step, 0);
}

// Two fingers rest at actual size over a band of pinch values. A notch of the wheel always shows: one that starts at
// actual size leaves the band from its far side, and one that comes into the band stops at its near edge.
void GameForm::Pinch(int change, bool byWheel) {
    constexpr int BAND_LOW = 100;
    constexpr int BAND_HIGH = BAND_LOW + PINCH_SACLE_PADDING;
    touchBuildDrag_ = false;
    touchDragCamera_ = false;
    const int before = pinchScaleValue_;
    const bool atActualSize = before >= BAND_LOW && before <= BAND_HIGH;
    const int from = byWheel && atActualSize ? (change > 0 ? BAND_HIGH : BAND_LOW) : before;
    pinchScaleValue_ = std::clamp(from + change, GetScaleMin(), PINCH_VALUE_MAX);
    if (byWheel && !atActualSize && pinchScaleValue_ > BAND_LOW && pinchScaleValue_ < BAND_HIGH) {
        pinchScaleValue_ = before > BAND_HIGH ? BAND_HIGH : BAND_LOW;
    }
    SetScale(pinchScaleValue_ <= BAND_LOW ? pinchScaleValue_
                                          : std::max(pinchScaleValue_ - PINCH_SACLE_PADDING, BAND_LOW));
}
