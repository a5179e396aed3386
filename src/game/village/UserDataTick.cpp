// One tick of the village's world.
#include <limits>

#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "game/world/WorldList.h"

namespace {

// From the last to the first, so that a removal leaves the rest in place. What is added meanwhile waits for the next
// tick.
template <class List>
void UpdateAndSweep(List& list) {
    for (int i = list.Size() - 1; i >= 0; --i) {
        if (list.ElementAt(i)->Update()) list.RemoveElementAt(i);
    }
}

// An agent that fails stays in the world, and the others still decide.
void LetAgentsDecide(WorldList<Character2>& agents, const String& kind) {
    for (int i = agents.Size() - 1; i >= 0; --i) {
        const Ref<Character2> agent = agents.ElementAt(i);
        try {
            if (agent->Control()) agents.RemoveElementAt(i);
        } catch (const std::exception& e) {
            Log::Info(e);
            Log::Info(Concat(u"■UserData update() error i=", i, u", ", kind, u".state=", agent->state_, u", E_LINE = ",
                             Character2::E_LINE));
            Swallow(e);
        }
    }
}

void MoveAdventurers(WorldList<Character2>& humans) {
    for (int i = humans.Size() - 1; i >= 0; --i) {
        const Ref<Character2> human = humans.ElementAt(i);
        if (!human->Update()) continue;
        if (const Ref<Tenant> tenant = human->GetUsingTenant()) tenant->RemoveTenantUseHuman(human);
        humans.RemoveElementAt(i);
    }
}

void MoveMonsters(WorldList<Character2>& monsters) {
    for (int i = 0; i < monsters.Size();) {
        bool gone = false;
        try {
            gone = monsters.ElementAt(i)->Update();
        } catch (const std::exception& e) {
            Log::Info(e);
            Swallow(e);
        }
        if (gone) monsters.RemoveElementAt(i);
        else ++i;
    }
}

// A dungeon that closes takes itself out of the list, and the next facility moves into its place. A facility keeps
// itself alive through its own tick.
void UpdateFacilities(const Vector<Ref<Tenant>>& tenants) {
    for (int i = 0; i < tenants.Size();) {
        Tenant* const tenant = tenants[i].Get();
        tenants[i]->Update();
        if (i < tenants.Size() && tenants[i].Get() == tenant) ++i;
    }
}

// The first months of a game are spared.
void MaybeOpenNest(const Array<int>& calendar) {
    if (calendar[AppData::SAVEI_YEAR] == 0 && calendar[AppData::SAVEI_MONTH] < 6) return;
    if (GameUtil::Random(1000) >= 10) return;
    if (const std::optional<Int2> address = Quest::GetQuestAppearAddress()) {
        MAA::GenerateMonsterAppearBox(MAA::MATYPE_NORMAL, *address);
    }
}

bool IsOpenInn(const Tenant& tenant) {
    return tenant.state_ == Tenant::STATE_NORMAL && tenant.GetTenantData()->role_ == TenantData::ROLE_INN;
}

}  // namespace

// The order matters: agents decide before they move, monsters see where the adventurers went, and collisions come last.
void UserData::Update() {
    frame_ = (frame_ + 1) % std::numeric_limits<int>::max();
    ++cntDispBtmBar;
    MaybeOpenNest(apdat_->save_->ints);
    UpdateMonthWindow(monthCnt_);
    apdat_->map_->Update_mapEva();
    Update_appear();
    Update_btmBarMsg();
    DungeonBar_update();
    Update_addTPP();
    isExistInn_ = AnyOf(tenantList_, IsOpenInn);

    LetAgentsDecide(apdat_->humans_, u"human");
    MoveAdventurers(apdat_->humans_);
    LetAgentsDecide(apdat_->monsters_, u"monster");
    MoveMonsters(apdat_->monsters_);
    UpdateAndSweep(apdat_->missibleObjs_);
    UpdateAndSweep(apdat_->itemObjs_);
    UpdateAndSweep(apdat_->monsterAppearAreas_);
    UpdateFacilities(tenantList_);
    Collision();
}
