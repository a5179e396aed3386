// Damage, defeat, healing and the choices of a fighter.
#include <cmath>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

#include "AgentFixture.h"

using testing::ElementsAre;

namespace {

// Ann and a grub, half a cell apart at their nest.
class AgentBattle : public AgentTest {
protected:
    // A cell is 100 px wide, so both fighters stand in cell 5, 10, the nest's own, 50 px apart.
    // Both are put into battle at the nest by hand, without the walk that would lead there.
    AgentBattle() {
        for (const Ref<C>& fighter : {human, monster}) {
            fighter->ChangeState(C::STATE_BATTLE);
            fighter->maa_ = nest;
        }
        Put(human, {525, 0, 1025});
        Put(monster, {575, 0, 1025});
        human->FlagOn(C::FLG_FIRSTCHARA);  // who finds no treasure
        human->SetFirstParam();
        monster->SetFirstParam();
    }

    // The least and the most of many draws.
    template <class Draw>
    static Int2 RangeOf(Draw draw) {
        std::set<int> values;
        // The widest range below, 216 to 263, has 48 values; if they are equally likely, 1000
        // draws all but surely meet both ends.
        for (int i = 0; i < 1000; ++i) values.insert(draw());
        return {*values.begin(), *values.rbegin()};
    }

    static void PlayAction(const Ref<C>& fighter) {
        // The limit turns an action that never ends into a failed check instead of a hang.
        for (int tick = 0; tick < 100 && fighter->IsCharging(); ++tick) fighter->Update();
        EXPECT_FALSE(fighter->IsCharging());
    }

