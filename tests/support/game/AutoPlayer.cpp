#include "support/game/AutoPlayer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/compat/Swallow.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/data/TenantData.h"
#include "game/form/sub/SubFormTenantLists.h"
#include "game/surface/GameView.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

using platform::Key;

namespace {

constexpr int WEEKS_A_YEAR = 48;
// The money kept back from spending beyond the month's costs.
constexpr int64_t SHOP_RESERVE = 300;
constexpr int MIN_ROAD = 2;
constexpr int MAX_ROAD = 8;
constexpr int SHOPS_A_TURN = 2;
// The rank of the late village, which has its large plans and savings for its bosses.
constexpr int LATE_RANK = 4;
// A kind for which no room could be made is looked at again after this many weeks.
constexpr int ROOM_RETRY_WEEKS = 4;
// The kinds that building a shop tries in a turn, when the first finds no lot.
constexpr int KINDS_TRIED_A_TURN = 3;
// A boss that has beaten the party is tried again after this many weeks.
constexpr int BOSS_RETRY_WEEKS = 24;
// A boss fight keeps the adventurers from the shops, so the village pays its way for this many months on what it saved.
constexpr int64_t BOSS_FIGHT_MONTHS = 9;
// The late village has many more adventurers than a party takes, and those who stay keep the shops busy: it saves for
// the party's share of those months, and for no fewer than these.
constexpr int64_t LATE_BOSS_FIGHT_MONTHS = 3;
// How much a level of treasure weighs against popularity when quests are compared.
constexpr int FAME_PER_TREASURE_LEVEL = 5;
// Items are bought only with this many times the running reserve in hand, and with fewer once every boss is beaten,
// with nothing left to save up for, or once the village is late, when what a boss asks is saved for apart.
constexpr int64_t ITEM_RESERVE_TIMES = 3;
constexpr int64_t ITEM_RESERVE_TIMES_AT_PEACE = 2;
// The weapons and armour bought in a turn once every boss is beaten, or once the village is late.
constexpr int PIECES_A_TURN_AT_PEACE = 3;
// The place of the facilities' counter at the merchant's.
constexpr int FACILITY_COUNTER = 2;
// The frames that steering the cursor to any cell of the map may take.
constexpr int MAX_STEER_STEPS = 2000;
// The frames that a glide of the view from one end of the map to the other takes, and more.
constexpr int MAX_GLIDE_FRAMES = 200;
// A turn is a week; this many turns on which the calendar stands still are a stall.
constexpr int MAX_TURNS_WITHOUT_TIME = 3;

// The shapes of the facilities of four and of two cells in the pattern table.
constexpr int LARGE_PATTERN = 2;
constexpr int TWO_CELL_PATTERN = 1;
// Plans of this price or more are a large thing to have on offer, whatever their size.
constexpr int GREAT_PRICE = 40000;

constexpr FixedArray<Int2, 4> SIDES{Int2{1, 0}, Int2{-1, 0}, Int2{0, 1}, Int2{0, -1}};

AppData& App() {
    return GameHarness::App();
}
UserData& Village() {
    return GameHarness::Village();
}

Int2 Plus(Int2 a, Int2 b, int times = 1) {
    return {a[0] + b[0] * times, a[1] + b[1] * times};
}

bool IsRoad(Int2 cell) {
    return Map::InMap(cell) && Map::CellAt(cell).state_ == Mapchip::STATE_ROAD;
}

bool IsFreeGround(Int2 cell) {
    if (!Map::InMap(cell) || !Map::IsInTown(cell)) return false;
    const Mapchip& chip = Map::CellAt(cell);
    return chip.state_ == Mapchip::STATE_PLAIN && !chip.tenant_;
}

template <typename Visit>
void ForEachCell(const Visit& visit) {
    for (int y = 0; y < Map::MAPCHIP_HNUM; ++y) {
        for (int x = 0; x < Map::MAPCHIP_WNUM; ++x) visit(Int2{x, y});
    }
}

bool IsWay(Int2 cell) {
    if (!Map::InMap(cell)) return false;
    const int state = Map::CellAt(cell).state_;
    return state == Mapchip::STATE_ROAD || state == Mapchip::STATE_ENTRANCE1 || state == Mapchip::STATE_ENTRANCE2;
}

// The road that adventurers can walk from where they arrive: a road cut off by a wider fence brings nobody, and nor
// does one that only the gate towards the monsters reaches. With cells `builtOver`, as it would be once facilities
// stand on those cells of road.
std::set<std::pair<int, int>> ReachableRoad(const std::set<std::pair<int, int>>& builtOver = {}) {
    std::set<std::pair<int, int>> reached;
    std::vector<Int2> open{App().map_->appearPoint_[0]};
    while (!open.empty()) {
        const Int2 cell = open.back();
        open.pop_back();
        if (builtOver.contains({cell[0], cell[1]}) || !reached.insert({cell[0], cell[1]}).second) continue;
        for (const Int2& side : SIDES) {
            if (IsWay(Plus(cell, side))) open.push_back(Plus(cell, side));
        }
    }
    return reached;
}

// Free ground between two stretches of road, as where the entrance stood before the fence was moved out: a building
// there would cut the road.
bool IsGap(Int2 cell) {
    return IsFreeGround(cell) && ((IsWay(Plus(cell, SIDES[0])) && IsWay(Plus(cell, SIDES[1]))) ||
                                  (IsWay(Plus(cell, SIDES[2])) && IsWay(Plus(cell, SIDES[3]))));
}

// Ground between two stretches of road of which the entrance reaches only one: what stands there cuts the road.
bool CutsRoad(Int2 cell, const std::set<std::pair<int, int>>& reached) {
    const auto cut = [&](const Int2& one, const Int2& other) {
        const Int2 a = Plus(cell, one);
        const Int2 b = Plus(cell, other);
        return IsWay(a) && IsWay(b) && reached.contains({a[0], a[1]}) != reached.contains({b[0], b[1]});
    };
    return cut(SIDES[0], SIDES[1]) || cut(SIDES[2], SIDES[3]);
}

// Ground that a road runs straight into: kept free so that the road can go on.
bool IsRoadAhead(Int2 cell) {
    return std::ranges::any_of(
        SIDES, [&](const Int2& side) { return IsRoad(Plus(cell, side, -1)) && IsWay(Plus(cell, side, -2)); });
}

using Cells = std::set<std::pair<int, int>>;

bool Stands(int tenantDataId) {
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        if (tenant->tenantDataId_ == tenantDataId) return true;
    }
    return false;
}

// The cells that a facility of that kind would take up with its base on `base`, upright or mirrored.
std::vector<Int2> Footprint(const TenantData& kind, Int2 base, int inversion = 0) {
    std::vector<Int2> cells;
    for (const Int2& offset : TenantData::SETMAPCHIP_ADDRESS[kind.mapchipPattern_][inversion]) {
        cells.push_back(Plus(base, offset));
    }
    return cells;
}

// A facility of two cells that may be mirrored lies along either side of the map.
bool Mirrors(const TenantData& kind) {
    return kind.mapchipPattern_ == TWO_CELL_PATTERN && kind.Check(TenantData::FLAG_INVERSION);
}

bool TouchesRoad(Int2 cell, const Cells& road) {
    return std::ranges::any_of(SIDES, [&](const Int2& side) {
        const Int2 next = Plus(cell, side);
        return IsRoad(next) && road.contains({next[0], next[1]});
    });
}

// Free ground that a facility may take: no gap in the road, and no ground that a road runs straight into.
// Ground cleared of shops is no gap: the roads at its sides were joined while the shops stood.
bool IsLotGround(Int2 cell, const Cells& kept, const Cells& cleared = {}) {
    const bool open = cleared.contains({cell[0], cell[1]}) || (!IsGap(cell) && !IsRoadAhead(cell));
    return IsFreeGround(cell) && open && !kept.contains({cell[0], cell[1]});
}

// Where a facility of that kind could stand on free ground with a road at its side, upright unless it is mirrored,
// outside the cells kept.
std::optional<Int2> FindLot(const TenantData& kind, const Cells& kept = {}, int inversion = 0,
                            const Cells& cleared = {}) {
    const Cells road = ReachableRoad();
    std::optional<Int2> found;
    ForEachCell([&](Int2 base) {
        if (found) return;
        const std::vector<Int2> cells = Footprint(kind, base, inversion);
        if (std::ranges::all_of(cells, [&](Int2 cell) { return IsLotGround(cell, kept, cleared); }) &&
            std::ranges::any_of(cells, [&](Int2 cell) { return TouchesRoad(cell, road); })) {
            found = base;
        }
    });
    return found;
}

bool IsLarge(const TenantData& kind) {
    return kind.mapchipPattern_ == LARGE_PATTERN && kind.Check(TenantData::FLAG_BUILDABLE);
}

// The plans of four cells that the village holds for a kind that has yet to stand, the cheapest to build first: the
// late village saves its money for it and makes room for it.
Ref<TenantData> LargePlanHeld() {
    Ref<TenantData> cheapest;
    for (const Ref<TenantData>& kind : App().tenantData_) {
        if (IsLarge(*kind) && kind->state_ == TenantData::STATE_HAVE && !Stands(kind->id_) &&
            (!cheapest || kind->GetBuildCost() < cheapest->GetBuildCost())) {
            cheapest = kind;
        }
    }
    return cheapest;
}

// The facility of four cells that the terms of this rank or of the next one ask for, while none stands yet, and else
// the one whose plans are held: the village keeps a lot for it, since shops of one cell would soon leave none.
Ref<TenantData> LargeFacilityDue() {
    for (int rank = Village().nowRank_; rank < std::min(Village().nowRank_ + 2, RankUpTerm::RANK_MAX); ++rank) {
        const RankUpTerm& terms = *App().rankUpTerm_[rank];
        for (int i = 0; i < terms.terms_.Length(); ++i) {
            if (terms.terms_[i] != RankUpTerm::TERMTYPE_TENANT) continue;
            const Ref<TenantData> kind = App().tenantData_[terms.termValues_[i]];
            if (kind->mapchipPattern_ == LARGE_PATTERN && !Stands(kind->id_)) return kind;
        }
    }
    return LargePlanHeld();
}

// Where the facility of four cells that comes due will stand: on a lot if there is one, else on free ground that a
// short road can open later.
std::optional<Int2> LargeGround(const TenantData& due) {
    if (const std::optional<Int2> lot = FindLot(due)) return lot;
    std::optional<Int2> found;
    ForEachCell([&](Int2 base) {
        const std::vector<Int2> cells = Footprint(due, base);
        if (!found && std::ranges::all_of(cells, [](Int2 cell) { return IsLotGround(cell, {}); })) found = base;
    });
    return found;
}

// The cells kept from other building for the facility of four cells that comes due.
Cells KeptForLarge(const TenantData& building) {
    const Ref<TenantData> due = LargeFacilityDue();
    if (!due || due->id_ == building.id_) return {};
    const std::optional<Int2> ground = LargeGround(*due);
    if (!ground) return {};
    Cells kept;
    for (const Int2& cell : Footprint(*due, *ground)) kept.insert({cell[0], cell[1]});
    return kept;
}

bool IsHome(const TenantData& kind) {
    return kind.type_ == TenantData::TYPE_RESIDENT || kind.type_ == TenantData::TYPE_MYHOME;
}

