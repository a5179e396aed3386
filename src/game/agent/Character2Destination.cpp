// Where an agent goes next. The candidates come from the route search, cheapest first.
#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/util/Log.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/TenantData.h"
#include "game/world/GameUtil.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/Quest.h"
#include "game/world/RouteSearch.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

using Cells = Vector<Ref<Mapchip>>;

constexpr int ROLE_ANY = -1;
constexpr int ANY_CELL_WEIGHT = 60;
constexpr int OUTING_COST_LIMIT = 500;
constexpr int VISITS_BEFORE_LEAVING = 5;
constexpr int FIRST_CHARA_VISITS = 2;  // after these the first adventurer is shown the way out of town

// In percent.
constexpr int OWN_HOUSE_RATE = 90;
constexpr int LEAVE_TOWN_RATE = 90;

// The last value of a row holds from there on.
int ValueAt(const Array<int>& row, int index) {
    return row[std::min(row.Length() - 1, index)];
}

Ref<Mapchip> CellRef(Int2 address) {
    return App().mapchip_[address[1]][address[0]];
}

int RoleOf(const Ref<Mapchip>& cell) {
    return cell->GetTenantData()->role_;
}

bool IsCannon(const Ref<Mapchip>& cell) {
    return RoleOf(cell) == TenantData::ROLE_GIMIC &&
           cell->GetTenantData()->distinctionIndex_ == TenantData::DISTINCTION_CANNON;
}

template <class Test>
Cells Select(const Cells& cells, Test test) {
    Cells selection;
    for (const Ref<Mapchip>& cell : cells) {
        if (test(cell)) selection.AddElement(cell);
    }
    return selection;
}

Cells WithRole(const Cells& cells, int role) {
    return Select(cells, [role](const Ref<Mapchip>& cell) { return RoleOf(cell) == role; });
}

// Facilities that are being built or are closing do not count.
int CountPlaces(const Cells& cells, int role) {
    return static_cast<int>(std::ranges::count_if(cells.List(), [role](const Ref<Mapchip>& cell) {
        return RoleOf(cell) == role && (!cell->tenant_ || cell->tenant_->state_ == Tenant::STATE_NORMAL);
    }));
}

Ref<Mapchip> DrawCell(const Cells& cells) {
    return cells[GameUtil::Random(cells.Size())];
}

Ref<Mapchip> FirstNear(const Cells& cells, Int2 address, int range = 0) {
    for (const Ref<Mapchip>& cell : cells) {
        if (GameUtil::IsWithin(cell->address_, address, range)) return cell;
    }
    return nullptr;
}

// Things to draw from, each with its weight.
template <class T>
class Lottery {
public:
    void Add(T prize, int weight) {
        tickets_.AddElement({std::move(prize), weight});
        total_ += weight;
    }
    int Size() const { return tickets_.Size(); }
    int Total() const { return total_; }

    T Draw() const {
        int number = GameUtil::Random(total_);
        int index = 0;
        while (number >= tickets_[index].weight) number -= tickets_[index++].weight;
        return tickets_[index].prize;
    }

private:
    struct Ticket {
        T prize;
        int weight;
    };

    Vector<Ticket> tickets_;
    int total_ = 0;
};

// A facility takes part once for each of its cells, and is entered by the cheapest.
Ref<Mapchip> DrawByCharm(const Cells& candidates, int role) {
    Lottery<Ref<Tenant>> lottery;
    for (const Ref<Mapchip>& cell : candidates) {
        if (!cell->tenant_ || cell->tenant_->state_ != Tenant::STATE_NORMAL) continue;
        const Ref<TenantData> data = cell->tenant_->GetTenantData();
        if (data->role_ == role) lottery.Add(cell->tenant_, data->GetTenantParam(TenantData::TP_CHARM));
    }
    if (lottery.Total() == 0) return nullptr;

    const Array<Ref<Mapchip>> footprint = lottery.Draw()->mapchips_;
    const auto entry = std::ranges::find_first_of(candidates.List(), footprint);
    return entry == candidates.List().end() ? nullptr : *entry;
}

