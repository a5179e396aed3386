// The camera's set-up, its coordinate conversions and its save section.
#include "game/world/Camera.h"

#include "framework/util/StreamUtil.h"
#include "game/draw/ViewArea.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"

namespace {

// The screen offset of one cell along either axis.
constexpr int HALF_STEP_W = Camera::MAP_STEP_SW / 2;
constexpr int HALF_STEP_H = Camera::MAP_STEP_SH / 2;

// Drops z, which carries nothing in a screen position.
Int2 WholePixels(const Vector3D& screen_pos) {
    return {ToInt(screen_pos.x_), ToInt(screen_pos.y_)};
}

}  // namespace

// Created and initialised on the first call, then kept for the rest of the run.
Camera& Camera::GetInstance() {
    static Camera* instance = nullptr;
    if (!instance) {
        instance = new Camera();
        instance->Init();
    }
    return *instance;
}

// The positions are static, so this resets them for all users of the class. The mode and the
// cursor counters keep their values.
void Camera::Init() {
    pos = cursor_pos = START_POS;
    old_pos = v = camera_gpos = Vector3D();
    camera_spos = camera_cpos = camera_address = camera_gopos = Int2();
    ClearSelection();
    old_subPlayer_ = old_subMonster_ = nullptr;
    old_subTenant_ = nullptr;
    old_subQuest_ = nullptr;
}

// Leaves the old_ selections alone; Init clears those itself.
void Camera::ClearSelection() {
    subPlayer_ = subMonster_ = nullptr;
    subTenant_ = nullptr;
    subQuest_ = nullptr;
}

void Camera::SetDrawCenter(int viewX, int viewY, int viewW, int viewH) {
    DRAW_CENTER_X = (viewX + viewW) / 2;
    DRAW_CENTER_Y = (viewY + viewH) / 2;
    DRAW_VIEW_X = viewX;
    DRAW_VIEW_Y = viewY;
    DRAW_VIEW_W = viewW;
    DRAW_VIEW_H = viewH;
}

// The dungeon needs at least one map chip, since the first one gives the position.
void Camera::SetDungeonPos(const Ref<Tenant>& dungeon) {
    camera_gpos = Map::GetGlobalPosFromAddress(dungeon->mapchips_[0]->address_);
    camera_spos = ConvertGlobalToScreen(camera_gpos);
    CenterOn(camera_spos);
}

// Moves view and cursor together, so that the cursor sits on the view's centre.
void Camera::CenterOn(Int2 screen_pos) {
    pos = cursor_pos = Vector3D(static_cast<float>(screen_pos[0]), static_cast<float>(screen_pos[1]), 0);
}

// A step along x goes right and down, a step along z right and up: global (100, 0, 0) gives (30,
// -15) and (0, 0, 100) gives (30, 15). Height adds one pixel a unit.
Int2 Camera::ConvertGlobalToScreen(const Vector3D& global_pos) {
    const float x = global_pos.x_;
    const float z = global_pos.z_;
    const auto height = static_cast<float>(ToInt(global_pos.y_));
    return {ToInt(x * HALF_STEP_W / MAP_STEP_GW + z * HALF_STEP_W / MAP_STEP_GH),
            ToInt(z * HALF_STEP_H / MAP_STEP_GH + x * -HALF_STEP_H / MAP_STEP_GW + height)};
}

// The inverse for points on the ground: (30, -15) gives x 100 and z 0. Height cannot be recovered
// from two coordinates, so y is 0.
Vector3D Camera::ConvertScreenToGlobal(Int2 screen_pos) {
    const auto sx = static_cast<float>(screen_pos[0]);
    const auto sy = static_cast<float>(screen_pos[1]);
    return {(sx - sy * MAP_STEP_SW / MAP_STEP_SH) * MAP_STEP_GW / MAP_STEP_SW, 0,
            (sy + sx * MAP_STEP_SH / MAP_STEP_SW) * MAP_STEP_GH / MAP_STEP_SH};
}

