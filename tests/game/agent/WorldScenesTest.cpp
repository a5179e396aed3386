// Seeded scenes of the world: a nest that is fought, a dungeon that is cleared, a facility that goes while it is
// visited, and a world that is dropped in the middle of a fight.
#include "AgentFixture.h"
#include "game/data/QuestData.h"
#include "game/form/GameForm.h"
#include "game/world/ItemObj.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/WorldList.h"

using testing::ElementsAre;

namespace {

class WorldScene : public AgentTest {
protected:
    static constexpr Int2 NEST = {5, 10};
    static constexpr Int2 CAVE = {5, 12};

    WorldScene() {
        app.frmGame_ = New<GameForm>();
        app.map_->mapEva_ = app.map_->mapEva_enemy =
            std::make_shared<const EvaGrid>(Map::MAPCHIP_HNUM2, Map::MAPCHIP_WNUM2);
        grub->state_ = MonsterData::STATE_FINDED;
        grub->isAppearWindow_ = true;
    }

    // The world's share of a village tick, in its order; whatever is done leaves its list.
    void Tick() {
        app.map_->Update_mapEva();
        for (WorldList<C>* agents : {&app.humans_, &app.monsters_}) {
            for (int i = agents->Size() - 1; i >= 0; --i) {
                if (agents->ElementAt(i)->Control()) agents->RemoveElementAt(i);
            }
            for (int i = agents->Size() - 1; i >= 0; --i) {
                const Ref<C> agent = agents->ElementAt(i);
                if (!agent->Update()) continue;
                if (const Ref<Tenant> tenant = agent->GetUsingTenant()) tenant->RemoveTenantUseHuman(agent);
                agents->RemoveElementAt(i);
            }
        }
        Sweep(app.missibleObjs_);
        Sweep(app.itemObjs_);
        Sweep(app.monsterAppearAreas_);
        for (int i = 0; i < village.tenantList_.Size();) {
            const Ref<Tenant> tenant = village.tenantList_.ElementAt(i);
            tenant->Update();
            if (i < village.tenantList_.Size() && village.tenantList_[i] == tenant) ++i;
        }
    }

    template <class List>
    static void Sweep(List& list) {
        for (int i = list.Size() - 1; i >= 0; --i) {
            if (list.ElementAt(i)->Update()) list.RemoveElementAt(i);
        }
    }

    template <class Done>
    int TickWorldUntil(Done isDone) {
        int ticks = 0;
        for (; ticks < 5000 && !isDone(); ++ticks) Tick();
        return ticks;
    }

    // An adventurer who walks past the cell where a nest then opens.
    Ref<C> OpenNestBeside() {
        const Ref<C> human = AddHuman(NEST);
        human->ChangeState(C::STATE_OUTWALK);
        nest = MAA::GenerateMonsterAppearBox(MAA::MATYPE_NORMAL, NEST);
        return human;
    }

    // A cave of level 1 with a monster of `hits` at 10 percent and a sword at 50, and a quest for it.
    Ref<Tenant> OpenCave(int hits) {
        Vector<Ref<TenantData>> kinds;
        for (const Ref<TenantData>& kind : app.tenantData_) kinds.Add(kind);
        kinds.Add(Parse<TenantData>(u"8|Cave|0|1|5|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|||||||-1|||0"));
        app.tenantData_ = Array<Ref<TenantData>>::CopyOf(kinds);
        const Ref<Tenant> cave = AddFacility(static_cast<Facility>(kinds.Size() - 1), CAVE);
        cave->treasureLv_ = 1;
        cave->ChangeState(Tenant::STATE_NORMAL);
        cave->dungeonObjList_ = {Array<int>{10, UserData::OBJMODE_MONSTER, 0, 0, GRUB, hits},
                                 Array<int>{50, UserData::OBJMODE_TREASURE, 0, 0, ItemObj::TREASURE_WEAPON, 1}};

        app.questData_ = {New<QuestData>()};
        const Ref<Quest> quest = Quest::GenerateQuest(app.questData_[0], CAVE);
        quest->treasureLv_ = 1;
        quest->dungeon_ = cave;
        village.selectQuest_ = quest;
        return cave;
    }

    // Goes in as its facility-use command would have it.
    void Enter(const Ref<Tenant>& cave, const Ref<C>& member) {
        member->FlagOn(C::FLG_NOTDISP);
        member->ChangeState(C::STATE_TENANTUSE);
        member->SetCharaUseTenantData(app.mapchip_[CAVE[1]][CAVE[0]]);
        cave->AddTenantUseHuman(member);
        village.joinQuestList_.AddElement(member->charaDataId_);
    }

