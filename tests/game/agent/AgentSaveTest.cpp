#include "AgentFixture.h"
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
    ASSERT_EQ(record.Length(), 296);
    EXPECT_EQ(HexAt(record, 0, 6), "00 02 00 00 00 07");
    EXPECT_EQ(HexAt(record, 84, 8), "00 03 00 04 00 07 00 09");   // the cell and the half cell
    EXPECT_EQ(HexAt(record, 105, 6), "00 00 00 02 00 05");        // flags and state
    EXPECT_EQ(HexAt(record, 149, 4), "80 00 FF FF");              // ticks outside, and the load
    EXPECT_EQ(HexAt(record, 165, 8), "FF FF FF FF FF FF FF FF");  // no partner, no boss
    EXPECT_EQ(HexAt(record, 209, 2), "00 03");
    EXPECT_EQ(HexAt(record, 240, 4), "00 00 12 34");
    EXPECT_EQ(HexAt(record, 268, 1), "01");
    EXPECT_EQ(HexAt(record, 294, 2), "00 02");
    EXPECT_EQ(Load(record)->cntOutWalk_, -32768);
}

TEST_F(AgentSave, AWaitAndARouteGoOnWhereTheyStood) {
    const Ref<C> agent = AddHuman({3, 4});
    agent->AddCommandWait(30);
    agent->AddCommandGoTenant(C::GOMODE_GOHOME);
    agent->Script();
    EXPECT_EQ(Save(*agent).Length(), 320);
    SendAlongRow(agent, 5);
    const Bytes record = Save(*agent);
    EXPECT_EQ(record.Length(), 328);

    const Ref<C> loaded = Load(record);
    EXPECT_THAT(loaded->GetFirstScript(), ElementsAre(C::SCR_WAIT, 29, 0));
    EXPECT_THAT(loaded->routeData_.List(), ElementsAre(Int2{4, 4}, Int2{5, 4}));
    EXPECT_EQ(ToHex(Save(*loaded)), ToHex(record));
    EXPECT_THROW(Load(FirstBytes(record, record.Length() - 1)), EOFException);
}

TEST_F(AgentSave, LinksAreFoundAgainByUid) {
    const Ref<MAA> nest = AddNest({5, 10});
    const Ref<C> agent = AddHuman({5, 10});
    agent->rescueChara_ = AddHuman({5, 10}, 1);
    agent->monsterBoss_ = AddMonster({5, 10});
    agent->maa_ = nest;
    const Ref<C> loaded = Load(Save(*agent));

    loaded->Deserialize2();
    EXPECT_EQ(loaded->rescueChara_, agent->rescueChara_);
    EXPECT_EQ(loaded->monsterBoss_, agent->monsterBoss_);
    EXPECT_EQ(loaded->maaGroup_, nest->maaGroup_);

    app.monsterAppearAreas_.Clear();
    loaded->Deserialize2();
    EXPECT_FALSE(loaded->maa_ || loaded->maaGroup_);
}

}  // namespace