int HomesStanding() {
    return static_cast<int>(std::ranges::count_if(Village().tenantList_.List(),
                                                  [](const Ref<Tenant>& t) { return IsHome(*t->GetTenantData()); }));
}

// The homes that the terms of this rank ask for beyond the homes and plots that stand: a player who reads "homes 16"
// among the terms leaves ground for them, and pulls down a shop for one when no ground is left.
int HomesAsked() {
    if (Village().nowRank_ >= RankUpTerm::RANK_MAX) return 0;
    const RankUpTerm& terms = *App().rankUpTerm_[Village().nowRank_];
    int asked = 0;
    for (int i = 0; i < terms.terms_.Length(); ++i) {
        if (terms.terms_[i] == RankUpTerm::TERMTYPE_CHARANUM) asked = std::max(asked, terms.termValues_[i]);
    }
    return asked;
}

int HomesWanted() {
    return std::max(0, HomesAsked() - HomesStanding());
}

// The lots of one cell beside the road kept from shops for the homes that the terms ask for, the first in the order in
// which a plot looks for its lot. A facility of four cells may take them: a plot finds room more easily than it.
Cells KeptForHomes(const TenantData& building, const Cells& keptForLarge) {
    if (IsHome(building) || IsLarge(building)) return {};
    const int wanted = HomesWanted();
    if (wanted == 0) return {};
    const Cells road = ReachableRoad();
    Cells kept;
    ForEachCell([&](Int2 cell) {
        if (static_cast<int>(kept.size()) < wanted && IsLotGround(cell, keptForLarge) && TouchesRoad(cell, road)) {
            kept.insert({cell[0], cell[1]});
        }
    });
    return kept;
}

// The cells that a facility of that kind must leave free: those of a facility of four cells that comes due, and those
// of the homes that the terms ask for.
Cells KeptFrom(const TenantData& building) {
    Cells kept = KeptForLarge(building);
    kept.merge(KeptForHomes(building, kept));
    return kept;
}

// What the facilities of each kind that stand have earned this year, less their costs, and how many stand.
struct Earnings {
    int64_t income = 0;
    int placed = 0;
};

std::map<int, Earnings> EarningsByKind() {
    std::map<int, Earnings> earnings;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        Earnings& kind = earnings[tenant->tenantDataId_];
        kind.income += tenant->GetRecordIncome();
        ++kind.placed;
    }
    return earnings;
}

// The kind of shop to build among those the village can afford, leaving out those already tried: one that it has yet
// to try, the dearer first, since a dearer shop asks more of each visitor, and among them a decoration whose plans were
// bought; else the kind of shop whose shops earn most each, while that is anything at all.
Ref<TenantData> ChooseShop(int64_t budget, const std::set<int>& tried, bool onlyNew = false) {
    const std::map<int, Earnings> earnings = EarningsByKind();
    const auto placed = [&](const TenantData& kind) {
        const auto found = earnings.find(kind.id_);
        return found == earnings.end() ? Earnings{} : found->second;
    };
    const auto worth = [&](const TenantData& kind) -> std::pair<bool, int64_t> {
        const Earnings stands = placed(kind);
        if (stands.placed == 0) return {true, kind.GetBuildCost()};
        return {false, stands.income / stands.placed};
    };
    Ref<TenantData> best;
    for (const Ref<TenantData>& kind : App().tenantData_) {
        const bool shop = kind->type_ == TenantData::TYPE_TENANT;
        const bool newDecoration = kind->type_ == TenantData::TYPE_MAPOBJ && placed(*kind).placed == 0;
        if ((!shop && !newDecoration) || kind->state_ != TenantData::STATE_HAVE ||
            !kind->Check(TenantData::FLAG_BUILDABLE) || kind->GetBuildCost() > budget || tried.contains(kind->id_)) {
            continue;
        }
        const std::pair<bool, int64_t> value = worth(*kind);
        if (!value.first && (onlyNew || value.second <= 0)) continue;
        if (!best || value > worth(*best)) best = kind;
    }
    return best;
}

// The facility that the present rank's terms ask to be built, while none stands yet.
Ref<TenantData> RankFacility() {
    const int rank = Village().nowRank_;
    if (rank >= RankUpTerm::RANK_MAX) return nullptr;
    const RankUpTerm& terms = *App().rankUpTerm_[rank];
    for (int i = 0; i < terms.terms_.Length(); ++i) {
        if (terms.terms_[i] == RankUpTerm::TERMTYPE_TENANT && !Stands(terms.termValues_[i])) {
            return App().tenantData_[terms.termValues_[i]];
        }
    }
    return nullptr;
}

// The facility's plans are on sale and not yet bought.
bool OnSale(const TenantData& kind) {
    return kind.state_ != TenantData::STATE_HAVE && kind.sellTownRank_ != -1 &&
           kind.sellTownRank_ <= Village().nowRank_;
}

// The plans that town points are kept back for: those of the rank's facility, and at the last rank, where events no
// longer lead to a rank, those of the cheapest kind on sale that has yet to stand and takes fewer than four cells, for
// which a late village still finds room. Without them the events eat every point, and the village has nothing new to
// spend its money on.
Ref<TenantData> PlansSavedFor() {
    if (const Ref<TenantData> kind = RankFacility(); kind && OnSale(*kind)) return kind;
    if (Village().nowRank_ < LATE_RANK) return nullptr;
    // From the late rank on, the plans of four cells come first, one at a time: those on sale for a kind that has yet
    // to stand, while no such plans wait to be built.
    Ref<TenantData> cheapest;
    if (!LargePlanHeld()) {
        for (const Ref<TenantData>& kind : App().tenantData_) {
            if (OnSale(*kind) && IsLarge(*kind) && !Stands(kind->id_) &&
                (!cheapest || kind->buyCost_ < cheapest->buyCost_)) {
                cheapest = kind;
            }
        }
    }
    if (cheapest || Village().nowRank_ < RankUpTerm::RANK_MAX) return cheapest;
    for (const Ref<TenantData>& kind : App().tenantData_) {
        if (OnSale(*kind) && kind->Check(TenantData::FLAG_BUILDABLE) && kind->mapchipPattern_ != LARGE_PATTERN &&
            !Stands(kind->id_) && (!cheapest || kind->buyCost_ < cheapest->buyCost_)) {
            cheapest = kind;
        }
    }
    return cheapest;
}

int TownPointsKept() {
    const Ref<TenantData> kind = PlansSavedFor();
    return kind ? kind->buyCost_ : 0;
}

// What the village pays each month: the adventurers' salaries and the facilities' upkeep.
int64_t MonthlyCosts() {
    int64_t costs = 0;
    for (const Ref<Character2>& human : App().humans_) costs += human->GetCharacterData()->GetSalary();
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        costs += tenant->GetTenantData()->GetTenantParam(TenantData::TP_UPKEEP);
    }
    return costs;
}

// What an adventurer who wishes for a home needs to move in: the plot, unless one is free, and the move itself.
bool SomeoneSeeksAHome() {
    Vector<Ref<CharacterData>> seekers;
    TenantData::EnumerateMyHomeChara(seekers);
    return !seekers.IsEmpty();
}

bool PlotStands() {
    return static_cast<bool>(FindFirst(Village().tenantList_, [](const Tenant& tenant) {
        return tenant.GetTenantData()->type_ == TenantData::TYPE_RESIDENT;
    }));
}

// The plots that the village can lay.
Ref<TenantData> OwnedPlot() {
    return FindFirst(App().tenantData_, [](const TenantData& k) {
        return k.type_ == TenantData::TYPE_RESIDENT && k.state_ == TenantData::STATE_HAVE;
    });
}

// A lot for a plot is free.
bool PlotWouldFit() {
    const Ref<TenantData> plot = OwnedPlot();
    return plot && FindLot(*plot);
}

bool RoomForPlot(const TenantData& plot);

// The money for the next home, kept while a plot stands or there is room to lay one: a village with no ground left
// saves for no home that it could not build.
int64_t HomeReserve() {
    Vector<Ref<CharacterData>> seekers;
    TenantData::EnumerateMyHomeChara(seekers);
    if (seekers.IsEmpty()) return 0;
    int64_t move = seekers[0]->needMyHomeCost_;
    for (const Ref<CharacterData>& seeker : seekers) move = std::min<int64_t>(move, seeker->needMyHomeCost_);
    const Ref<TenantData> plot = OwnedPlot();
    if (PlotStands() || !plot) return move;
    if (!RoomForPlot(*plot)) return 0;
    return move + plot->GetBuildCost();
}

// The money that no spending touches, so that the month's salaries and upkeep never sink the village: a few months of
// costs once the hamlet stands, and a month's before, while the shops are still to bring the income; and beside them
// the least reserve and half a month more, for the upkeep and salaries that new facilities, adventurers and jobs add
// before the month is settled.
int64_t Kept() {
    const int64_t months = Village().nowRank_ > 0 ? AutoPlayer::MONTHS_KEPT : 1;
    return SHOP_RESERVE + months * MonthlyCosts() + MonthlyCosts() / 2;
}

// The price of the rank's facility once its plans are bought: saved up for until it stands.
int64_t RankFacilitySaving() {
    const Ref<TenantData> kind = RankFacility();
    return kind && kind->state_ == TenantData::STATE_HAVE ? kind->GetBuildCost() : 0;
}

int64_t PartyCost();

// The months of costs that a boss fight asks to be saved.
int64_t BossFightMonths() {
    if (Village().nowRank_ < LATE_RANK) return BOSS_FIGHT_MONTHS;
    int found = 0;
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        found += adventurer->state_ != BaseData::STATE_UNFINDED;
    }
    return std::max(LATE_BOSS_FIGHT_MONTHS, BOSS_FIGHT_MONTHS * QuestData::JOIN_MAX / std::max(1, found));
}

// What a boss on the board that has yet to be beaten asks the village to save before its party sets out: the quest and
// the party, and the months of costs that the fight may last; once the party is out, those months alone. A boss beaten
// before is fought on what the village has.
int64_t BossFightSaving() {
    const Ref<Quest> boss = FindFirst(App().quests_, [](const Quest& quest) {
        const QuestData& kind = *quest.GetQuestData();
        return kind.Check(QuestData::FLAG_QUEST_BOSS) && kind.clearNum_ == 0;
    });
    if (!boss) return 0;
    const int64_t months = BossFightMonths() * MonthlyCosts();
    const Ref<Quest> under = Village().selectQuest_;
    if (under && under->GetQuestData()->id_ == boss->GetQuestData()->id_) return months;
    return boss->GetQuestData()->cost_ + PartyCost() + months;
}

// The kinds of four cells for which no room could be made when last looked: nothing is saved for them meanwhile.
std::set<int> roomless;

// The price of the plans of four cells that the village holds: saved up for until it stands, as the rank's facility,
// while there is room to make for it.
int64_t LargePlanSaving() {
    const Ref<TenantData> kind = LargePlanHeld();
    const Ref<TenantData> rankFacility = RankFacility();
    if (!kind || (rankFacility && rankFacility->id_ == kind->id_) || roomless.contains(kind->id_)) return 0;
    return kind->GetBuildCost();
}

