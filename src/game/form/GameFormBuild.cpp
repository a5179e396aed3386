// Build mode: building, demolishing and moving facilities and roads at the cursor.
#include <algorithm>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/util/BitUtil.h"
#include "game/data/CharacterData.h"
#include "game/form/BuildPlan.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "game/surface/TouchEffect.h"
#include "game/village/RecordSearch.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/RouteSearch.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using world::App;

namespace {

constexpr int SE_BUILD = AppData::RESSOUND_SND_SE_BU;
constexpr int SE_DEMOLISH = AppData::RESSOUND_SND_SE_07;

TenantData& ChosenKind() {
    return *App().tenantData_[TenantData::tenantBuildId];
}

// The cells that the chosen facility covers when it stands at `base`.
Vector<Int2> Footprint(Int2 base, int inversion) {
    return BuildPlan(base, inversion).Cells();
}

bool IsOccupied(const Mapchip& cell) {
    return cell.state_ == Mapchip::STATE_TENANT || cell.state_ == Mapchip::STATE_MAPCHIPOBJ ||
           cell.state_ == Mapchip::STATE_ITEMCOLLECT;
}

// What the player must have to confirm. For a road that is the price of one cell.
int MoneyNeeded() {
    if (TenantData::IsDemolishing()) return 0;
    const int mode = TenantData::tenantBuildMode;
    const bool moving = mode == TenantData::TBMODE_M_TENANT1 || mode == TenantData::TBMODE_M_TENANT2;
    return moving ? TenantData::COST_MOVE : ChosenKind().GetBuildCost();
}

void Pay(int cost) {
    App().SubMoney(cost, UserData::RECORD_ID_TENANT);
}

void Report(const String& message, int sound) {
    TenantData::SetHelpMsg(message);
    App().PlaySe(sound);
}

// A new house goes to the first adventurer who has lost theirs.
void HouseTheHomeless(const Ref<Tenant>& home, const TenantData& kind) {
    const Ref<CharacterData> homeless = FindFirst(App().characterData_, [](const CharacterData& adventurer) {
        return IsFound(adventurer) &&
               adventurer.myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_NOTHAVE;
    });
    home->firstMyHome_ = 0;
    if (!homeless) return;
    TenantData::ReleaseTenant(kind.id_);
    TenantData::SetMyHomeParam(home, homeless);
}

void Evict(const Ref<Tenant>& home) {
    if (home->myHomeCharaDataId_ != -1) {
        const Ref<CharacterData> resident = App().characterData_[home->myHomeCharaDataId_];
        if (const Ref<SubForm> talk = App().ExecEvent(AppData::EVENT_DESTRUCT_MYHOME1)) {
            talk->humanCharaType_ = SubForm::TALK_TYPE_CHARA;
            talk->humanCharaIndex_ = resident->id_;
        }
        App().ExecEvent(AppData::EVENT_DESTRUCT_MYHOME2);
    }
    TenantData::RemoveMyHomeParam(home);
}

// On a road this only chooses the first cell of the stretch.
void Demolish(Int2 address) {
    const Mapchip& cell = Map::CellAt(address);
    const Ref<Tenant> tenant = cell.tenant_;
    if (tenant && tenant->GetTenantData()->type_ == TenantData::TYPE_MYHOME) Evict(tenant);

    if (cell.state_ == Mapchip::STATE_ROAD) {
        TenantData::DestructRoadFirstSelect(address);
        TenantData::ChangeTBMode(TenantData::TBMODE_D_ROAD2);
    } else if (cell.state_ == Mapchip::STATE_TENANT || cell.state_ == Mapchip::STATE_MAPCHIPOBJ) {
        TenantData::SetDestructTownPopular(tenant);
        TenantData::DestructTenant(address, true);
        Report(TenantData::TBMODE_HELPMSG_DESTRUCT, SE_DEMOLISH);
        Pay(TenantData::COST_DESTRUCT);
        Camera::GetInstance().subTenant_ = nullptr;
        RouteSearch::GetInstance().SetTenantRoute();
    }
}

void DemolishRoad(Int2 address) {
    TenantData::DestructRoad(address);
    TenantData::ChangeTBMode(TenantData::TBMODE_D_TENANT);
    Report(TenantData::TBMODE_HELPMSG_DESTRUCT, SE_DEMOLISH);
    Pay(TenantData::COST_DESTRUCT);
    TenantData::UpdateTenantAroundBonus(true);
}

// The frame marks only its own cell: a building behind it that stands in the way is named so, unless the framed cell
// holds one itself.
void NameWhatStandsBehind(Int2 refused, Int2 frame) {
    if (refused == frame || !Map::InMap(refused) || !IsOccupied(Map::CellAt(refused))) return;
    if (Map::InMap(frame) && IsOccupied(Map::CellAt(frame))) return;
    TenantData::SetRefusalMsg(TenantData::TBMODE_HELPMSG_EXISTBEHIND);
}

// A road is best begun on open ground of the town: where it could not go on, or outside the town, the frame would
// only be refused.
bool CanStartRoadAt(Int2 address) {
    return Map::InMap(address) && Map::IsInTown(address) && !IsOccupied(Map::CellAt(address));
}

// The view glides until the frame stands on the cell.
void GlideTo(Int2 address) {
    Camera::GetInstance().state_ = Camera::STATE_MOVE;
    Camera::camera_gopos =
        Camera::ConvertGlobalToScreen(Camera::ConvertAddress2ToGlobal(2 * address[0] + 1, 2 * address[1] + 1));
}

bool IsMovable(const TenantData& kind) {
    return IsShopOrObject(kind) || kind.type_ == TenantData::TYPE_MYHOME || kind.type_ == TenantData::TYPE_RESIDENT;
}

}  // namespace

