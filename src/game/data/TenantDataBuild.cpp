// The build cursor, and placing, moving and removing what stands on the map.
#include <algorithm>
#include <cstdlib>

#include "game/data/CharacterData.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"
#include "game/village/GameScreenLink.h"
#include "game/village/UserData.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"

namespace {

// Carries out what the build cursor chooses, and keeps the prompt shown with it. A building is one
// Tenant shared by its cells and listed in tenantList_, while a road exists only in its cells.
// Road work needs firstSelectAddress set beforehand, since the line runs from there. A move calls
// ProcMoveTenant1 before the removal and ProcMoveTenant2 after the rebuilding, with copyMoveTenant
// carrying the identity between them.
constexpr int HELP_MESSAGE_FRAMES = 20;
constexpr int REFUSAL_MESSAGE_FRAMES = 70;  // three and a half seconds

// Who the building being moved is, between its removal and its rebuilding.
Tenant copyMoveTenant;

// Existing road is refused too, so BuildRoad counts only newly paved cells.
bool CanPave(const Mapchip& cell) {
    return cell.state_ != Mapchip::STATE_TENANT && cell.state_ != Mapchip::STATE_MAPCHIPOBJ &&
           cell.state_ != Mapchip::STATE_ROAD;
}

void RefreshMap() {
    Map& map = *BaseData::apdat_->map_;
    map.UpdateMapchipId();
    map.Update_roadCompretion();
}

// What survives a move. Guests, balloons and bonuses start afresh.
void CopyIdentity(const Tenant& from, Tenant& to) {
    // The cells in mapchips_ are not copied, as Build has assigned the new ones. Kind and
    // inversion are overwritten, so the rebuilding must use the same two values or the Tenant no
    // longer matches the cells it occupies.
    to.uid_ = from.uid_;
    to.tenantUId_ = from.tenantUId_;
    to.tenantDataId_ = from.tenantDataId_;
    to.state_ = from.state_;
    to.stateCnt_ = from.stateCnt_;
    to.build_townPopular = from.build_townPopular;
    to.inversion_ = from.inversion_;
    to.myHomeCharaDataId_ = from.myHomeCharaDataId_;
    to.firstMyHome_ = from.firstMyHome_;
    to.records_ = from.records_;
    to.strenBonusData = from.strenBonusData;
}

}  // namespace

Int2 TenantData::RoadLineEnd(Int2 start, Int2 end) {
    // From (2,3) towards (7,5) the distances are 5 and 2, so the line is horizontal and ends at
    // (7,3).
    const bool horizontal = std::abs(start[1] - end[1]) < std::abs(start[0] - end[0]);
    return horizontal ? Int2{end[0], start[1]} : Int2{start[0], end[1]};
}

Vector<Int2> TenantData::RoadLineCells(Int2 start, Int2 end) {
    const Int2 last = RoadLineEnd(start, end);
    Vector<Int2> cells;
    // One of the two loops runs just once, because the ends share a row or a column. Equal ends
    // give a single cell.
    for (int y = std::min(start[1], last[1]); y <= std::max(start[1], last[1]); ++y) {
        for (int x = std::min(start[0], last[0]); x <= std::max(start[0], last[0]); ++x) cells.AddElement({x, y});
    }
    return cells;
}

void TenantData::ChangeTBMode(int nextMode) {
    // The mode is set first because ModePrompt reads it; any passing message is dropped.
    tenantBuildMode = nextMode;
    SetHelpMsgInit();
}

void TenantData::SetHelpMsgInit() {
    tbmode_helpMsg = ModePrompt();
    tbmode_helpMsgCnt = 0;
}

String TenantData::ModePrompt() {
    const bool placing = tenantBuildMode == TBMODE_B_TENANT || tenantBuildMode == TBMODE_M_TENANT2;
    // The range check keeps ids that are no facility, such as TENANTID_MOVE, from indexing the
    // table.
    if (!placing || tenantBuildId < 0 || tenantBuildId >= apdat_->tenantData_.Length()) {
        return TBMODE_HELPMSGS[tenantBuildMode];
    }
    const int pattern = apdat_->tenantData_[tenantBuildId]->mapchipPattern_;
    return pattern > 0 && pattern < TBMODE_HELPMSG_CELLS.Length() ? TBMODE_HELPMSG_CELLS[pattern]
                                                                  : TBMODE_HELPMSGS[tenantBuildMode];
}

void TenantData::SetHelpMsg(const String& helpMsg) {
    tbmode_helpMsg = helpMsg;
    tbmode_helpMsgCnt = HELP_MESSAGE_FRAMES;
}

void TenantData::SetRefusalMsg(const String& helpMsg) {
    tbmode_helpMsg = helpMsg;
    tbmode_helpMsgCnt = REFUSAL_MESSAGE_FRAMES;
}

