// The turn clock, the influence of fighters, and the flight of missiles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "framework/compat/JRandom.h"
#include "game/agent/Character2.h"
#include "game/world/GameUtil.h"
#include "game/world/MAA.h"
#include "game/world/MAAGroup.h"
#include "game/world/Map.h"
#include "game/world/MissibleObj.h"
#include "game/world/WorldList.h"

namespace {

using testing::ElementsAre;
using Side = Vector<Ref<Character2>>;

// Each fighter carries the battle flag because a group reads it to tell who is still in the fight:
// clearing it on the only monster is what ends the battle in EndsTheFightOnlyAtTheEndOfATurn.
Side Fighters(int count) {
    Side side;
    for (int i = 0; i < count; ++i) {
        side.AddElement(New<Character2>());
        side[i]->FlagOn(Character2::FLG_BATTLEINGROUP);
    }
    return side;
}

std::vector<int> ChargeTimes(const Side& side) {
    std::vector<int> times;
    for (const Ref<Character2>& member : side) times.push_back(member->chargeTime_);
    return times;
}

// Whether the fight ended on the last of these ticks.
bool RunTicks(MAAGroup& group, int ticks) {
    // Counting from 1 leaves one call for the return: with 40 ticks, Update runs 39 times here,
    // each of which must not end the fight, and once below.
    for (int i = 1; i < ticks; ++i) EXPECT_FALSE(group.Update());
    return group.Update();
}

TEST(MAAGroup, DealsEachSideItsStrikesWhileTheOtherHasTheTurn) {
    MAAGroup group;
    group.humanList_ = Fighters(7);
    group.monsterList_ = Fighters(8);
    RunTicks(group, 40);
    // The times start at 10 and are spread over the number of fighters, equal to 10 + i * 22 / 7
    // cut to whole numbers: the second gets 13, the last 10 + 18 = 28.
    EXPECT_THAT(ChargeTimes(group.humanList_), ElementsAre(10, 13, 16, 19, 22, 25, 28));
    EXPECT_THAT(ChargeTimes(group.monsterList_), testing::Each(0));
    EXPECT_FALSE(RunTicks(group, 40));
    // The same spread, forty ticks later and over eight fighters: 50 + i * 22 / 8, so the second
    // gets 50 + 2 and the last 50 + 19.
    EXPECT_THAT(ChargeTimes(group.monsterList_), ElementsAre(50, 52, 55, 58, 61, 63, 66, 69));
    EXPECT_EQ(group.escapeTernCnt_, 1);
}

TEST(MAAGroup, EndsTheFightOnlyAtTheEndOfATurn) {
    MAAGroup group;
    group.humanList_ = Fighters(1);
    group.monsterList_ = Fighters(1);
    // Held apart from the group, because the end of the fight empties humanList_ and the flag is
    // checked after that.
    const Ref<Character2> winner = group.humanList_[0];
    group.monsterList_[0]->FlagOff(Character2::FLG_BATTLEINGROUP);
    EXPECT_TRUE(RunTicks(group, MAAGroup::ONETERN_TIME));
    EXPECT_FALSE(winner->Check(Character2::FLG_BATTLEINGROUP));
    EXPECT_TRUE(group.humanList_.IsEmpty());
}

TEST(MAAGroup, DrawsNoPolicyForALoneMonster) {
    MAAGroup group;
    group.monsterList_ = Fighters(1);
    GameUtil::random.SetSeed(3);
    group.SetChargeTimeMonster();
    // The shared generator must still stand at its first number after the seed; a single draw for
    // the policy would have moved it on.
    EXPECT_EQ(GameUtil::random.NextInt(), JRandom(3).NextInt());
}

TEST(WorldList, LeavesNoCycleBehindInMidBattle) {
    WeakRef<Character2> watchedHuman, watchedMonster;
    WeakRef<MAA> watchedNest;
    {
        WorldList<Character2> agents;
        WorldList<MAA> nests;
        // Declared after the lists, so these handles are released first and the destructors of the
        // lists have to break whatever cycles remain.
        const Ref<Character2> human = New<Character2>(), monster = New<Character2>();
        const Ref<MAA> nest = New<MAA>();
        agents.AddElement(human);
        agents.AddElement(monster);
        nests.AddElement(nest);
        monster->objType_ = Character2::OBJTYPE_MONSTER;
        human->nearEnemy_ = monster;
        monster->nearEnemy_ = human;
        human->maa_ = monster->maa_ = nest;
        nest->monsterList_.AddElement(monster);
        MAA::GenerateMAAGroupFromChara(nest, human, monster);
        MAA::GenerateMAAGroupFromChara(nest, monster, human);
        // The human is listed twice: fighters are sorted by side, not by argument order, and a
        // repeated one is not filtered out. The group thus adds more references to the cycles.
        ASSERT_THAT(nest->maaGroup_->humanList_.List(), ElementsAre(human, human));

        agents.Swap(0, 1);
        EXPECT_EQ(human->nearEnemy_, monster) << "reordering is no leaving";
        agents.RemoveElement(monster);
        // Leaving a list drops the references that the leaver holds, not those that others hold to
        // it.
        EXPECT_FALSE(monster->maa_);
        EXPECT_EQ(human->nearEnemy_, monster) << "others may still read what has left";
        watchedHuman = human;
        watchedMonster = monster;
        watchedNest = nest;
    }
    EXPECT_FALSE(watchedHuman.Lock() || watchedMonster.Lock() || watchedNest.Lock());
}

TEST(Map, SpreadsAndDampsInfluenceWithinTheGrid) {
    EvaGrid grid(13, 20);
    Map::Cal_evaCoatAdd(grid, 10, 11, Map::DEF_ADD_ENEMY, GameUtil::DIRECT_RECT2);
    Map::Cal_evaCoatMulti(grid, 10, 11, Map::DEF_MULTI_HUMAN, GameUtil::DIRECT_RECT);
    // Cells are read as [y][x]. The fighter adds 100, 50 around it and 30 in the outer ring;
    // damping then gives 100 * 0.8 = 80, 50 * 0.9 = 45 beside it and 50 * 0.95 = 47 on the
    // diagonal. The outer ring keeps its 30. Row 13 of the square lies off this grid and is left
    // out.
    EXPECT_THAT((std::vector{grid[11][10], grid[11][11], grid[12][11], grid[9][12], grid[8][10]}),
                ElementsAre(80, 45, 47, 30, 0));
    EXPECT_ANY_THROW(grid[13][0]);
    EXPECT_ANY_THROW(grid[0][20]);
}

MissibleObj Shoot(int type, const Vector3D& offset, int direct = 0) {
    const Ref<Character2> shooter = New<Character2>(), target = New<Character2>();
    shooter->pos_ = target->pos_ = {500, 0, 700};
    shooter->direct_ = direct;
    target->pos_.Add(offset);
    MissibleObj missile;
    missile.Launch(type, shooter, target, 0);
    return missile;
}

TEST(MissibleObj, AimsAtItsTarget) {
    const MissibleObj arrow = Shoot(MissibleObj::TYPE_ARROW, {30, 0, -40}, 1);
    EXPECT_EQ(arrow.pos_, Vector3D(500, 12, 700));
    // The offset is 50 long and the speed 17, so 17 * 30 / 50 = 10.2 and 17 * 40 / 50 = 13.6. The
    // facing plays no part while there is a distance to aim along.
    EXPECT_EQ(arrow.v_, Vector3D(10.2f, 0, -13.6f));

    const MissibleObj ball = Shoot(MissibleObj::TYPE_MAGIC00, {95, 0, 0});
    EXPECT_EQ(ball.v_, Vector3D(10, 12, 0));
    EXPECT_EQ(ball.a_, Vector3D(0, -2, 0));
}

// With no offset there is no direction to normalise, so the facing supplies it at the usual speed:
// 17 for the arrow, 10 for the ball.
TEST(MissibleObj, FliesWhereTheShooterFacesWhenTheTargetSharesItsSpot) {
    EXPECT_EQ(Shoot(MissibleObj::TYPE_ARROW, {}, 2).v_, Vector3D(0, 0, -17));
    const MissibleObj ball = Shoot(MissibleObj::TYPE_MAGIC00, {}, 3);
    EXPECT_EQ(ball.v_, Vector3D(-10, 20, 0));
    EXPECT_EQ(ball.a_, Vector3D(0, -5, 0));
}

}  // namespace