bool GameForm::ChBuild(int ax, int ay) {
    return ChBuild(ax, ay, TenantData::tenantBuildMode, true);
}

bool GameForm::ChBuild(int ax, int ay, int tenantBuildMode, bool updateHelpMsg) {
    return ChBuild(Int2{ax, ay}, tenantBuildMode, updateHelpMsg);
}

bool GameForm::ChBuild(Int2 address, int tenantBuildMode, bool updateHelpMsg) {
    const auto refuse = [updateHelpMsg](const String& reason) {
        if (updateHelpMsg) TenantData::SetRefusalMsg(reason);
        return false;
    };
    if (!Map::InMap(address)) return false;
    switch (tenantBuildMode) {
        case TenantData::TBMODE_B_TENANT:
            if (IsOccupied(Map::CellAt(address))) return refuse(TenantData::TBMODE_HELPMSG_EXISTTENANT);
            [[fallthrough]];
        case TenantData::TBMODE_B_ROAD1:
        case TenantData::TBMODE_D_TENANT: return Map::IsInTown(address) || refuse(TenantData::TBMODE_HELPMSG_OUTTOWN);
        default: return true;
    }
}

bool GameForm::PlanFits(Int2 base, int inversion) {
    for (const Int2& cell : Footprint(base, inversion)) {
        if (!ChBuild(cell, TenantData::TBMODE_B_TENANT, false)) return false;
    }
    return true;
}

bool GameForm::RefusesPlanCell(Int2 cell) {
    if (!ChBuild(cell, TenantData::TBMODE_B_TENANT, false)) return true;
    if (TenantData::tenantBuildMode != TenantData::TBMODE_M_TENANT2) return false;
    const Ref<Tenant> moving = Map::CellAt(TenantData::firstSelectAddress).tenant_;
    return moving && Footprint(moving->baseAddress_, moving->inversion_).Contains(cell);
}

bool GameForm::PlanCoversABuilding(Int2 base, int inversion) {
    for (const Int2& cell : Footprint(base, inversion)) {
        if (Map::InMap(cell) && IsOccupied(Map::CellAt(cell))) return true;
    }
    return false;
}

// The frame is the player's own from the start of a plan: a view that followed an adventurer lets it go, and the bar
// at the foot, which named the one followed, gives the prompt its place.
void GameForm::StartPlan() {
    Camera& camera = Camera::GetInstance();
    camera.ClearSelection();
    if (camera.state_ == Camera::STATE_CHASE) camera.state_ = Camera::STATE_NORMAL;
    udat_->SetDispBtmBar(false);
    if (TenantData::tenantBuildMode == TenantData::TBMODE_B_TENANT) StartCursorOnFreeLot();
    if (TenantData::tenantBuildMode == TenantData::TBMODE_B_ROAD1) StartRoadOnFreeCell();
}

