// The command queue, the choice of a destination, visits, and the ways out of the world.
#include <set>
#include <vector>

#include "AgentFixture.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/world/Quest.h"

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

namespace {

// Gives its tests one adventurer at {3, 4} and turns the hall into an inn; the tests build
// whatever other facilities they need.
class AgentErrand : public AgentTest {
protected:
    // The body runs after the member initialisers, so the adventurer has already been added when
    // the hall changes its role.
    AgentErrand() { app.tenantData_[HALL]->role_ = TenantData::ROLE_INN; }

    // Addresses are {column, row} while the grid is indexed by row first. The order of the
    // arguments is kept, which matters where equal candidates are decided by their order.
    Vector<Ref<Mapchip>> Cells(std::initializer_list<Int2> addresses) const {
        Vector<Ref<Mapchip>> cells;
        for (const Int2& address : addresses) cells.AddElement(app.mapchip_[address[1]][address[0]]);
        return cells;
    }

    // The columns of the goals that many choices come to; -1 for none.
    static std::set<int> GoalColumns(const Ref<C>& agent, const Vector<Ref<Mapchip>>& candidates, int goMode) {
        // A set turns the 200 draws into ascending distinct columns, so expectations list them
        // from left to right. Goals that share a column cannot be told apart, so candidates need
        // columns of their own.
        std::set<int> columns;
        for (int i = 0; i < 200; ++i) {
            const Ref<Mapchip> goal = agent->DecideNextPoint(candidates, goMode);
            columns.insert(goal ? goal->address_[0] : -1);
        }
        return columns;
    }

    // The fixture gives the save a new array, so an expected amount is the total taken since the
    // test began.
    int64_t Money() const { return app.save_->lngs[AppData::SAVEL_MONEY]; }