// The money that building shops leaves alone: what is kept, the rank's facility, a large plan held, a boss fight, and
// a home for who wishes for one.
int64_t ShopReserve() {
    return Kept() + HomeReserve() + RankFacilitySaving() + LargePlanSaving() + BossFightSaving();
}

// The price of the dearest plans held for a shop or decoration of fewer than four cells that has yet to stand, which
// building tries first: what the last year's gear leaves for it.
int64_t NewPlansSaving() {
    int64_t dearest = 0;
    for (const Ref<TenantData>& kind : App().tenantData_) {
        const bool small = (kind->type_ == TenantData::TYPE_TENANT || kind->type_ == TenantData::TYPE_MAPOBJ) &&
                           !IsLarge(*kind) && kind->Check(TenantData::FLAG_BUILDABLE);
        if (small && kind->state_ == TenantData::STATE_HAVE && !Stands(kind->id_)) {
            dearest = std::max<int64_t>(dearest, kind->GetBuildCost());
        }
    }
    return dearest;
}

// From the campaign's last year on the village saves for no later year: beyond the running costs, what the shops
// bring in goes on the village before the ending counts it.
bool IsLastYear() {
    return App().save_->ints[AppData::SAVEI_YEAR] >= AppData::ENDING_YEAR - 1;
}

// The last of the large plans, which the calendar brings by the thirteenth year, stands: the road that no one needs
// may hold shops again.
bool LargePlansDone() {
    return App().save_->ints[AppData::SAVEI_YEAR] >= AppData::ENDING_YEAR - 2 && !LargeFacilityDue();
}

// One boss is left to beat: the last, which the campaign's plan has beaten within a year of its coming.
bool LastBossLeft() {
    int left = 0;
    for (const Ref<QuestData>& quest : App().questData_) {
        left += quest->Check(QuestData::FLAG_QUEST_BOSS) && quest->clearNum_ == 0;
    }
    return left == 1;
}

// From this rank on, a kind that the village has yet to build may take what is saved for a boss fight that has not
// begun, which the shops earn back; the months of costs of a fight under way stay. Earlier, and for the last boss at
// the last rank, the savings come first.
int64_t NewShopReserve() {
    if (Village().nowRank_ < LATE_RANK || (Village().nowRank_ >= RankUpTerm::RANK_MAX && LastBossLeft())) {
        return ShopReserve();
    }
    const Ref<Quest> under = Village().selectQuest_;
    const bool bossFight = under && under->GetQuestData()->Check(QuestData::FLAG_QUEST_BOSS);
    // In the last year a new kind comes before a home, which the village pays for with what is left.
    return Kept() + (IsLastYear() ? 0 : HomeReserve()) + RankFacilitySaving() + LargePlanSaving() +
           (bossFight ? BossFightMonths() * MonthlyCosts() : 0);
}

// The longest straight road out of the entrance or the road that it reaches, across free ground, running beside no
// other road.
AutoPlayer::RoadPlan PlanRoad(int maxCells) {
    const std::set<std::pair<int, int>> road = ReachableRoad();
    const Cells kept = KeptForLarge(*TenantData::tenantData_road);
    AutoPlayer::RoadPlan best;
    ForEachCell([&](Int2 from) {
        if (!road.contains({from[0], from[1]})) return;
        for (const Int2& way : SIDES) {
            const Int2 across{way[1], way[0]};
            int cells = 0;
            while (cells < maxCells) {
                const Int2 next = Plus(from, way, cells + 1);
                if (!IsFreeGround(next) || kept.contains({next[0], next[1]}) || IsRoad(Plus(next, across)) ||
                    IsRoad(Plus(next, across, -1))) {
                    break;
                }
                ++cells;
            }
            if (cells > best.cells) best = {Plus(from, way), Plus(from, way, cells), cells};
        }
    });
    return best;
}

// A plot could be laid: on a lot beside the road, or beside a road that could still be laid out across free ground.
bool RoomForPlot(const TenantData& plot) {
    return FindLot(plot) || PlanRoad(MAX_ROAD).cells >= MIN_ROAD;
}

// How well an item suits a shop's kind, from nothing to FIT_SUITS and more.
constexpr int FIT_NONE = 0;
constexpr int FIT_SUITS = 2;
int ItemFit(const TenantData& kind, const ItemData& item) {
    if (!IsIndexOf(item.type2_, kind.presentItemType_.Length())) return FIT_NONE;
    switch (kind.presentItemType_[item.type2_]) {
        case TenantData::TICOMBI_SUCCESS: return FIT_SUITS + 1;
        case TenantData::TICOMBI_NORMAL: return FIT_SUITS;
        case TenantData::TICOMBI_FAIL: return FIT_SUITS - 1;
        default: return FIT_NONE;
    }
}

// An item given to the shop raises something of its kind that the shop has not yet at its highest: at the highest
// the gift shows no effect and is gone all the same.
bool ItemActsOn(const Ref<Tenant>& shop, const ItemData& item) {
    const TenantData& kind = *shop->GetTenantData();
    // A kind takes twice or half the good of the items that it likes or dislikes.
    const auto gain = [&](int param) {
        const int plain = item.tenantItemUp_[param];
        switch (ItemFit(kind, item)) {
            case FIT_SUITS + 1: return static_cast<int>(static_cast<float>(plain) * TenantData::COMBIRATE_SUCCESS);
            case FIT_SUITS - 1: return static_cast<int>(static_cast<float>(plain) * TenantData::COMBIRATE_FAIL);
            default: return plain;
        }
    };
    for (int param = 0; param < TenantData::PARAMID_MAX; ++param) {
        if (gain(param) > 0 && kind.GetTenantParamAndBonus(param, shop) < kind.GetTenantParamLimit(param)) {
            return true;
        }
    }
    return false;
}

// At most what the party that a quest gathers asks of the village: the dearest adventurers, as many as may go.
int64_t PartyCost() {
    std::vector<int64_t> costs;
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        if (adventurer->state_ != BaseData::STATE_UNFINDED) costs.push_back(adventurer->questJoinCost_);
    }
    std::ranges::sort(costs, std::greater<>());
    int64_t total = 0;
    for (size_t i = 0; i < costs.size() && i < static_cast<size_t>(QuestData::JOIN_MAX); ++i) total += costs[i];
    return total;
}

// An event that gives the village more room, on offer and not yet held.
Ref<AsEventData> OfferedExpansion() {
    return FindFirst(App().asEventData_, [](const AsEventData& event) {
        return event.efType_ == AsEventData::EFTYPE_EXTEND && event.state_ == BaseData::STATE_FINDED &&
               event.actNum_ == 0;
    });
}

}  // namespace

namespace {

// Every boss is beaten.
bool AtPeace() {
    bool atPeace = true;
    for (const Ref<QuestData>& boss : QuestData::BOSS_QUESTS) atPeace = atPeace && boss->clearNum_ > 0;
    return atPeace;
}

}  // namespace

bool AutoPlayer::ShopsTakeWell(const ItemData& item) {
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        const TenantData& kind = *tenant->GetTenantData();
        if (kind.type_ == TenantData::TYPE_TENANT && !SellsEquipment(kind.distinctionIndex_) &&
            ItemFit(kind, item) >= FIT_SUITS && ItemActsOn(tenant, item)) {
            return true;
        }
    }
    return false;
}

// The running costs are kept several times over, and fewer times once no boss is left to beat or the village is late,
// where what a boss fight saves holds months of costs of its own; the rank's facility is saved for once, and what a
// boss fight or a large plan held asks, whichever is more: the one that comes first spends the savings, and the other
// is saved for again.
int64_t AutoPlayer::SpareMoney() {
    const bool late = Village().nowRank_ >= LATE_RANK;
    const int64_t boss = BossFightSaving();
    const bool lastYear = IsLastYear();
    const int64_t times = (late && boss > 0) || lastYear ? 1
                          : AtPeace() || late            ? ITEM_RESERVE_TIMES_AT_PEACE
                                                         : ITEM_RESERVE_TIMES;
    return GameHarness::Money() - (Kept() + HomeReserve()) * times - RankFacilitySaving() -
           std::max(boss, LargePlanSaving()) - (lastYear ? NewPlansSaving() : 0);
}

int64_t AutoPlayer::FreeMoney() {
    return GameHarness::Money() - Kept();
}

int AutoPlayer::SpareTownPoints() {
    const Ref<AsEventData> expansion = OfferedExpansion();
    return Village().townPoint_ - TownPointsKept() - (expansion ? expansion->price_ : 0);
}

void AutoPlayer::Start(int slot) {
    roomless.clear();
    play_.onWindow = [this](SubForm& window) { return Answer(window); };
    // The ending may come in any frame, also in the middle of an act.
    play_.afterFrame = [this] {
        NoteEnding();
        NoteFrame();
    };
    play_.StartNewGame(slot);
    BackToVillage();
    seen_ = Look({});
}

void AutoPlayer::PlayYears(int years, const std::function<void(const Year&)>& onYear) {
    const int start = GameHarness::TicksSinceYearZero();
    for (int played = 1; played <= years; ++played) {
        const int end = start + played * WEEKS_A_YEAR * GameHarness::TICKS_PER_WEEK;
        const int boxes = play_.boxesClosed;
        const int masteries = play_.masteriesClosed;
        const int cards = play_.cardsClosed;
        income_ = 0;
        highest_ = GameHarness::Money();
        fewestOffered_.reset();
        mostOffered_ = 0;
        while (GameHarness::TicksSinceYearZero() < end) TakeTurn();
        Year year = Tally(played);
        year.boxes = play_.boxesClosed - boxes;
        year.masteries = play_.masteriesClosed - masteries;
        year.cards = play_.cardsClosed - cards;
        year.income = income_;
        year.highest = highest_;
        year.costs = MonthlyCosts();
        year.fewestOffered = fewestOffered_.value_or(0);
        year.mostOffered = mostOffered_;
        const Seen now = Look(seen_);
        year.news = News(seen_, now);
        seen_ = now;
        onYear(year);
    }
}

void AutoPlayer::PlayWeeks(int weeks) {
    const int end = GameHarness::TicksSinceYearZero() + weeks * GameHarness::TICKS_PER_WEEK;
    while (GameHarness::TicksSinceYearZero() < end) TakeTurn();
}

void AutoPlayer::TakeTurn() {
    const int before = GameHarness::TicksSinceYearZero();
    NoteOffers();
    if (!idle_) TakeActs();
    // The month's settlement can sink the money for a few days, so it is looked at in every frame.
    const int weekEnd = GameHarness::TicksSinceYearZero() + GameHarness::TICKS_PER_WEEK;
    play_.PlayUntil(
        [&] {
            lowestMoney_ = std::min(lowestMoney_.value_or(GameHarness::Money()), GameHarness::Money());
            return GameHarness::TicksSinceYearZero() >= weekEnd;
        },
        GameHarness::TICKS_PER_WEEK);

    const std::vector<std::string> errors = TakeSwallowedErrors();
    if (!errors.empty()) throw std::runtime_error("the game swallowed an error: " + errors.front());
    // The game tells the player and plays on, but a player who has lost the week's save would want to know.
    if (App().saveFailures_ > 0) throw std::runtime_error("a save failed: " + App().lastSaveFailure_.ToUtf8());
    turnsWithoutTime_ = GameHarness::TicksSinceYearZero() > before ? 0 : turnsWithoutTime_ + 1;
    if (turnsWithoutTime_ >= MAX_TURNS_WITHOUT_TIME) {
        throw std::runtime_error("the calendar stands still; the screens are " + GameHarness::Screens().ToUtf8());
    }
}