    // Members are initialised in the order of declaration, so the nest has to come before the
    // monster that is added to it.
    Ref<MAA> nest = AddNest({5, 10});
    Ref<C> human = AddHuman({5, 10});
    Ref<C> monster = AddMonster({5, 10}, nest);
    Ref<MonsterData> grub = app.monsterData_[GRUB];
};

TEST_F(AgentBattle, DamageHasThreeLevels) {
    struct Case {
        int attack, defence, kills;
        Int2 damage;
    };
    // The level changes where the attack reaches the defence and again where it reaches double:
    // 99, 100 and 200 against 100. In the last case 150 kills double the grub's defence of 50 to
    // 100, so the damage equals that of 100 against 100 and not that of the top level.
    for (const Case& c : {Case{99, 100, 0, {27, 31}}, Case{100, 100, 0, {73, 88}}, Case{199, 100, 0, {145, 176}},
                          Case{200, 100, 0, {216, 263}}, Case{100, 0, 0, {108, 131}}, Case{5, 100, 0, {1, 2}},
                          Case{100, 50, 150, {73, 88}}}) {
        SCOPED_TRACE(testing::Message() << c.attack << " against " << c.defence);
        ann->equipParam_[CharacterData::EP_CHARGE] = c.attack;
        grub->deffence_ = c.defence;
        grub->dieCnt_total_ = c.kills;
        EXPECT_EQ(RangeOf([&] { return C::GetDamage(human, monster); }), c.damage);
    }
    // A monster's blow against the adventurer's armour, whatever the adventurer's own attack.
    grub->dieCnt_total_ = 0;
    // If the adventurer's own attack had a part in the monster's blow, this 50 would shift the
    // ranges below.
    ann->equipParam_[CharacterData::EP_CHARGE] = 50;
    for (const Case& c : {Case{100, 100, 0, {73, 88}}, Case{100, 0, 0, {108, 131}}, Case{99, 100, 0, {27, 31}},
                          Case{200, 100, 0, {216, 263}}}) {
        SCOPED_TRACE(testing::Message() << "a monster's " << c.attack << " against " << c.defence);
        grub->charge_ = c.attack;
        ann->equipParam_[CharacterData::EP_DEFFENCE] = c.defence;
        EXPECT_EQ(RangeOf([&] { return C::GetDamage(monster, human); }), c.damage);
    }
}

TEST_F(AgentBattle, KindsGrowWithTheirKills) {
    const auto scaled = [&](auto scale, int kills) {
        grub->dieCnt_total_ = kills;
        // The last argument chooses what is returned: the value grown by whole multiples, the
        // value grown more gently, or the factor itself.
        return FixedArray{scale(grub, 100, 0), scale(grub, 100, 1), scale(grub, 100, 2)};
    };
    EXPECT_THAT(scaled(C::GetDieRateValue, 99), ElementsAre(100, 100, 1));
    EXPECT_THAT(scaled(C::GetDieRateValue, 100), ElementsAre(200, 120, 2));
    // 499 kills are four full hundreds: the factor is 1 + 4 = 5 and the gentle growth 100 + 4 * 20
    // = 180. Further kills stop at five times and at double.
    EXPECT_THAT(scaled(C::GetDieRateValue, 499), ElementsAre(500, 180, 5));
    EXPECT_THAT(scaled(C::GetDieRateValue, 900), ElementsAre(500, 200, 5));
    EXPECT_THAT(scaled(C::GetDieRateBossValue, 0), ElementsAre(100, 100, 1));
    // For a boss each single kill counts: three make the factor 1 + 3 = 4. It ends at ten, and the
    // gentle growth again at double.
    EXPECT_THAT(scaled(C::GetDieRateBossValue, 3), ElementsAre(400, 133, 4));
    EXPECT_THAT(scaled(C::GetDieRateBossValue, 50), ElementsAre(1000, 200, 10));
}

TEST_F(AgentBattle, SpellsScaleWithMagicPower) {
    const auto damage = [&](int power, int spell) {
        ann->equipParam_[CharacterData::EP_MAGIC] = power;
        return RangeOf([&] { return C::GetMagicDamage(spell, human); });
    };
    // Even without magic power a spell does 1 or 2 points of damage.
    EXPECT_EQ(damage(0, C::MAGICID_FIRE), (Int2{1, 2}));
    EXPECT_EQ(damage(100, C::MAGICID_FIRE), (Int2{45, 54}));
    EXPECT_EQ(damage(50, C::MAGICID_LIGHTING), (Int2{41, 49}));
    EXPECT_EQ(damage(100, C::MAGICID_FIRE3), (Int2{99, 120}));
}

TEST_F(AgentBattle, AMonsterIsBeatenAndPaysOnlyOnce) {
    EXPECT_TRUE(C::AddDamage(human, monster, 10));
    for (int tick = 0; tick < 5; ++tick) monster->Update();
    // The first blow took all 10 hit points. This one still counts as a hit and adds to the damage
    // shown, 10 + 4 = 14, but it neither restarts the dying, whose counter stays at 5, nor counts
    // a second kill.
    EXPECT_TRUE(C::AddDamage(human, monster, 4));
    EXPECT_EQ(monster->stateCnt_, 5);
    EXPECT_EQ(monster->effD_damage, 14);
    EXPECT_THAT(ann->year_record_, ElementsAre(1, 1, 0));
    EXPECT_EQ(ann->monsterDieNum_, 1);

    while (!monster->Control()) monster->Update();
    // Control returns true once the dying is over, here at tick 12. By then kills, experience and
    // money amount to one grub, in spite of the two blows.
    EXPECT_EQ(monster->stateCnt_, 12);
    EXPECT_EQ(grub->dieCnt_total_, 1);
    EXPECT_EQ(nest->getExpSum_, grub->GetExp());
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], grub->dropMoney_);
}

// A blow that leaves a single hit point beats nobody; the next one does.
TEST_F(AgentBattle, OneHitPointLeftIsEnoughToFightOn) {
    struct Case {
        const char* what;
        Ref<C> striker, victim;
        int beatenState;
    };
    for (const Case& c : {Case{"a monster", human, monster, C::STATE_MONSTER_DIE},
                          Case{"an adventurer", monster, human, C::STATE_HUMAN_DOWN}}) {
        SCOPED_TRACE(c.what);
        c.victim->SetHp(10);
        // Set by hand, so that the test can see the flag survive the first blow and fall with the
        // defeat.
        c.victim->FlagOn(C::FLG_BATTLEINGROUP);
        EXPECT_TRUE(C::AddDamage(c.striker, c.victim, 9));
        EXPECT_EQ(c.victim->GetHp(), 1);
        EXPECT_EQ(c.victim->state_, C::STATE_BATTLE);
        EXPECT_TRUE(c.victim->Check(C::FLG_BATTLEINGROUP));

        EXPECT_TRUE(C::AddDamage(c.striker, c.victim, 1));
        EXPECT_EQ(c.victim->state_, c.beatenState);
        EXPECT_FALSE(c.victim->Check(C::FLG_BATTLEINGROUP));
    }
    // Two fighters were beaten, but only the fall of the adventurer counts for the village.
    EXPECT_EQ(village.downNum_, 1);
}