    // Initialised after the base class has built the grid, which AddHuman needs to place an agent.
    // It uses record 0, the one the tests read through ann.
    Ref<C> human = AddHuman({3, 4});
};

// Both waits overlap the first call: the wait of 1 ends in it, the turn to 2 runs, and the wait of
// 3 begins to count. That wait therefore lasts through the second call and lets the change of
// state run in the third.
TEST_F(AgentErrand, CommandsRunUntilOneWaits) {
    human->AddCommandWait(1);
    human->AddCommandChangeDirect(2);
    human->AddCommandWait(3, false);
    human->AddCommandChangeState(C::STATE_HUMAN_WIN);
    human->AddCommandChangeDirect(1);
    human->Script();
    EXPECT_EQ(human->direct_, 2);
    human->Script();
    EXPECT_EQ(human->state_, C::STATE_GOTENANT);

    // The change of state drops what stood behind it, and its own commands start at once.
    human->Script();
    EXPECT_EQ(human->direct_, 2);
    EXPECT_THAT(human->GetFirstScript(), ElementsAre(C::SCR_WAIT, 4, 0));
    EXPECT_TRUE(human->Check(C::FLG_NOTDISP));

    human->ClearScript();
    // A command that Script does not finish holds up what is queued behind it: the call returns
    // false and the return to town is still waiting, so the size stays 2.
    human->AddCommand({99});
    human->AddCommandReturnTown();
    EXPECT_FALSE(human->Script());
    EXPECT_EQ(human->script_.Size(), 2);
}

// The monster's kind is 0, the same number as the adventurer's record. Marking a record by the
// number alone, without looking at the type of agent, would therefore already change ann in the
// first half.
TEST_F(AgentErrand, OnlyAnAdventurerWhoLeavesMarksItsRecord) {
    const Ref<C> monster = AddMonster({5, 10});
    monster->AddCommandReturnTown();
    EXPECT_TRUE(monster->Script());
    EXPECT_EQ(ann->comeBackMonth_, 0);

    human->AddCommandReturnTown();
    EXPECT_TRUE(human->Script());
    EXPECT_EQ(ann->comeBackMonth_, 1);
}

TEST_F(AgentErrand, AMonsterWithNoWayHomeLeavesAtOnce) {
    // Nothing to make for on the map, and no map under it.
    for (const Int2 address : {Int2{5, 10}, Int2{-3, 10}}) {
        const Ref<C> monster = AddMonster(address, AddNest({5, 11}));
        // GoHome leaves the agent in the world; it is the following Script call that finds no goal
        // and reports the departure by returning true.
        monster->GoHome();
        EXPECT_TRUE(monster->Script());
        EXPECT_TRUE(monster->Check(C::FLG_GOHOME));
    }
}

TEST_F(AgentErrand, AnAdventurerOffTheMapLeavesAtItsSecondTry) {
    Put(human, {-350, 0, 450});
    human->useTenant_ = {human->address_[0], human->address_[1], SHOP, 0};
    human->ChangeState(C::STATE_OUTWALK);
    // Starting at 1 counts the tick on which the agent leaves. TickUntil cannot serve here,
    // because it treats leaving as a failure. The limit of 1000 ends the loop if the agent stays.
    int ticks = 1;
    while (ticks < 1000 && !human->Control() && !human->Update()) ++ticks;
    EXPECT_EQ(ticks, 30 + 120);
}

// Columns 5 and 6 are the map's two exits in row 0, so they turn up beside the house in column 8.
// The monster again shares number 0 with the owner's record, so matching numbers must not be
// enough to offer it the house.
TEST_F(AgentErrand, AMonsterNeverMakesForAnAdventurersHouse) {
    AddFacility(HOUSE, {8, 3});
    ann->SetMyHome({8, 3}, CharacterData::MYHOME_STATE_HAVE);
    const auto candidates = Cells({{8, 3}});
    EXPECT_THAT(GoalColumns(human, candidates, C::GOMODE_GOHOME), ElementsAre(5, 6, 8));
    EXPECT_THAT(GoalColumns(AddMonster({3, 4}), candidates, C::GOMODE_GOHOME), ElementsAre(5, 6));
    // Nor does its owner, from the same row.
    EXPECT_THAT(GoalColumns(AddHuman({3, 3}), candidates, C::GOMODE_GOHOME), ElementsAre(5, 6));
    // This monster already stands on the exit in column 6, which leaves the other one as its goal.
    EXPECT_THAT(GoalColumns(AddMonster({6, 0}), candidates, C::GOMODE_GOHOME), ElementsAre(5));
}

TEST_F(AgentErrand, PastVisitsDecideWhatIsOnOffer) {
    // The exits' columns repeat the fixture's appearPoint_, and the three facilities stand in
    // other columns, so a column names its goal without doubt.
    constexpr int SHOP_X = 2, INN_X = 3, GATE_X = 4, EXIT_X = 5, OTHER_EXIT_X = 6;
    app.tenantData_[FLOWERS]->role_ = TenantData::ROLE_OUTTOWN;
    AddFacility(SHOP, {SHOP_X, 2});
    AddFacility(HALL, {INN_X, 2});
    AddFacility(FLOWERS, {GATE_X, 2});
    const auto candidates = Cells({{SHOP_X, 2}, {INN_X, 2}, {GATE_X, 2}});
    // Both counters are written for each case, so no case depends on the one before it.
    const auto goals = [&](int visits, int outings) {
        human->cntUsePlace_[C::USE_TENANT] = visits;
        human->cntUsePlace_[C::USE_OUTTOWN] = outings;
        return GoalColumns(human, candidates, C::GOMODE_FREE);
    };
    EXPECT_THAT(goals(0, 0), ElementsAre(SHOP_X, INN_X, GATE_X));
    // After one visit and one outing the gate has gone and the two exits have taken its place;
    // after five visits, even without an outing, the exits are all that is left.
    EXPECT_THAT(goals(1, 1), ElementsAre(SHOP_X, INN_X, EXIT_X, OTHER_EXIT_X));
    EXPECT_THAT(goals(5, 0), ElementsAre(EXIT_X, OTHER_EXIT_X));

    // With this flag the order differs: the gate is missing at first, joins the others after one
    // visit and stands alone after two. The exits appear once an outing has been made, and even
    // nine visits then leave the shop and the inn on offer.
    human->FlagOn(C::FLG_FIRSTCHARA);
    EXPECT_THAT(goals(0, 0), ElementsAre(SHOP_X, INN_X));
    EXPECT_THAT(goals(1, 0), ElementsAre(SHOP_X, INN_X, GATE_X));
    EXPECT_THAT(goals(2, 0), ElementsAre(GATE_X));
    EXPECT_THAT(goals(9, 1), ElementsAre(SHOP_X, INN_X, EXIT_X, OTHER_EXIT_X));
}

// The second candidate is plain ground outside the town where a comrade lies. It displaces the
// shop altogether rather than being one choice among two.
TEST_F(AgentErrand, OnlyOneSetsOutForADownedComrade) {
    AddFacility(SHOP, {2, 2});
    const auto candidates = Cells({{2, 2}, {7, 9}});
    AddHuman({7, 9}, 1)->ChangeState(C::STATE_HUMAN_DOWN);
    EXPECT_THAT(GoalColumns(human, candidates, C::GOMODE_FREE), ElementsAre(7));
    // This helper only claims the cell; it is given no route and is not ticked. The claim by
    // itself is enough to send the first adventurer back to the shop in column 2.
    AddHuman({3, 4}, 2)->SetCharaUseTenantData(candidates[1]);
    EXPECT_THAT(GoalColumns(human, candidates, C::GOMODE_FREE), ElementsAre(2));
}

TEST_F(AgentErrand, AVisitorPaysAtTheEdgeOfTheShopsCell) {
    shop->useTime_ = 40;
    const Ref<Tenant> tenant = AddFacility(SHOP, {5, 4});
    SendAlongRow(human, 5);
    // The count runs from the start in column 3 to the moment the visit begins. The fee of 100 is
    // then already booked both to the town and to the facility.
    EXPECT_EQ(TickUntil(human, [&] { return human->state_ == C::STATE_TENANTUSE; }), 24);
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(tenant->GetRecordIncome(), 100);
    EXPECT_THAT(tenant->tenantUserList_.List(), ElementsAre(human));

    // Called directly, so the test need not sit through the use time of 40. The visitor must be
    // displayed again and off the user list, with a go-to queued for its next errand.
    human->Proc_finishTenantUse();
    EXPECT_FALSE(human->Check(C::FLG_NOTDISP));
    EXPECT_TRUE(tenant->tenantUserList_.IsEmpty());
    EXPECT_THAT(Opcodes(human), ElementsAre(C::SCR_GOTENANT));
}

TEST_F(AgentErrand, AGoToTakesOverARouteOnlyIfItLeadsAllTheWay) {
    AddFacility(SHOP, {3, 2});
    human->AddCommandGoTenant(C::GOMODE_FREE);
    human->AddCommandChangeDirect(1);
    human->Script();
    // The route leaves out the starting cell {3, 4} and ends with the goal's own cell.
    EXPECT_THAT(human->routeData_.List(), ElementsAre(Int2{3, 3}, Int2{3, 2}));
    // A direction of 2 shows that the turn to 1 queued behind the go-to has not taken effect in
    // this call.
    EXPECT_EQ(human->direct_, 2);

    // With both exits closed to routes, the trip home cannot be completed. The go-to then leaves
    // the route empty instead of keeping a partial one, and queues a wait followed by another
    // go-to.
    for (const Int2& exit : app.map_->appearPoint_) Map::CellAt(exit).routeState_ = Mapchip::ROUTESTATE_NOTIN;
    human->GoHome();
    EXPECT_FALSE(human->Script());
    EXPECT_TRUE(human->routeData_.IsEmpty());
    EXPECT_THAT(Opcodes(human), ElementsAre(C::SCR_WAIT, C::SCR_GOTENANT));
}

TEST_F(AgentErrand, AMonsterBuysNothing) {
    const Ref<C> monster = AddMonster({5, 4}, nullptr, WARDEN);
    // One record is left, at index 0, while the monster's kind is 1. Looking up a buyer by that
    // number would run past the end of the array.
    app.characterData_ = {ann};
    monster->Arrive(AddFacility(ARMOURY, {5, 4}), app.tenantData_[ARMOURY]);
    EXPECT_EQ(Money(), 0);
}

TEST_F(AgentErrand, ANewWeaponIsShownOffOutsideTheShopAndThenWorn) {
    app.tenantData_[ARMOURY]->useTime_ = 10;
    app.weaponData_[0]->state_ = BaseData::STATE_UNFINDED;  // so that the sword is the only choice
    app.weaponData_[1]->state_ = BaseData::STATE_FINDED;
    ann->equipDataIdMonth_[CharacterData::EPID_WEAPOM] = 0;
    AddFacility(ARMOURY, {5, 4});
    AddFacility(SHOP, {8, 2});  // the next errand
    SendAlongRow(human, 5);
    TickUntil(human, [&] { return human->state_ == C::STATE_TENANTUSE; });
    // The purchase is kept in weaponIdNext_ while it is being shown; weaponId_ still holds the old
    // weapon, 0, until the display ends.
    const int bought = human->weaponIdNext_;
    // Stops the test on a wrong purchase, since the value is used as an index on the next line.
    ASSERT_EQ(bought, 1);
    EXPECT_EQ(Money(), app.weaponData_[bought]->price_);

    TickUntil(human, [&] { return human->state_ == C::STATE_GOTENANT; });
    EXPECT_EQ(human->GetGoalAddress(), (Int2{8, 2}));
    const auto tick = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) EXPECT_FALSE(human->Control() || human->Update());
    };
    // The display is followed for 5 + 40 + 1 = 46 ticks after the errand begins. At tick 45 the
    // route to {8, 2} exists but the old weapon is still worn; at tick 46 the weapon and the
    // animation change, with the agent still on the spot recorded at tick 5.
    tick(5);
    const Vector3D standing = human->pos_;
    EXPECT_EQ(human->seb_, C::SEB_H_BUYWEAPON);
    tick(40);
    EXPECT_EQ(human->weaponId_, 0);
    EXPECT_FALSE(human->routeData_.IsEmpty());
    tick(1);
    EXPECT_EQ(human->pos_, standing);
    EXPECT_EQ(human->weaponId_, bought);
    EXPECT_EQ(ann->equipDataId_[CharacterData::EPID_WEAPOM], bought);
    EXPECT_EQ(human->seb_, C::SEB_H_WALK);
}

