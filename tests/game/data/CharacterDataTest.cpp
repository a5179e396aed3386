/*
 * Checks the adventurer's record: how levels, job, put-up and gear become parameters, how
 * experience becomes levels, and what the village and the aura add. Base parameters are worked out
 * first and gear is added on top, so a change of job or level has to pass through both. Experience
 * enters at once through AddExp, or through StockExp and then tick by tick through UpdateStockExp,
 * which also announces level-ups and mastered jobs. Previews write to static tables that belong to
 * the class and not to one adventurer, so a test reads them right after the call that fills them.
 */
#include <gmock/gmock.h>

#include "RecordFixture.h"
#include "framework/compat/JRandom.h"
#include "game/data/AsEventData.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::Lt;

namespace {

class CharacterDataTest : public RecordTest {
protected:
    // Finds as many adventurers as there are records, and scores them.
    std::vector<int> Contributions(ArrayView<int> townPoints, ArrayView<int> money) {
        // Both views need the same length, as the loop runs over money and uses the same index for
        // the points.
        for (int i = 0; i < money.Length(); ++i) {
            app.characterData_[i]->state_ = CharacterData::STATE_FINDED;
            app.characterData_[i]->year_record_ = {0, townPoints[i], money[i]};
        }
        // Scores are relative, so all the year's figures have to be in place before this one call.
        CharacterData::SetContributeParam();
        std::vector<int> scores;
        for (int i = 0; i < money.Length(); ++i) scores.push_back(app.characterData_[i]->contribute_);
        return scores;
    }
};

TEST_F(CharacterDataTest, DerivesParametersFromLevelsJobPutUpAndGear) {
    EXPECT_THAT(ann->baseParam_, ElementsAre(120, 24, 18, 12, 6, 3));
    // Four of the six base values go on to the gear stage; the third and the sixth stay behind.
    // Gear adds 10 to the second, 24 to 34.
    EXPECT_THAT(ann->equipParam_, ElementsAre(120, 34, 12, 6));

    // Porter 5 gives 40 and 20, archer 10 gives 0 and 18; then the archer's rates, and four pieces of gear.
    EXPECT_THAT(bo->jobAddParam_, ElementsAre(40, 38, 0, 0, 0, 0));
    EXPECT_THAT(bo->baseParam_, ElementsAre(168, 87, 15, 10, 5, 2));
    EXPECT_THAT(bo->equipParam_, ElementsAre(175, 107, 16, 11));
}

// Armour and accessories are read after the adventurers, whose starting gear counts from the new game on.
TEST_F(CharacterDataTest, GearWhoseTableIsNotReadYetCountsFromTheNewGame) {
    // With the table away, the armour that Eve starts with cannot be counted while her record is
    // read; NewGame works the sum out again and adds its 7 and 4.
    const auto armour = std::exchange(app.armourData_, nullptr);
    const auto eve = Parse<CharacterData>(u"4|Eve|1|0|||25|50|300|||0&0&-1&-1|100&20&15&10&5&3|0");
    EXPECT_THAT(eve->equipParam_, ElementsAre(120, 34, 12, 6));

    app.armourData_ = armour;
    eve->NewGame();
    EXPECT_THAT(eve->equipParam_, ElementsAre(120 + 7, 34, 12 + 4, 6));
}

TEST_F(CharacterDataTest, ParametersStopAt9999) {
    const auto cy = app.characterData_[2];
    CharacterData::SetArmour(nullptr, cy, CharacterData::EPID_ARMOUR1, 0);
    EXPECT_EQ(cy->GetMaxHp(), 9007);
    EXPECT_THAT(cy->equipDataIdMonth_, ElementsAre(0, 6, 0, 0));

    cy->UpdateBattleParam(100, ARCHER);
    EXPECT_EQ(cy->baseParam_[CharacterData::BP_HP], 9999);
    // The limit holds twice: the base stops at 9999, and the armour's 7 cannot lift the total
    // beyond it.
    EXPECT_EQ(cy->GetMaxHp(), 9999);
}

TEST_F(CharacterDataTest, AJobGivesItsSpellWhileHeldOrOnceMastered) {
    // The place of a job in this list is the place of its spell in magic_. Archer is mastered, so
    // the first spell stays through both changes, while the trader's goes as soon as the job is
    // left.
    JobData::magicJob_ = {app.jobData_[ARCHER], app.jobData_[TRADER]};
    bo->UpdateBattleParam(0, TRADER);
    EXPECT_THAT(bo->magic_, ElementsAre(true, true, false, false));
    bo->UpdateBattleParam(0, PORTER);
    EXPECT_THAT(bo->magic_, ElementsAre(true, false, false, false));
    // The list is static and would otherwise carry over into later tests.
    JobData::magicJob_.RemoveAllElements();
}

TEST_F(CharacterDataTest, LevelsCostMoreInHarderJobs) {
    const auto needed = [&](int level, Job job) { return CharacterData::GetNextLvUpExp(level, app.jobData_[job]); };
    EXPECT_THAT((FixedArray{needed(0, PORTER), needed(1, PORTER), needed(9, PORTER)}), ElementsAre(0, 12, 284));
    EXPECT_THAT((FixedArray{needed(1, ARCHER), needed(2, ARCHER), needed(9, TRADER)}), ElementsAre(27, 56, 1704));
}

TEST_F(CharacterDataTest, ExperienceBuysSeveralLevelsButNotBeyondTen) {
    EXPECT_FALSE(ann->AddExp(11, false));
    // The 11 from before and this 1 meet the first need of 12; 25 and 44 pay for the next two
    // levels, and 7 are left over.
    EXPECT_TRUE(ann->AddExp(1 + 25 + 44 + 7, false));
    EXPECT_EQ(ann->GetLv(), 4);
    EXPECT_EQ(ann->exp_, 7);
    EXPECT_EQ(app.eventNum_[AppData::EVENT_FIRST_LVUP], 1);

    ann->SetLv(10);
    EXPECT_FALSE(ann->AddExp(1000, false));
    EXPECT_EQ(ann->GetLv(), 10);
    // At level 10 the 1000 join the 7 left over and 345 are taken off, though no level is gained.
    EXPECT_EQ(ann->exp_, 1007 - 345);
}

// Experience that lands exactly on the next level's need buys the level and leaves an empty bar.
TEST_F(CharacterDataTest, ExperienceExactlyAtTheNeedBuysTheLevel) {
    EXPECT_TRUE(ann->AddExp(12, false));
    EXPECT_EQ(ann->GetLv(), 2);
    EXPECT_EQ(ann->exp_, 0);
    EXPECT_TRUE(ann->AddExp(25 + 44, false));
    EXPECT_EQ(ann->GetLv(), 4);
    EXPECT_EQ(ann->exp_, 0);
}

TEST_F(CharacterDataTest, StockedExperienceIsCountedInAfterTheWait) {
    const auto tick = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) ann->UpdateStockExp(nullptr);
        return ann->exp_;
    };
    ann->SetLv(9);
    ann->StockExp(20, 90);
    // The first argument of StockExp is the wait. After those 20 ticks a ninth of the stock moves
    // over on each tick, so three ticks bring 30 of the 90. The remaining 60 and the new 11 make
    // the 71 below. Level 9 needs 284, so no level-up interferes.
    EXPECT_EQ(tick(20), 0);
    EXPECT_EQ(tick(3), 30);

    ann->StockExp(0, 11);
    EXPECT_EQ(ann->stockExp_, 71);
    EXPECT_EQ(tick(9), 101);
    EXPECT_EQ(tick(5), 101);
}