    Ref<MonsterData> grub = app.monsterData_[GRUB];
    Ref<MAA> nest;
};

TEST_F(WorldScene, ANestOpensIsFoughtAndPaysOut) {
    const Ref<C> human = OpenNestBeside();
    ASSERT_TRUE(nest);
    EXPECT_EQ(nest->appearNumSum_, 1) << "early in the first year a nest has one monster";
    EXPECT_TRUE(Map::CellAt(NEST).flag_ & Mapchip::FLG_ENEMYAREA);

    bool fought = false;
    TickWorldUntil([&] {
        fought |= nest->maaGroup_->humanList_.Contains(human) && nest->maaGroup_->monsterList_.Size() == 1;
        return nest->state_ == MAA::STATE_DISAPPEAR;
    });
    EXPECT_TRUE(fought);
    EXPECT_TRUE(app.monsters_.IsEmpty());
    EXPECT_EQ(grub->dieCnt_total_, 1);
    EXPECT_EQ(nest->getExpSum_, grub->GetExp());
    // Half the nest's takings, and what the adventurer's own blow earned.
    EXPECT_EQ(ann->stockExp_, nest->getExpSum_ / 2 + 5);
    EXPECT_EQ(ann->monsterDieExp_, 0);
    EXPECT_TRUE(app.CheckAlreadyEvent(AppData::EVENT_FIRST_BATTLE_END));
    EXPECT_FALSE(Map::CellAt(NEST).flag_ & Mapchip::FLG_ENEMYAREA);

    EXPECT_EQ(TickWorldUntil([&] { return app.monsterAppearAreas_.IsEmpty(); }), MAA::DISAPPEAR_TIME);
}

// The leader's strikes run out on the monster, so it is thrown out, and the one behind finishes the monster.
TEST_F(WorldScene, APartyClearsADungeon) {
    const Ref<Tenant> cave = OpenCave(4);
    app.questData_[0]->upTownPopular_ = 30;
    const int popularity = village.townPopuarPointStock_;
    const Ref<C> leader = AddHuman(CAVE), follower = AddHuman(CAVE, 1);
    Enter(cave, leader);
    Enter(cave, follower);
    const int followerStrikes = follower->dungeonChargeNum_;
    ASSERT_EQ(leader->dungeonChargeNum_, 3);

    bool thrownOut = false;
    TickWorldUntil([&] {
        thrownOut |= leader->state_ == C::STATE_DUNGEONOUT && !cave->tenantUserList_.Contains(leader);
        return cave->state_ == Tenant::STATE_FADEOUT;
    });
    EXPECT_TRUE(thrownOut);
    EXPECT_EQ(follower->dungeonChargeNum_, followerStrikes - 1);
    EXPECT_EQ(app.weaponData_[1]->state_, WeaponData::STATE_FINDED) << "credited when found";
    EXPECT_FALSE(follower->Check(C::FLG_NOTDISP));
    EXPECT_THAT(Opcodes(follower), ElementsAre(C::SCR_WAIT, C::SCR_GOTENANT));

    TickWorldUntil([&] { return !village.tenantList_.Contains(cave); });
    EXPECT_FALSE(Map::CellAt(CAVE).tenant_);
    EXPECT_TRUE(app.quests_.IsEmpty());
    EXPECT_FALSE(village.selectQuest_);
    EXPECT_THAT((std::vector{village.questNum_, village.questDungeonCnt_, village.questPoint_}), ElementsAre(1, 1, 50));
    EXPECT_EQ(village.townPopuarPointStock_, popularity + 30) << "the quest's popularity, on its way";
    EXPECT_EQ(ann->stockExp_, 5) << "five for each treasure level";
    EXPECT_EQ(bo->stockExp_, 5);
    for (const int event :
         {AppData::EVENT_QUEST_FINISH2, AppData::EVENT_NEWS_FIRST_DUNGEON, AppData::EVENT_FIRST_DUNGEON_END}) {
        EXPECT_TRUE(app.CheckAlreadyEvent(event)) << event;
    }
}

// The hunt is won when the last of its monsters has come and none is left: the village gains the quest's popularity.
TEST_F(WorldScene, AWonHuntBringsTheVillageItsPopularity) {
    app.questData_ = {New<QuestData>()};
    const Ref<QuestData> hunt = app.questData_[0];
    hunt->type_ = QuestData::TYPE_MONSTER;
    hunt->upTownPopular_ = 30;
    app.platform_ = u"ap";                       // a device that plays no music: the village has none here
    app.eventNum_[AppData::EVENT_ADD_SHOP] = 1;  // the travelling shop was announced before
    nest = MAA::GenerateMonsterAppearBox(MAA::MATYPE_QUEST, NEST);
    ASSERT_TRUE(nest);
    const Ref<Quest> quest = Quest::GenerateQuest(hunt, NEST);
    quest->maa_ = nest;
    village.selectQuest_ = quest;
    village.joinQuestList_.AddElement(AddHuman(NEST)->charaDataId_);
    nest->appearNumSum_ = nest->appearNumMax_ = 3;  // all have come, and all have fallen
    const int popularity = village.townPopuarPointStock_;

    nest->Update();
    EXPECT_EQ(nest->state_, MAA::STATE_DISAPPEAR);
    EXPECT_FALSE(village.selectQuest_);
    EXPECT_EQ(hunt->clearNum_, 1);
    EXPECT_EQ(village.townPopuarPointStock_, popularity + 30);
}

// Each member queued behind the one ahead speeds the leader up; nobody closes in to less than 300.
TEST_F(WorldScene, ThoseQueuedInADungeonPushTheirLeader) {
    const Ref<Tenant> cave = OpenCave(1);
    cave->dungeonObjList_.RemoveAllElements();
    const Ref<C> leader = AddHuman(CAVE);
    Enter(cave, leader);
    const auto step = [&](const Ref<C>& member) {
        const int before = member->dungeonProgress_;
        cave->Update();
        return member->dungeonProgress_ - before;
    };
    EXPECT_EQ(step(leader), 10);

    const Ref<C> second = AddHuman(CAVE, 1), third = AddHuman(CAVE, 2);
    Enter(cave, second);
    Enter(cave, third);
    for (int tick = 0; tick < 100; ++tick) cave->Update();
    EXPECT_EQ(step(leader), 16);
    EXPECT_THAT((std::vector{leader->dungeonProgress_ - second->dungeonProgress_,
                             second->dungeonProgress_ - third->dungeonProgress_}),
                ElementsAre(300, 300));
    EXPECT_TRUE(second->dungeonFrontChara && third->dungeonFrontChara);

    leader->dungeonProgress_ = 0;
    EXPECT_EQ(step(leader), 32) << "twice as fast over searched ground";
}

TEST_F(WorldScene, AFacilityIsDemolishedWhileSomeoneWalksToIt) {
    const Ref<C> human = AddHuman({3, 4});
    const WeakRef<Tenant> shop = AddFacility(SHOP, {6, 4});
    SendAlongRow(human, 6);
    TickUntil(human, [&] { return human->address_[0] == 4; });
    TenantData::DestructTenant({6, 4}, true);
    EXPECT_FALSE(shop.Lock()) << "nobody holds on to it";

    TickUntil(human, [&] { return human->address_[0] == 6; });
    human->Control();
    EXPECT_EQ(human->state_, C::STATE_GOHOME);
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 0);
}