// Its own cell walled in, a visitor leaves a facility of two cells by a road beside the other one.
TEST_F(AgentErrand, AVisitorStepsOutBesideTheOtherCellOfALargeFacility) {
    shop->mapchipPattern_ = 1;
    const Ref<Tenant> tenant = AddFacility(SHOP, {5, 3});
    // AddFacility registers a single cell, so the second one, above the first, has to be added by
    // hand.
    tenant->mapchips_ = {app.mapchip_[3][5], app.mapchip_[2][5]};
    // The first three cells close off the sides of {5, 3}, and {5, 2} is the facility's own second
    // cell. A way out therefore exists only beside that second cell, and {6, 2} is the neighbour
    // expected.
    for (const Int2 wall : {Int2{5, 4}, Int2{6, 3}, Int2{4, 3}, Int2{5, 2}}) {
        Map::CellAt(wall).state_ = Mapchip::STATE_TENANT;
    }
    Put(human, Map::GetGlobalPosFromAddress(5, 3));
    human->SetCharaUseTenantData(app.mapchip_[3][5]);
    human->Proc_finishTenantUse();
    EXPECT_EQ(human->address_, (Int2{6, 2}));
    EXPECT_EQ(human->pos_, Map::GetGlobalPosFromAddress(6, 2));
}

