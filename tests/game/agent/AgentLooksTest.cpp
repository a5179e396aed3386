// The power bar, effects, balloons, and what an agent enters into the depth-sorted pool.
#include "AgentFixture.h"
#include "framework/graphics/Graphics.h"
#include "game/form/GameForm.h"

using testing::ElementsAre;

namespace {

// Time passes by hand here: Age runs UpdateEffect alone, without Control or Update, so the life of
// an effect can be counted in exact ticks.
class AgentLooks : public AgentTest {
protected:
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const Array<int>& effect : human->effect_) kinds.push_back(effect[C::EFP_KIND]);
        return kinds;
    }

    void Age(int ticks) const {
        for (int i = 0; i < ticks; ++i) human->UpdateEffect();
    }

    // The types of the pieces that the agent enters, with the camera on it.
    std::vector<int> Pieces(const Ref<C>& agent) {
        Camera::SetDrawCenter(GameForm::VIEW_X, GameForm::VIEW_Y, GameForm::VIEW_W, GameForm::VIEW_H);
        Camera::pos = {static_cast<float>(agent->screen_pos_[0]), static_cast<float>(agent->screen_pos_[1]), 0};
        // Emptied first, since one test calls this several times and expects the pieces of the
        // latest draw alone.
        app.ClearZSortObjects();
        Graphics g;
        agent->Draw(g, 0);
        std::vector<int> types;
        for (int i = 0; i < app.gameObjectPoolIndex_; ++i) types.push_back(app.gameObjectPool_[i][AppData::GOBJP_TYPE]);
        return types;
    }

    Ref<C> human = AddHuman({3, 4});
};

TEST_F(AgentLooks, TheBarFollowsAfterTenTicks) {
    ann->equipParam_[CharacterData::EP_HP] = 100;
    const auto shown = [&](int from, int change) {
        human->SetHp(from);
        human->StartPowerBar(change);
        std::vector<int> values;
        while (human->powerBar_[C::PB_FLG] == 1) {
            human->Update_powerBar();
            values.push_back(human->powerBar_[C::PB_NOW]);
        }
        EXPECT_EQ(values.size(), 30u);
        return FixedArray{values.at(10), values.at(11), values.at(12), values.at(19), values.back()};
    };
    // The bar stands still through index 10 and then covers the change in ninths, cut to whole
    // numbers. From 90 with 50 to gain, index 11 shows 90 + 50 / 9 = 95, and index 12 would show
    // 101 but stops at the maximum of 100. Nothing stops it at the lower end: 90 - 200 ends at
    // -110.
    EXPECT_THAT(shown(0, 100), ElementsAre(0, 11, 22, 100, 100));
    EXPECT_THAT(shown(90, 50), ElementsAre(90, 95, 100, 100, 100));
    EXPECT_THAT(shown(90, -200), ElementsAre(90, 68, 46, -110, -110));
}

TEST_F(AgentLooks, EffectsEndAfterTheirWaitAndTheirLife) {
    human->AddEffectExplosion(0, 0);
    human->AddEffectRecover1(0, 0);
    human->AddEffectRecover2(5, 0, 0);
    human->AddEffectNormal(C::EFF_MAX, 0, 0, 0);
    // Looks on both sides of a single tick pin the moment: the explosion and the first recovery go
    // on the 16th update, the second recovery on the 29th.
    Age(15);
    EXPECT_EQ(human->effect_.Size(), 4);
    Age(1);
    EXPECT_THAT(Kinds(), ElementsAre(C::EFF_RECOVER2, C::EFF_MAX));
    Age(12);
    EXPECT_EQ(human->effect_.Size(), 2);
    Age(1);
    EXPECT_THAT(Kinds(), ElementsAre(C::EFF_MAX));
}

TEST_F(AgentLooks, ATripleSpellBurstsEveryThirdTick) {
    human->SetMagicEffect(C::MAGICID_ICE3, 100, 50);
    std::vector<int> bursts;
    for (int tick = 0; tick < 7; ++tick) {
        Age(1);
        bursts.push_back(human->effect_.Size());
    }
    // The first update already adds a burst, then the fourth and the seventh do. The list receives
    // single ice bursts, the first of them moved by 5 and 8 from the given point.
    EXPECT_THAT(bursts, ElementsAre(1, 1, 1, 2, 2, 2, 3));
    EXPECT_THAT(human->effect_[0], ElementsAre(C::EFF_MAGIC, 1, C::MAGICID_ICE, 105, 58));
}

TEST_F(AgentLooks, ARemarkGivesWayToAnotherAndToExperience) {
    human->AddEffectExpUp(0, 10);
    human->Regist_charaFukidashi(C::CF_ID_DOWN);
    EXPECT_THAT(Kinds(), ElementsAre(C::EFF_TRA_GETEXP));

    human->AddEffectLvUp(0);
    human->AddEffectLvUp(0);
    human->Regist_charaFukidashi(C::CF_ID_DOWN, 16);
    human->Regist_charaFukidashi(C::CF_ID_DOWN_RETURN);
    // Two level-ups and two remarks leave one of each, and the experience is gone. The order
    // counts too: the remark stands first although it was registered later.
    EXPECT_THAT(Kinds(), ElementsAre(C::EFF_CHARAFUKIDASHI, C::EFF_LVUP));
}

TEST_F(AgentLooks, AnAdventurerShowsItsWeaponUnlessItCarries) {
    constexpr int COMMON = AppData::GOBJTYPE_COM_SEB;
    constexpr int BODY = AppData::GOBJTYPE_PLAYER;
    constexpr int WEAPON = AppData::GOBJTYPE_WEAPON_SEB;
    EXPECT_THAT(Pieces(human), ElementsAre(COMMON, BODY, WEAPON));

    human->seb_ = C::SEB_H_SLASH;
    human->sebCnt_ = 3;
    EXPECT_THAT(Pieces(human), ElementsAre(COMMON, BODY, WEAPON, COMMON));

    human->seb_ = C::SEB_H_WALK;
    human->haveObj_ = C::HAVEOBJ_DOWNCHARA;
    human->SetHp(1);
    EXPECT_THAT(Pieces(human), ElementsAre(COMMON, COMMON, BODY));
    EXPECT_EQ(human->draw_param[C::DRAW_BODY_SEB], AppData::RESHUMAN_SEB_HAVEWALK);
}

TEST_F(AgentLooks, AMonsterComesOutOfTheDust) {
    const Ref<C> monster = AddMonster({5, 10});
    monster->ChangeState(C::STATE_MONSTER_APPEAR);
    monster->stateCnt_ = 54;
    monster->Control();
    EXPECT_THAT(Pieces(monster), ElementsAre(AppData::GOBJTYPE_EFFECT_SEB));
    // Nothing but the counter is changed between the two looks, so stateCnt_ decides when the body
    // joins the dust.
    monster->stateCnt_ = 55;
    EXPECT_THAT(Pieces(monster),
                ElementsAre(AppData::GOBJTYPE_EFFECT_SEB, AppData::GOBJTYPE_COM_SEB, AppData::GOBJTYPE_MONSTER));
}

}  // namespace
