// Whole errands on a small village: adventurers choose, walk the roads, use facilities and go on, tick by tick.
#include <algorithm>

#include "AgentFixture.h"

namespace {

class AgentScene : public AgentTest {
protected:
    static constexpr Int2 SITE = {8, 3};  // the facility that the scene is about, beside the end of the road

    // A road along row 4 from column 2 to 8, with a branch up column 5 to the map's edge.
    AgentScene() {
        for (int x = 2; x <= 8; ++x) Map::CellAt(x, 4).BuildRoad(ROAD);
        for (int y = 0; y < 4; ++y) Map::CellAt(5, y).BuildRoad(ROAD);
    }

    // The agents' half of a village tick; false once the limit is reached.
    template <class Condition>
    bool TickUntil(Condition isDone, int limit = 3000) {
        for (int tick = 0; tick < limit; ++tick) {
            if (isDone()) return true;
            for (int i = app.humans_.Size() - 1; i >= 0; --i) {
                if (app.humans_.ElementAt(i)->Control()) app.humans_.RemoveElementAt(i);
            }
            for (int i = app.humans_.Size() - 1; i >= 0; --i) {
                if (app.humans_.ElementAt(i)->Update()) app.humans_.RemoveElementAt(i);
            }
        }
        return isDone();
    }

    int64_t Money() const { return app.save_->lngs[AppData::SAVEL_MONEY]; }
};

TEST_F(AgentScene, AnAdventurerWalksTheRoadToAShopPaysAndLeavesTheMap) {
    shop->useTime_ = 40;
    const Ref<Tenant> tenant = AddFacility(SHOP, SITE);
    app.tenantData_[HALL]->role_ = TenantData::ROLE_RETURN;  // a gate of the town, so that there is a way home
    AddFacility(HALL, {3, 5});
    const Ref<C> human = AddHuman({2, 4});
    human->AddCommandGoTenant(C::GOMODE_FREE);

    bool keptToTheRoad = true;
    ASSERT_TRUE(TickUntil([&] {
        keptToTheRoad &= human->address_[1] == 4 || human->address_ == SITE;
        return human->state_ == C::STATE_TENANTUSE;
    }));
    EXPECT_TRUE(keptToTheRoad);
    EXPECT_EQ(human->address_, SITE);
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(ann->year_record_[CharacterData::YEARRECORD_MONEY], 100);
    EXPECT_EQ(tenant->GetRecordIncome(), 100);

    ASSERT_TRUE(TickUntil([&] { return human->state_ == C::STATE_GOTENANT; }, 60));
    EXPECT_FALSE(human->Check(C::FLG_NOTDISP));
    EXPECT_TRUE(tenant->tenantUserList_.IsEmpty());
    EXPECT_EQ(human->cntUsePlace_[C::USE_TENANT], 1);
    EXPECT_FALSE(human->routeData_.IsEmpty());

    // With the shop seen, the only wish left is to go home; having no house, it leaves by an edge of the map.
    ASSERT_TRUE(TickUntil([&] { return app.humans_.IsEmpty(); }));
    EXPECT_EQ(human->address_[1], 0);
    EXPECT_EQ(ann->comeBackMonth_, 1);
    EXPECT_EQ(Money(), 100);
}

TEST_F(AgentScene, ADownedAdventurerIsCarriedToAnInnWhereItRestsAndPays) {
    app.tenantData_[HALL]->role_ = TenantData::ROLE_INN;
    village.isExistInn_ = true;
    const Ref<Tenant> inn = AddFacility(HALL, SITE);
    AddFacility(SHOP, {3, 5});  // somewhere to go on to
    const Ref<C> downed = AddHuman({4, 4}, 1);
    downed->ChangeState(C::STATE_HUMAN_DOWN);
    downed->SetHp(0);
    const Ref<C> rescuer = AddHuman({2, 4});
    rescuer->ChangeState(C::STATE_GOTENANT);
    SendAlongRow(rescuer, 3);

    ASSERT_TRUE(TickUntil([&] { return rescuer->IsCarrying(); }));
    EXPECT_EQ(downed->state_, C::STATE_RESCUED);
    // The way to the inn is chosen as soon as it has picked up its load, and the load rides along.
    ASSERT_TRUE(TickUntil([&] { return !rescuer->routeData_.IsEmpty(); }, 2));
    EXPECT_EQ(rescuer->GetGoalAddress(), SITE);
    TickUntil([&] { return rescuer->address_[0] == 6; });
    EXPECT_EQ(downed->pos_.x_, rescuer->pos_.x_);
    EXPECT_EQ(downed->pos_.y_, rescuer->pos_.y_ + 16);

    ASSERT_TRUE(TickUntil([&] { return downed->state_ == C::STATE_TENANTUSE; }));
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(bo->year_record_[CharacterData::YEARRECORD_MONEY], 100);
    EXPECT_EQ(ann->year_record_[CharacterData::YEARRECORD_MONEY], 0);
    EXPECT_FALSE(rescuer->IsCarrying());
    EXPECT_EQ(downed->address_, SITE);

    // The rescuer goes on at once; the guest stays hidden in bed until its health has come back.
    ASSERT_TRUE(TickUntil([&] { return rescuer->state_ == C::STATE_GOTENANT; }, 2));
    EXPECT_FALSE(rescuer->Check(C::FLG_NOTDISP));
    EXPECT_TRUE(downed->Check(C::FLG_NOTDISP | C::FLG_HOSPITAL));
    EXPECT_THAT(inn->tenantUserList_.List(), testing::ElementsAre(downed));

    ASSERT_TRUE(TickUntil([&] { return downed->state_ == C::STATE_GOTENANT; }, TenantData::INN_USETIME + 1));
    EXPECT_EQ(downed->GetHp(), downed->GetHpMax());
    EXPECT_FALSE(downed->Check(C::FLG_NOTDISP | C::FLG_HOSPITAL));
    EXPECT_TRUE(inn->tenantUserList_.IsEmpty());
    EXPECT_EQ(Money(), 100);
}

// Its wish to leave is not heard: a roaming quest monster that left by itself would count as beaten.
TEST_F(AgentScene, ARoamingMonsterStaysHoweverLongItHasRoamed) {
    const Ref<C> monster = AddMonster({5, 10}, AddNest({5, 11}));
    monster->actType_ = MonsterData::ACTTYPE_NORMAL;
    monster->ChangeState(C::STATE_MONSTER_ACT);
    monster->cntOutWalk_ = 1500;
    EXPECT_TRUE(monster->Proc_monsterAct());
    EXPECT_FALSE(monster->Control());
    EXPECT_EQ(monster->state_, C::STATE_MONSTER_ACT);
}

}  // namespace