TEST_F(AgentErrand, ARestAtHomeMakesANewAdventurer) {
    const Ref<TenantData> house = app.tenantData_[HOUSE];
    house->useTime_ = 3;
    AddFacility(HOUSE, {3, 4});
    human->SetCharaUseTenantData(app.mapchip_[4][3]);
    // No counter starts at zero, so the zeros at the end can only come from the completed rest.
    human->cntUsePlace_ = {4, 1, 2, 1, 1, 3};
    human->SetHp(1);
    human->FlagOn(C::FLG_GOHOME | C::FLG_GOHOME_NOTRETURN);
    human->ActAfterArrive(house);
    EXPECT_FALSE(human->Check(C::FLG_GOHOME | C::FLG_GOHOME_NOTRETURN));
    // With a use time of 3 the loop makes two updates and the agent is still resting; the third
    // update ends the rest, clears the counters and restores full health.
    for (int tick = 1; tick < house->useTime_; ++tick) human->Update();
    EXPECT_EQ(human->state_, C::STATE_TENANTUSE);
    human->Update();
    EXPECT_THAT(human->cntUsePlace_, Each(0));
    EXPECT_EQ(human->GetHp(), human->GetHpMax());
}

TEST_F(AgentErrand, AShopThatWasReplacedOnTheWaySendsItsVisitorHome) {
    AddFacility(SHOP, {4, 4});
    SendAlongRow(human, 4);
    // The new shop has the same kind and the same cell as the one the route was made for.
    // Comparing cell or kind would let the visitor in; it has to notice that the tenant itself is
    // another one.
    AddFacility(SHOP, {4, 4});
    TickUntil(human, [&] { return human->address_[0] == 4; });
    // TickUntil stops straight after the update that enters column 4, before the arrival is
    // handled. This extra Control is the step that handles it.
    human->Control();
    EXPECT_EQ(human->state_, C::STATE_GOHOME);
    EXPECT_EQ(Money(), 0);
}