void AutoPlayer::TakeActs() {
    mostShops_ = std::max(mostShops_, Shops());
    RankUp();
    BuySavedForPlans();
    HoldEvent();
    BuySparePlans();
    TakeQuest();
    MendRoad();
    PlanLargeLot();
    BuildRankFacility();
    BuildLargePlan();
    HouseAdventurer();
    LevelUpShop();
    ChangeJob();
    // With no fight left, or in the late village, whose savings are kept apart, what the shops bring in beyond them
    // goes on gear as fast as it comes.
    const bool freeHand = AtPeace() || Village().nowRank_ >= LATE_RANK;
    for (int i = 0; i < (freeHand ? PIECES_A_TURN_AT_PEACE : 1) && BuyEquipment(); ++i) {
    }
    BuyItem();
    UsePot();
    StockShop();
    GivePresent();
    for (int i = 0; i < SHOPS_A_TURN && BuildShop(); ++i) {
    }
}

int64_t AutoPlayer::SeeEnding() {
    // Time runs on while the player acts, so the score may already have been read.
    play_.PlayUntil([] { return App().save_->ints[AppData::SAVEI_ENDING] == 1; }, GameHarness::TICKS_PER_WEEK * 8);
    play_.DismissWindows();
    BackToVillage();
    if (!endingScore_) throw std::runtime_error("the campaign ended without its final score");
    return *endingScore_;
}

void AutoPlayer::LeaveGame() {
    // What time brings, such as an adventurer's news, may open over the menus: then the player tries again.
    constexpr int TRIES = 3;
    bool asked = false;
    for (int tries = 0; tries < TRIES && !asked; ++tries) {
        asked = OpenMenus({SubForm::MENU_SYSTEM, SubForm::MENU_EXIT}) && Reach(SubForm::TYPE_DIALOG);
        if (!asked) BackToVillage();
    }
    if (!asked) {
        throw std::runtime_error("the system menu offers no way out; the screens are " +
                                 GameHarness::Screens().ToUtf8());
    }
    constexpr int YES = 0;
    const Ref<SubForm> question = GameHarness::TopWindow();
    while (question->select_ != YES) play_.PressKey(Key::RightArrow);
    play_.PressSelect();
    if (play_.StepUntilWithinFrames([] { return !GameHarness::TopScreen(); }, 200)) return;
    throw std::runtime_error("the game goes on after it was ended; the screens are " + GameHarness::Screens().ToUtf8());
}

// The books are cleared as the calendar's year turns; whatever they hold after that came in since.
void AutoPlayer::NoteFrame() {
    if (!AppData::instance_ || !App().save_ || !AppData::udat_) return;
    int64_t recorded = 0;
    for (const auto& month : Village().records_) {
        for (int id = 0; id < UserData::RECORD_ID_END; ++id) recorded += month[id][UserData::RECORD_INCOME];
    }
    income_ += recorded >= incomeRecorded_ ? recorded - incomeRecorded_ : recorded;
    incomeRecorded_ = recorded;
    highest_ = std::max(highest_, GameHarness::Money());
}

void AutoPlayer::NoteOffers() {
    int offered = 0;
    for (const Ref<TenantData>& kind : App().tenantData_) {
        // Plans are on sale from their rank on, or once a script has brought them.
        const bool onSale = kind->sellTownRank_ != -1 && Village().nowRank_ >= kind->sellTownRank_;
        const bool great = IsLarge(*kind) || kind->GetBuildCost() >= GREAT_PRICE;
        offered += great && kind->Check(TenantData::FLAG_BUILDABLE) &&
                   (onSale || kind->state_ != BaseData::STATE_UNFINDED) && !Stands(kind->id_);
    }
    fewestOffered_ = std::min(fewestOffered_.value_or(offered), offered);
    mostOffered_ = std::max(mostOffered_, offered);
}

// The ending hands on what the village has in the frame that it comes: a shop that levels up in a window still open
// then, as the score shows, does so after the hand-on.
void AutoPlayer::NoteEnding() {
    // Before a game is loaded there is no save to look in.
    if (carriedAtEnding_ || !AppData::instance_ || !App().save_) return;
    if (App().save_->ints[AppData::SAVEI_ENDING] == 1) {
        carriedAtEnding_ = CarryOver();
    }
}

std::string AutoPlayer::CarriedOver() const {
    return carriedAtEnding_.value_or(CarryOver());
}

std::string AutoPlayer::DescribeCarryOver() {
    int raised = 0;
    for (const Ref<TenantData>& kind : App().tenantData_) raised += kind->lv_ > TenantData::TENANTLV_MIN;
    int known = 0;
    for (const Ref<JobData>& job : App().jobData_) known += job->state_ != BaseData::STATE_UNFINDED;
    return "facilities above the first level " + std::to_string(raised) + " jobs known " + std::to_string(known);
}

std::string AutoPlayer::CarryOver() {
    std::string text = "levels";
    for (const Ref<TenantData>& kind : App().tenantData_) text += " " + std::to_string(kind->lv_);
    text += " jobs";
    for (const Ref<JobData>& job : App().jobData_) text += " " + std::to_string(job->state_);
    return text;
}

AutoPlayer::Year AutoPlayer::Tally(int played) const {
    Year year{.played = played,
              .money = GameHarness::Money(),
              .lowestMoney = lowestMoney_.value_or(GameHarness::Money()),
              .popularity = Village().townPopuarPoint_,
              .rank = Village().nowRank_,
              .quests = Village().questNum_,
              .shops = Shops(),
              .roads = RoadCells(),
              .events = Village().asEventNum_,
              .homes = Homes(),
              .acts = acts_};
    year.medals = Village().medalNum_;
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        year.adventurers += adventurer->state_ != 0;
        year.medals += adventurer->medalNum_;
    }
    std::set<int> kinds;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        const TenantData& kind = *tenant->GetTenantData();
        if (kind.type_ == TenantData::TYPE_TENANT && kinds.insert(kind.id_).second) year.levels += kind.lv_;
        year.large += kind.mapchipPattern_ == LARGE_PATTERN;
    }
    ForEachCell([&](Int2 cell) { year.free += IsFreeGround(cell); });
    for (const Ref<QuestData>& boss : QuestData::BOSS_QUESTS) {
        ++year.bossQuests;
        year.bosses += boss->clearNum_ > 0;
    }
    return year;
}

namespace {

std::string DescribeNews(const std::vector<std::string>& news) {
    std::string text;
    for (size_t i = 0; i < news.size(); ++i) text += (i == 0 ? ": " : ", ") + news[i];
    return text;
}

// How many of the news are facilities built, plans on sale or bought, recipes, adventurers who came, and the rest.
std::string CountNews(const std::vector<std::string>& news) {
    constexpr int KINDS = 5;
    constexpr FixedArray<std::string_view, KINDS> STARTS{"built ", "plans ", "recipe ", "adventurer ", ""};
    constexpr FixedArray<std::string_view, KINDS> NAMES{"built", "plans", "recipes", "arrivals", "other"};
    constexpr int PLANS = 1;
    FixedArray<int, KINDS> counts{};
    for (const std::string& item : news) {
        int kind = 0;
        while (!item.starts_with(STARTS[kind]) && !(kind == PLANS && item.starts_with("facility "))) ++kind;
        ++counts[kind];
    }
    std::string text;
    for (int kind = 0; kind < KINDS; ++kind) {
        text += (kind == 0 ? " (" : " ") + std::string(NAMES[kind]) + " " + std::to_string(counts[kind]);
    }
    return text + ")";
}

}  // namespace

AutoPlayer::Seen AutoPlayer::Look(const Seen& before) {
    Seen seen{.rank = Village().nowRank_};
    for (const Ref<CharacterData>& adventurer : App().characterData_) seen.adventurers.push_back(adventurer->state_);
    for (const Ref<JobData>& job : App().jobData_) seen.jobs.push_back(job->state_);
    for (const Ref<TenantData>& kind : App().tenantData_) {
        seen.facilities.push_back(kind->state_);
        const bool stood = IsIndexOf(kind->id_, static_cast<int>(before.stood.size())) && before.stood[kind->id_];
        seen.stood.push_back(stood || Stands(kind->id_));
    }
    for (const Ref<AsEventData>& event : App().asEventData_) seen.events.push_back(event->state_);
    for (const Ref<MagicPotRecipe>& recipe : App().magicPotRecipe_) seen.recipes.push_back(recipe->state_);
    for (const Ref<QuestData>& quest : App().questData_) {
        seen.bosses.push_back(quest->Check(QuestData::FLAG_QUEST_BOSS) && quest->clearNum_ > 0);
    }
    return seen;
}

std::vector<std::string> AutoPlayer::News(const Seen& before, const Seen& now) {
    // A record that the earlier look did not hold counts as not yet found.
    const auto was = [](const auto& states, size_t i) {
        using State = typename std::decay_t<decltype(states)>::value_type;
        return i < states.size() ? State{states[i]} : State{};
    };
    std::vector<std::string> news;
    for (size_t i = 0; i < now.adventurers.size(); ++i) {
        if (now.adventurers[i] != BaseData::STATE_UNFINDED && was(before.adventurers, i) == BaseData::STATE_UNFINDED) {
            news.push_back("adventurer " + App().characterData_[static_cast<int>(i)]->GetName().ToUtf8());
        }
    }
    for (size_t i = 0; i < now.jobs.size(); ++i) {
        if (now.jobs[i] != BaseData::STATE_UNFINDED && was(before.jobs, i) == BaseData::STATE_UNFINDED) {
            news.push_back("job " + App().jobData_[static_cast<int>(i)]->name_.ToUtf8());
        }
    }
    // Plans coming on sale, plans bought and the first of a kind built; dungeons and the map's own ground are left out.
    for (size_t i = 0; i < now.facilities.size(); ++i) {
        const TenantData& kind = *App().tenantData_[static_cast<int>(i)];
        if (!kind.Check(TenantData::FLAG_BUILDABLE)) continue;
        if (now.facilities[i] > was(before.facilities, i)) {
            news.push_back((now.facilities[i] == TenantData::STATE_HAVE ? "plans " : "facility ") +
                           kind.name_.ToUtf8());
        }
        if (now.stood[i] && !was(before.stood, i)) news.push_back("built " + kind.name_.ToUtf8());
    }
    for (size_t i = 0; i < now.bosses.size(); ++i) {
        if (now.bosses[i] && !was(before.bosses, i)) {
            // A boss's name ends in the no-break space that joins it to its count on screen.
            std::string name = App().questData_[static_cast<int>(i)]->name_.ToUtf8();
            if (name.ends_with("\u00a0")) name.resize(name.size() - std::string_view("\u00a0").size());
            news.push_back("boss " + name);
        }
    }
    for (int rank = before.rank + 1; rank <= now.rank; ++rank) news.push_back("rank " + std::to_string(rank));
    for (size_t i = 0; i < now.events.size(); ++i) {
        if (now.events[i] != BaseData::STATE_UNFINDED && was(before.events, i) == BaseData::STATE_UNFINDED) {
            news.push_back("event " + App().asEventData_[static_cast<int>(i)]->name_.ToUtf8());
        }
    }
    for (size_t i = 0; i < now.recipes.size(); ++i) {
        if (now.recipes[i] != BaseData::STATE_UNFINDED && was(before.recipes, i) == BaseData::STATE_UNFINDED) {
            news.push_back("recipe " + App().magicPotRecipe_[static_cast<int>(i)]->name_.ToUtf8());
        }
    }
    return news;
}