// A new facility's plan first stands where it could be built and would close no one's way in, as near as can be to
// where the player was looking, so that it never looks as though it stood already. Where every such place would cut a
// building off, the nearest place where it could be built is taken all the same. The view glides there.
void GameForm::StartCursorOnFreeLot() {
    const Int2 here = Camera::camera_address;
    const int inversion = TenantData::tenantBuildInversion;
    struct Lot {
        int distance;
        Int2 address;
    };
    std::vector<Lot> lots;
    for (int y = 0; y < Map::MAPCHIP_HNUM; ++y) {
        for (int x = 0; x < Map::MAPCHIP_WNUM; ++x) {
            const int distance = (x - here[0]) * (x - here[0]) + (y - here[1]) * (y - here[1]);
            if (PlanFits({x, y}, inversion)) lots.push_back({distance, {x, y}});
        }
    }
    if (lots.empty()) return;
    std::ranges::stable_sort(lots, {}, &Lot::distance);
    const auto open = std::ranges::find_if(
        lots, [inversion](const Lot& lot) { return !BuildPlan(lot.address, inversion).TryRoutes().CutsOff(); });
    const Int2 lot = open != lots.end() ? open->address : lots.front().address;
    if (lot != here) GlideTo(lot);
}

// A new road's first cell stands where the player was looking, unless a building or the edge of the town is there:
// then on the nearest open cell of the town, and of the nearest, on one that holds road already, so that the new road
// goes on from the old one.
void GameForm::StartRoadOnFreeCell() {
    const Int2 here = Camera::camera_address;
    if (CanStartRoadAt(here)) return;
    std::optional<Int2> nearest;
    int nearestRank = 0;
    for (int y = 0; y < Map::MAPCHIP_HNUM; ++y) {
        for (int x = 0; x < Map::MAPCHIP_WNUM; ++x) {
            if (!CanStartRoadAt({x, y})) continue;
            const int distance = (x - here[0]) * (x - here[0]) + (y - here[1]) * (y - here[1]);
            const int rank = 2 * distance + (Map::CellAt(x, y).state_ == Mapchip::STATE_ROAD ? 0 : 1);
            if (nearest && rank >= nearestRank) continue;
            nearest = Int2{x, y};
            nearestRank = rank;
        }
    }
    if (nearest) GlideTo(*nearest);
}

// Our prompt for a new facility follows the frame, so that what a confirm would meet is said before it: the facility
// just put up under the frame, a building in the way, or a way in that the plan would close. A passing message of the
// mode is left to run out first.
void GameForm::AdviseOnPlan() {
    if (TenantData::tbmode_helpMsgCnt > 0) return;
    const Int2 frame = Camera::camera_address;
    if (TenantData::tenantBuildMode == TenantData::TBMODE_B_ROAD1) return AdviseOnRoad(frame);
    if (TenantData::tenantBuildMode != TenantData::TBMODE_B_TENANT) return;
    if (lastBuilt_ && Map::InMap(frame) && Map::CellAt(frame).tenant_ == lastBuilt_) {
        TenantData::tbmode_helpMsg = BuildPlan::BuiltPrompt(*lastBuilt_->GetTenantData(), lastBuildCost_);
        return;
    }
    const PlanAdvice::Key key = {frame[0], frame[1], TenantData::tenantBuildInversion, TenantData::tenantBuildId,
                                 udat_->tenantList_.Size()};
    if (key != planAdvice_.key) planAdvice_ = {key, AdviceOnPlanAt(frame, TenantData::tenantBuildInversion)};
    TenantData::tbmode_helpMsg = planAdvice_.text.IsEmpty() ? TenantData::ModePrompt() : planAdvice_.text;
}

