// Walking: along a route, toward a point, and within the ground on which an agent may stand.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// The values of CH_LINE.
constexpr int AREA_INSIDE = 0;
constexpr int AREA_OFF_MAP = 1;
constexpr int AREA_BLOCKED = 2;
constexpr int AREA_OFF_BATTLEFIELD = 3;

// A route passes a gate off its centre: by TenantData::mapchipIndex_, in world units along x and z.
constexpr Table<float, 4, 2> GATE_OFFSET = {{0, 40}, {0, -40}, {40, 0}, {-40, 0}};

Vector3D GetWalkingPoint(Int2 address) {
    Vector3D point = Map::GetGlobalPosFromAddress(address);
    if (!Map::IsInMap(address)) return point;
    const Mapchip& cell = Map::CellAt(address);
    if (cell.state_ != Mapchip::STATE_ENTRANCE1 && cell.state_ != Mapchip::STATE_ENTRANCE2) return point;

    const int side = cell.GetTenantData()->mapchipIndex_;
    if (IsIndexOf(side, GATE_OFFSET.Length())) point.Add(GATE_OFFSET[side][0], 0, GATE_OFFSET[side][1]);
    return point;
}

// The half cells just beyond the map's low edges count as its first row and column.
Int2 GroundAddress(const Vector3D& probe) {
    const Int2 half = Camera::ConvertGlobalToAddress2(probe);
    return {half[0] / 2, half[1] / 2};
}

int JudgeGround(Int2 address, const MAA* battlefield) {
    if (!Map::IsInMap(address)) return AREA_OFF_MAP;
    const Mapchip& cell = Map::CellAt(address);
    if (cell.routeState_ == Mapchip::ROUTESTATE_NOTIN || cell.state_ == 0) return AREA_BLOCKED;
    if (battlefield && !GameUtil::IsWithin(address, battlefield->address_, 1)) return AREA_OFF_BATTLEFIELD;
    return AREA_INSIDE;
}

bool HasCompany(const Character2& human) {
    return std::ranges::any_of(App().humans_.List(), [&human](const Ref<Character2>& other) {
        return other->uid_ != human.uid_ && GameUtil::IsWithin(other->address_, human.address_, 1);
    });
}

}  // namespace

// The goal is reached at the edge of its cell, every other cell at its walking point.
bool Character2::Proc_moveRoute() {
    if (ChBattlePrepareStart()) {
        JoinBattle();
        return false;
    }
    if (!Map::IsInMap(address_) || routeData_.IsEmpty()) return false;
    if (address_ == GetGoalAddress()) return ReachGoal();

    const Int2 next = routeData_[routeIndex_];
    if (Proc_move(next[0], next[1]) && routeIndex_ < routeData_.Size() - 1) ++routeIndex_;
    return false;
}

void Character2::JoinBattle() {
    if (IsMonster()) return ChangeState(STATE_BATTLE);
    if (HasCompany(*this)) Regist_charaFukidashi(CF_ID_BATTLESTART_B);
    ChangeState(STATE_BATTLE_PREPARE);
}

// True when a monster leaves the map here.
bool Character2::ReachGoal() {
    if (!IsPurposeTenant(address_[0], address_[1])) {
        GoHome();
        return false;
    }
    ResetRouteData();

    const Ref<Tenant> tenant = Map::CellAt(address_).tenant_;
    if (tenant && useTenant_[USET_TDATAID] != -1) {
        const Ref<TenantData> data = tenant->GetTenantData();
        Arrive(tenant, data);
        return IsMonster() ? ActAfterArriveMonster(data) : ActAfterArrive(data);
    }
    if (ArriveEntrance(address_)) {
        const Vector3D centre = Map::GetGlobalPosFromAddress(address_);
        AddCommandMoveGoalPos(ToInt(centre.x_), ToInt(centre.z_ - Camera::MAP_STEP_GH / 2));
        AddCommandReturnTown();
    } else if (IsMonster()) {
        MarchOnTown();
    } else {
        ChangeState(STATE_OUTWALK);
        AddCommandOutWalk(WALKMODE_NORMAL);
    }
    return false;
}

bool Character2::Proc_move(int address_x, int address_y) {
    goalPos_ = GetWalkingPoint({address_x, address_y});
    return Proc_move(goalPos_);
}

bool Character2::Proc_move(const Vector3D& goalPos) {
    actInfo_ = ACTINFO_MOVE;
    goalPos2_ = goalPos;
    Move(goalPos2_);
    return Touches(goalPos2_, UserData::COLLISIONID_MOVEPOINT);
}

// A step is never shortened: an agent that overshoots comes back with the next one.
void Character2::Move(const Vector3D& go_pos) {
    if (Check(FLG_MOVESTOP)) return;
    const float distance = GameUtil::GetGroundDistance(go_pos, pos_);
    if (distance == 0) return;
    v_.x_ = (go_pos.x_ - pos_.x_) * MOVE_SPEED / distance;
    v_.z_ = (go_pos.z_ - pos_.z_) * MOVE_SPEED / distance;
    pos_.Add(v_.x_, 0, v_.z_);
}

// Whether the agent's feet meet the collision box of this kind around the point.
bool Character2::Touches(const Vector3D& point, int collisionId) const {
    const auto own = UserData::GetCollisionData(UserData::COLLISIONID_PLAYER);
    const auto other = UserData::GetCollisionData(collisionId);
    return GameUtil::ChRectHitRect(pos_.x_ + own[0], pos_.z_ + own[1], static_cast<float>(own[2]),
                                   static_cast<float>(own[3]), point.x_ + other[0], point.z_ + other[1],
                                   static_cast<float>(other[2]), static_cast<float>(other[3]), true);
}

void Character2::ResetRouteData() {
    routeData_.RemoveAllElements();
    routeIndex_ = 0;
}

bool Character2::ChIsInMoveArea() const {
    const MAA* battlefield = state_ == STATE_BATTLE ? maa_.Get() : nullptr;
    // The probes mostly share a cell, and a cell that was judged inside is inside for the next probe too.
    Int2 inside{};
    for (int i = 0; i < HIT_POS.Length(); ++i) {
        HIT_POS[i].Set(pos_.x_ + GameUtil::DIRECT[i][0], 0, pos_.z_ + GameUtil::DIRECT[i][1]);
        const Int2 address = GroundAddress(HIT_POS[i]);
        CH_LINE = i > 0 && address == inside ? AREA_INSIDE : JudgeGround(address, battlefield);
        if (CH_LINE != AREA_INSIDE) return false;
        inside = address;
    }
    return true;
}

int Character2::GetDirect(const Ref<Character2>& from, const Ref<Character2>& to) {
    return GetDirect(from->screen_pos_, to->screen_pos_);
}

int Character2::GetDirect(Int2 spos1, Int2 spos2) {
    const bool toRight = spos1[0] < spos2[0];
    if (spos1[1] < spos2[1]) return toRight ? 0 : 3;
    return toRight ? 1 : 2;
}
