/*
 * Builds a small world for agent tests and offers helpers that fill it and drive its agents. The
 * constructor lays the grid first, because the Add helpers look up cells and positions in it.
 * Agents, nests and facilities are registered in the shared app and village, where the game code
 * finds them. A test usually places a facility, gives an agent a route or a command, and ticks it
 * until a condition holds.
 */
#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "framework/compat/JRandom.h"
#include "game/data/RecordFixture.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/MAA.h"
#include "game/world/MAAGroup.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"

// Agents on bare ground of 12 by 16 cells, out of sight and so unheard. The town is columns 2 to 9 of rows 2 to 5.
class AgentTest : public RecordTest {
protected:
    using C = Character2;
    static constexpr int GRUB = 0;
    static constexpr int WARDEN = 1;  // a boss

    AgentTest() {
        constexpr int WIDTH = 12;
        constexpr int HEIGHT = 16;
        Map::MAPCHIP_WNUM = WIDTH;
        Map::MAPCHIP_HNUM = HEIGHT;
        Map::MAPCHIP_WNUM2 = 2 * WIDTH;
        Map::MAPCHIP_HNUM2 = 2 * HEIGHT;
        Map::MAPCHIP_SPOS = NewArray2<Int2>(HEIGHT, WIDTH);
        // The corners {1, 6} and {10, 1} lie just outside the town; leaving them out gives columns
        // 2 to 9 and rows 2 to 5.
        Map::TOWN_ADDRESS = {Map::Rect{{1, 6}, {10, 1}}};
        TenantData::tenantData_plain = app.tenantData_[GROUND];
        app.map_ = New<Map>();
        app.map_->appearPoint_ = {Int2{5, 0}, Int2{6, 0}};
        app.map_->mapPlainValue_ = NewArray2<uint8_t>(HEIGHT, WIDTH);
        app.mapchip_ = NewArray2<Ref<Mapchip>>(HEIGHT, WIDTH);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                app.mapchip_[y][x] = New<Mapchip>(x, y);
                app.mapchip_[y][x]->BuildRoad(GROUND);
                Map::MAPCHIP_SPOS[y][x] = Map::GetCellScreenPos(x, y);
            }
        }
        app.save_->lngs = Array<int64_t>(AppData::SAVEL_END);
        app.save_->ints[AppData::SAVEI_ENDING] = 1;  // so that no high score is kept
        Camera::pos = {-10000, 0, 0};
        UserData::SetCollisionPos();
        MonsterData::SetMonsterChargeData();
        // A fixed seed makes the random choices repeat from run to run.
        GameUtil::random.SetSeed(1);
    }
    ~AgentTest() override {
        app.humans_.Clear();
        app.monsters_.Clear();
        app.monsterAppearAreas_.Clear();
        Map::DropGrid();
    }

    // Sets the position together with the cell, half-cell and screen positions derived from it.
    // Writing pos_ alone leaves those at their old values until the agent updates them.
    static void Put(const Ref<C>& agent, const Vector3D& pos) {
        agent->pos_ = pos;
        agent->address_ = Camera::ConvertGlobalToAddress(pos);
        agent->address2_ = Camera::ConvertGlobalToAddress2(pos);
        agent->screen_pos_ = Camera::ConvertGlobalToScreen(pos);
        agent->isInMoveArea[0] = true;
    }

    Ref<C> AddHuman(Int2 address, int charaDataId = 0) {
        return Add(app.humans_, C::OBJTYPE_HUMAN, C::GetHumanUniqueId(), charaDataId, address);
    }

    Ref<C> AddMonster(Int2 address, const Ref<MAA>& nest = nullptr, int kind = GRUB) {
        const Ref<C> monster = Add(app.monsters_, C::OBJTYPE_MONSTER, C::GetMonsterUniqueId(), kind, address);
        monster->maa_ = nest;
        return monster;
    }

    Ref<MAA> AddNest(Int2 address) {
        const Ref<MAA> nest = New<MAA>();
        nest->uid_ = MAA::GetUniqueId();
        nest->address_ = address;
        app.monsterAppearAreas_.AddElement(nest);
        return nest;
    }

    // Registers one cell, whatever the size of the facility. Calling it again for the same cell
    // makes a new tenant and adds it to the village list.
    Ref<Tenant> AddFacility(Facility kind, Int2 address) {
        const Ref<Tenant> tenant = New<Tenant>();
        tenant->Init(kind, address);
        tenant->state_ = Tenant::STATE_NORMAL;
        tenant->mapchips_ = {app.mapchip_[address[1]][address[0]]};
        Map::CellAt(address).BuildTenant(tenant, kind, 0);
        village.tenantList_.AddElement(tenant);
        return tenant;
    }

    // Hands the agent a straight route along its row.
    void SendAlongRow(const Ref<C>& agent, int column) const {
        // Going from {3, 4} to column 5 appends {4, 4} and {5, 4}. It works to the right only, and
        // expects an empty route. Claiming the last cell ties the visit to what stands there now,
        // so the facility must be built first.
        const int row = agent->address_[1];
        for (int x = agent->address_[0] + 1; x <= column; ++x) agent->routeData_.AddElement({x, row});
        agent->SetCharaUseTenantData(app.mapchip_[row][column]);
    }

    // Ticks the agent until the condition holds, and returns how many ticks that took.
    template <class Condition>
    static int TickUntil(const Ref<C>& agent, Condition isDone) {
        int ticks = 0;
        // The condition is tested before each tick, so one that already holds gives 0. After 2000
        // ticks it gives up without failing, so callers check the outcome themselves. Leaving the
        // world counts as a failure.
        for (; ticks < 2000 && !isDone(); ++ticks) EXPECT_FALSE(agent->Control() || agent->Update());
        return ticks;
    }

    static std::vector<int> Opcodes(const Ref<C>& agent) {
        std::vector<int> opcodes;
        for (const Array<int>& command : agent->script_) opcodes.push_back(command[0]);
        return opcodes;
    }

private:
    static Ref<C> Add(WorldList<C>& list, int objType, int uid, int dataId, Int2 address) {
        const Ref<C> agent = New<C>();
        agent->Init(objType, uid, dataId);
        // Init comes first, as the maximum health depends on the record it loads.
        agent->SetHp(agent->GetHpMax());
        Put(agent, Map::GetGlobalPosFromAddress(address));
        list.AddElement(agent);
        return agent;
    }
};