TEST_F(CharacterDataTest, ALevelUpIsAnnouncedAndDropsTheRestOfTheStock) {
    const auto agent = AgentOf(ann);
    ann->StockExp(0, 90);
    for (int i = 0; i < 9; ++i) ann->UpdateStockExp(agent);

    EXPECT_EQ(ann->GetLv(), 2);
    // Ten arrive per tick, so the second tick reaches 20, pays the 12 and leaves 8. The 70 still
    // in stock are dropped, and the later ticks add nothing.
    EXPECT_EQ(ann->exp_, 8);
    EXPECT_TRUE(ann->stockExpLvUp_);
    ASSERT_EQ(app.popupMessages_.Size(), 1);
    EXPECT_THAT(app.popupMessages_[0]->gains, ElementsAre(Int2{0, 12}, Int2{1, 6}, Int2{-1, -1}, Int2{-1, -1}));
}

TEST_F(CharacterDataTest, MasteringAJobOpensItToAllOnce) {
    const auto master = [&](const Ref<CharacterData>& chara) {
        CharacterData::SetJob(chara, TRADER);
        chara->SetLv(9);
        chara->StockExp(0, 1800);  // a trader needs 1704 at level 9
        const auto agent = AgentOf(chara);
        // At 200 a tick, eight ticks bring 1600 and the ninth passes the 1704 that are needed.
        for (int tick = 0; tick < 9; ++tick) chara->UpdateStockExp(agent);
        EXPECT_EQ(chara->GetLv(), 10);
    };
    FormManager& stack = FormManager::GetInstance();
    const auto windowTypes = [&] {
        std::vector<int> types;
        for (int i = 0; i < stack.GetFormsNum(); ++i) types.push_back(RefCast<SubForm>(stack.GetForm(i))->type_);
        return types;
    };
    const auto& trader = app.jobData_[TRADER];
    const auto cy = app.characterData_[2];

    master(cy);
    EXPECT_THAT(windowTypes(), ElementsAre(SubForm::TYPE_CHARA_LVMAX, SubForm::TYPE_GET_OBJ_FROM_CHARA));
    const auto gift = RefCast<SubForm>(stack.GetForm(1));
    EXPECT_THAT((FixedArray{gift->getObjType_, gift->getObjValue_, gift->getObjValue2_}),
                ElementsAre(SubForm::ITEMGETTYPE_JOB, TRADER, cy->gender_));
    EXPECT_THAT((FixedArray{trader->state_, int{trader->new_}}), ElementsAre(JobData::STATE_FINDED, 1));
    EXPECT_EQ(app.eventNum_[AppData::EVENT_FIRST_NEWJOB], 1);
    ASSERT_EQ(app.popupMessages_.Size(), 2);
    EXPECT_EQ(app.popupMessages_[1]->kind, UserData::PUPID_GET_JOB);

    trader->new_ = false;
    master(app.characterData_[3]);
    // The stack still holds the first two windows, so the second master adds the level window
    // alone; the job is already open, and its mark as new is not set again.
    EXPECT_THAT(windowTypes(),
                ElementsAre(SubForm::TYPE_CHARA_LVMAX, SubForm::TYPE_GET_OBJ_FROM_CHARA, SubForm::TYPE_CHARA_LVMAX));
    EXPECT_FALSE(trader->new_);
    EXPECT_EQ(app.popupMessages_.Size(), 3);
}

