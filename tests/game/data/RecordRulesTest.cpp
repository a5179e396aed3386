// The rules of equipment, items, monsters and quests.
#include <gmock/gmock.h>

#include <set>

#include "RecordFixture.h"
#include "framework/compat/JRandom.h"
#include "game/data/QuestData.h"
#include "game/world/GameUtil.h"

using testing::ElementsAre;

namespace {

// Adds a way to see the whole range of a random choice, rather than the result of one draw.
class RecordRulesTest : public RecordTest {
protected:
    // Draws 50 times and collects the distinct ids. Reseeding makes the draws repeatable and
    // independent of earlier calls in the same test. The set is sorted, so expectations list the
    // ids in ascending order whatever order they were drawn in.
    static std::set<int> Purchases(int shopKind, const Ref<CharacterData>& buyer, int slot = 0) {
        GameUtil::random.SetSeed(1);
        std::set<int> ids;
        for (int i = 0; i < 50; ++i) ids.insert(WeaponData::GetBuyItemDataId(shopKind, buyer, slot));
        return ids;
    }
};

TEST_F(RecordRulesTest, DiscoveringEquipmentGivesOnePieceAndMakesTheNewsOnce) {
    EXPECT_EQ(app.weaponData_[0]->haveNum_, 1);
    WeaponData& cleaver = *app.weaponData_[2];
    EXPECT_EQ(cleaver.GetPresentPrice(), 600);
    EXPECT_EQ(app.armourData_[0]->GetPresentPrice(), 200);

    // Two weapons are found in a row, yet the news event below is counted once.
    cleaver.ChangeState(WeaponData::STATE_FINDED);
    app.weaponData_[3]->ChangeState(WeaponData::STATE_FINDED);
    EXPECT_TRUE(cleaver.new_);
    EXPECT_EQ(cleaver.GetPresentPrice(), -1);
    EXPECT_EQ(app.eventNum_[AppData::EVENT_NEWS_GSORD], 1);

    // Repeating the state a weapon is already in must not hand out another piece, so the emptied
    // stock stays at 0.
    cleaver.haveNum_ = 0;
    cleaver.ChangeState(WeaponData::STATE_FINDED);
    EXPECT_EQ(cleaver.haveNum_, 0);
}

TEST_F(RecordRulesTest, AdventurersBuyFoundGearNearTheRankOfTheirOwn) {
    // With nothing on offer: the same again, or id 0 for an empty slot.
    EXPECT_THAT(Purchases(TenantData::DISTINCTION_WEAPON, bo), ElementsAre(1));
    EXPECT_THAT(Purchases(TenantData::DISTINCTION_ARMOUR, ann, CharacterData::EPID_ARMOUR2), ElementsAre(0));

    // The states are written directly instead of through ChangeState, which would also give pieces
    // and set off the news. Accessories are left alone, so the last slot still falls back to what
    // Bo wears.
    for (const auto& weapon : app.weaponData_) weapon->state_ = WeaponData::STATE_FINDED;
    for (const auto& armour : app.armourData_) armour->state_ = ArmourData::STATE_FINDED;
    // Bo carries the sword, whose sixth column is 2. The cleaver with 4 is within reach, while the
    // stick with 1 and the claymore with 5 are not.
    EXPECT_THAT(Purchases(TenantData::DISTINCTION_WEAPON, bo), ElementsAre(1, 2));
    EXPECT_THAT(Purchases(TenantData::DISTINCTION_ARMOUR, bo, CharacterData::EPID_ARMOUR1), ElementsAre(0, 2));
    EXPECT_THAT(Purchases(TenantData::DISTINCTION_ARMOUR, bo, CharacterData::EPID_ARMOUR2), ElementsAre(1, 3));
    EXPECT_THAT(Purchases(TenantData::DISTINCTION_FORT, bo), ElementsAre(0));

    // With the weapon's entry in equipDataIdMonth_ set to 1, the cleaver drops out and only Bo's
    // own weapon is drawn, although both are still on offer.
    bo->equipDataIdMonth_[CharacterData::EPID_WEAPOM] = 1;
    EXPECT_THAT(Purchases(TenantData::DISTINCTION_WEAPON, bo), ElementsAre(1));
}

TEST(WeaponPlacement, EveryTypeAndDirectionHasItsFrames) {
    for (int type = 0; type < 4; ++type) {
        // Bows and spears have two frames in the spear table where the other types have four. Code
        // that steps through these tables has to take the length from the row.
        const bool thrusts = type == WeaponData::TYPE_BOW || type == WeaponData::TYPE_SPEAR;
        for (int direction = 0; direction < 4; ++direction) {
            EXPECT_EQ(WeaponData::WEAPON_WALK_POS[type][direction].Length(), 4);
            EXPECT_EQ(WeaponData::WEAPON_SLASH_POS[type][direction].Length(), 4);
            EXPECT_EQ(WeaponData::WEAPON_SPEAR_POS[type][direction].Length(), thrusts ? 2 : 4);
            EXPECT_EQ(WeaponData::WEAPON_MAGIC_POS[type][direction].Length(), 2);
        }
    }
}

TEST_F(RecordRulesTest, ItemCountsStayBetween0And999) {
    ItemData item;
    // Taking from an empty stock leaves 0 rather than -1.
    item.SubItem();
    EXPECT_EQ(item.haveNum_, 0);
    item.AddItem(998);
    EXPECT_EQ(item.haveNum_, 998);
    EXPECT_EQ(item.state_, ItemData::STATE_FINDED);
    EXPECT_TRUE(item.new_);

    item.new_ = false;
    // 998 + 5 would be 1003 and stops at 999. The new mark, cleared by hand, isn't set again for
    // an item that is already known.
    item.AddItem(5);
    EXPECT_EQ(item.haveNum_, 999);
    EXPECT_FALSE(item.new_);
}

TEST_F(RecordRulesTest, MonsterRewardsGrowWithKills) {
    const auto expAfter = [&](int kind, int kills) {
        app.monsterData_[kind]->dieCnt_total_ = kills;
        return app.monsterData_[kind]->GetExp();
    };
    // The grub's base is 10. Kills count in full hundreds, a fifth more for each: 99 kills give
    // 10, 100 give 12, and 399 count as three hundreds and give 16. At 900 the reward is 20,
    // double the base.
    EXPECT_THAT((FixedArray{expAfter(0, 99), expAfter(0, 100), expAfter(0, 399), expAfter(0, 900)}),
                ElementsAre(10, 12, 16, 20));
    // The warden gains a tenth of its 90 per kill: 99 after one, 180 after ten. Braced lists are
    // evaluated from left to right, so its kill count is left at 10 for the next line, where the
    // money is 70 doubled.
    EXPECT_THAT((FixedArray{expAfter(1, 0), expAfter(1, 1), expAfter(1, 10)}), ElementsAre(90, 99, 180));
    EXPECT_EQ(app.monsterData_[1]->GetDropMoney(), 140);
}

TEST_F(RecordRulesTest, AMonstersAuraStrengthensAndShields) {
    const auto monster = New<Character2>();
    // Without the flag on the monster the value comes back unchanged, whichever effect is asked
    // for.
    EXPECT_EQ(MonsterData::Aura_getEffect(MonsterData::AURA_EF_DAMAGE, 7, monster), 7);
    monster->FlagOn(Character2::FLG_AURA_MONSTER);
    EXPECT_EQ(MonsterData::Aura_getEffect(MonsterData::AURA_EF_DAMAGE, 7, monster), 8);
    // Half of 7 is 3.5, and the fraction is dropped. The last check passes a kind that is neither
    // damage nor defence and gets its 7 back.
    EXPECT_EQ(MonsterData::Aura_getEffect(MonsterData::AURA_EF_DEFFENCE, 7, monster), 3);
    EXPECT_EQ(MonsterData::Aura_getEffect(2, 7, monster), 7);
}

TEST(MonsterCharge, TheReachInsideTheTargetIsTheReachLessTheSpace) {
    MonsterData::SetMonsterChargeData();
    EXPECT_THAT(MonsterData::MONSTER_CHARGE_LENGTH, ElementsAre(100, 130, 130, 130));
    // The space is 70 for all four sizes: 100 - 70 = 30 and 130 - 70 = 60. With a reach of 120 the
    // small size gets 50 below.
    EXPECT_THAT(MonsterData::MONSTER_CHARGE_INTARGET, ElementsAre(30, 60, 60, 60));

    MonsterData::MCL_S = 120;
    MonsterData::SetMonsterChargeData();
    EXPECT_EQ(MonsterData::MONSTER_CHARGE_INTARGET[MonsterData::SIZE_S], 50);
    // The reach and the arrays are static and outlive this test, so both are put back: first the
    // reach, then the values worked out from it.
    MonsterData::MCL_S = 100;
    MonsterData::SetMonsterChargeData();
}

TEST_F(RecordRulesTest, RepeatedQuestsCarryAMark) {
    const auto boss = Parse<QuestData>(u"0|Boss||1|0|0|0||0|0||1|5||0|0|2");
    EXPECT_EQ(boss->GetName(), u"Boss");
    // The boss quest's number follows the warden's kill count. After two kills the coming fight is
    // the third, "Boss3", while a fight just won, asked for with true, is "Boss2".
    app.monsterData_[1]->dieCnt_total_ = 2;
    EXPECT_EQ(boss->GetName(), u"Boss3");
    EXPECT_EQ(boss->GetName(true), u"Boss2");

    struct Case {
        int clears;
        String coming;
        String won;
        int monsters;
    };
    const auto horde = Parse<QuestData>(u"1|Horde||1|0|0|0||0|0|0|0|5||0|0|4");
    // The mark is twice the clears, at most 10, and is added to the 5 monsters of the row. Three
    // clears give +6 and 11 monsters; six would give +12 but stop at +10 and 15. The name for a
    // quest just won counts one clear less, so after three clears it shows +4, and after one it
    // has no mark.
    for (const Case& c : {Case{0, u"Horde", u"Horde", 5}, Case{1, u"Horde+2", u"Horde", 7},
                          Case{3, u"Horde+6", u"Horde+4", 11}, Case{6, u"Horde+10", u"Horde+10", 15}}) {
        horde->clearNum_ = c.clears;
        EXPECT_EQ(horde->GetName(), c.coming);
        EXPECT_EQ(horde->GetName(true), c.won);
        EXPECT_EQ(horde->GetMonsterNum(), c.monsters);
    }
}

}  // namespace
