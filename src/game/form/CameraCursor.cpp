// Moving the cursor and the view, selecting what lies under the cursor, and drawing it.
#include <algorithm>
#include <cmath>

#include "framework/app/Canvas.h"
#include "framework/compat/JSystem.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/draw/ViewArea.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/surface/GameView.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

constexpr float TICK_MILLIS = 50;
constexpr int SCROLL_MARGIN = 120;  // the view's centre keeps this far from the edges of the scroll area

GameForm& Screen() {
    return *App().frmGame_;
}

struct Heading {
    bool up, down, left, right;
    bool Any() const { return up || down || left || right; }
};

Heading HeldKeys() {
    const Canvas& canvas = Canvas::GetInstance();
    return {canvas.CheckKeyState(Canvas::KEY_UP), canvas.CheckKeyState(Canvas::KEY_DOWN),
            canvas.CheckKeyState(Canvas::KEY_LEFT), canvas.CheckKeyState(Canvas::KEY_RIGHT)};
}

bool IsDraggingBuilding() {
    // Holds only while a building, not a track, is being dragged with a touch that began on the
    // camera area. Update_normal then scrolls at the edges.
    return Screen().state_ == GameForm::STATE_BUILD && GameView::GetInstance().CheckFirstTouch(GameView::ID_CAMERA) &&
           !Screen().isBuildTrack_ && Screen().touchBuildDrag_;
}

void AddTouchedEdges(Heading& heading) {
    constexpr int EDGE = 24;
    const GameView& view = GameView::GetInstance();
    // The edges are added to the held keys, so either can set a direction. The lower edge is
    // measured from above the bottom information bar.
    heading.up |= view.lastTouchY < ViewArea::VIEW_Y + EDGE;
    heading.down |= view.lastTouchY > ViewArea::VIEW_Y + ViewArea::VIEW_H - GameForm::BOTTOM_INFO_BAR - EDGE;
    heading.left |= view.lastTouchX < ViewArea::VIEW_X + EDGE;
    heading.right |= view.lastTouchX > ViewArea::VIEW_X + ViewArea::VIEW_W - EDGE;
}

// The cursor speeds up twice while it keeps moving; diagonal steps follow the map's grid.
Int2 CursorStep(Heading heading, int ticksMoving, float accel) {
    constexpr FixedArray DIAGONAL = {4.0f, 8.0f, 10.0f};
    constexpr FixedArray STRAIGHT = {3.0f, 6.0f, 12.0f};
    // Each comparison that holds adds one gear. At accel 1 the gears change after 3 and 20 ticks,
    // at accel 2 after 1 and 10, so slow frames reach full speed in about the same time.
    const int gear = (ticksMoving > ToInt(3 / accel)) + (ticksMoving > ToInt(20 / accel));
    const int diagonal = ToInt(DIAGONAL[gear] * accel);
    const int straight = ToInt(STRAIGHT[gear] * accel);

    // Right wins over left and up over down when both are held. Up is positive, as y grows upwards
    // in these coordinates.
    const int x = heading.right ? 1 : heading.left ? -1 : 0;
    const int y = heading.up ? 1 : heading.down ? -1 : 0;
    // A diagonal step goes half as far in y as in x: the first gear at accel 1 moves 4 across and
    // 2 up or down.
    return x != 0 && y != 0 ? Int2{x * diagonal, y * (diagonal / 2)} : Int2{x * straight, y * straight};
}

float Damp(float speed) {
    // Division alone would never reach 0, so a speed below 0.5 is cut off: 1 becomes 0.57, and the
    // next call returns 0.
    speed /= 1.75f;
    return std::abs(speed) < 0.5f ? 0 : speed;
}

// Takes the whole pixels out of a distance.
float TakeWholePixels(float& distance) {
    // The fraction stays in the caller's variable for the next frame: 2.75 returns 2 and leaves
    // 0.75.
    const auto whole = static_cast<float>(ToInt(distance));
    distance -= whole;
    return whole;
}

// The upper bound wins when they cross.
float Limit(float value, float low, float high) {
    // Not std::clamp, which requires low not to exceed high. With low 120 and high 80 this gives
    // 80.
    return std::min(std::max(value, low), high);
}