TEST_F(AgentBattle, AMonsterThatDissolvesStaysWorthless) {
    // The nest is dissolved before the blow, so the same defeat brings neither a counted kill nor
    // money.
    nest->Dissolution();
    C::AddDamage(human, monster, 10);
    while (!monster->Control()) monster->Update();
    EXPECT_EQ(ann->monsterDieNum_, 0);
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 0);
}

TEST_F(AgentBattle, AnAdventurerGoesDownOnceAndDropsItsLoad) {
    const Ref<C> carried = AddHuman({5, 10}, 1);
    // A rescue is held on both sides: each points to the other, and the bearer also notes what it
    // carries. The defeat has to undo all of it and lay the carried one down again.
    carried->ChangeState(C::STATE_RESCUED);
    carried->rescueChara_ = human;
    human->rescueChara_ = carried;
    human->haveObj_ = C::HAVEOBJ_DOWNCHARA;

    C::AddDamage(monster, human, 1000);
    // The second blow meets somebody already down and must not raise either counter again.
    C::AddDamage(monster, human, 1000);
    EXPECT_EQ(village.downNum_, 1);
    EXPECT_EQ(grub->nockOutNum_, 1);
    EXPECT_EQ(carried->state_, C::STATE_HUMAN_DOWN);
    EXPECT_FALSE(human->IsCarrying() || human->rescueChara_ || carried->rescueChara_);
}

TEST_F(AgentBattle, AMissHurtsNobodyAndHidesNoHit) {
    C::AddDamage(human, monster, 3);
    // The flag stays on, so the blow after the wait below is a miss as well.
    human->chargeMiss_ = true;
    EXPECT_FALSE(C::AddDamage(human, monster, 3));
    EXPECT_EQ(monster->GetHp(), 7);
    // While the hit is still on display, the miss is not shown over it.
    EXPECT_FALSE(monster->effD_miss);

    // Once the display time of the hit has passed, the next miss is shown and the old damage is
    // cleared.
    for (int tick = 0; tick < C::EFF_HIT_TIME; ++tick) monster->Update();
    C::AddDamage(human, monster, 3);
    EXPECT_TRUE(monster->effD_miss);
    EXPECT_EQ(monster->effD_damage, 0);
}

// Dexterity plans the swings of an attack, from one to the weapon's most; then four rolls of luck give two more at
// 10 %, one more at 50 %, one fewer at 30 % and two fewer at 10 %, and one swing is always left. Luck so gains a
// fifth of a swing on average, and more where the plan is a single swing.
TEST_F(AgentBattle, LuckChangesTheSwingsThatDexterityPlans) {
    const Ref<WeaponData> weapon = ann->GetWeapon();
    weapon->chargeNumMax_ = 5;
    // Without a miss rate each attack lands, so all 4000 count towards the mean.
    weapon->missRateMin_ = weapon->missRateMax_ = 0;
    struct Case {
        int dexterity;
        Int2 range;
        double mean;
    };
    // The dexterities plan 1, 3 and 5 swings, and luck moves them by 3 at most either way. From 5
    // the mean is 5 + 0.2. From 3 the floor of one swing matters only when both losses meet no
    // gain, 0.45 * 0.03 = 0.0135, which gives 3.2135. From 1 it cuts off each net loss, and the
    // gain grows to 0.485.
    for (const Case c : {Case{0, {1, 4}, 1.485}, {250, {1, 6}, 3.2135}, {500, {2, 8}, 5.2}}) {
        SCOPED_TRACE(testing::Message() << "dexterity " << c.dexterity);
        ann->baseParam_[CharacterData::BP_DEX] = c.dexterity;
        std::multiset<int> swings;
        for (int attack = 0; attack < 4000; ++attack) {
            human->SetCharge(monster);
            ASSERT_FALSE(human->chargeMiss_);
            swings.insert(human->chargeLoopMax_);
        }
        EXPECT_EQ((Int2{*swings.begin(), *swings.rbegin()}), c.range);
        const double mean = std::accumulate(swings.begin(), swings.end(), 0.0) / static_cast<double>(swings.size());
        // The swings spread by about 1.09, so the mean of 4000 attacks by about 0.017; the
        // tolerance is some three and a half times that.
        EXPECT_NEAR(mean, c.mean, 0.06);
    }
}

