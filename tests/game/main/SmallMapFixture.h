/*
 * Adds a small map to the started game, for tests that build on cells. The constructor extends the
 * facility table, gives every facility a chip, creates the forms and then loads a map file that it
 * writes in memory. The cells are reached through static methods of Map, so the grid has to be
 * dropped whenever a map is replaced or a test ends.
 */
#pragma once

#include "GameStateFixture.h"
#include "game/data/MapchipData.h"
#include "game/form/GameForm.h"
#include "game/form/TitleForm.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/SaveFields.h"
#include "game/world/Tenant.h"

// A map of 16 by 14 cells whose town is fenced from (2, 2) to (14, 11), with a gate at (7, 11) and no entrances.
class SmallMapTest : public GameStateTest {
protected:
    // The numbers continue those of the base tables and must match the ids at the head of the rows
    // in AddFacilitiesAndChips, 8 to 11, because an id is also the index into the table.
    enum MoreFacilities { ENTRANCE_LEFT = BOARDWALK + 1, ENTRANCE_RIGHT, GATE_LEFT, GATE_RIGHT, FACILITY_NUM };
    static constexpr int WIDTH = 16;
    static constexpr int HEIGHT = 14;

    SmallMapTest() {
        // Comes before LoadMap, because the map file names facilities by their ids.
        AddFacilitiesAndChips();
        app.frmTitle_ = New<TitleForm>();
        app.frmGame_ = New<GameForm>();
        app.map_ = New<Map>();
        app.map_->LoadMap(MapFile());
    }
    // The grid does not go away with app.map_, so it is dropped here explicitly.
    ~SmallMapTest() override { Map::DropGrid(); }

    static Ref<Tenant> Build(int facility, Int2 address, int inversion = 0) {
        return TenantData::Build(address, facility, inversion, true, false);
    }
    // As the title lays it for the next game.
    void LayFreshMap() {
        // The old grid goes first; the new map then loads the same file, without anything that a
        // test has built.
        Map::DropGrid();
        app.map_ = New<Map>();
        app.map_->LoadMap(MapFile());
    }
    // Gives -1 for a cell without a tenant, which no facility has as its id.
    static int FacilityAt(int x, int y) {
        const Ref<Tenant> tenant = Map::CellAt(x, y).tenant_;
        return tenant ? tenant->tenantDataId_ : -1;
    }

private:
    // Chip n shows facility n.
    void AddFacilitiesAndChips() {
        Vector<Ref<TenantData>> kinds;
        for (const Ref<TenantData>& kind : app.tenantData_) kinds.Add(kind);
        for (const auto* columns : {u"8|EntranceL|0|4|3|0|0|0|0|0|0|2", u"9|EntranceR|0|4|3|0|0|0|0|0|0|3",
                                    u"10|GateL|0|5|4|0|0|0|0|0|0|2", u"11|GateR|0|5|4|0|0|0|0|0|0|3"}) {
            kinds.Add(Parse<TenantData>(Concat(columns, u"|0|0|0|0|0|0|0|0|0|0|0|0|0|0|||||||-1|||0")));
            // The base fixture has already started its game when these rows are added, so each
            // needs its own NewGame.
            kinds.LastElement()->NewGame();
        }
        app.tenantData_ = Array<Ref<TenantData>>::CopyOf(kinds);
        app.mapchipData_ = Array<Ref<MapchipData>>(FACILITY_NUM);
        for (int id = 0; id < FACILITY_NUM; ++id) {
            // The chip's id and picture column are both the facility's id, which keeps the three
            // numbers the same throughout.
            app.tenantData_[id]->mapchipDataId_ = id;
            app.mapchipData_[id] = Parse<MapchipData>(Concat(id, u"|Chip|-1|0|0|", id, u"|0"));
        }
        // These static shortcuts are set by hand to entries of the table just built, so that they
        // name the same objects as the ids do.
        TenantData::tenantData_plain = app.tenantData_[GROUND];
        TenantData::tenantData_road = app.tenantData_[ROAD];
        TenantData::tenantData_entranceLeft = app.tenantData_[ENTRANCE_LEFT];
        TenantData::tenantData_gateLeft = app.tenantData_[GATE_LEFT];
        TenantData::tenantData_myhomes = {app.tenantData_[HOUSE]};
    }

    // Its rows run from the last to the first.
    static Bytes MapFile() {
        ByteArrayOutputStream os;
        world::WritePair(os, {WIDTH, HEIGHT});
        // Starts with y = 13 and ends with y = 0. Each cell is a pair, and only (7, 11) differs
        // from plain ground.
        for (int y = HEIGHT - 1; y >= 0; --y) {
            for (int x = 0; x < WIDTH; ++x) world::WritePair(os, {x == 7 && y == 11 ? int{GATE_LEFT} : int{GROUND}, 0});
        }
        // After the leading 1 come the corners (2, 2) and (14, 11) of the fence, no nests, and two
        // ways in at (11, 13) and (12, 13), on the map's last row.
        for (const int value : {1, 2, 2, 14, 11, /* nests */ 0, /* ways in */ 2, 11, 13, 12, 13}) {
            StreamUtil::WriteShort(os, value);
        }
        return os.ToByteArray();
    }
};