TEST_F(AgentErrand, ARescuerHandsItsLoadToTheInnAndOnlyTheGuestPays) {
    AddFacility(HALL, {6, 4});
    village.isExistInn_ = true;
    const Ref<C> downed = AddHuman({4, 4}, 1);
    downed->ChangeState(C::STATE_HUMAN_DOWN);
    downed->isInTown_ = true;
    while (!human->Control() && !human->IsCarrying()) human->Update();
    EXPECT_EQ(downed->state_, C::STATE_RESCUED);
    EXPECT_THAT(human->GetFirstScript(), ElementsAre(C::SCR_GOTENANT, C::GOMODE_INN));

    // Drops the queued search for an inn, so that the straight route laid next is the one
    // followed. The route starts from wherever the rescuer now stands.
    human->ClearScript();
    SendAlongRow(human, 6);
    TickUntil(human, [&] { return human->address_[0] == 6; });
    human->Control();
    EXPECT_EQ(Money(), 100);
    // The fee is recorded for bo, whose record 1 belongs to the downed agent, although it was the
    // rescuer that walked in.
    EXPECT_EQ(bo->year_record_[CharacterData::YEARRECORD_MONEY], 100);
    EXPECT_THAT(Opcodes(human), ElementsAre(C::SCR_FLAG_ON, C::SCR_TENANTUSE, C::SCR_FINISHTENANTUSE));

    // Starting from 1 point makes the length of the recovery exact, whatever health the agent had
    // been left with.
    downed->SetHp(1);
    EXPECT_EQ(TickUntil(downed, [&] { return downed->GetHp() == downed->GetHpMax(); }), 171);
    EXPECT_TRUE(downed->Check(C::FLG_HOSPITAL));
}

// Of the inns within reach, the one that costs least to walk to; of two that cost the same, the first.
TEST_F(AgentErrand, ARescuerMakesForTheCheapestInn) {
    constexpr int SHOP_X = 2;
    AddFacility(SHOP, {SHOP_X, 2});
    for (const int column : {4, 6, 8}) AddFacility(HALL, {column, 2});
    struct Case {
        std::vector<int> costs;  // of the shop's cell and of the inns', in the order of the candidates
        int innX;
    };
    // In the first case the shop is cheapest at 1 but is no inn, so the inn at cost 2 in column 4
    // wins. The second and third have ties at 3 and at 2, both going to the earlier column. In the
    // last the inn at cost 1 is the final candidate, so stopping at the first inn would fail.
    for (const Case& c : {Case{{1, 2, 3, 4}, 4}, Case{{1, 3, 3, 7}, 4}, Case{{1, 5, 2, 2}, 6}, Case{{0, 9, 8, 1}, 8}}) {
        SCOPED_TRACE(testing::PrintToString(c.costs));
        for (int i = 0; i < 4; ++i) app.mapchip_[2][SHOP_X + 2 * i]->cost = c.costs[i];
        EXPECT_THAT(GoalColumns(human, Cells({{SHOP_X, 2}, {4, 2}, {6, 2}, {8, 2}}), C::GOMODE_INN),
                    ElementsAre(c.innX));
    }
    // With no inn among the candidates there is no goal, even though a shop is available.
    EXPECT_THAT(GoalColumns(human, Cells({{SHOP_X, 2}}), C::GOMODE_INN), ElementsAre(-1));
}

TEST_F(AgentErrand, AGateIsPassedOffItsCentreOnItsOuterSide) {
    Mapchip& gate = Map::CellAt(4, 4);
    gate.state_ = Mapchip::STATE_ENTRANCE1;
    gate.tenantDataId_ = BOARDWALK;
    const Vector3D centre = Map::GetGlobalPosFromAddress(4, 4);
    // The side is read from the facility's record. Cells are 100 wide, so a shift of 40 from the
    // centre leaves the goal 10 inside the cell's border; side 0, for example, moves it towards
    // greater z.
    for (const auto& [side, dx, dz] : {std::tuple{0, 0, 40}, {1, 0, -40}, {2, 40, 0}, {3, -40, 0}}) {
        app.tenantData_[BOARDWALK]->mapchipIndex_ = side;
        human->Proc_move(4, 4);
        EXPECT_EQ(human->goalPos_, Vector3D(centre.x_ + dx, 0, centre.z_ + dz)) << side;
    }
}