TEST_F(AgentBattle, EverySwingOfAnAttackHitsOnce) {
    // Enough hit points to outlast all three swings, since a beaten monster would end the count.
    monster->SetHp(100000);
    human->SetCharge(monster);
    // SetCharge may have rolled a miss or another number of swings, so both are fixed afterwards.
    human->chargeMiss_ = false;
    human->chargeLoopMax_ = 3;
    PlayAction(human);
    EXPECT_EQ(monster->effD_hitNum, 3);
}

TEST_F(AgentBattle, ALungeBrakesOnItsWayOutAndBack) {
    monster->seb_ = C::SEB_M_CHARGE2;
    monster->chargeRoll_ = true;
    monster->goalPos_ = {monster->pos_.x_ + 100, 0, monster->pos_.z_};
    std::vector<long> way;
    std::vector<int> blowTicks;
    // The counter is advanced by hand, without Update, so that each tick of the motion can be
    // measured alone.
    for (monster->sebCnt_ = 0; !monster->IsInSebEnd(); ++monster->sebCnt_) {
        monster->SetMonsterMotionParam();
        way.push_back(std::lround(monster->monsterChargePos_.x_ - monster->pos_.x_));
        if (monster->IsInChargeJudge()) blowTicks.push_back(monster->sebCnt_);
    }
    ASSERT_EQ(way.size(), 30u);
    // The way out takes five steps of 5, 4, 3, 2 and 1 fifteenths: 33, 60, 80, 93, 100. The way
    // back starts with a quarter, 7 of 28 parts, and is over after seven steps, at tick 19.
    EXPECT_THAT(std::vector(way.begin() + 6, way.begin() + 14), ElementsAre(0, 33, 60, 80, 93, 100, 100, 75));
    EXPECT_EQ(way[19], 0);
    // The blow can land from the tick of full reach until one tick after the return.
    EXPECT_THAT(blowTicks, ElementsAre(12, 13, 14, 15, 16, 17, 18, 19, 20));
}

TEST_F(AgentBattle, ALungeFromTheEnemysOwnSpotStaysThere) {
    // On the same spot the lunge has length zero and no direction, yet the position must remain a
    // usable number when the grub is beaten in the middle of it.
    Put(monster, human->pos_);
    monster->SetCharge(human);
    for (int tick = 0; tick < 9; ++tick) monster->Update();
    C::AddDamage(human, monster, 1000);
    EXPECT_EQ(monster->pos_, human->pos_);
}

TEST_F(AgentBattle, ACastWhoseSpellIsForgottenEndsWithoutABall) {
    ann->magic_[CharacterData::MP_ICE] = true;
    human->SetMagic(monster);
    PlayAction(human);
    // The first cast, with the spell known, shows that a ball does come; the count must then stay
    // at one.
    ASSERT_EQ(app.missibleObjs_.Size(), 1);

    human->SetMagic(monster);
    human->Update();
    // The spell is lost one tick into the cast, after it was chosen and before its ball flies. The
    // action must still run to its end.
    ann->magic_.Fill(false);
    PlayAction(human);
    EXPECT_EQ(app.missibleObjs_.Size(), 1);
}

// Where the spark of a cast lies against the caster's screen position, once it shows; nothing when it never does.
std::optional<std::pair<int, int>> SparkOf(const Ref<Character2>& caster) {
    for (int tick = 0; tick < 5; ++tick) {
        caster->Update();
        for (const Array<int>& effect : caster->effect_) {
            if (effect[Character2::EFP_KIND] != Character2::EFF_MAGICSTART) continue;
            // Elements 2 and 3 of an effect are its place on the screen, so the difference does
            // not depend on where the caster stands.
            return std::pair{effect[2] - caster->screen_pos_[0], effect[3] - caster->screen_pos_[1]};
        }
    }
    return std::nullopt;
}