TEST_F(CharacterDataTest, LevelUpIncreasesAreListedLargestFirst) {
    const auto increases = [&](const Array<int>& atMastery) {
        app.jobData_[PORTER]->bp_xlsMax_ = atMastery;
        ann->putUp_ = 0;
        ann->SetLv(2);
        ann->SetLvUpJobParam();
        return ann->jobAddEParam;
    };
    // The gain is a ninth of the value at mastery: 45 gives 5 and 18 gives 2. Its index counts the
    // four parameters that gear also uses, so the fourth value is listed as 2, and unused places
    // hold -1. Equal gains are not ordered by index, as the next line shows.
    EXPECT_THAT(increases({0, 45, 0, 45, 18}), ElementsAre(Int2{1, 5}, Int2{2, 5}, Int2{3, 2}, Int2{-1, -1}));
    EXPECT_THAT(increases({27, 45, 0, 45, 0}), ElementsAre(Int2{2, 5}, Int2{1, 5}, Int2{0, 3}, Int2{-1, -1}));
    EXPECT_EQ(ann->GetLv(), 2);
}

TEST_F(CharacterDataTest, WagesFeesAndStrikesGrowWithLevels) {
    EXPECT_EQ(ann->GetSalary(), 100);
    ann->SetLv(5);
    EXPECT_EQ(ann->GetSalary(), 500);
    EXPECT_EQ(bo->GetSalary(), 1000);

    const auto agent = AgentOf(bo);
    bo->SetDungeonChargeNum(agent);
    EXPECT_EQ(agent->dungeonChargeNum_, 3 + 2 + 4);
    bo->SetQuestJoinCost();
    EXPECT_EQ(bo->questJoinCost_, 200 + 200 + 450);
    // Levels far above the usual ten push the cost to its ceiling of 3000.
    bo->lv_.Fill(20);
    bo->SetQuestJoinCost();
    EXPECT_EQ(bo->questJoinCost_, 3000);
}