// Prefers a cell that keeps its distance from the town.
Ref<Mapchip> DrawFarCell(const Cells& candidates) {
    constexpr int TRIES = 5;
    if (candidates.IsEmpty()) return nullptr;
    for (int i = 0; i < TRIES; ++i) {
        const Ref<Mapchip> cell = DrawCell(candidates);
        if (cell->address_[1] >= Map::TownRect()[0][1] + 2) return cell;
    }
    return DrawCell(candidates);
}

Ref<Mapchip> FindCheapestInn(const Cells& candidates) {
    const Cells inns = WithRole(candidates, TenantData::ROLE_INN);
    if (inns.IsEmpty()) return nullptr;
    return std::ranges::min(inns.List(), {}, [](const Ref<Mapchip>& cell) { return cell->cost; });
}

Ref<Mapchip> DrawCannon(const Cells& candidates) {
    const Cells cannons = Select(candidates, IsCannon);
    return DrawCell(cannons.IsEmpty() ? candidates : cannons);
}

bool IsGoalOfAnother(const Character2& human, Int2 address) {
    return std::ranges::any_of(App().humans_.List(), [&](const Ref<Character2>& other) {
        return other->uid_ != human.uid_ && other->GetGoalAddress() == address;
    });
}

void LogRouteError(const std::exception& error, const Ref<Mapchip>& start, const Mapchip& goal) {
    Log::Info(error);
    Log::Info(Concat(u"■Character setGoTenant() RouteSearch.error_line = ", RouteSearch::error_line,
                     u", RouteSearch.loop_cnt = ", RouteSearch::loop_cnt));
    if (!start) Log::Info(u"■Character setGoTenant() mapchip == null");
    if (!goal.tenant_) {
        Log::Info(Concat(u"■Character setGoTenant() 行き先名 == 建物ないとこ goal.state = ", goal.state_));
        return;
    }
    const Ref<TenantData> data = goal.tenant_->GetTenantData();
    Log::Info(Concat(u"■Character setGoTenant() 行き先名 == ", data->name_));
    const int ownerId = goal.tenant_->myHomeCharaDataId_;
    if (data->type_ != TenantData::TYPE_MYHOME || ownerId < 0) return;
    const Ref<CharacterData> owner = App().characterData_[ownerId];
    Log::Info(Concat(u"■Character setGoTenant() MYHOME 施設のIDとの照合 goalTenant.charaDataId = ", ownerId,
                     u", charaData.id_ = ", owner->id_, u", myHomeState = ",
                     owner->myHouse_[CharacterData::MHP_STATE]));
}

}  // namespace

bool Character2::SetGoTenant(int goMode) {
    if (!Map::IsInMap(address_)) {
        ResetRouteData();
        return false;
    }
    const Ref<Mapchip> start = CellRef(address_);
    const bool staysNear = goMode == GOMODE_FREE_OUT && !Map::IsInTown(address_);

    RouteSearch::Start_chProcTime();
    const Cells& candidates = RouteSearch::GetInstance().RouteSearchMain(
        RefOf(*this), start, goMode, staysNear ? OUTING_COST_LIMIT : RouteSearch::UNREACHED);
    const Ref<Mapchip> goal = candidates.IsEmpty() ? nullptr : DecideNextPoint(candidates, goMode);
    RouteSearch::End_chProcTime();

    if (!goal) {
        if (Config::DEBUG_CMD && Config::PRINT) Log::Info(u"■Character setGoTenant() 経路取得失敗");
        return false;
    }
    if (!TraceRoute(start, goal)) return false;
    SetCharaUseTenantData(goal);
    FaceFirstStep();
    return true;
}

bool Character2::TraceRoute(const Ref<Mapchip>& start, const Ref<Mapchip>& goal) {
    try {
        if (RouteSearch::GetInstance().SetRouteData(RefOf(*this), start, goal)) return true;
    } catch (const std::exception& e) {
        Swallow(e);
        LogRouteError(e, start, *goal);
        return true;
    }
    // What is left of a broken trace would be walked straight through everything in the way.
    ResetRouteData();
    return false;
}