void TenantData::UpdateHelpMsg() {
    // At 0 nothing happens, so the prompt is rebuilt once, on the call that takes the counter from
    // 1 to 0.
    if (tbmode_helpMsgCnt >= 1 && --tbmode_helpMsgCnt == 0) SetHelpMsgInit();
}

// The caller must have made sure that the whole footprint lies on the map, because the cells are
// indexed directly. With `processBuild` false the neighbours' bonuses stay as they were until
// UpdateTenantAroundBonus is called.
Ref<Tenant> TenantData::Build(Int2 address, int tenantDataId, int inversion, bool mapRefresh, bool processBuild) {
    const TenantData& facility = *apdat_->tenantData_[tenantDataId];
    const Array<Int2>& offsets = SETMAPCHIP_ADDRESS[facility.mapchipPattern_][inversion];
    const Array<int>& frames = SETPATTERN_MAPCHIP[facility.mapchipPattern_][inversion];

    const auto tenant = New<Tenant>();
    tenant->Init(tenantDataId, address);
    tenant->inversion_ = inversion;
    tenant->mapchips_ = Array<Ref<Mapchip>>(offsets.Length());
    if (processBuild && facility.Check(FLAG_BUILDANIME)) tenant->ChangeState(Tenant::STATE_BUILD);

    for (int i = 0; i < offsets.Length(); ++i) {
        // Rows come first: mapchip_ is indexed by y, then x.
        const Ref<Mapchip>& cell = apdat_->mapchip_[address[1] + offsets[i][1]][address[0] + offsets[i][0]];
        cell->BuildTenant(tenant, tenantDataId, frames[i]);
        tenant->mapchips_[i] = cell;
    }
    udat_->tenantList_.AddElement(tenant);

    if (mapRefresh) RefreshMap();
    // This must follow the entry in tenantList_, which is the list the bonuses are computed from.
    if (processBuild) UpdateTenantAroundBonus(true);
    return tenant;
}

void TenantData::BuildBackObj(Int2 address, int tenantDataId, bool mapRefresh) {
    Map::CellAt(address).BuildBackObj(tenantDataId);
    if (mapRefresh) RefreshMap();
}

int TenantData::BuildRoad(Int2 address_end, int tenantDataId, bool mapRefresh, bool isOutOK) {
    int laid = 0;
    for (const Int2& address : RoadLineCells(firstSelectAddress, address_end)) {
        const bool allowed = Map::InMap(address) && (isOutOK || Map::IsInTown(address));
        // Blocked cells are skipped and do not end the line: five cells with a building on one
        // give 4. The map test comes first, so CellAt is not asked for an address outside it.
        if (!allowed || !CanPave(Map::CellAt(address))) continue;
        Map::CellAt(address).BuildRoad(tenantDataId);
        ++laid;
    }
    if (mapRefresh) RefreshMap();
    return laid;
}

int TenantData::DestructRoad(Int2 address_end) {
    int removed = 0;
    for (const Int2& address : RoadLineCells(firstSelectAddress, address_end)) {
        const bool allowed = Map::InMap(address) && Map::IsInTown(address);
        if (!allowed || Map::CellAt(address).state_ != Mapchip::STATE_ROAD) continue;
        Map::CellAt(address).DestructRoad();
        ++removed;
    }
    RefreshMap();
    return removed;
}

void TenantData::DestructTenant(Int2 address, bool effect) {
    // The method holds its own Ref, because the cells and the list give up the building below
    // while it is still in use.
    const Ref<Tenant> tenant = Map::CellAt(address).GetTenant();
    if (!tenant) return;

    for (const Ref<Mapchip>& cell : tenant->mapchips_) cell->DestructTenant(effect);
    udat_->tenantList_.RemoveElement(tenant);
    RefreshMap();
    GameScreen().SetAllDraw();
    // Bonuses come last, when the building has left the list and no longer gives anything.
    UpdateTenantAroundBonus(effect);
}

void TenantData::ProcMoveTenant1(const Ref<Tenant>& src_tenant) {
    // There is room for one building only; a second call replaces the first.
    CopyIdentity(*src_tenant, copyMoveTenant);
}

void TenantData::ProcMoveTenant2(const Ref<Tenant>& dst_tenant) {
    CopyIdentity(copyMoveTenant, *dst_tenant);
    // A home without a resident has no character to look up. Otherwise the character is given the
    // new address, since its home is recorded by position.
    if (dst_tenant->myHomeCharaDataId_ != CharacterData::DATA_NONE) {
        CharacterData& resident = *apdat_->characterData_[dst_tenant->myHomeCharaDataId_];
        resident.SetMyHome(dst_tenant->baseAddress_, CharacterData::MYHOME_STATE_HAVE);
    }
    // The neighbours still know the building by the serial number that it was rebuilt with.
    UpdateTenantAroundBonus(false);
}