// Only a move along both screen axes turns an agent: a growing screen y gives 0 or 3, a shrinking one 1 or 2.
TEST_F(AgentErrand, FacingFollowsTheScreen) {
    // The last two pairs have no change in y and count as the shrinking side, giving 1 and 2.
    EXPECT_THAT(
        (std::vector{C::GetDirect({0, 0}, {1, 1}), C::GetDirect({0, 0}, {-1, 1}), C::GetDirect({0, 0}, {1, -1}),
                     C::GetDirect({0, 0}, {-1, -1}), C::GetDirect({0, 0}, {1, 0}), C::GetDirect({0, 0}, {-1, 0})}),
        ElementsAre(0, 3, 1, 2, 1, 2));
    human->direct_ = 3;
    Put(human, {450, 0, 450});
    human->pos_.x_ += 30;  // screen x grows, screen y shrinks
    human->Update();
    EXPECT_EQ(human->direct_, 1);
    // GetDirect alone would answer 2 for a move with screen x shrinking and y unchanged. The
    // direction staying at 1 shows that Update leaves such a move out.
    human->pos_.x_ -= 30;
    human->pos_.z_ -= 30;  // screen x shrinks, screen y stays
    human->Update();
    EXPECT_EQ(human->direct_, 1);
}

// Health and effort together decide how long an adventurer strolls outside.
TEST_F(AgentErrand, AStrollLastsLongerForTheHaleAndTheHardened) {
    Put(human, Map::GetGlobalPosFromAddress(5, 10));
    // At 30 percent health and an effort of -5 the stroll ends between 604 and 605; at 100 and 100
    // it lasts beyond 1199. At 24 percent a count of 1 is already enough, however great the
    // effort.
    for (const auto& [health, putUp, walked, isTired] : {std::tuple{30, -5, 604, false},
                                                         {30, -5, 605, true},
                                                         {100, 100, 1199, false},
                                                         {100, 100, 1201, true},
                                                         {24, 100, 1, true}}) {
        const int hpMax = human->GetHpMax();
        // Rounds up so that the health does not slip below the stated percentage. With a maximum
        // of 55, 30 percent becomes 17 points; rounding down would give 16, which is only 29
        // percent.
        human->SetHp((health * hpMax + 99) / 100);
        ann->putUp_ = putUp;
        human->ChangeState(C::STATE_OUTWALK);
        // Set after the change of state, so that entering the stroll cannot overwrite the count
        // under test.
        human->cntOutWalk_ = walked;
        human->Control();
        EXPECT_EQ(human->state_ == C::STATE_GOTENANT, isTired) << health << " " << walked;
    }
}

TEST_F(AgentErrand, TheMoveAreaEndsAtTheMapAndInBattleAroundTheNest) {
    // The result is left in the static CH_LINE, so it is copied out after each check. The braces
    // of the arrays below evaluate their elements from left to right, which keeps the checks
    // apart.
    const auto reason = [&](float x, float z) {
        Put(human, {x, 0, z});
        human->ChIsInMoveArea();
        return C::CH_LINE;
    };
    human->maa_ = AddNest({5, 10});
    Map::CellAt(3, 3).routeState_ = Mapchip::ROUTESTATE_NOTIN;
    // The map is 1200 wide. An agent may stand 60 beyond the left edge but not 110, and 1199.5 is
    // already too close to the right edge. At x 299.5 it is still in column 2, yet the closed cell
    // {3, 3} half a unit away stops it.
    EXPECT_THAT((FixedArray{reason(-60, 50), reason(-110, 50), reason(1199.5f, 50), reason(299.5f, 350)}),
                ElementsAre(0, 1, 1, 2));
    human->state_ = C::STATE_BATTLE;
    // Around the nest at {5, 10}, cell {6, 9} is one step away and allowed, while {7, 10} is two
    // columns away and refused.
    EXPECT_THAT((FixedArray{reason(650, 950), reason(750, 1050)}), ElementsAre(0, 3));
}