void Character2::FaceFirstStep() {
    if (routeData_.IsEmpty()) return;
    const Int2 step = routeData_.FirstElement();
    if (step[0] != address_[0]) direct_ = address_[0] < step[0] ? 1 : 3;
    else if (step[1] != address_[1]) direct_ = address_[1] < step[1] ? 0 : 2;
}

Ref<Mapchip> Character2::DecideNextPoint(const Cells& nextPointList, int goMode) {
    if (const Ref<Mapchip> urgent = FindUrgentGoal(nextPointList, goMode)) return urgent;

    const auto ofRole = [&](int role) { return GetMapchip(role, CountPlaces(nextPointList, role), nextPointList); };
    switch (goMode) {
        case GOMODE_FREE:
        case GOMODE_FREE_OUT: return GetMapchip2(goMode, nextPointList);
        case GOMODE_SELECTDUNGEON: return IsUserOutTown() ? ofRole(TenantData::ROLE_OUTTOWN) : nullptr;
        case GOMODE_INN: return FindCheapestInn(nextPointList);
        case GOMODE_GOHOME: return ofRole(TenantData::ROLE_RETURN);
        case GOMODE_MONSTER_GOTOWN: return DrawCell(nextPointList);
        case GOMODE_CANNON: return DrawCannon(nextPointList);
        default: return nullptr;
    }
}

// A party member thinks only of its quest; the others of a downed comrade, of treasure, and of monsters.
Ref<Mapchip> Character2::FindUrgentGoal(const Cells& candidates, int goMode) {
    if (!IsHuman() || Check(FLG_GOHOME | FLG_GOHOME_NOTRETURN)) return nullptr;
    if (JoinsQuest()) {
        const Ref<Quest> quest = Village().selectQuest_;
        const Ref<Mapchip> site = quest && !IsCarrying() ? FirstNear(candidates, quest->address_) : nullptr;
        if (site) CharacterData::Aura_chStart(CharacterData::AURA_START_QUEST, RefOf(*this));
        return site;
    }

    if (const Ref<Character2> downed = GetNearDownChara(); downed && !IsGoalOfAnother(*this, downed->address_)) {
        if (const Ref<Mapchip> cell = FirstNear(candidates, downed->address_)) return cell;
    }
    if (const Ref<ItemObj> box = GetNearItem()) {
        if (const Ref<Mapchip> cell = FirstNear(candidates, box->address_)) return cell;
    }
    const Ref<MAA> nest = goMode == GOMODE_FREE_OUT ? GetNearMAA() : nullptr;
    return nest ? FirstNear(candidates, nest->address_, 1) : nullptr;
}

Ref<Mapchip> Character2::GetMapchip2(int goMode, const Cells& nextPointList) {
    if (goMode == GOMODE_FREE) return ChooseErrand(nextPointList);
    return goMode == GOMODE_FREE_OUT ? ChooseOuting(nextPointList) : nullptr;
}

// The village's first adventurer follows a fixed course until its first outing, and never tires of the place.
Ref<Mapchip> Character2::ChooseErrand(const Cells& candidates) {
    const int visits = cntUsePlace_[USE_TENANT] + cntUsePlace_[USE_INN];
    const bool hasVisited = cntUsePlace_[USE_TENANT] > 0 || cntUsePlace_[USE_INN] > 0;
    const bool isFirst = Check(FLG_FIRSTCHARA);
    const bool isGuided = isFirst && cntUsePlace_[USE_OUTTOWN] == 0;

    if (!isFirst && visits >= VISITS_BEFORE_LEAVING) {
        return CountPlaces(candidates, TenantData::ROLE_OUTTOWN) > 0 ? ChooseWayHome() : nullptr;
    }

    Lottery<int> kinds;
    const auto offer = [&](int role, int useId) {
        if (CountPlaces(candidates, role) > 0) kinds.Add(role, GetGoRatePoint(useId));
    };
    if (!isGuided || visits < FIRST_CHARA_VISITS) {
        offer(TenantData::ROLE_TENANT, USE_TENANT);
        offer(TenantData::ROLE_INN, USE_INN);
    }
    if (!isFirst || hasVisited) offer(TenantData::ROLE_OUTTOWN, USE_OUTTOWN);
    if (!isGuided && (hasVisited || cntUsePlace_[USE_OUTTOWN] > 0)) {
        kinds.Add(TenantData::ROLE_RETURN, ValueAt(USE_PLACEPOINT[USE_RETURN], kinds.Size()));
    }
    if (kinds.Size() == 0) return nullptr;

    const int role = kinds.Draw();
    return GetMapchip(role, CountPlaces(candidates, role), candidates);
}