std::string AutoPlayer::Describe(const Year& year) {
    return "year " + std::to_string(year.played) + " money " + std::to_string(year.money) + " lowest " +
           std::to_string(year.lowestMoney) + " popularity " + std::to_string(year.popularity) + " rank " +
           std::to_string(year.rank) + " adventurers " + std::to_string(year.adventurers) + " quests " +
           std::to_string(year.quests) + " shops " + std::to_string(year.shops) + " roads " +
           std::to_string(year.roads) + " events " + std::to_string(year.events) + " homes " +
           std::to_string(year.homes) + " levels " + std::to_string(year.levels) + " bosses " +
           std::to_string(year.bosses) + "/" + std::to_string(year.bossQuests) + " large " +
           std::to_string(year.large) + " free " + std::to_string(year.free) + " presents " +
           std::to_string(year.acts.presents) + " equipment " + std::to_string(year.acts.equipment) + " stocked " +
           std::to_string(year.acts.stocked) + " jobs " + std::to_string(year.acts.jobs) + " medals " +
           std::to_string(year.medals) + " short " + std::to_string(year.acts.medalShort) + " masteries " +
           std::to_string(year.masteries) + " cards " + std::to_string(year.cards) + " income " +
           std::to_string(year.income) + " highest " + std::to_string(year.highest) + " costs " +
           std::to_string(year.costs) + " offered " + std::to_string(year.fewestOffered) + "-" +
           std::to_string(year.mostOffered) + " pot " + std::to_string(year.acts.potDrops) + "/" +
           std::to_string(year.acts.potMade) + " boxes " + std::to_string(year.boxes) + " wasted " +
           std::to_string(year.acts.wasted) + " pulled down " + std::to_string(year.acts.pulledDown) + " moved " +
           std::to_string(year.acts.moved) + " road taken " + std::to_string(year.acts.roadTaken) + " new " +
           std::to_string(year.news.size()) + CountNews(year.news) + DescribeNews(year.news);
}

int AutoPlayer::Shops() {
    int shops = 0;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        shops += App().tenantData_[tenant->tenantDataId_]->type_ == TenantData::TYPE_TENANT;
    }
    return shops;
}

int AutoPlayer::Homes() {
    int homes = 0;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        homes += App().tenantData_[tenant->tenantDataId_]->type_ == TenantData::TYPE_MYHOME;
    }
    return homes;
}

int AutoPlayer::RoadCells() {
    int cells = 0;
    ForEachCell([&](Int2 cell) { cells += IsRoad(cell) && Map::IsInTown(cell); });
    return cells;
}

// The final score is read as it shows. When a quest runs long, the party asks for its fee again: the player pays if it
// can and still has a month beyond what is kept, since a long fight can keep the shops empty for months; else the
// party comes home, where the harness would keep on saying yes.
bool AutoPlayer::Answer(SubForm& window) {
    if (window.type_ == SubForm::TYPE_CLEARPOINT) return ReadScore(window);
    if (window.type_ == SubForm::TYPE_MEDAL_LIST) return GiveMedal(window);
    constexpr int QUESTION = 0;
    constexpr int GO_ON = 0;
    constexpr int COME_HOME = 1;
    if (window.type_ != SubForm::TYPE_QUEST_CONTINUE || window.page_ != QUESTION) return false;
    // Going on costs what the whole party asks again, as the game reckons it.
    int64_t cost = 0;
    for (const int id : Village().joinQuestList_) cost += App().characterData_[id]->questJoinCost_;
    const int64_t spare = GameHarness::Money() - Kept() - MonthlyCosts();
    const int answer = spare >= std::max<int64_t>(cost, window.value1_) ? GO_ON : COME_HOME;
    if (window.select_ != answer) play_.PressKey(Key::RightArrow);
    play_.PressSelect();
    return true;
}

// The decide key goes on at the start and after each category, once the window has shown it.
bool AutoPlayer::ReadScore(SubForm& window) {
    const int mode = window.clearPoint_mode;
    const bool waits = mode == SubForm::CLEARPOINT_MODE_INIT || mode == SubForm::CLEARPOINT_MODE_SCORE;
    if (waits && window.clearPoint_cnt >= SubForm::CLEARPOINT_ANIMETIME[mode]) {
        play_.PressSelect();
    } else {
        play_.Step();
    }
    if (window.clearPoint_mode >= SubForm::CLEARPOINT_MODE_RESULT) endingScore_ = window.clearPoint_score;
    return true;
}

// The acts

bool AutoPlayer::RankUp() {
    UserData& village = Village();
    if (!village.ChEventFlg(UserData::EVENTFLG_RANKUP) || !RankUpTerm::ChRankUpTerm(village.nowRank_)) return false;
    const int rank = village.nowRank_;
    if (!OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_RANKUP_TOWN}) || !Reach(SubForm::TYPE_AS_RANKUP_TOWN)) {
        BackToVillage();
        return false;
    }
    play_.PressSelect();
    if (village.nowRank_ > rank && Reach(SubForm::TYPE_AS_RANKUP_TOWN_ANIME)) {
        const Ref<SubForm> celebration = GameHarness::TopWindow();
        play_.Await("the rank's celebration", [&] { return celebration->page_ == 2 && celebration->frame_ >= 140; });
        play_.TapArea(GameView::ID_DLGCMD, 0);
    }
    BackToVillage();
    return village.nowRank_ > rank;
}

bool AutoPlayer::HoldEvent() {
    UserData& village = Village();
    const int kept = TownPointsKept();
    const auto affordable = [&](const AsEventData& event) { return event.price_ <= village.townPoint_ - kept; };
    if (village.asEventNumSeason_ <= 0 || std::ranges::none_of(App().asEventData_, [&](const Ref<AsEventData>& e) {
            return e->state_ != BaseData::STATE_UNFINDED && affordable(*e);
        })) {
        return false;
    }
    if (!OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_ASEVENT}) || !Reach(SubForm::TYPE_AS_EVENT_SELECT)) {
        BackToVillage();
        return false;
    }
    // The town points are saved for an event that gives the village more room, which the others would eat up. Next
    // comes the magic pot.
    const Ref<SubForm> list = GameHarness::TopWindow();
    const int none = list->ary1.Size();
    const auto eventAt = [&](int row) { return list->ary1[row].As<AsEventData>(); };
    const auto find = [&](int effect) {
        int row = 0;
        while (row < none && eventAt(row)->efType_ != effect) ++row;
        return row;
    };
    // The events that a season allows are fewer than the town points would pay for: the one that makes the village
    // most popular, the cheaper of two alike.
    const auto mostPopular = [&] {
        const auto gain = [](const AsEventData& event) {
            const bool pleases =
                event.efType_ == AsEventData::EFTYPE_NICONICO || event.efType_ == AsEventData::EFTYPE_REPUTAION;
            return pleases ? event.efValue_ : 0;
        };
        int row = none;
        for (int other = 0; other < none; ++other) {
            const AsEventData& event = *eventAt(other);
            if (!affordable(event)) continue;
            if (row == none || gain(event) > gain(*eventAt(row)) ||
                (gain(event) == gain(*eventAt(row)) && event.price_ < eventAt(row)->price_)) {
                row = other;
            }
        }
        return row;
    };
    int row = find(AsEventData::EFTYPE_EXTEND);
    if (row < none && !affordable(*eventAt(row))) {
        row = none;
    } else if (row == none) {
        row = find(AsEventData::EFTYPE_MPOT_INTRODUCE);
        if (row == none || !affordable(*eventAt(row))) row = mostPopular();
    }
    const int held = village.asEventNum_;
    if (row < none) {
        while (list->select_ != row) play_.PressKey(Key::DownArrow);
        play_.PressSelect();
        if (Reach(SubForm::TYPE_AS_EVENT_INFO)) {
            play_.PressSelect();
            if (Reach(SubForm::TYPE_AS_EVENT_ANIME)) {
                const Ref<SubForm> holding = GameHarness::TopWindow();
                play_.Await("the event's end", [&] { return holding->frame_ >= SubForm::ASEVENT_ANIME_TIME[3]; });
                play_.TapArea(GameView::ID_DLGCMD, 0);
            }
        }
    }
    BackToVillage();
    return village.asEventNum_ > held;
}

bool AutoPlayer::TakeQuest() {
    UserData& village = Village();
    if (village.selectQuest_ || App().quests_.IsEmpty()) return false;
    if (!OpenMenus({SubForm::MENU_ADVENTURE, SubForm::MENU_QUEST}) || !Reach(SubForm::TYPE_QUEST_SELECT)) {
        BackToVillage();
        return false;
    }
    const Ref<SubForm> board = GameHarness::TopWindow();
    const std::optional<int> row = ChooseQuest(*board);
    if (!row) {
        BackToVillage();
        return false;
    }
    PickRow(*board, *row);
    if (Reach(SubForm::TYPE_QUEST_GATHER) && GameHarness::TopWindow()->quest_ &&
        GameHarness::TopWindow()->quest_->GetQuestData()->cost_ + PartyCost() <= GameHarness::Money() - Kept()) {
        play_.PressSelect();
        if (Reach(SubForm::TYPE_QUEST_GATHERLIST) && !village.joinQuestList_.IsEmpty()) {
            play_.PressRightSoftKey();
            if (Reach(SubForm::TYPE_QUEST_START)) {
                play_.PressSelect();
                play_.StepUntilWithinFrames([&] { return static_cast<bool>(village.selectQuest_); }, 200);
            }
        }
    }
    BackToVillage();
    if (village.selectQuest_) {
        const Ref<QuestData> quest = village.selectQuest_->GetQuestData();
        lastQuest_ = {quest->id_, quest->clearNum_, GameHarness::TicksSinceYearZero()};
    }
    return static_cast<bool>(village.selectQuest_);
}