TEST_F(CharacterDataTest, HalfOfWhatAMonsterIsWorthIsStocked) {
    const auto& grub = app.monsterData_[0];
    const auto& warden = app.monsterData_[1];
    ann->StockMonsterExp(grub);
    grub->exp_ = 7;
    ann->StockMonsterExp(grub);
    warden->dieCnt_total_ = 1;  // a boss then gives 111 percent: 99
    ann->StockMonsterExp(warden);
    // Each kill is halved and rounded down by itself: 7 gives 3 and 99 gives 49, whereas halving
    // their sum of 106 would give 53.
    EXPECT_THAT((FixedArray{ann->monsterDieExp_, ann->monsterDieNum_}), ElementsAre(5 + 3 + 49, 3));

    ann->InitStockMonsterExp();
    EXPECT_THAT((FixedArray{ann->monsterDieExp_, ann->monsterDieNum_}), ElementsAre(0, 0));
}

TEST_F(CharacterDataTest, ContributionComparesTheYearWithTheOthers) {
    // With equal money, points that lie ten apart give scores 15 apart. Money spread in the same
    // way puts the middle one at 50 and the others about 30 away, and a thousand times the money
    // changes nothing, since the spread is compared and not the amount.
    EXPECT_THAT(Contributions({10, 20, 30}, {0, 0, 0}), ElementsAre(22, 37, 52));
    EXPECT_THAT(Contributions({10, 20, 30}, {100, 300, 500}), ElementsAre(19, 50, 80));
    // These squares do not fit in 32 bits.
    EXPECT_THAT(Contributions({10, 20, 30}, {100'000, 300'000, 500'000}), ElementsAre(19, 50, 80));
}

TEST_F(CharacterDataTest, OnlyAGoodEnoughFacilityPleases) {
    // At nico-nico 50 a porter asks for quality 60, give or take a whim.
    const auto pleasedOf100 = [&, tenant = New<Tenant>(), agent = AgentOf(ann)](int quality) {
        // The bonus makes up the difference to the shop's own quality, so the facility ends up at
        // exactly the quality asked for.
        tenant->bonusValue_[TenantData::TP_QUALITY] = quality - shop->GetTenantParam(TenantData::TP_QUALITY);
        int pleased = 0;
        for (int visit = 0; visit < 100; ++visit) {
            // What an adventurer asks for depends on this value, so it is put back before each
            // visit.
            ann->niconicoValue_ = 50;
            CharacterData::AddNicoNicoValue(shop, agent, false, tenant);
            pleased += ann->niconicoValue_ - 50;
        }
        return pleased;
    };
    EXPECT_EQ(pleasedOf100(54), 0);
    EXPECT_THAT(pleasedOf100(59), AllOf(Gt(0), Lt(100)));
    EXPECT_EQ(pleasedOf100(64), 100);
}

TEST_F(CharacterDataTest, PreviewsLeaveTheRecordAsItWas) {
    CharacterData::SetCharaPutUpParam(ann, 59, 60);
    EXPECT_THAT(CharacterData::charaEquipParam[0][0], ElementsAre(150, 40, 15, 7));
    // The third row is the gain, so put-up 60 would give 160, 42, 16 and 8.
    EXPECT_THAT(CharacterData::charaEquipParam[0][2], ElementsAre(10, 2, 1, 1));

    CharacterData::SetCharaJobParam(ann, app.jobData_[ARCHER]);
    // A change of job can also cost something: the sixth value would fall from 3 to 2.
    EXPECT_THAT(CharacterData::charaJobParam[2], ElementsAre(24, 12, 0, 0, 0, -1));
    EXPECT_THAT(ann->equipParam_, ElementsAre(120, 34, 12, 6));
}

TEST_F(CharacterDataTest, PresentsStay) {
    CharacterData::SetWeapon(nullptr, ann, 1);
    CharacterData::SetCharaEquipParam(ann, {0, -1, -1, -1}, ann->equipDataId_);
    EXPECT_THAT(CharacterData::charaEquipParam[1][2], ElementsAre(0, 10, 0, 0));
    EXPECT_EQ(ann->GetWeapon()->name_, u"Sword");

    const auto tonic = New<ItemData>();
    tonic->type3_ = ItemData::PRESENTTYPE_DEX;
    tonic->presentValue_ = 5;
    CharacterData::SetCharaPresentItemParam(ann, tonic);
    // The present's 5 counts as 6, as it is scaled along with the rest. Unlike the previews, this
    // changes the record, and 18 becomes 24.
    EXPECT_THAT(CharacterData::charaJobParam[2], ElementsAre(0, 0, 6, 0, 0, 0));
    EXPECT_EQ(ann->baseParam_[CharacterData::BP_DEX], 24);
}

TEST_F(CharacterDataTest, VillageEventsRaiseMoodOrAParameter) {
    const auto feast = Parse<AsEventData>(u"0|Feast|0|0|0|0|0|20|0|||0");
    // The feast's 20 counts in full at a low mood, as 15 at 35 and as 10 at 60, and the mood stops
    // at 100.
    for (const auto& [before, after] : {std::pair{10, 30}, {35, 50}, {60, 70}, {95, 100}}) {
        ann->niconicoValue_ = before;
        feast->SetAsEventParam(ann);
        EXPECT_EQ(ann->niconicoValue_, after);
        EXPECT_EQ(ann->asEventOldParam_, before);
    }
    Parse<AsEventData>(u"1|Drill|0|0|1|1|0|30|0|||0")->SetAsEventParam(bo);
    EXPECT_EQ(bo->tenantAddParam_[CharacterData::BP_CHARGE], 45);
    EXPECT_EQ(bo->asEventOldParam_, 87);
    // The 45 goes in before the archer's rate of one and a half, so the base rises by 67 and not
    // by 45.
    EXPECT_EQ(bo->baseParam_[CharacterData::BP_CHARGE], 154);
}

TEST_F(CharacterDataTest, TheAuraNeedsPutUpAndMultiplies) {
    const auto agent = AgentOf(ann);
    const auto aurasOf1000 = [&](int putUp) {
        ann->putUp_ = putUp;
        int auras = 0;
        for (int i = 0; i < 1000; ++i) {
            CharacterData::Aura_chStart(CharacterData::AURA_START_QUEST, agent);
            auras += agent->Check(Character2::FLG_AURA);
            // Taken off again so that each start is a fresh try.
            agent->FlagOff(Character2::FLG_AURA);
        }
        return auras;
    };
    GameUtil::random.SetSeed(1);
    EXPECT_EQ(aurasOf1000(4), 0);
    // The fixed seed makes the count repeatable, and the margin of 45 is about three and a half
    // standard deviations for a chance of one in five.
    EXPECT_NEAR(aurasOf1000(100), 200, 45);
    EXPECT_EQ(app.eventNum_[AppData::EVENT_FIRST_AURA], 1);

    const auto effect = [&](int type, int value) { return CharacterData::Aura_getEffect(type, value, agent); };
    EXPECT_EQ(effect(CharacterData::AURA_EF_DAMAGE, 10), 10);
    agent->FlagOn(Character2::FLG_AURA);
    EXPECT_EQ(effect(CharacterData::AURA_EF_DAMAGE, 10), 12);
    EXPECT_EQ(effect(CharacterData::AURA_EF_DEFFENCE, 7), 3);
    EXPECT_EQ(effect(CharacterData::AURA_EF_CHARGENUM, 1), 2);
    EXPECT_EQ(effect(CharacterData::AURA_EF_CHARGENUM, 10), 17);
    EXPECT_EQ(effect(CharacterData::AURA_EF_SPEED, 50), 2);
    // A type without an effect of its own hands the value back unchanged, even under the aura.
    EXPECT_EQ(effect(9, 50), 50);
}

}  // namespace