bool IsSelectable(const Tenant& tenant) {
    switch (tenant.GetTenantData()->type_) {
        case TenantData::TYPE_MAPOBJ:
        case TenantData::TYPE_TENANT:
        case TenantData::TYPE_ITEMCOLLECT:
        case TenantData::TYPE_MYHOME:
        case TenantData::TYPE_RESIDENT: return true;
        default: return false;
    }
}

Ref<Tenant> TenantAt(Int2 address) {
    // The bounds are tested before the cell is looked up. An address off the map gives null, as
    // does a cell without a tenant.
    return Map::IsInMap(address) ? Map::CellAt(address).tenant_ : nullptr;
}

Ref<Character2> NearestAgentAt(int cursor_sx, int cursor_sy) {
    Vector<Ref<Character2>> hitList;
    const auto test = [&](const Ref<Character2>& agent) {
        const int sx = agent->screen_pos_[0];
        const int sy = agent->screen_pos_[1];
        // The agent's box is 14 by 28 and centred on its x; the cursor's is 20 by 18 and centred
        // on the cursor. Agents whose boxes miss the cursor's are left out before any distance is
        // taken.
        if (!GameUtil::ChRectHitRect(sx - 7, sy, 14, 28, cursor_sx - 10, cursor_sy - 9, 20, 18, false)) return;
        const int dx = cursor_sx - sx;
        const int dy = cursor_sy - (sy + 14);
        // Measured to the middle of the agent's box, 14 above its base. temp_dis is scratch space
        // on the agent, fresh only for those in hitList, and serves as the sort key below.
        agent->temp_dis = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        hitList.AddElement(agent);
    };
    for (const Ref<Character2>& human : App().humans_) {
        if (!human->Check(Character2::FLG_NOTDISP)) test(human);
    }
    for (const Ref<Character2>& monster : App().monsters_) test(monster);

    ExchangeSort(hitList, [](const Ref<Character2>& agent) { return agent->temp_dis; });
    return hitList.IsEmpty() ? nullptr : hitList.FirstElement();
}

Ref<Quest> QuestAt(Int2 address) {
    for (const Ref<Quest>& quest : App().quests_) {
        if (quest->address_ == address) return quest;
    }
    return nullptr;
}

void MarkCell(Graphics& g, Int2 address) {
    // The table is indexed by row first, so address {3, 5} is read as [5][3].
    const Int2 view = Camera::ConvertScreenToCamera(Map::MAPCHIP_SPOS[address[1]][address[0]]);
    DrawCommon(g, view[0], view[1], AppData::RESCOM_SEB_CURSOR_RECT00, AppData::RESCOM_IMG_CURSOR_RECT00, 0);
}

}  // namespace

void Camera::Update_pos() {
    const int64_t now = JSystem::CurrentTimeMillis();
    // The limits keep a clock that was set back from giving a negative time, and a long pause from
    // counting as more than a second.
    diffKeyTime_ = std::clamp<int64_t>(now - lastKeyTime_, 0, 1000);
    lastKeyTime_ = now;
    // Makes up for slow frames by lengthening the steps: 50 ms or less gives 1, 80 ms gives 1.6,
    // and 100 ms or more gives 2.
    cursorAccel_ = std::clamp(static_cast<float>(diffKeyTime_) / TICK_MILLIS, 1.0f, 2.0f);
    old_pos = pos;

    if (HeldKeys().Any()) {
        cursorCnt_ = 0;
        ClearSelection();
    } else {
        // Counts the time without a held key. At CURSOR_MAX the cursor and its marks are no longer
        // drawn and Collision selects nothing.
        cursorCnt_ = std::min(cursorCnt_ + 2, CURSOR_MAX);
    }

    if (state_ == STATE_MOVE) {
        UpdateGlide();
        SetCameraRect();
    } else if (state_ == STATE_CHASE) {
        UpdateChase();
    } else if (state_ == STATE_NORMAL) {
        Update_normal();
        SetCameraRect();
        ExpireAgentSelection();
        if (flg_disp) Collision(ToInt(cursor_pos.x_), ToInt(cursor_pos.y_));
    }

    // Each position is derived from the one before, so the order matters, and all three follow the
    // cursor as this pass has moved it.
    camera_spos = {ToInt(cursor_pos.x_), ToInt(cursor_pos.y_)};
    camera_gpos = ConvertScreenToGlobal(camera_spos);
    camera_address = ConvertGlobalToAddress(camera_gpos);
    Village().SetDispBtmBar(subPlayer_ || subTenant_);
}