// The quest with the most fame and treasure that the village can pay for, party and all. A boss that beat the party
// last time is left alone for a while, so that the adventurers can grow.
std::optional<int> AutoPlayer::ChooseQuest(const SubForm& board) {
    if (lastQuest_) {
        const QuestData& last = *App().questData_[lastQuest_->questDataId];
        if (last.clearNum_ == lastQuest_->clears && last.Check(QuestData::FLAG_QUEST_BOSS)) {
            bossLost_[last.id_] = lastQuest_->started;
        }
        lastQuest_.reset();
    }
    const int now = GameHarness::TicksSinceYearZero();
    // While it saves for a facility of four cells, the village pays for quests only out of what lies beyond the
    // savings: the parties of the late quests would eat up the shops' earnings month after month.
    // So does the last boss at the last rank, and in the last year the new plans held.
    const bool lastBossDue = Village().nowRank_ >= RankUpTerm::RANK_MAX && LastBossLeft();
    const int64_t saved = RankFacilitySaving() + LargePlanSaving() + (lastBossDue ? BossFightSaving() : 0) +
                          (IsLastYear() ? NewPlansSaving() : 0);
    std::optional<int> best;
    int bestReward = 0;
    for (int row = 0; row < board.ary1.Size(); ++row) {
        const Quest& quest = *board.ary1[row].As<Quest>();
        const QuestData& kind = *quest.GetQuestData();
        const bool boss = kind.Check(QuestData::FLAG_QUEST_BOSS);
        if (kind.cost_ + PartyCost() > GameHarness::Money() - Kept() - (boss ? 0 : saved)) continue;
        if (boss && BossFightSaving() > GameHarness::Money() - Kept()) continue;
        // The last boss waits for the last rank, whose quests make the party that the plan sends against it, and then
        // comes before every other quest.
        const bool lastBoss = boss && kind.clearNum_ == 0 && LastBossLeft();
        if (lastBoss && Village().nowRank_ < RankUpTerm::RANK_MAX) continue;
        if (const auto lost = bossLost_.find(kind.id_);
            lost != bossLost_.end() && now - lost->second < BOSS_RETRY_WEEKS * GameHarness::TICKS_PER_WEEK) {
            continue;
        }
        if (lastBoss) return row;
        const int reward = kind.upTownPopular_ + quest.treasureLv_ * FAME_PER_TREASURE_LEVEL;
        if (!best || reward > bestReward) {
            best = row;
            bestReward = reward;
        }
    }
    return best;
}

// A kind that the village has yet to build and finds no lot for gets one where the weakest of the shops that stand
// more than once are; failing that, the next kind is tried.
bool AutoPlayer::BuildShop() {
    // The fence leaves few lots, and a shop must not take the one that a home would stand on, while there is one.
    if (SomeoneSeeksAHome() && !PlotStands() && PlotWouldFit()) return false;
    std::set<int> tried;
    for (int tries = 0; tries < KINDS_TRIED_A_TURN; ++tries) {
        int64_t reserve = NewShopReserve();
        Ref<TenantData> kind = ChooseShop(GameHarness::Money() - reserve, tried, true);
        if (!kind) {
            reserve = ShopReserve();
            kind = ChooseShop(GameHarness::Money() - reserve, tried);
        }
        if (!kind) return false;
        if (Build(*kind, reserve)) return true;
        // Once the large plans have their ground, the road that no one needs takes back the shops that they took,
        // with what is saved for the new plans held kept back; while they took more than one, those shops come first.
        if (Stands(kind->id_)) {
            const int64_t saving = reserve + (Shops() < mostShops_ - 1 ? 0 : NewPlansSaving());
            return LargePlansDone() && Shops() < mostShops_ && GameHarness::Money() - saving >= kind->GetBuildCost() &&
                   ClearLot(*kind) && Build(*kind, saving, true);
        }
        if (ClearLot(*kind) && Build(*kind, reserve)) return true;
        tried.insert(kind->id_);
    }
    return false;
}

namespace {

// Ground that a facility could take once what stands on it is pulled down or moved away, or built over.
struct Clearing {
    std::vector<Int2> ground{};
    std::vector<Ref<Tenant>> removed{};
    std::vector<Ref<Tenant>> moved{};
    std::vector<Int2> road{};  // cells of road that the facility takes
    int64_t income = 0;        // what the removed earned this year

    // Less income lost first, then fewer moves, which cost money, then fewer removed, then less road.
    auto Weight() const { return std::tuple{income, moved.size(), removed.size(), road.size()}; }
};

// The town has reached its full size, so that no more road can open new ground: what the road took is all there is.
bool TownAtFullSize() {
    return std::ranges::none_of(App().asEventData_, [](const Ref<AsEventData>& event) {
        return event->efType_ == AsEventData::EFTYPE_EXTEND && event->actNum_ == 0;
    });
}

// A facility may stand on the clearing's road when no one needs that road: the entrance still reaches every other
// cell of road, and each shop or home beside it, and the new facility, still has a road at its side.
bool SparesRoad(const Clearing& clearing, const Cells& road) {
    Cells taken;
    for (const Int2& cell : clearing.road) taken.insert({cell[0], cell[1]});
    const Cells left = ReachableRoad(taken);
    if (std::ranges::any_of(road, [&](const auto& cell) { return !taken.contains(cell) && !left.contains(cell); })) {
        return false;
    }
    if (std::ranges::none_of(clearing.ground, [&](Int2 cell) { return TouchesRoad(cell, left); })) return false;
    for (const Int2& cell : clearing.road) {
        for (const Int2& side : SIDES) {
            const Int2 next = Plus(cell, side);
            if (!Map::InMap(next) || !Map::CellAt(next).tenant_) continue;
            const Ref<Tenant> beside = Map::CellAt(next).tenant_;
            const TenantData& kind = *beside->GetTenantData();
            if (std::ranges::find(clearing.removed, beside) != clearing.removed.end() ||
                (kind.type_ != TenantData::TYPE_TENANT && !IsHome(kind))) {
                continue;
            }
            const std::vector<Int2> cells = Footprint(kind, beside->baseAddress_, beside->inversion_);
            if (std::ranges::none_of(cells, [&](Int2 at) { return TouchesRoad(at, left); })) return false;
        }
    }
    return true;
}

using Move = AutoPlayer::Move;

// Lots for the facilities to move, outside the cells kept and one another's; those that find none go to `unplaced`.
std::vector<Move> PlanMoves(const std::vector<Ref<Tenant>>& moved, Cells kept, std::vector<Ref<Tenant>>& unplaced) {
    std::vector<Move> moves;
    for (const Ref<Tenant>& tenant : moved) {
        const TenantData& kind = *tenant->GetTenantData();
        std::optional<Int2> to = FindLot(kind, kept, tenant->inversion_);
        bool turned = false;
        if (!to && Mirrors(kind)) {
            to = FindLot(kind, kept, 1 - tenant->inversion_);
            turned = to.has_value();
        }
        if (!to) {
            unplaced.push_back(tenant);
            continue;
        }
        for (const Int2& cell : Footprint(kind, *to, turned ? 1 - tenant->inversion_ : tenant->inversion_)) {
            kept.insert({cell[0], cell[1]});
        }
        moves.push_back({tenant, *to, turned});
    }
    return moves;
}

}  // namespace

// Pulls down shops of kinds that stand more than once, those that earned least this year, so that a facility of that
// kind can stand on their ground with a road at its side. The last shop of a kind stays. For a facility of four cells
// the player also moves what it would rather keep to lots elsewhere.
bool AutoPlayer::ClearLot(const TenantData& kind) {
    const int now = GameHarness::TicksSinceYearZero();
    if (const auto failed = noRoomFor_.find(kind.id_);
        failed != noRoomFor_.end() && now - failed->second < ROOM_RETRY_WEEKS * GameHarness::TICKS_PER_WEEK) {
        return false;
    }
    noRoomFor_[kind.id_] = now;
    const Cells kept = KeptFrom(kind);
    const Cells road = ReachableRoad();
    std::map<int, int> standing;
    for (const Ref<Tenant>& tenant : Village().tenantList_) ++standing[tenant->tenantDataId_];
    // A facility of four cells may take the ground of decorations and of shops of one cell, the last of their kind
    // as well: they earn least, and their plans stay to build them again.
    const auto givesWay = [&](const TenantData& other) {
        const bool small = other.type_ == TenantData::TYPE_TENANT && other.mapchipPattern_ == 0 &&
                           !SellsEquipment(other.distinctionIndex_) && other.role_ == TenantData::ROLE_TENANT;
        return IsLarge(kind) && other.Check(TenantData::FLAG_BUILDABLE) &&
               (other.type_ == TenantData::TYPE_MAPOBJ || small);
    };
    const auto spare = [&](const Ref<Tenant>& tenant) {
        const TenantData& other = *tenant->GetTenantData();
        if (other.id_ == kind.id_ || tenant->state_ == Tenant::STATE_BUILD) return false;
        return givesWay(other) || (other.type_ == TenantData::TYPE_TENANT && standing[other.id_] > 1);
    };
    // Homes, and shops of one or two cells that the village would not lose, move out of the way of one of four.
    const bool canMove = IsLarge(kind) && Village().ChEventFlg(UserData::EVENTFLG_TENANTMOVE);
    // In the full town any kind may also stand on road that no one needs; a kind that stands already takes nothing
    // else.
    const bool overRoad = TownAtFullSize();
    const bool onlyRoad = !IsLarge(kind) && Stands(kind.id_);
    const auto movable = [&](const Ref<Tenant>& tenant) {
        const TenantData& other = *tenant->GetTenantData();
        const bool type =
            other.type_ == TenantData::TYPE_TENANT || other.type_ == TenantData::TYPE_MAPOBJ || IsHome(other);
        return canMove && type && other.mapchipPattern_ <= TWO_CELL_PATTERN && tenant->state_ != Tenant::STATE_BUILD;
    };
    std::vector<Clearing> clearings;
    const auto weigh = [&](Int2 base, int inversion) {
        Clearing clearing{.ground = Footprint(kind, base, inversion)};
        std::map<int, int> removedOfKind;
        bool touches = false;
        for (const Int2& cell : clearing.ground) {
            if (!Map::InMap(cell) || !Map::IsInTown(cell) || kept.contains({cell[0], cell[1]})) return;
            touches = touches || TouchesRoad(cell, road);
            if (IsLotGround(cell, kept)) continue;
            // A town at its full size has no room for more road, so a facility of four cells may also take the
            // ground that a road runs into, though never a gap between two stretches of road.
            if (IsLarge(kind) && IsFreeGround(cell) && !IsGap(cell)) continue;
            if (overRoad && IsRoad(cell) && road.contains({cell[0], cell[1]})) {
                clearing.road.push_back(cell);
                continue;
            }
            const Mapchip& chip = Map::CellAt(cell);
            const bool built = chip.state_ == Mapchip::STATE_TENANT || chip.state_ == Mapchip::STATE_MAPCHIPOBJ;
            if (!built || !chip.tenant_ || IsRoadAhead(cell) || CutsRoad(cell, road)) return;
            const Ref<Tenant> tenant = chip.tenant_;
            if (std::ranges::find(clearing.removed, tenant) != clearing.removed.end() ||
                std::ranges::find(clearing.moved, tenant) != clearing.moved.end()) {
                continue;
            }
            const bool lastOfKind = removedOfKind[tenant->tenantDataId_] + 1 >= standing[tenant->tenantDataId_] &&
                                    !givesWay(*tenant->GetTenantData());
            if (spare(tenant) && !lastOfKind) {
                clearing.removed.push_back(tenant);
                ++removedOfKind[tenant->tenantDataId_];
            } else if (movable(tenant)) {
                clearing.moved.push_back(tenant);
            } else {
                return;
            }
        }
        if (onlyRoad && (clearing.road.empty() || !clearing.removed.empty())) return;
        if (!clearing.road.empty()) {
            // What moves away would look for a lot beside the road that is to go.
            if (!clearing.moved.empty() || !SparesRoad(clearing, road)) return;
            touches = true;
        }
        if (!touches ||
            (clearing.removed.empty() && clearing.moved.empty() && clearing.road.empty() && !IsLarge(kind))) {
            return;
        }
        for (const Ref<Tenant>& tenant : clearing.removed) clearing.income += tenant->GetRecordIncome();
        clearings.push_back(std::move(clearing));
    };
    ForEachCell([&](Int2 base) {
        weigh(base, 0);
        if (Mirrors(kind)) weigh(base, 1);
    });
    std::ranges::stable_sort(clearings, {}, &Clearing::Weight);
    // The moves cost money, beside what the facility itself costs.
    const int64_t budget = FreeMoney() - (IsLarge(kind) ? kind.GetBuildCost() : 0);
    // The first clearing whose moves all find lots. In a town with no lot left for them, the one that loses least
    // when what finds no lot is pulled down as well, homes among them while those left meet the rank's terms.
    const Clearing* chosen = nullptr;
    std::vector<Move> moves;
    std::vector<Ref<Tenant>> removed;
    std::optional<std::tuple<int64_t, size_t>> least;
    const int homesToSpare = HomesStanding() - HomesAsked();
    for (const Clearing& clearing : clearings) {
        Cells blocked = kept;
        for (const Int2& cell : clearing.ground) blocked.insert({cell[0], cell[1]});
        std::vector<Ref<Tenant>> unplaced;
        std::vector<Move> planned = PlanMoves(clearing.moved, blocked, unplaced);
        if (static_cast<int64_t>(planned.size()) * TenantData::COST_MOVE > budget) continue;
        if (unplaced.empty()) {
            chosen = &clearing;
            moves = std::move(planned);
            removed = clearing.removed;
            break;
        }
        int64_t lost = clearing.income;
        int homes = 0;
        for (const Ref<Tenant>& tenant : unplaced) {
            lost += tenant->GetRecordIncome();
            homes += IsHome(*tenant->GetTenantData());
        }
        const std::tuple<int64_t, size_t> weight{lost, unplaced.size()};
        if (homes <= homesToSpare && (!least || weight < *least)) {
            least = weight;
            chosen = &clearing;
            moves = std::move(planned);
            removed = clearing.removed;
            removed.insert(removed.end(), unplaced.begin(), unplaced.end());
        }
    }
    if (IsLarge(kind) && !chosen) roomless.insert(kind.id_);
    if (!chosen) return false;
    roomless.erase(kind.id_);
    if (!moves.empty() && !MoveFacilities(moves)) return false;
    if (!removed.empty() || !chosen->road.empty()) {
        if (!OpenCatalogueAt(TenantData::TENANTID_DESTRUCT)) return false;
        play_.PressSelect();
        play_.DismissTalks();
        if (play_.Screen().state_ == GameForm::STATE_BUILD) {
            for (const Ref<Tenant>& tenant : removed) {
                SteerTo(tenant->baseAddress_);
                play_.PressSelect();
                // A resident who loses a home says so.
                play_.DismissTalks();
                acts_.pulledDown += !Map::CellAt(tenant->baseAddress_).tenant_;
            }
            // A stretch of road is taken up from its first cell to its last, here the same.
            for (const Int2& cell : chosen->road) {
                SteerTo(cell);
                play_.PressSelect();
                play_.PressSelect();
                acts_.roadTaken += !IsRoad(cell);
            }
        }
        BackToVillage();
    }
    for (const Int2& cell : chosen->ground) cleared_.insert({cell[0], cell[1]});
    return FindLot(kind, kept, 0, cleared_) || (Mirrors(kind) && FindLot(kind, kept, 1, cleared_));
}

