/*
 * Turns a map cell from one kind into another and keeps the kind and the rule for routes in step.
 * The build methods store the id of a facility record first, since the lookup of its type depends
 * on it, and the type then chooses both values. SetKind writes them together and restarts the
 * state counter. Demolition puts back the plain record and the plain route state, so a cleared
 * cell still has a record to look up.
 */
#include "game/world/Mapchip.h"

#include "game/data/TenantData.h"
#include "game/world/Map.h"
#include "game/world/WorldAccess.h"

using namespace world;

void Mapchip::Init() {
    is4Ground_ = is4GroundEntrance_ = false;
    mapchipDoor_ = -1;
}

void Mapchip::ChangeState(int nextState) {
    // Only plain ground brings its own route state here. For another kind the cell keeps the one
    // it had, which is why the builders call SetKind with both values.
    SetKind(nextState, nextState == STATE_PLAIN ? ROUTESTATE_PLAIN : routeState_);
}

void Mapchip::SetKind(int state, int routeState) {
    state_ = state;
    stateCnt_ = 0;
    routeState_ = routeState;
}

void Mapchip::BuildTenant(const Ref<Tenant>& tenant, int tenantDataId, int mapchipFrame) {
    mapchipFrame_ = mapchipFrame;
    tenant_ = tenant;
    tenantDataId_ = tenantDataId;

    const Ref<TenantData> data = GetTenantData();
    switch (data->type_) {
        case TenantData::TYPE_TENANT:
        case TenantData::TYPE_MYHOME:
        case TenantData::TYPE_RESIDENT: return SetKind(STATE_TENANT, ROUTESTATE_NOTPASS);
        case TenantData::TYPE_ENTRANCE1: return SetKind(STATE_ENTRANCE1, ROUTESTATE_PASS);
        // The record's mapchipIndex_ picks the door piece. SetDoorData also drops any fence and
        // lets routes pass.
        case TenantData::TYPE_ENTRANCE2: return SetDoorData(data->mapchipIndex_);
        case TenantData::TYPE_DUNGEON: return SetKind(STATE_DUNGEON, ROUTESTATE_NOTPASS);
        case TenantData::TYPE_GIMMICK: return SetKind(STATE_GIMMICK, ROUTESTATE_NOTPASS);
        case TenantData::TYPE_ITEMCOLLECT: return SetKind(STATE_ITEMCOLLECT, ROUTESTATE_NOTPASS);
        default: return SetKind(STATE_MAPCHIPOBJ, ROUTESTATE_NOTIN);
    }
}

void Mapchip::BuildRoad(int tenantDataId) {
    tenantDataId_ = tenantDataId;
    switch (GetTenantData()->type_) {
        case TenantData::TYPE_SEA: return SetKind(STATE_SEA, ROUTESTATE_NOTIN);
        case TenantData::TYPE_ROAD: return SetKind(STATE_ROAD, ROUTESTATE_ROAD);
        default: return ChangeState(STATE_PLAIN);
    }
}

void Mapchip::BuildBackObj(int tenantDataId) {
    tenantDataId_ = tenantDataId;
    if (GetTenantData()->type_ == TenantData::TYPE_BACK) SetKind(STATE_BACKOBJ, ROUTESTATE_NOTIN);
}

void Mapchip::DestructTenant(bool effect) {
    tenant_ = nullptr;
    mapchipFence_ = mapchipDoor_ = -1;
    DestructRoad();
    if (effect) {
        // The table is indexed by row and then by column, while address_ holds x first.
        const Int2 corner = Map::MAPCHIP_SPOS[address_[1]][address_[0]];
        App().AddEffectSatSmokeDestruct(0, corner[0] + Map::STEP_W / 2, corner[1] - Map::STEP_H / 2);
    }
}

void Mapchip::DestructRoad() {
    tenantDataId_ = TenantData::tenantData_plain->id_;
    ChangeState(STATE_PLAIN);
}

void Mapchip::SetFecnceData(int fenceId) {
    mapchipFence_ = fenceId;
    SetKind(STATE_FENCE, ROUTESTATE_NOTIN);
}

void Mapchip::SetDoorData(int doorId) {
    mapchipFence_ = -1;
    mapchipDoor_ = doorId;
    SetKind(STATE_ENTRANCE2, ROUTESTATE_PASS);
}

Ref<TenantData> Mapchip::GetTenantData(int specifyState) const {
    if (specifyState != -1 && specifyState != state_) return nullptr;
    return App().tenantData_[tenantDataId_];
}