void Camera::UpdateGlide() {
    const float dx = static_cast<float>(camera_gopos[0]) - cursor_pos.x_;
    const float dy = static_cast<float>(camera_gopos[1]) - cursor_pos.y_;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float speed = GameUtil::RateConvert(distance, 10.0f, 150.0f, 10.0f, 50.0f, true);
    // The goal is less than one step away, so the view lands on it exactly instead of
    // overshooting. This also keeps a distance of 0 away from the division below.
    if (distance < speed) {
        CenterOn(camera_gopos);
        state_ = STATE_NORMAL;
        return;
    }
    // The direction scaled to the speed: with dx 30, dy 40 and a speed of 20, the step is 12 and
    // 16.
    v.Set(speed * dx / distance, speed * dy / distance, 0);
    cursor_pos.Add(v);
    pos = cursor_pos;
}

void Camera::UpdateChase() {
    if (subPlayer_) CenterOn(ConvertGlobalToScreen(subPlayer_->shadowPos_));
    // A human who has left the village's list ends the chase, and the view stays where it last
    // stood.
    if (!App().humans_.Contains(subPlayer_)) {
        state_ = STATE_NORMAL;
        subPlayer_ = nullptr;
    }
}

void Camera::ExpireAgentSelection() {
    // Collision clears the tenant and the quest but not an agent, so this count is what ends an
    // agent's selection after the cursor has moved off. It runs before Collision, which may select
    // an agent still under the cursor again in the same frame.
    if (subPlayer_ || subMonster_) ++subCursorCnt_;
    if (subCursorCnt_ < SUBCURSOR_MAX) return;
    subCursorCnt_ = 0;
    subPlayer_ = subMonster_ = nullptr;
}

void Camera::Update_normal() {
    Heading heading = HeldKeys();
    const bool isEdgeScroll = IsDraggingBuilding();
    if (isEdgeScroll) AddTouchedEdges(heading);

    const Int2 step = CursorStep(heading, cursorPressCnt_, cursorAccel_);
    v.Set(static_cast<float>(step[0]), static_cast<float>(step[1]), 0);
    if (!heading.Any()) {
        // Without a direction the cursor falls back to its lowest gear, and what is left of a
        // flick may move the view.
        cursorPressCnt_ = 0;
        UpdateFlick();
        return;
    }
    cursor_pos.Add(v);
    ++cursorPressCnt_;
    // In an edge scroll the view moves by the same step as the cursor, which keeps the building at
    // its place on the screen. Otherwise the view is centred on the cursor.
    if (isEdgeScroll) pos.Add(v);
    else pos = cursor_pos;
    flg_disp = true;
}

void Camera::UpdateFlick() {
    Vector3D& speed = Screen().touchCameraSpeed_;
    Vector3D& carried = Screen().touchCameraDecimal_;
    const auto isAtRest = [&] { return speed.x_ == 0 && speed.z_ == 0; };
    if (isAtRest()) return;

    // The speed is added before it is damped, so this frame moves at full speed. Fractions collect
    // in carried, and z is negated because it runs against the cursor's y.
    carried.Add(speed);
    speed.Set(Damp(speed.x_), 0, Damp(speed.z_));
    cursor_pos.Add(TakeWholePixels(carried.x_), -TakeWholePixels(carried.z_), 0);
    ++cursorPressCnt_;
    pos = cursor_pos;
    // While a flick runs in the main state the cursor stays hidden and selects nothing. When it
    // comes to rest, the count starts again and the cursor returns.
    if (isAtRest()) cursorCnt_ = 0;
    else if (Screen().state_ == GameForm::STATE_MAIN) cursorCnt_ = CURSOR_MAX;
}

