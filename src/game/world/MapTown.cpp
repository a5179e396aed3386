// The town's growth, and what the map derives for each cell: its chip, road joins and fence.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/village/GameScreenLink.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// Fence pieces. The corners are named by their column and row in a Map::Rect.
constexpr int FENCE_COLUMN = 0;
constexpr int FENCE_ROW = 1;
// Y0 is the higher row: a town rectangle starts at its greatest y, and PutUpFence counts down from
// y0 to y1.
constexpr int FENCE_X1_Y0 = 2;
constexpr int FENCE_X0_Y1 = 3;
constexpr int FENCE_X0_Y0 = 4;
constexpr int FENCE_X1_Y1 = 5;

bool IsBareGround(const Mapchip& cell) {
    // A fence cell counts as bare, so it gets a plain chip beneath the fence and can take a new
    // piece.
    return cell.state_ == Mapchip::STATE_PLAIN || cell.state_ == Mapchip::STATE_FENCE;
}

bool HoldsRoad(const Mapchip& cell, int state) {
    const Ref<TenantData> data = cell.GetTenantData(state);
    return data && data->type_ == TenantData::TYPE_ROAD;
}

bool Joins(const Mapchip& road, Int2 offset) {
    // The road's tenant data is used without a null test, so callers must have asked HoldsRoad
    // first.
    return Map::ChCommtonTenantData(road.address_[0] + offset[0], road.address_[1] + offset[1],
                                    road.GetTenantData()->id_);
}

void JoinRoad(Mapchip& road) {
    for (int k = 0; k < GameUtil::DIRECT.Length(); ++k) {
        // Each direction has one bit: joins in directions 0 and 2 give 1 + 4 = 5, and
        // CONVERT_MRC[5] is the frame. Bits are only added here, so the field must be 0
        // beforehand, as Update_roadCompretion sees to.
        if (Joins(road, GameUtil::DIRECT[k])) road.mapchipRoadCompretion_ |= 1 << k;
    }
    road.mapchipFrame_ = Map::CONVERT_MRC[road.mapchipRoadCompretion_];
}

// Roads, facilities and doors on the border stay, except on the corners.
void PutUpFence() {
    const Map::Rect& town = Map::TownRect();
    const int x0 = town[0][0], y0 = town[0][1], x1 = town[1][0], y1 = town[1][1];
    const auto fence = [](int x, int y, int piece) {
        Mapchip& cell = Map::CellAt(x, y);
        if (IsBareGround(cell)) cell.SetFecnceData(piece);
    };
    for (int x = x0; x <= x1; ++x) {
        fence(x, y0, FENCE_ROW);
        fence(x, y1, FENCE_ROW);
    }
    for (int y = y0; y >= y1; --y) {
        fence(x0, y, FENCE_COLUMN);
        fence(x1, y, FENCE_COLUMN);
    }
    // The corners come last, as the loops above may already have put straight pieces on them.
    Map::CellAt(x0, y0).SetFecnceData(FENCE_X0_Y0);
    Map::CellAt(x1, y0).SetFecnceData(FENCE_X1_Y0);
    Map::CellAt(x0, y1).SetFecnceData(FENCE_X0_Y1);
    Map::CellAt(x1, y1).SetFecnceData(FENCE_X1_Y1);
}

void MarkWideRoads(Mapchip& cell) {
    const int x = cell.address_[0], y = cell.address_[1];
    // The last column has no neighbour to its right to form a second lane with.
    if (x == Map::MAPCHIP_WNUM - 1) return;
    const auto& block = GameUtil::BLOCK_4;
    const bool twoLanes = HoldsRoad(cell, Mapchip::STATE_ROAD) && Joins(cell, block[1]);
    // The block of four also takes in the next lower row, so row 0 cannot hold one. On the first
    // and last row of the map, two lanes side by side are enough for an entrance.
    if (y > 0) cell.is4Ground_ = twoLanes && Joins(cell, block[2]) && Joins(cell, block[3]);
    if (y == 0 || y == Map::MAPCHIP_HNUM - 1) cell.is4GroundEntrance_ = twoLanes;
}

void ClearSite(Int2 address) {
    if (Map::CellAt(address).tenant_) TenantData::DestructTenant(address, false);
}

// Each town size has its own pair of entrance records, one for each side of the road.
void RebuildEntrances() {
    struct Entrance {
        Int2 address;
        int side;
    };
    // The entrances are noted and taken down in one pass and built in another, so the loop over
    // the tenants does not meet the new ones.
    Vector<Entrance> entrances;
    const Vector<Ref<Tenant>>& tenants = Village().tenantList_;
    for (int i = tenants.Size() - 1; i >= 0; --i) {
        const Ref<Tenant> tenant = tenants[i];
        const Ref<TenantData> data = tenant->GetTenantData();
        if (data->type_ != TenantData::TYPE_ENTRANCE1) continue;
        entrances.AddElement({tenant->baseAddress_, data->mapchipIndex_ % 2});
        TenantData::DestructTenant(tenant->baseAddress_, false);
    }
    for (const auto& [address, side] : entrances) {
        ClearSite(address);
        // The records must lie in pairs by town size, starting at the left entrance. Size index 2
        // and side 1 give the first ID plus 5.
        const int tenantDataId = TenantData::tenantData_entranceLeft->id_ + 2 * UserData::townAddressIndex + side;
        TenantData::Build(address, tenantDataId, 0, true, false);
    }
}