TEST_F(AgentErrand, AStrollOnTheBattlefieldKeepsToItsCells) {
    Put(human, Map::GetGlobalPosFromAddress(5, 10));
    human->SetOutWalk(C::WALKMODE_ENEMYAREA);
    EXPECT_THAT(Opcodes(human), ElementsAre(C::SCR_WAIT, C::SCR_OUTWALK));

    // Before this no cell near the agent belongs to the battlefield, and the stroll is just a
    // wait. Marking the cell below gives it one place to go.
    Map::CellAt(5, 11).flag_ |= Mapchip::FLG_ENEMYAREA;
    for (int i = 0; i < 20; ++i) {
        human->ClearScript();
        human->SetOutWalk(C::WALKMODE_ENEMYAREA);
        ASSERT_THAT(Opcodes(human),
                    ElementsAre(C::SCR_MOVE_GOALPOS, C::SCR_WAIT, C::SCR_CHANGE_DIRECT, C::SCR_WAIT, C::SCR_OUTWALK));
        const Array<int> move = human->GetFirstScript();
        // The goal is in world units and the marked cell starts at {500, 1100}. A goal of {547,
        // 1132} would give {47, 32}; the bounds keep it at least 10 from the borders.
        EXPECT_THAT((Int2{move[1] - 500, move[2] - 1100}), Each(AllOf(Ge(10), Le(89))));
    }
}

TEST_F(AgentErrand, AnAdventurerThrownOutOfADungeonLandsDownWithItsWayReady) {
    C::DUNGEONOUT_GRAVITY = -40.0f / 153;
    AddFacility(SHOP, {5, 4});
    Put(human, Map::GetGlobalPosFromAddress(5, 10));
    human->SetDungeonOutParabolaParam({5, 10});
    EXPECT_EQ(human->state_, C::STATE_DUNGEONOUT);
    // Launch speed over gravity is (80/17) / (40/153) = 18, so the rise takes about 18 ticks and
    // the whole flight about twice that, in line with the 37 ticks below.
    EXPECT_FLOAT_EQ(human->v_.y_, 80.0f / 17);
    const Int2 landing = Camera::ConvertGlobalToAddress(human->goalPos_);
    EXPECT_TRUE(GameUtil::IsWithin(landing, Int2{5, 10}, 1) && (landing != Int2{5, 10}));

    float highest = 0;
    for (int tick = 0; tick < 37; ++tick) {
        // Checked before each tick, so the landing has to happen on the 37th and no earlier.
        EXPECT_EQ(human->state_, C::STATE_DUNGEONOUT);
        human->Control();
        human->Update();
        highest = std::max(highest, human->pos_.y_);
    }
    EXPECT_EQ(human->state_, C::STATE_HUMAN_DOWN);
    EXPECT_EQ(human->GetHp(), 0);
    EXPECT_GT(highest, 30);
    EXPECT_EQ(human->pos_.y_, 0);
    EXPECT_EQ(human->address_, landing);
    // Though it lies down without health, its next state, goal and route are already set for when
    // it gets up.
    EXPECT_EQ(human->moveState_, C::STATE_GOTENANT);
    EXPECT_EQ(human->GetGoalAddress(), (Int2{5, 4}));
    EXPECT_FALSE(human->routeData_.IsEmpty());
}