// What the game empties when it leaves a world must take everything with it, whatever still points where.
TEST_F(WorldScene, AWorldDroppedInMidBattleLeavesNothingBehind) {
    std::vector<WeakRef<C>> agents;
    WeakRef<MAA> watchedNest;
    WeakRef<Quest> quest;
    WeakRef<Tenant> watchedCave;
    WeakRef<MissibleObj> missile;
    {
        const Ref<C> human = OpenNestBeside();
        const Ref<C> monster = app.monsters_[0];
        const Ref<Tenant> cave = OpenCave(4);
        const Ref<C> explorer = AddHuman(CAVE, 1);
        Enter(cave, explorer);
        village.selectQuest_->maa_ = nest;
        TickWorldUntil([&] { return human->maaGroup_ && monster->maaGroup_; });
        missile = MissibleObj::RegistMissibleObj(MissibleObj::TYPE_ARROW, human, monster);
        ItemObj::RegistDropItem2_parabola(NEST, ItemObj::TREASURE_WEAPON, 1);
        ASSERT_EQ(monster->maaGroup_, nest->maaGroup_);
        ASSERT_EQ(monster->state_, C::STATE_BATTLE);

        agents = {human, monster, explorer};
        watchedNest = std::exchange(nest, nullptr);
        quest = village.selectQuest_;
        watchedCave = cave;
    }

    village.selectQuest_ = nullptr;
    for (WorldList<C>* list : {&app.humans_, &app.monsters_}) list->RemoveAllElements();
    app.monsterAppearAreas_.RemoveAllElements();
    app.missibleObjs_.RemoveAllElements();
    app.itemObjs_.RemoveAllElements();
    app.quests_.RemoveAllElements();
    village.tenantList_.RemoveAllElements();
    Map::DropGrid();

    for (const WeakRef<C>& agent : agents) EXPECT_FALSE(agent.Lock());
    EXPECT_FALSE(watchedNest.Lock() || quest.Lock() || watchedCave.Lock() || missile.Lock());
}

}  // namespace