void RemoveWildernessInTown() {
    const auto isInTown = [](const Ref<Mapchip>& cell) { return Map::IsInTown(cell->address_); };
    const Vector<Ref<Tenant>>& tenants = Village().tenantList_;
    for (int i = tenants.Size() - 1; i >= 0; --i) {
        const Ref<Tenant> tenant = tenants[i];
        // One cell inside the town is enough to remove the whole facility, even if the rest of it
        // stands outside.
        if (tenant->GetTenantData()->Check(TenantData::FLAG_OUTTOWN) &&
            std::ranges::any_of(tenant->mapchips_, isInTown)) {
            TenantData::DestructTenant(tenant->mapchips_[0]->address_, false);
        }
    }
}

void ClearTownGround() {
    const Map::Rect& town = Map::TownRect();
    for (int y = town[1][1]; y <= town[0][1]; ++y) {
        for (int x = town[0][0]; x <= town[1][0]; ++x) {
            Mapchip& cell = Map::CellAt(x, y);
            // The loop includes the border of the rectangle. A fence from a smaller town becomes
            // plain where it now lies inside, while back objects go from the border as well.
            if (cell.state_ == Mapchip::STATE_FENCE && Map::IsInTown(x, y)) cell.ChangeState(Mapchip::STATE_PLAIN);
            if (cell.state_ == Mapchip::STATE_BACKOBJ) cell.DestructTenant(false);
        }
    }
}

void RebuildGate() {
    ForEachCell(App().mapchip_, [](Mapchip& cell) { cell.mapchipDoor_ = -1; });

    // Needs at least one door from the map file. The gate keeps that door's column but takes its
    // row from the present rectangle, so it moves along with the wall as the town grows.
    const FixedArray<int, 3> door = Map::doorPosList.FirstElement();
    const int row = Map::TownRect()[0][1];
    const Table<int, 2, 2> wings = {{door[0], row}, {door[0] + 1, row}};
    for (const Int2& wing : wings) ClearSite(wing);
    for (int i = 0; i < wings.Length(); ++i) {
        // The records for the two halves of the gate must have consecutive IDs, the left one
        // first.
        TenantData::Build(wings[i], TenantData::tenantData_gateLeft->id_ + i, 0, false, false);
        Map::CellAt(wings[i]).SetDoorData(door[2] + i);
    }
}

}  // namespace

void Map::SetTownExtend(int townAddressIndex) {
    // The index must be set first, since RebuildEntrances picks its records by it. SpreadTown then
    // changes the cells, UpdateMapchipId derives their chips, and Update_roadCompretion adds joins
    // and fences on top.
    UserData::townAddressIndex = townAddressIndex;
    Map& map = *App().map_;
    map.SpreadTown();
    map.UpdateMapchipId();
    map.Update_roadCompretion();
}

void Map::SetNestTownExtend() {
    // At the last rectangle of the map file the town stops growing and the call does nothing.
    if (UserData::townAddressIndex < TOWN_ADDRESS.Length() - 1) SetTownExtend(UserData::townAddressIndex + 1);
}

void Map::SpreadTown() {
    FitTownToRect();
    for (const Ref<Character2>& human : App().humans_) {
        // Someone who was outside can find the wall moved past them; they are sent home.
        if (!human->isInTown_ && IsInTownFence(human->address_)) human->GoHome();
    }
}

void Map::FitTownToRect() {
    RebuildEntrances();
    RemoveWildernessInTown();
    ClearTownGround();
    RebuildGate();
}

void Map::UpdateMapchipId() {
    ForEachCell(App().mapchip_, [](Mapchip& cell) {
        cell.mapchipFence_ = -1;
        const bool isSea = cell.state_ == Mapchip::STATE_SEA;
        // A gate cell also gets the plain chip, since its door is drawn separately. The frame 0
        // set here lasts on bare ground only until Update_roadCompretion puts back the one from
        // the map file.
        if (isSea || IsBareGround(cell) || cell.state_ == Mapchip::STATE_ENTRANCE2) {
            cell.mapchipFrame_ = 0;
            cell.mapchipDataId_ = (isSea ? TenantData::tenantData_sea : TenantData::tenantData_plain)->mapchipDataId_;
        } else {
            // Cells in the remaining states must have tenant data, as it is used without a null
            // test.
            cell.mapchipDataId_ = cell.GetTenantData()->mapchipDataId_;
        }
    });
}

void Map::Update_roadCompretion() {
    ForEachCell(App().mapchip_, [this](Mapchip& cell) {
        cell.mapchipRoadCompretion_ = 0;
        cell.mapchipFence_ = -1;
        if (IsBareGround(cell)) cell.mapchipFrame_ = mapPlainValue_[cell.address_[1]][cell.address_[0]];
        // This has to follow the line above: a road on a fence cell also counts as bare ground,
        // and its join frame must replace the ground frame.
        if (HoldsRoad(cell, Mapchip::STATE_ROAD) || HoldsRoad(cell, Mapchip::STATE_FENCE)) JoinRoad(cell);
    });
    // The fence pieces were cleared cell by cell in the loop above, so the fence can go up only
    // once that has finished.
    PutUpFence();
    ForEachCell(App().mapchip_, MarkWideRoads);
    GameScreen().SetAllDraw();
}