TEST_F(AgentBattle, ASpellsSparkRisesAPixelAboveTheCasterAndAHealingsSitsOnIt) {
    ann->magic_[CharacterData::MP_FIRE] = true;
    human->SetMagic(monster);
    EXPECT_EQ(SparkOf(human), std::pair(0, -1));
    PlayAction(human);

    // Sparks left from the first cast would otherwise be found in place of the healing's own.
    human->effect_.RemoveAllElements();
    human->SetRecover(monster);
    EXPECT_EQ(SparkOf(human), std::pair(0, 0));
}

TEST_F(AgentBattle, ASpellWithNobodyToReachEndsEmptyHanded) {
    ann->magic_[CharacterData::MP_FIRE] = true;
    human->SetMagic(monster);
    human->Update();
    // The target falls after the cast has begun, so the spell finds nobody when it is released.
    monster->ChangeState(C::STATE_MONSTER_DIE);
    PlayAction(human);

    // The monster is already beaten here, so the healing has nobody to reach from its start.
    human->SetRecover(monster);
    PlayAction(human);
    EXPECT_EQ(app.missibleObjs_.Size(), 0);
    for (const Array<int>& effect : human->effect_) EXPECT_NE(effect[C::EFP_KIND], C::EFF_RECOVER1);
}

TEST_F(AgentBattle, HealingShortensTheTimeOnTheGround) {
    ann->equipParam_[CharacterData::EP_HP] = 100;
    human->SetHp(0);
    human->ChangeState(C::STATE_HUMAN_DOWN);
    C::AddRecoverDown(human, 20);
    EXPECT_EQ(human->powerBar_[C::PB_NOW], 20);
    EXPECT_EQ(human->powerBar_[C::PB_AFTER], 20);
    // The return value is the new total, 20 + 30 = 50, and not the amount added.
    EXPECT_EQ(C::AddRecover(30, human), 50);
    // The rest of the way up from 50 takes 451 ticks, and the adventurer rises with full hit
    // points.
    EXPECT_EQ(TickUntil(human, [&] { return human->state_ != C::STATE_HUMAN_DOWN; }), 451);
    EXPECT_EQ(human->GetHp(), 100);
}

TEST_F(AgentBattle, AmongEquallyNearEnemiesTheFirstOrElseTheLastWins) {
    const FixedArray enemies = {monster, AddMonster({5, 10}, nest), AddMonster({5, 10}, nest)};
    const auto nearest = [&](FixedArray<float, 3> distances) {
        for (int i = 0; i < 3; ++i) Put(enemies[i], {human->pos_.x_ + distances[i], 0, human->pos_.z_});
        return human->GetNearEnemy2();
    };
    // The first enemy is further off, so of the two at distance 3 the later one wins. On the next
    // line the first is itself among the nearest and keeps its place against the third.
    EXPECT_EQ(nearest({5, 3, 3}), enemies[2]);
    EXPECT_EQ(nearest({3, 5, 3}), enemies[0]);
    enemies[0]->ChangeState(C::STATE_MONSTER_DIE);
    enemies[2]->maa_ = AddNest({9, 14});
    // One enemy is beaten and another belongs to a different nest, so the one at distance 5 is
    // chosen though both are nearer.
    EXPECT_EQ(nearest({3, 5, 3}), enemies[1]);
}

TEST_F(AgentBattle, AStepWeighsNearnessAgainstInfluence) {
    const auto halfCellAimedAt = [&] { return Camera::ConvertGlobalToAddress2(human->goalPos2_); };
    const Vector3D enemy = {675, 0, 1025};
    human->SetMove(enemy);
    // A half cell is 50 px: the adventurer stands in 10, 20 and the enemy in 13, 20, so the step
    // leads one half cell towards it.
    EXPECT_EQ(halfCellAimedAt(), (Int2{11, 20}));

    // A copy takes the place of the nest's grid, so the changes below do not reach anyone who
    // still holds the first one.
    const auto influence = std::make_shared<EvaGrid>(*nest->mapEva_human_base);
    nest->mapEva_human_base = influence;
    (*influence)[19][11] = 500;
    human->SetMove(enemy);
    // The grid is indexed by row and then column, so the 500 lies at 11, 19 and outweighs the
    // straight way to the enemy.
    EXPECT_EQ(halfCellAimedAt(), (Int2{11, 19}));

    influence->Fill(40);
    human->SetMove_bossMonster(enemy);
    // Against a boss, with even influence everywhere, the step leads away from the enemy, from 10,
    // 20 to 9, 21.
    EXPECT_EQ(halfCellAimedAt(), (Int2{9, 21}));

    // The way to this enemy would lead off the nest's square.
    influence->Fill(0);
    // At x 675 the adventurer stands in half cell 13, so a step towards x 900 would leave cell 6.
    // It stops instead.
    Put(human, {675, 0, 1025});
    human->SetMove({900, 0, 1025});
    EXPECT_EQ(human->actInfo_, C::ACTINFO_STOP_EVAALL0);
}