// Moves each facility to its lot in the build window's moving mode, which costs the same whatever is moved.
bool AutoPlayer::MoveFacilities(const std::vector<Move>& moves) {
    if (!OpenCatalogueAt(TenantData::TENANTID_MOVE)) return false;
    play_.PressSelect();
    play_.DismissTalks();
    bool movedAll = play_.Screen().state_ == GameForm::STATE_BUILD;
    for (const Move& move : moves) {
        if (!movedAll) break;
        const Int2 from = move.tenant->baseAddress_;
        SteerTo(from);
        play_.PressSelect();
        if (move.turned) play_.PressLeftSoftKey();
        SteerTo(move.to);
        play_.PressSelect();
        movedAll = Map::CellAt(move.to).tenant_ && Map::CellAt(from).tenant_ != move.tenant;
        acts_.moved += movedAll;
    }
    BackToVillage();
    return movedAll;
}

bool AutoPlayer::Build(const TenantData& kind, int64_t reserve, bool onCleared) {
    const Cells kept = KeptFrom(kind);
    // Ground cleared for a new kind is kept from kinds that stand already.
    const Cells& cleared = Stands(kind.id_) && !onCleared ? Cells{} : cleared_;
    std::optional<Int2> lot = FindLot(kind, kept, 0, cleared);
    bool mirrored = false;
    if (!lot && Mirrors(kind)) {
        lot = FindLot(kind, kept, 1, cleared);
        mirrored = lot.has_value();
    }
    if (!lot && kind.mapchipPattern_ == LARGE_PATTERN && OpenLargeLot(kind)) lot = FindLot(kind, kept);
    if (!lot && LayRoad(static_cast<int>(kind.GetBuildCost() + reserve))) lot = FindLot(kind, kept);
    if (!lot || !OpenCatalogueAt(kind.id_)) return false;

    const int facilities = Village().tenantList_.Size();
    play_.PressSelect();
    play_.DismissTalks();
    if (play_.Screen().state_ == GameForm::STATE_BUILD) {
        if (mirrored) play_.PressLeftSoftKey();
        SteerTo(*lot);
        play_.PressSelect();
    }
    BackToVillage();
    return Village().tenantList_.Size() > facilities;
}

bool AutoPlayer::BuySavedForPlans() {
    const Ref<TenantData> kind = PlansSavedFor();
    return kind && Village().townPoint_ >= kind->buyCost_ && BuyPlans(*kind);
}

bool AutoPlayer::BuySparePlans() {
    const int spare = SpareTownPoints();
    Ref<TenantData> cheapest;
    for (const Ref<TenantData>& kind : App().tenantData_) {
        if (OnSale(*kind) && kind->Check(TenantData::FLAG_BUILDABLE) && kind->buyCost_ <= spare &&
            (!cheapest || kind->buyCost_ < cheapest->buyCost_)) {
            cheapest = kind;
        }
    }
    return cheapest && BuyPlans(*cheapest);
}

bool AutoPlayer::BuyPlans(const TenantData& kind) {
    if (!OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_SHOP}) || !Reach(SubForm::TYPE_SHOPPING_TOP)) {
        BackToVillage();
        return false;
    }
    const Ref<SubForm> counters = GameHarness::TopWindow();
    while (counters->select_ != FACILITY_COUNTER) play_.PressKey(Key::DownArrow);
    play_.PressSelect();
    if (Reach(SubForm::TYPE_SHOPPING_TENANT)) {
        const Ref<SubForm> list = GameHarness::TopWindow();
        int row = 0;
        while (row < list->ary1.Size() && list->ary1[row].As<TenantData>()->id_ != kind.id_) ++row;
        if (row < list->ary1.Size()) {
            while (list->select_ != row) play_.PressKey(Key::DownArrow);
            play_.PressSelect();
        }
    }
    BackToVillage();
    return kind.state_ == TenantData::STATE_HAVE;
}

bool AutoPlayer::BuildRankFacility() {
    const Ref<TenantData> kind = RankFacility();
    if (!kind || kind->state_ != TenantData::STATE_HAVE || GameHarness::Money() - Kept() < kind->GetBuildCost()) {
        return false;
    }
    return Build(*kind, Kept());
}

// The plans of four cells held, once the money is there: on a lot, on one that a short road opens, or on ground made
// free by pulling down decorations and shops of kinds that stand more than once.
bool AutoPlayer::BuildLargePlan() {
    const Ref<TenantData> kind = LargePlanHeld();
    if (!kind || GameHarness::Money() - Kept() < kind->GetBuildCost()) return false;
    const Ref<TenantData> rankFacility = RankFacility();
    if (rankFacility && rankFacility->id_ != kind->id_ && rankFacility->state_ == TenantData::STATE_HAVE) return false;
    return Build(*kind, Kept()) || (ClearLot(*kind) && Build(*kind, Kept()));
}

bool AutoPlayer::HouseAdventurer() {
    Vector<Ref<CharacterData>> seekers;
    TenantData::EnumerateMyHomeChara(seekers);
    // The first plot is laid before anyone asks, while the fence still leaves lots free.
    if (seekers.IsEmpty()) return Homes() == 0 && !PlotStands() && LayPlot(Kept());
    int64_t cheapest = seekers[0]->needMyHomeCost_;
    for (const Ref<CharacterData>& seeker : seekers) cheapest = std::min<int64_t>(cheapest, seeker->needMyHomeCost_);

    Ref<Tenant> plot;
    bool building = false;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        if (tenant->GetTenantData()->type_ != TenantData::TYPE_RESIDENT) continue;
        if (tenant->state_ == Tenant::STATE_BUILD) {
            building = true;
        } else if (!plot) {
            plot = tenant;
        }
    }
    if (!plot) {
        if (building) return false;
        return LayPlot(cheapest + Kept(), true);
    }
    const int64_t spare = GameHarness::Money() - Kept();
    if (spare < cheapest) return false;

    const int homes = Homes();
    LookAt(*plot);
    if (Reach(SubForm::TYPE_TENANT_INFO)) {
        play_.PressSelect();
        if (Reach(SubForm::TYPE_TENANT_RESIDENT_LIST)) {
            const Ref<SubForm> list = GameHarness::TopWindow();
            int row = 0;
            while (row < list->ary1.Size() && list->ary1[row].As<CharacterData>()->needMyHomeCost_ > spare) {
                ++row;
            }
            if (row < list->ary1.Size()) {
                PickRow(*list, row);
                play_.DismissTalks();
            }
        }
    }
    BackToVillage();
    return Homes() > homes;
}

bool AutoPlayer::LayPlot(int64_t reserve, bool makeRoom) {
    const Ref<TenantData> kind = FindFirst(App().tenantData_, [](const TenantData& k) {
        return k.type_ == TenantData::TYPE_RESIDENT && k.state_ == TenantData::STATE_HAVE &&
               k.Check(TenantData::FLAG_BUILDABLE);
    });
    if (!kind || GameHarness::Money() - reserve < kind->GetBuildCost()) return false;
    if (Build(*kind, reserve)) return true;
    // With no ground left for the homes that the terms ask for, the weakest shop of a kind that stands twice gives way.
    return makeRoom && HomesWanted() > 0 && ClearLot(*kind) && Build(*kind, reserve);
}

bool AutoPlayer::LevelUpShop() {
    const Ref<Tenant> shop = FindFirst(Village().tenantList_, [](const Tenant& tenant) {
        return tenant.GetTenantData()->isLvUp_ && tenant.state_ != Tenant::STATE_BUILD;
    });
    if (!shop) return false;
    const Ref<TenantData> kind = shop->GetTenantData();
    const int level = kind->lv_;
    LookAt(*shop);
    BackToVillage();
    return kind->lv_ > level;
}

