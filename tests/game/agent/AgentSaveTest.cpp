/*
 * Saves agents with Serialize and reads them back with Deserialize, checking both bytes and
 * fields. Fixed offsets tie the record to stored games, a hand-built record shows which field each
 * number lands in, and loading followed by saving must give back the same bytes. Loading takes two
 * steps: Deserialize keeps links to other agents and nests as uids, and Deserialize2 then looks
 * them up in the world. A record has 296 bytes plus what its commands and route cells add.
 */
#include <numeric>
#include <string_view>

#include "AgentFixture.h"
#include "framework/util/StreamUtil.h"
#include "support/HexBytes.h"

using testing::ElementsAre;

namespace {

using AgentSave = AgentTest;

Bytes Save(const Character2& agent) {
    ByteArrayOutputStream os;
    agent.Serialize(os);
    return os.ToByteArray();
}

Ref<Character2> Load(const Bytes& record) {
    ByteArrayInputStream stream(record);
    const Ref<Character2> agent = New<Character2>();
    agent->Deserialize(stream);
    return agent;
}

// A record with a value for each field: 's' a short, 'i' an int and 'f' a float, counting 1, 2, 3 and on; 'b' is true,
// 'N' an int of -1 that takes its number too (a link to nothing), and a digit is a short that holds it.
Bytes Record(std::string_view layout) {
    // For example, "s i 1ss" writes the short 1, the int 2, a bare count of 1 and the shorts 3 and
    // 4. Digits and flags use up no number, so they do not shift the values after them.
    ByteArrayOutputStream os;
    int next = 1;
    for (const char field : layout) {
        switch (field) {
            case ' ': break;
            case 's': StreamUtil::WriteShort(os, next++); break;
            case 'i': StreamUtil::WriteInt(os, next++); break;
            case 'f': StreamUtil::WriteFloat(os, static_cast<float>(next++)); break;
            case 'b': StreamUtil::WriteBoolean(os, true); break;
            // The number is used up although -1 is written, so the three links leave gaps at 65,
            // 66 and 83 in the values compared below.
            case 'N': StreamUtil::WriteInt(os, -1), ++next; break;
            default: StreamUtil::WriteShort(os, field - '0');
        }
    }
    return os.ToByteArray();
}

std::vector<int> Numbers(int first, int last) {
    std::vector<int> numbers(last - first + 1);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

std::string HexAt(const Bytes& record, int offset, int count) {
    return ToHex(Bytes::CopyOf(ArrayView(record.begin() + offset, count)));
}

TEST_F(AgentSave, FieldsLieWhereStoredGamesHaveThem) {
    const Ref<C> agent = AddHuman({3, 4}, 2);
    agent->uid_ = 7;
    agent->state_ = C::STATE_OUTWALK;
    agent->cntOutWalk_ = 32768;
    agent->weaponId_ = 3;
    agent->SetHp(0x1234);
    agent->effD_miss = true;
    agent->monsterActPolicy_ = C::MACTPOLICY_MN_CN;

    const Bytes record = Save(*agent);
    // This has to end the test on failure, because HexAt takes its offset without comparing it
    // with the length of the record.
    ASSERT_EQ(record.Length(), 296);
    EXPECT_EQ(HexAt(record, 0, 6), "00 02 00 00 00 07");
    // The half cell is twice the cell plus one: 3 and 4 give 7 and 9.
    EXPECT_EQ(HexAt(record, 84, 8), "00 03 00 04 00 07 00 09");   // the cell and the half cell
    EXPECT_EQ(HexAt(record, 105, 6), "00 00 00 02 00 05");        // flags and state
    // The count has two bytes, so 32768 is written as 80 00 and comes back as -32768.
    EXPECT_EQ(HexAt(record, 149, 4), "80 00 FF FF");              // ticks outside, and the load
    EXPECT_EQ(HexAt(record, 165, 8), "FF FF FF FF FF FF FF FF");  // no partner, no boss
    EXPECT_EQ(HexAt(record, 209, 2), "00 03");
    EXPECT_EQ(HexAt(record, 240, 4), "00 00 12 34");
    EXPECT_EQ(HexAt(record, 268, 1), "01");
    EXPECT_EQ(HexAt(record, 294, 2), "00 02");
    EXPECT_EQ(Load(record)->cntOutWalk_, -32768);
}

TEST_F(AgentSave, EveryFieldHasItsOwnPlace) {
    // One command of three numbers and a route of one cell.
    const Bytes record = Record(
        "s i ssssss i 1 3iii fff fff fff fff fff ssssssss b ss i s ii sss 1ss s ssssss i ssss ssss ss N N ss iiiiiii "
        "ssssss b i b N b iiiiii iiii b i s fff i s b s");
    const Ref<C> a = Load(record);
    // The same mix-up in reading and writing would cancel out here, which is why the fields are
    // also compared with the numbers written at their places.
    EXPECT_EQ(ToHex(Save(*a)), ToHex(record));

    // Each run follows the order of the record, so a numbered field added in the middle shifts the
    // later runs. The numbers 10 to 27, 45 and 46 belong to the command, the vectors and the
    // route, which are compared separately.
    EXPECT_EQ((std::vector{a->charaDataId_, a->uid_, a->objType_, a->objSize_, a->bodyImg_, a->animeIndex_, a->direct_,
                           a->seb_, a->sebCnt_}),
              Numbers(1, 9));
    EXPECT_EQ((std::vector{a->address_[0], a->address_[1], a->address2_[0], a->address2_[1], a->screen_pos_[0],
                           a->screen_pos_[1], a->old_screen_pos_[0], a->old_screen_pos_[1], a->chargeLoopNum_,
                           a->chargeLoopMax_, a->flag_, a->state_, a->stateCnt_, a->stateValue_, a->moveState_,
                           a->coliState_, a->coliBallState_}),
              Numbers(28, 44));
    EXPECT_EQ((std::vector{a->routeIndex_, a->cntUsePlace_[0], a->cntUsePlace_[1], a->cntUsePlace_[2],
                           a->cntUsePlace_[3], a->cntUsePlace_[4], a->cntUsePlace_[5], a->lastUseTenantUID_,
                           a->cntUseTenant_, a->cntInTownWalk_, a->cntOutWalk_, a->haveObj_, a->useTenant_[0],
                           a->useTenant_[1], a->useTenant_[2], a->useTenant_[3], a->nonGravityCnt_, a->campCnt_}),
              Numbers(47, 64));
    EXPECT_EQ((std::vector{a->actType_, a->monsterArmyDataId_, a->dungeonProgress_, a->dungeonProgressPri_,
                           a->dungeonProgressEva_, a->dungeonChargeNum_, a->dungeonState_, a->dungeonStateCnt_,
                           a->moveStopCnt_, a->gender_, a->jobId_, a->weaponId_, a->weaponIdNext_, a->armourIdNext_,
                           a->accessoryIdNext_, a->data_nockBackDamage_}),
              Numbers(67, 82));
    EXPECT_EQ((std::vector{a->powerBar_[0], a->powerBar_[1], a->powerBar_[2], a->powerBar_[3], a->powerBar_[4],
                           a->powerBar_[5], a->chargeTime_, a->effD_damage, a->effD_hitNum, a->effD_hitTime, a->actNum_,
                           a->cancelMoveAreaCnt_}),
              Numbers(84, 95));
    EXPECT_EQ((std::vector{a->lastChargeFrame_, a->damageCnt, a->monsterActPolicy_}), Numbers(99, 101));

    EXPECT_THAT(a->GetFirstScript(), ElementsAre(10, 11, 12));
    EXPECT_THAT((std::vector{a->pos_, a->shadowPos_, a->goalPos_, a->goalPos2_, a->v_, a->monsterChargePos_}),
                ElementsAre(Vector3D(13, 14, 15), Vector3D(16, 17, 18), Vector3D(19, 20, 21), Vector3D(22, 23, 24),
                            Vector3D(25, 26, 27), Vector3D(96, 97, 98)));
    EXPECT_THAT(a->routeData_.List(), ElementsAre(Int2{45, 46}));
    EXPECT_THAT((std::vector{a->loadUid_rescueChara_, a->loadUid_monsterBoss_, a->loadUid_maa_}),
                ElementsAre(-1, -1, -1));
    EXPECT_TRUE(a->chargeMiss_ && a->chargeRoll_ && a->isRecoverChara_ && a->flg_tmepBoss && a->effD_miss &&
                a->isInTown_);
}

TEST_F(AgentSave, AWaitAndARouteGoOnWhereTheyStood) {
    const Ref<C> agent = AddHuman({3, 4});
    agent->AddCommandWait(30);
    agent->AddCommandGoTenant(C::GOMODE_GOHOME);
    agent->Script();
    // Two commands add 24 bytes to the bare 296. Each takes a short for its length and an int for
    // each number: 14 bytes for the wait with three numbers, 10 for the errand with two.
    EXPECT_EQ(Save(*agent).Length(), 320);
    SendAlongRow(agent, 5);
    const Bytes record = Save(*agent);
    // The way from column 3 to column 5 adds two cells of two shorts each, 8 bytes.
    EXPECT_EQ(record.Length(), 328);

    const Ref<C> loaded = Load(record);
    EXPECT_THAT(loaded->GetFirstScript(), ElementsAre(C::SCR_WAIT, 29, 0));
    EXPECT_THAT(loaded->routeData_.List(), ElementsAre(Int2{4, 4}, Int2{5, 4}));
    EXPECT_EQ(ToHex(Save(*loaded)), ToHex(record));
    // Loading reads up to the last byte, so a record that is one byte short must fail.
    EXPECT_THROW(Load(FirstBytes(record, record.Length() - 1)), EOFException);
}

TEST_F(AgentSave, LinksAreFoundAgainByUid) {
    const Ref<MAA> nest = AddNest({5, 10});
    const Ref<C> agent = AddHuman({5, 10});
    agent->rescueChara_ = AddHuman({5, 10}, 1);
    agent->monsterBoss_ = AddMonster({5, 10});
    agent->maa_ = nest;
    const Ref<C> loaded = Load(Save(*agent));

    // The agents and the nest have to be in the world's lists by now. The group is reached through
    // the nest, as the saved agent was given maa_ alone.
    loaded->Deserialize2();
    EXPECT_EQ(loaded->rescueChara_, agent->rescueChara_);
    EXPECT_EQ(loaded->monsterBoss_, agent->monsterBoss_);
    EXPECT_EQ(loaded->maaGroup_, nest->maaGroup_);

    // The uid now belongs to a nest that is no longer listed, and a second lookup must clear what
    // the first one found.
    app.monsterAppearAreas_.Clear();
    loaded->Deserialize2();
    EXPECT_FALSE(loaded->maa_ || loaded->maaGroup_);
}

}  // namespace