TEST_F(AgentBattle, AFighterJoinsTheGroupAndThenStrikesOnItsTick) {
    // The first call only joins the group; a strike needs a further call.
    monster->Proc_battleAct();
    EXPECT_TRUE(monster->Check(C::FLG_BATTLEINGROUP));
    EXPECT_FALSE(monster->IsCharging());

    monster->chargeTime_ = 50;
    // The strike needs both the right tick and a policy that allows it, and each of the first two
    // cases lacks one. The case that strikes comes last, since a monster in the middle of its
    // attack would spoil the others.
    for (const auto& [tick, policy, strikes] :
         {std::tuple{49, C::MACTPOLICY_M_C, false}, {50, C::MACTPOLICY_MN_CN, false}, {50, C::MACTPOLICY_MN_C, true}}) {
        nest->maaGroup_->stateCnt_ = tick;
        monster->monsterActPolicy_ = policy;
        monster->Proc_battleAct();
        EXPECT_EQ(monster->IsCharging(), strikes);
    }
}

// At its strike an adventurer without spells swings only from 10 px inside its weapon's reach, so that the blow lands
// however the two move meanwhile; from further off it closes in.
TEST_F(AgentBattle, AnAdventurerSwingsOnlyFromWellWithinItsReach) {
    ann->magic_.Fill(false);
    // Joining uses up one call, so it is done before the distances are tried.
    human->Proc_battleAct();
    ASSERT_TRUE(human->Check(C::FLG_BATTLEINGROUP));
    const int reach = human->GetWeaponData()->length_;
    // The limit itself is still too far: at reach - 10 nobody swings, at reach - 11 the swing
    // comes.
    for (const auto& [gap, swings] : {std::pair{reach, false}, {reach - 10, false}, {reach - 11, true}}) {
        SCOPED_TRACE(gap);
        Put(monster, {human->pos_.x_ + static_cast<float>(gap), 0, human->pos_.z_});
        human->SetFirstParam();
        // Makes the group's present tick the one to strike on, so that only the distance decides.
        human->chargeTime_ = human->GetMAAGroup()->stateCnt_;
        human->Proc_battleAct();
        EXPECT_EQ(human->IsCharging(), swings);
    }
}

TEST_F(AgentBattle, FightersCloseInAndTradeBlowsUntilOneFalls) {
    Put(human, {425, 0, 925});
    Put(monster, {675, 0, 1175});
    // A grub's usual 10 hit points would hardly last long enough for it to strike back.
    monster->SetHp(200);
    for (int tick = 0; tick < 3000 && monster->state_ != C::STATE_MONSTER_DIE; ++tick) {
        // Control runs before Update, and a true result from either would mean that the fighter is
        // finished, which must not happen while both still fight.
        for (const Ref<C>& fighter : {human, monster}) ASSERT_FALSE(fighter->Control() || fighter->Update());
        // The group's own counter sets the ticks to strike on, so it has to advance along with the
        // fighters.
        nest->maaGroup_->Update();
    }
    EXPECT_EQ(monster->state_, C::STATE_MONSTER_DIE);
    EXPECT_LT(human->GetHp(), human->GetHpMax());
}

TEST_F(AgentBattle, ABossThatIsPushedOutOfItsBattleReturnsToIt) {
    monster->FlagOn(C::FLG_BOSS);
    // Two cells to the side of the nest's address puts the boss outside the area it may move in.
    Put(monster, Map::GetGlobalPosFromAddress(nest->address_[0] + 2, nest->address_[1]));
    for (int tick = 0; tick < 40; ++tick) ASSERT_FALSE(monster->Control() || monster->Update());
    // It has to come back to the same nest within 40 ticks, not give up the battle or leave the
    // map.
    EXPECT_EQ(monster->maa_, nest);
    EXPECT_TRUE(monster->ChIsInMoveArea());
}

}  // namespace