bool AutoPlayer::StockShop() {
    const auto owned = [](const ItemData& item) { return item.haveNum_ > 0; };
    if (std::ranges::none_of(App().itemData_, [&](const Ref<ItemData>& item) { return owned(*item); })) return false;
    // The shop that the items owned suit best, and of those the one whose kind has been given least.
    Ref<Tenant> shop;
    int bestFit = 0;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        const TenantData& kind = *tenant->GetTenantData();
        if (kind.type_ != TenantData::TYPE_TENANT || tenant->state_ == Tenant::STATE_BUILD ||
            SellsEquipment(kind.distinctionIndex_)) {
            continue;
        }
        int fit = 0;
        for (const Ref<ItemData>& item : App().itemData_) {
            if (owned(*item) && ItemActsOn(tenant, *item)) fit = std::max(fit, ItemFit(kind, *item));
        }
        const bool lessGiven =
            shop && tenant->strenBonusData[Tenant::TSTRENBONUS_ITEM] < shop->strenBonusData[Tenant::TSTRENBONUS_ITEM];
        if (fit >= FIT_SUITS && (fit > bestFit || (fit == bestFit && lessGiven))) {
            shop = tenant;
            bestFit = fit;
        }
    }
    if (!shop) return false;
    const TenantData& kind = *shop->GetTenantData();
    const int given = shop->strenBonusData[Tenant::TSTRENBONUS_ITEM];
    LookAt(*shop);
    if (Reach(SubForm::TYPE_TENANT_INFO)) {
        play_.PressSelect();
        if (Reach(SubForm::TYPE_TENANT_ITEMSELECT)) {
            const Ref<SubForm> list = GameHarness::TopWindow();
            const auto fit = [&](int row) {
                const ItemData& item = *list->ary1[row].As<ItemData>();
                return ItemActsOn(shop, item) ? ItemFit(kind, item) : FIT_NONE;
            };
            int best = 0;
            for (int row = 1; row < list->ary1.Size(); ++row) {
                if (fit(row) > fit(best)) best = row;
            }
            if (fit(best) >= FIT_SUITS) PickRow(*list, best);
        }
    }
    BackToVillage();
    if (shop->strenBonusData[Tenant::TSTRENBONUS_ITEM] == given) return false;
    ++acts_.stocked;
    acts_.wasted += TenantData::tenantItemCombi == TenantData::TICOMBI_ALL0;
    return true;
}

bool AutoPlayer::BuyItem() {
    // Items are a luxury: bought only with money well beyond what building keeps back.
    const int64_t spare = SpareMoney();
    if (spare <= 0) return false;
    return BuyFirst([&](const ItemData& item) { return item.price_ <= spare && ShopsTakeWell(item); });
}

bool AutoPlayer::BuyFirst(const std::function<bool(const ItemData&)>& wanted) {
    const auto onSale = [&](const ItemData& item) { return item.restNum_ > 0 && wanted(item); };
    if (std::ranges::none_of(App().itemData_, [&](const Ref<ItemData>& item) { return onSale(*item); })) return false;
    if (!OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_SHOP}) || !Reach(SubForm::TYPE_SHOPPING_TOP)) {
        BackToVillage();
        return false;
    }
    const int64_t before = GameHarness::Money();
    play_.PressSelect();  // the first counter buys
    if (Reach(SubForm::TYPE_SHOPPING_ITEMSELECT)) {
        const Ref<SubForm> list = GameHarness::TopWindow();
        for (int row = 0; row < list->ary1.Size(); ++row) {
            if (!onSale(*list->ary1[row].As<ItemData>())) continue;
            PickRow(*list, row);
            break;
        }
    }
    BackToVillage();
    return GameHarness::Money() < before;
}

// Lays a short road up to free ground of the facility's shape that no road reaches yet, so that it can stand there.
// The road runs along the ground, not into it, which would keep the ground free for the road to go on.
bool AutoPlayer::OpenLargeLot(const TenantData& kind) {
    const Cells road = ReachableRoad();
    const int64_t cost = std::max(1, TenantData::tenantData_road->GetBuildCost());
    const int affordable = static_cast<int>(std::min<int64_t>(MAX_ROAD, (GameHarness::Money() - Kept()) / cost));
    std::optional<RoadPlan> best;
    ForEachCell([&](Int2 base) {
        const std::vector<Int2> ground = Footprint(kind, base);
        if (!std::ranges::all_of(ground, [](Int2 cell) { return IsLotGround(cell, {}); })) return;
        Cells block;
        for (const Int2& cell : ground) block.insert({cell[0], cell[1]});
        const auto outside = [&](Int2 cell) { return IsFreeGround(cell) && !block.contains({cell[0], cell[1]}); };
        for (const Int2& cell : ground) {
            for (const Int2& toward : SIDES) {
                const Int2 start = Plus(cell, toward);
                if (!outside(start) || IsWay(Plus(cell, toward, 2))) continue;
                for (const Int2& way : SIDES) {
                    if (way[0] * toward[0] + way[1] * toward[1] != 0) continue;
                    for (int cells = 1; cells <= affordable && outside(Plus(start, way, cells - 1)); ++cells) {
                        const Int2 end = Plus(start, way, cells - 1);
                        if (!TouchesRoad(end, road)) continue;
                        if (!best || cells < best->cells) best = RoadPlan{start, end, cells};
                        break;
                    }
                }
            }
        }
    });
    return best && LayRoad(*best) && FindLot(kind);
}

// Opens a lot for the facility of four cells that comes due, before shops take the ground.
bool AutoPlayer::PlanLargeLot() {
    const Ref<TenantData> due = LargeFacilityDue();
    return due && !FindLot(*due) && OpenLargeLot(*due);
}

bool AutoPlayer::MendRoad() {
    std::optional<Int2> gap;
    ForEachCell([&](Int2 cell) {
        if (!gap && IsGap(cell) && !cleared_.contains({cell[0], cell[1]})) gap = cell;
    });
    return gap && LayRoad({*gap, *gap, 1});
}

bool AutoPlayer::LayRoad(int reserve) {
    const Ref<TenantData> road = TenantData::tenantData_road;
    const int64_t cost = std::max(1, road->GetBuildCost());
    const int affordable = static_cast<int>(std::min<int64_t>(MAX_ROAD, (GameHarness::Money() - reserve) / cost));
    if (affordable < MIN_ROAD) return false;
    const RoadPlan plan = PlanRoad(affordable);
    return plan.cells >= MIN_ROAD && LayRoad(plan);
}

bool AutoPlayer::LayRoad(const RoadPlan& plan) {
    if (!OpenCatalogueAt(TenantData::tenantData_road->id_)) return false;

    play_.PressSelect();
    play_.DismissTalks();
    if (play_.Screen().state_ == GameForm::STATE_BUILD) {
        SteerTo(plan.start);
        play_.PressSelect();
        SteerTo(plan.end);
        play_.PressSelect();
    }
    BackToVillage();
    return IsRoad(plan.end);
}

// Getting about

bool AutoPlayer::OpenMenus(std::initializer_list<int> entries) {
    play_.PressRightSoftKey();
    if (!Reach(SubForm::TYPE_MAIN_MENU)) return false;
    for (const int entry : entries) {
        const Ref<SubForm> menu = GameHarness::TopWindow();
        if (!menu || !menu->menus_.Contains(entry)) return false;
        while (menu->menus_[menu->select_] != entry) play_.PressKey(Key::DownArrow);
        play_.PressSelect();
        play_.Step();
    }
    return true;
}

bool AutoPlayer::Reach(int type, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        play_.DismissTalks();
        if (GameHarness::IsOnTop(type)) return true;
        play_.Step();
    }
    return false;
}

bool AutoPlayer::OpenCatalogueAt(int entry) {
    if (!OpenMenus({SubForm::MENU_BUILD}) || !Reach(SubForm::TYPE_BUILD)) {
        BackToVillage();
        return false;
    }
    const Ref<SubForm> catalogue = GameHarness::TopWindow();
    for (int page = 0; page < catalogue->buildList_.Length(); ++page) {
        for (int row = 0; row < catalogue->buildList_[page].Size(); ++row) {
            if (catalogue->buildList_[page][row].As<int>() != entry) continue;
            while (catalogue->page_ != page) play_.PressKey(Key::RightArrow);
            while (catalogue->select_ != row) play_.PressKey(Key::DownArrow);
            return true;
        }
    }
    BackToVillage();
    return false;
}

// Selects a facility on the map, and reads through what that starts.
void AutoPlayer::LookAt(const Tenant& facility) {
    // The cursor picks out what it stands on only for a while after it last moved.
    if (Camera::camera_address == facility.baseAddress_) {
        SteerTo(Map::InMap(Plus(facility.baseAddress_, SIDES[0])) ? Plus(facility.baseAddress_, SIDES[0])
                                                                  : Plus(facility.baseAddress_, SIDES[1]));
    }
    SteerTo(facility.baseAddress_);
    play_.PressSelect();
    play_.DismissTalks();
}

// Moves a list's hand to the row, and decides.
void AutoPlayer::PickRow(const SubForm& list, int row) {
    while (list.select_ != row) play_.PressKey(Key::DownArrow);
    play_.PressSelect();
}

// Holds the arrow keys a frame at a time until the map cursor stands on the cell. A gliding view takes no keys, and
// the cursor that it carries over the cell does not stop there: the view is let come to rest first.
void AutoPlayer::SteerTo(Int2 address) {
    const Int2 goal =
        Camera::ConvertGlobalToScreen(Camera::ConvertAddress2ToGlobal(2 * address[0] + 1, 2 * address[1] + 1));
    for (int frame = 0; frame < MAX_GLIDE_FRAMES && Camera::GetInstance().state_ == Camera::STATE_MOVE; ++frame) {
        play_.Step();
    }
    for (int step = 0; step < MAX_STEER_STEPS && Camera::camera_address != address; ++step) {
        // Time runs in the village while the cursor moves, and what it brings stops the cursor. A talk may come with
        // the view following an adventurer, which the cursor waits out.
        const int state = play_.Screen().state_;
        const bool village = state == GameForm::STATE_MAIN || state == GameForm::STATE_CHASE_CHARA;
        if (village && GameHarness::TopWindow()) play_.DismissWindows();
        const Int2 at = Camera::camera_spos;
        if (goal[0] != at[0]) play_.Input().SetKey(goal[0] > at[0] ? Key::RightArrow : Key::LeftArrow, true);
        if (goal[1] != at[1]) play_.Input().SetKey(goal[1] > at[1] ? Key::UpArrow : Key::DownArrow, true);
        play_.Step();
        for (const Key key : {Key::RightArrow, Key::LeftArrow, Key::UpArrow, Key::DownArrow}) {
            play_.Input().SetKey(key, false);
        }
        play_.Step();
    }
    if (Camera::camera_address != address) {
        throw std::runtime_error(
            "the cursor does not reach cell " + std::to_string(address[0]) + ", " + std::to_string(address[1]) +
            " but stays on " + std::to_string(Camera::camera_address[0]) + ", " +
            std::to_string(Camera::camera_address[1]) + "; the screens are " + GameHarness::Screens().ToUtf8());
    }
}

void AutoPlayer::BackToVillage() {
    for (int tries = 0; tries < 4; ++tries) {
        play_.DismissWindows();
        const int state = play_.Screen().state_;
        if (state == GameForm::STATE_MAIN) return;
        if (state != GameForm::STATE_BUILD && state != GameForm::STATE_DUNGEON_SELECT) return;
        play_.PressRightSoftKey();
    }
}