TEST_F(AgentErrand, ACannonShootsItsGuestSevenToTenRowsIntoTown) {
    C::CANNON_VY = 240.0f / 29;
    // The ratio of the two values is 30, so the shot climbs for about 30 ticks to roughly 240/29 *
    // 30 / 2 = 124, which is why a height over 100 is expected.
    C::CANNON_GRAVITY = -8.0f / 29;
    const Ref<TenantData> cannon = app.tenantData_[FLOWERS];
    cannon->role_ = TenantData::ROLE_GIMIC;
    cannon->distinctionIndex_ = TenantData::DISTINCTION_CANNON;
    AddFacility(SHOP, {5, 4});
    Put(human, Map::GetGlobalPosFromAddress(5, 13));
    human->ActAfterArrive(cannon);
    EXPECT_EQ(human->state_, C::STATE_GOTENANT);

    EXPECT_LT(TickUntil(human, [&] { return human->state_ == C::STATE_PARABOLA_AUTOMOVE; }), 60);
    // Read when the flight begins, so the distance is measured from the actual launch cell rather
    // than from the cell of arrival.
    const Int2 launch = human->address_;
    EXPECT_FALSE(human->Check(C::FLG_NOTDISP));
    float highest = 0;
    // TickUntil evaluates its condition before every tick, which lets the condition also record
    // the greatest height.
    TickUntil(human, [&] {
        highest = std::max(highest, human->pos_.y_);
        return human->stateCnt_ > C::CANNON_TIME;
    });
    EXPECT_GT(highest, 100);
    EXPECT_EQ(human->pos_.y_, 0);
    EXPECT_EQ(human->address_[0], launch[0]);
    EXPECT_THAT(launch[1] - human->address_[1], AllOf(Ge(7), Le(10)));

    TickUntil(human, [&] { return human->state_ != C::STATE_PARABOLA_AUTOMOVE; });
    // Landed in the town, it looks for somewhere to go.
    EXPECT_EQ(human->state_, C::STATE_GOTENANT);
    EXPECT_EQ(human->GetGoalAddress(), (Int2{5, 4}));
}

TEST_F(AgentErrand, MonsterKindsAreUnlockedOneAtATime) {
    app.monsterData_ = Array<Ref<MonsterData>>(8);
    for (int id = 0; id < app.monsterData_.Length(); ++id) {
        app.monsterData_[id] = Parse<MonsterData>(Concat(id, u"|Grub|0|0|0|0|0|10|2|1|10|1|5|7|||1"));
        // Kinds 0 to 5 start as found. The eighth kill of kind 5 brings in kind 6 and drops kind
        // 1, so five kinds remain on offer; kind 7 still has to wait.
        app.monsterData_[id]->state_ = id < 6 ? MonsterData::STATE_FINDED : MonsterData::STATE_UNFINDED;
    }
    const auto kinds = [&](int kills) {
        app.monsterData_[5]->dieCnt_total_ = kills;
        std::set<int> ids;
        for (int i = 0; i < 100; ++i) ids.insert(C::GetAppearMonsterDataId());
        return ids;
    };
    EXPECT_THAT(kinds(7), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(kinds(8), ElementsAre(2, 3, 4, 5, 6));
}

TEST_F(AgentErrand, ANewKindIsIntroducedOnceAndNotDuringAQuest) {
    app.monsterData_ = Array<Ref<MonsterData>>(2);
    for (int id = 0; id < app.monsterData_.Length(); ++id) {
        app.monsterData_[id] = Parse<MonsterData>(Concat(id, u"|Grub|0|0|0|0|0|10|2|1|10|1|5|7|||0"));
        app.monsterData_[id]->state_ = MonsterData::STATE_FINDED;
    }
    const FormManager& stack = FormManager::GetInstance();
    // Draws kinds, then gathers the windows on the form stack. Windows stay there between calls,
    // so the second result is free of older ones only because the first call opens none.
    const auto introduced = [&] {
        std::set<int> drawn;
        for (int i = 0; i < 40; ++i) drawn.insert(C::GetAppearMonsterDataId());
        std::set<int> shown;
        for (int i = 0; i < stack.GetFormsNum(); ++i) {
            const Ref<SubForm> window = RefCast<SubForm>(stack.GetForm(i));
            EXPECT_EQ(window->type_, SubForm::TYPE_MONSTER_NEWAPPEAR);
            EXPECT_TRUE(shown.insert(window->monsterData_->id_).second) << "shown twice";
        }
        // Both kinds must really have been drawn; otherwise an empty result during the quest would
        // prove nothing.
        EXPECT_EQ(drawn.size(), 2u);
        return shown;
    };
    village.selectQuest_ = New<Quest>();
    EXPECT_TRUE(introduced().empty());
    // The flags stay unset during the quest, so the introductions are put off rather than lost and
    // follow once the quest is over.
    EXPECT_FALSE(app.monsterData_[0]->isAppearWindow_ || app.monsterData_[1]->isAppearWindow_);

    village.selectQuest_ = nullptr;
    EXPECT_THAT(introduced(), ElementsAre(0, 1));
    EXPECT_TRUE(app.monsterData_[0]->isAppearWindow_ && app.monsterData_[1]->isAppearWindow_);
}

}  // namespace