Int2 Camera::GetHalfViewSize() {
    const GameView& view = GameView::GetInstance();
    // scale_ is a percentage, so zooming in shrinks the part of the world in view: a width of 480
    // gives a half width of 240 at 100 and 120 at 200.
    return {Div(view.GetGameWidth() / 2 * 100, Screen().scale_), Div(view.GetGameHeight() / 2 * 100, Screen().scale_)};
}

void Camera::SetCameraRect() {
    if (!CAMERA_LIMIT) return;
    pos.x_ = Limit(pos.x_, CAMERA_RECT[0][0] + SCROLL_MARGIN, CAMERA_RECT[1][0] - SCROLL_MARGIN);
    // The y bounds come from the opposite corners to the x bounds, since the first corner of
    // CAMERA_RECT has the larger y.
    pos.y_ = Limit(pos.y_, CAMERA_RECT[1][1] + SCROLL_MARGIN, CAMERA_RECT[0][1] - SCROLL_MARGIN);

    const Int2 half = GetHalfViewSize();
    // The cursor is limited after the view, because its range is measured from the corrected pos.
    cursor_pos.x_ = Limit(cursor_pos.x_, pos.x_ - half[0], pos.x_ + half[0]);
    cursor_pos.y_ = Limit(cursor_pos.y_, pos.y_ - half[1], pos.y_ + half[1] - ViewArea::VIEW_Y);
}

void Camera::Collision(int cursor_sx, int cursor_sy) {
    const Ref<FormBase> current = FormManager::GetInstance().GetCurrentForm();
    if (cursorCnt_ >= CURSOR_MAX || !current || current->GetId() != AppData::FORMID_GAME) return;
    if (Screen().state_ != GameForm::STATE_MAIN && Screen().state_ != GameForm::STATE_CHASE_CHARA) return;

    // Both are cleared first, so at most one of them is set afterwards. An agent comes before a
    // tenant, and a tenant before a quest.
    subTenant_ = nullptr;
    subQuest_ = nullptr;
    if (const Ref<Character2> agent = NearestAgentAt(cursor_sx, cursor_sy)) {
        (agent->IsMonster() ? subMonster_ : subPlayer_) = agent;
    } else if (const Ref<Tenant> tenant = TenantAt(camera_address); tenant && IsSelectable(*tenant)) {
        subTenant_ = tenant;
    } else {
        subQuest_ = QuestAt(camera_address);
    }
}

void Camera::DrawCursor(Graphics& g) {
    GameForm& screen = Screen();
    if (!flg_disp || cursorCnt_ >= CURSOR_MAX || state_ != STATE_NORMAL || !screen.IsTopFormMain()) return;
    if (screen.state_ == GameForm::STATE_DUNGEON_SELECT || screen.state_ == GameForm::STATE_DUNGEON_MOVE) return;

    // The cursor is drawn over the zoomed picture of the world.
    const auto zoom = [&](float centre, float point) { return ToInt(centre + screen.scale_ * (point - centre) / 100); };
    // Distances from the view's centre are scaled to match the zoomed picture: with the centre at
    // 100 and a scale of 200, a point at 130 is drawn at 160.
    const Int2 view = ConvertScreenToCamera(zoom(pos.x_, cursor_pos.x_), zoom(pos.y_, cursor_pos.y_));
    const auto& images = App().resCom_->img;
    if (screen.state_ == GameForm::STATE_BUILD && !Map::IsInTown(camera_address)) {
        g.DrawImage(images[AppData::RESCOM_IMG_CURSOR_NO], view[0] - 11, view[1] - 11);
    }
    g.DrawImage(images[AppData::RESCOM_IMG_CURSOR], view[0], view[1]);
}

void Camera::Draw_cameraPos(Graphics& g) {
    if (cursorCnt_ >= CURSOR_MAX || !Screen().IsTopFormMain()) return;
    if (subTenant_) {
        const Ref<Tenant> underCursor = TenantAt(camera_address);
        // The tenant stays selected until Collision runs again, so the mark is drawn only while
        // the cell under the cursor still belongs to it.
        if (IsSelectable(*subTenant_) && underCursor && underCursor->uid_ == subTenant_->uid_)
            MarkCell(g, camera_address);
    } else if (subQuest_) {
        MarkCell(g, subQuest_->address_);
    }
}