Ref<Mapchip> Character2::ChooseOuting(const Cells& candidates) {
    Lottery<int> kinds;
    if (CountPlaces(candidates, TenantData::ROLE_FORT) > 0) kinds.Add(TenantData::ROLE_FORT, GetGoRatePoint(USE_FORT));
    if (CountPlaces(candidates, TenantData::ROLE_GIMIC) > 0) {
        kinds.Add(TenantData::ROLE_GIMIC, GetGoRatePoint(USE_TENANT));
    }
    kinds.Add(ROLE_ANY, ANY_CELL_WEIGHT);

    const int role = kinds.Draw();
    return GetMapchip(role, CountPlaces(candidates, role), candidates);
}

Ref<Mapchip> Character2::GetMapchip(int role, int numElement, const Cells& mapchipList) {
    if (role == TenantData::ROLE_RETURN) return ChooseWayHome();
    if (role == ROLE_ANY) return DrawFarCell(mapchipList);
    if (numElement == 0) return nullptr;
    if (role != TenantData::ROLE_OUTTOWN) return DrawByCharm(mapchipList, role);

    const Cells places = WithRole(mapchipList, role);
    const int index = GameUtil::Random(numElement);
    return index < places.Size() ? places[index] : nullptr;
}

// The adventurer's own house, but never one in its row or column; or else a way off the map.
Ref<Mapchip> Character2::ChooseWayHome() const {
    if (IsHuman()) {
        const auto house = GetCharacterData()->myHouse_;
        const Int2 home = {house[CharacterData::MHP_AX], house[CharacterData::MHP_AY]};
        if (house[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_HAVE &&
            GameUtil::Random(100) < OWN_HOUSE_RATE && !rescueChara_ && home[0] != address_[0] &&
            home[1] != address_[1]) {
            const Ref<Mapchip> cell = CellRef(home);
            if (cell->tenant_ && cell->tenant_->state_ != Tenant::STATE_BUILD) return cell;
        }
    }
    const Array<Int2>& entrances = App().map_->appearPoint_;
    if (address_ == entrances[0]) return CellRef(entrances[1]);
    if (address_ == entrances[1]) return CellRef(entrances[0]);
    return CellRef(entrances[GameUtil::Random(entrances.Length())]);
}

int Character2::GetGoRatePoint(int useId) const {
    return ValueAt(USE_PLACEPOINT[useId], cntUsePlace_[useId]);
}

bool Character2::IsUserOutTown() const {
    if (IsCarrying() || cntUsePlace_[USE_OUTTOWN] > 0) return false;
    const int reluctance = ValueAt(USEOUTTOWN_RATE_SUB[cntUsePlace_[USE_INN] != 0 ? 1 : 0], cntUseTenant_);
    return GameUtil::Random(100) < LEAVE_TOWN_RATE - reluctance;
}

void Character2::SetCharaUseTenantData(const Ref<Mapchip>& goal) {
    const Ref<Tenant> tenant = goal->tenant_;
    useTenant_ = {goal->address_[0], goal->address_[1], tenant ? tenant->tenantDataId_ : -1,
                  tenant ? tenant->uid_ : -1};
}

bool Character2::IsPurposeTenant(int address_x, int address_y) const {
    if (GetGoalAddress() != Int2{address_x, address_y}) return false;
    if (useTenant_[USET_TDATAID] == -1) return true;
    const Ref<Tenant> tenant = Map::CellAt(address_x, address_y).tenant_;
    return tenant && tenant->tenantDataId_ == useTenant_[USET_TDATAID] && tenant->uid_ == useTenant_[USET_TUID];
}