// What the last road cost, as a building's price is said, for as long as the frame stays where it was laid.
void GameForm::AdviseOnRoad(Int2 frame) {
    const bool onLastRoad = lastRoad_ && lastRoad_->end == frame;
    TenantData::tbmode_helpMsg =
        onLastRoad ? BuildPlan::RoadBuiltPrompt(lastRoad_->cells, lastRoad_->cost) : TenantData::ModePrompt();
}

// Empty where the mode's own prompt holds; outside the town the cursor's mark says it.
String GameForm::AdviceOnPlanAt(Int2 frame, int inversion) {
    if (!Map::InMap(frame)) return {};
    if (PlanCoversABuilding(frame, inversion)) return u"ここには建設物があります";
    if (!PlanFits(frame, inversion)) return {};
    const BuildPlan::Reach reach = BuildPlan(frame, inversion).TryRoutes();
    if (!reach.cutOff.IsEmpty()) {
        return BuildPlan::CutOffPrompt(*reach.cutOff[0]->GetTenantData(), reach.cutOff.Size() - 1);
    }
    return reach.reachesNew ? String() : String(u"ここでは誰も入れません");
}

GameForm::TickEnd GameForm::TickBuild() {
    TenantData::UpdateHelpMsg();
    AdviseOnPlan();
    for (const Ref<Tenant>& tenant : udat_->tenantList_) tenant->Update_fukidashi();

    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return ConfirmBuild();
    if (apdat_->IsPushSoftLabel(AppData::SOFT_MODORU) || apdat_->IsPushSoftLabel(AppData::SOFT_DISCONTINUE)) {
        StepBackInBuild();
    } else if (apdat_->IsPushSoftLabel(AppData::SOFT_INVERSION)) {
        TenantData::tenantBuildInversion = 1 - TenantData::tenantBuildInversion;
    }
    return TickEnd::Tail;
}

GameForm::TickEnd GameForm::ConfirmBuild() {
    const Int2 cursor = Camera::camera_address;
    const int inversion = TenantData::tenantBuildInversion;
    for (const Int2& cell : TenantData::IsDemolishing() ? Vector<Int2>{cursor} : Footprint(cursor, inversion)) {
        if (ChBuild(cell[0], cell[1])) continue;
        NameWhatStandsBehind(cell, cursor);
        return TickEnd::Tail;
    }
    // What is free can be had in debt.
    if (const int cost = MoneyNeeded(); cost >= 1 && !apdat_->ChPayMoney(cost)) {
        apdat_->ExecEvent(AppData::EVENT_NONE_MONEY);
        return TickEnd::NextTick;
    }
    ProcBuild(cursor, inversion);
    return TickEnd::Tail;
}

void GameForm::StepBackInBuild() {
    switch (TenantData::tenantBuildMode) {
        case TenantData::TBMODE_B_ROAD2: return RestartBuildStep(TenantData::TBMODE_B_ROAD1);
        case TenantData::TBMODE_D_ROAD2: return TenantData::ChangeTBMode(TenantData::TBMODE_D_TENANT);
        case TenantData::TBMODE_M_TENANT2: return RestartBuildStep(TenantData::TBMODE_M_TENANT1);
        default: return LeaveBuildMode();
    }
}

void GameForm::RestartBuildStep(int mode) {
    TenantData::ChangeTBMode(mode);
    SetStateSoftKeys(STATE_BUILD);
}

void GameForm::LeaveBuildMode() {
    ChangeState(STATE_MAIN);
    ForEachCell(App().mapchip_, [](Mapchip& cell) { cell.flag_ = BitUtil::Off(cell.flag_, Mapchip::FLG_BUILDABLE); });
}

void GameForm::ProcBuild(Int2 address, int inversion) {
    switch (TenantData::tenantBuildMode) {
        case TenantData::TBMODE_B_TENANT: return BuildFacility(address, inversion);
        case TenantData::TBMODE_B_ROAD1: return StartRoad(address);
        case TenantData::TBMODE_B_ROAD2: return LayRoad(address);
        case TenantData::TBMODE_D_TENANT: return Demolish(address);
        case TenantData::TBMODE_D_ROAD2: return DemolishRoad(address);
        case TenantData::TBMODE_M_TENANT1: return PickFacilityToMove(address);
        case TenantData::TBMODE_M_TENANT2: return MoveFacility(address, inversion);
        default: break;
    }
}