Vector3D Camera::ConvertScreenToGlobal(const Vector3D& screen_pos) {
    return ConvertScreenToGlobal(WholePixels(screen_pos));
}

// Shifts by pos and flips y: a point 10 higher on the plane comes out 10 lower in value.
// SetDrawCenter must have set the view first.
Int2 Camera::ConvertScreenToCamera(int sx, int sy) {
    return {sx + DRAW_CENTER_X - ToInt(pos.x_), ToInt(pos.y_) + DRAW_VIEW_Y + DRAW_VIEW_H - DRAW_CENTER_Y - sy};
}

Int2 Camera::ConvertScreenToCamera(Int2 screen_pos) {
    return ConvertScreenToCamera(screen_pos[0], screen_pos[1]);
}

Int2 Camera::ConvertScreenToCamera(const Vector3D& screen_pos) {
    return ConvertScreenToCamera(WholePixels(screen_pos));
}

Int2 Camera::ConvertGlobalToCamera(const Vector3D& global_pos) {
    return ConvertScreenToCamera(ConvertGlobalToScreen(global_pos));
}

// Matches ConvertGlobalToScreen at height 0, but in whole numbers throughout: cell (2, 1) gives
// (90, -15).
Int2 Camera::ConvertAddressToScreen(Int2 address) {
    return {(address[0] + address[1]) * HALF_STEP_W, (address[1] - address[0]) * HALF_STEP_H};
}

Vector3D Camera::ConvertAddressToGlobal(Int2 address, float height) {
    return {static_cast<float>(address[0]) * MAP_STEP_GW, height, static_cast<float>(address[1]) * MAP_STEP_GH};
}

Vector3D Camera::ConvertAddress2ToGlobal(Int2 address, float height) {
    return ConvertAddress2ToGlobal(address[0], address[1], height);
}

// Half cells are 50 units wide, so (3, 1) gives x 150 and z 50.
Vector3D Camera::ConvertAddress2ToGlobal(int xi, int yi, float height) {
    return {static_cast<float>(xi) * (MAP_STEP_GW / 2), height, static_cast<float>(yi) * (MAP_STEP_GH / 2)};
}

// The fraction is cut off, so x 250 lies in cell 2.
Int2 Camera::ConvertGlobalToAddress(const Vector3D& global_pos) {
    return {ToInt(global_pos.x_ / MAP_STEP_GW), ToInt(global_pos.z_ / MAP_STEP_GH)};
}

// Takes the point as lying on the ground: (90, -15) becomes global (200, 0, 100) and then cell (2,
// 1).
Int2 Camera::ConvertScreenToAddress(Int2 screen_pos) {
    return ConvertGlobalToAddress(ConvertScreenToGlobal(screen_pos));
}

Int2 Camera::ConvertScreenToAddress(const Vector3D& screen_pos) {
    return ConvertScreenToAddress(WholePixels(screen_pos));
}

// Tests against ViewArea, not the rectangle given to SetDrawCenter.
bool Camera::IsInView(int left, int top, int right, int bottom) {
    return right >= ViewArea::VIEW_X && left <= ViewArea::VIEW_X + ViewArea::VIEW_W && bottom >= ViewArea::VIEW_Y &&
           top <= ViewArea::VIEW_Y + ViewArea::VIEW_H;
}

// Deserialize reads in this same order, so a change here needs the same change there. Selections
// and mode are not saved.
void Camera::Serialize(OutputStream& os) const {
    for (const Vector3D& point : {pos, old_pos, cursor_pos}) StreamUtil::WriteVector3D(os, point);
}

// Writes into the shared static positions; the cursor's copies in the other systems are not
// recomputed here.
void Camera::Deserialize(InputStream& stream) {
    for (Vector3D* point : {&pos, &old_pos, &cursor_pos}) *point = StreamUtil::ReadVector3D(stream);
}
