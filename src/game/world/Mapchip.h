#pragma once

#include "framework/compat/Types.h"

class Graphics;
class Tenant;
class TenantData;

// One cell of the map: what stands on it, how routes may cross it and how it is drawn.
class Mapchip {
public:
    // Kinds. A cell on which nothing was ever built has kind 0.
    static constexpr int STATE_TENANT = 1;
    static constexpr int STATE_MAPCHIPOBJ = 2;
    static constexpr int STATE_ROAD = 3;
    static constexpr int STATE_PLAIN = 4;
    static constexpr int STATE_FENCE = 5;
    static constexpr int STATE_ENTRANCE1 = 6;
    static constexpr int STATE_ENTRANCE2 = 7;
    static constexpr int STATE_DUNGEON = 8;
    static constexpr int STATE_GIMMICK = 9;
    static constexpr int STATE_ITEMCOLLECT = 10;
    static constexpr int STATE_SEA = 11;
    static constexpr int STATE_BACKOBJ = 12;

    static constexpr int ROUTESTATE_NOTPASS = 0;  // may end a route, but is never crossed
    static constexpr int ROUTESTATE_ROAD = 1;
    static constexpr int ROUTESTATE_PLAIN = 2;
    static constexpr int ROUTESTATE_NOTIN = 3;  // never entered
    static constexpr int ROUTESTATE_PASS = 4;   // entrances and gates, crossed like road

    static constexpr int FLG_BUILDABLE = 1;
    static constexpr int FLG_ENEMYAREA = 2;

    // Whether a route may step from a cell of the first route state into one of the second.
    static constexpr Table<bool, 5, 5> CH_ROUTE = {
        {false, false, false, false, false},  // NOTPASS
        {true, true, true, false, true},      // ROAD
        {true, true, true, false, true},      // PLAIN
        {false, false, false, false, false},  // NOTIN
        {true, true, true, false, true},      // PASS
    };

    // Pixel offsets of the fence and door pieces; the debug screen tunes them.
    static inline Table<int, 6, 2> FENCE_OFF = {{13, 22}, {16, 22}, {13, 21}, {42, 22}, {15, 23}, {16, 9}};
    static inline Table<int, 4, 2> DOOR_OFF = {{15, 24}, {26, 19}, {15, 18}, {28, 24}};
    static constexpr FixedArray<int, 6> FENCE_FRAME = {0, 1, 2, 3, 4, 5};

    Mapchip(int xi, int yi) : address_{xi, yi} {}
    void Init();
    void ChangeState(int nextState);

    void BuildTenant(const Ref<Tenant>& tenant, int tenantDataId, int mapchipFrame);
    void BuildRoad(int tenantDataId);
    void BuildBackObj(int tenantDataId);
    // With `effect`, demolition smoke rises from the cell.
    void DestructTenant(bool effect);
    void DestructRoad();
    void SetFecnceData(int fenceId);
    void SetDoorData(int doorId);

    // The facility record that the cell holds; null when a kind is given and the cell has another.
    Ref<TenantData> GetTenantData(int specifyState = -1) const;
    void SetTenant(const Ref<Tenant>& tenant) { tenant_ = tenant; }
    Ref<Tenant> GetTenant() const { return tenant_; }
    bool Check(int flag) const { return (flag_ & flag) != 0; }
    // Whether routes lead on through the cell.
    bool IsCrossable() const { return routeState_ != ROUTESTATE_NOTPASS && routeState_ != ROUTESTATE_NOTIN; }

    // The map draws its cells.
    void Draw(Graphics&, bool /*offscreen*/) {}

    Ref<Tenant> tenant_;
    int tenantDataId_ = 0;
    bool is4Ground_ = false;          // anchors a 2 x 2 block of one road
    bool is4GroundEntrance_ = false;  // anchors a two-lane road end at the map's edge
    int state_ = 0;
    int stateCnt_ = 0;
    int routeState_ = ROUTESTATE_NOTPASS;
    int mapchipDataId_ = 0;  // -1: nothing to draw
    int mapchipFrame_ = 0;
    int mapchipInversion_ = 0;
    int mapchipRoadCompretion_ = 0;  // the joined neighbours, a bit for each of GameUtil::DIRECT
    int mapchipFence_ = 0;           // piece 0 to 5, or -1
    int mapchipDoor_ = -1;           // piece 0 to 3, or -1
    Int2 address_;
    int flag_ = 0;

    // What the last route search found.
    bool done = false;
    int cost = 0;
    Mapchip* from = nullptr;

private:
    void SetKind(int state, int routeState);
};

// Indexed by row, then by column.
using MapchipGrid = Array<Array<Ref<Mapchip>>>;

// Visits the cells row by row.
template <class Visit>
void ForEachCell(const MapchipGrid& grid, Visit visit) {
    for (const auto& row : grid) {
        for (const Ref<Mapchip>& cell : row) visit(*cell);
    }
}