void GameForm::BuildFacility(Int2 address, int inversion) {
    TenantData& kind = ChosenKind();
    const Ref<Tenant> tenant = TenantData::Build(address, TenantData::tenantBuildId, inversion, true, true);
    Report(TenantData::TBMODE_HELPMSG_BUILD, SE_BUILD);
    lastBuilt_ = tenant;
    lastBuildCost_ = kind.GetBuildCost();
    Pay(lastBuildCost_);
    if (kind.type_ == TenantData::TYPE_MYHOME) {
        HouseTheHomeless(tenant, kind);
        if (kind.haveNum_ <= 0) {
            kind.haveNum_ = 0;
            LeaveBuildMode();
        }
    }
    RouteSearch::GetInstance().SetTenantRoute();
    view_->AddEffect(TouchEffect::ID_MAPCHIP, 0, 0, -1, nullptr)->arg_ =
        TouchEffect::Facility{Camera::camera_address, kind.mapchipDataId_};
}

void GameForm::StartRoad(Int2 address) {
    lastRoad_.reset();
    TenantData::BuildRoadFirstSelect(address);
    TenantData::ChangeTBMode(TenantData::TBMODE_B_ROAD2);
    SetSoftKeys(AppData::SOFT_NONE, AppData::SOFT_DISCONTINUE);
}

// A long road can take the village into debt.
void GameForm::LayRoad(Int2 address) {
    const int cells = TenantData::BuildRoad(address, TenantData::tenantBuildId);
    RestartBuildStep(TenantData::TBMODE_B_ROAD1);
    const int cost = cells * ChosenKind().GetBuildCost();
    Pay(cost);
    Report(TenantData::TBMODE_HELPMSG_BUILD_ROAD, SE_BUILD);
    TenantData::UpdateTenantAroundBonus(true);
    if (cells > 0) lastRoad_ = LaidRoad{address, cells, cost};
}

void GameForm::PickFacilityToMove(Int2 address) {
    const Ref<Tenant> tenant = Map::CellAt(address).tenant_;
    if (!tenant) return;
    TenantData::tenantBuildInversion = tenant->inversion_;
    const Ref<TenantData> kind = tenant->GetTenantData();
    if (!IsMovable(*kind)) return;

    TenantData::tenantBuildId = kind->id_;
    TenantData::MoveTenantFirstSelect(address);
    TenantData::ChangeTBMode(TenantData::TBMODE_M_TENANT2);
    if (kind->Check(TenantData::FLAG_INVERSION)) SetSoftKeys(AppData::SOFT_INVERSION, softLabels_[STATE_BUILD][1]);
}

// A place that overlaps the present one is refused without a message, whatever stands on its other cells.
bool GameForm::CanMoveTo(const Tenant& tenant, Int2 address) {
    const Vector<Int2> present = Footprint(tenant.baseAddress_, tenant.inversion_);
    const Vector<Int2> wanted = Footprint(address, TenantData::tenantBuildInversion);
    for (const Int2& cell : wanted) {
        if (present.Contains(cell)) return false;
    }
    for (const Int2& cell : wanted) {
        if (ChBuild(cell, TenantData::TBMODE_B_TENANT, true)) continue;
        NameWhatStandsBehind(cell, address);
        return false;
    }
    return true;
}

void GameForm::MoveFacility(Int2 address, int inversion) {
    const Ref<Tenant> tenant = Map::CellAt(TenantData::firstSelectAddress).tenant_;
    if (!tenant || !CanMoveTo(*tenant, address)) return;

    tenant->inversion_ = TenantData::tenantBuildInversion;
    TenantData::ProcMoveTenant1(tenant);
    TenantData::DestructTenant(TenantData::firstSelectAddress, false);
    TenantData::ProcMoveTenant2(TenantData::Build(address, TenantData::tenantBuildId, inversion, true, true));
    RestartBuildStep(TenantData::TBMODE_M_TENANT1);
    apdat_->PlaySe(SE_BUILD);
    RouteSearch::GetInstance().SetTenantRoute();
    Pay(TenantData::COST_MOVE);
}
