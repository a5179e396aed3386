// The stored layout of the world's records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/StreamUtil.h"
#include "game/agent/Character2.h"
#include "game/world/Camera.h"
#include "game/world/DelayEvent.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/MAAGroup.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

using testing::ElementsAre;

// A record with a letter for each field. 's' is a short, 'i' an int and 'f' a float, and they count 1, 2, 3 and on;
// a digit is a short that holds it, 'n' and 'N' are -1 as a short and an int, and 'b' is true.
Bytes Record(std::string_view layout) {
    ByteArrayOutputStream os;
    // One counter serves shorts, ints and floats alike, so an expected value is a field's place
    // among those letters. In "i ss ss NN s i b" the fields hold 1, 2, 3, 4, 5, -1, -1, 6, 7 and
    // true.
    int next = 1;
    for (const char field : layout) {
        switch (field) {
            // Spaces group the fields for the reader and write nothing.
            case ' ': break;
            case 's': StreamUtil::WriteShort(os, next++); break;
            case 'i': StreamUtil::WriteInt(os, next++); break;
            case 'f': StreamUtil::WriteFloat(os, static_cast<float>(next++)); break;
            case 'n': StreamUtil::WriteShort(os, -1); break;
            case 'N': StreamUtil::WriteInt(os, -1); break;
            case 'b': StreamUtil::WriteBoolean(os, true); break;
            default: StreamUtil::WriteShort(os, field - '0');
        }
    }
    return os.ToByteArray();
}

// Copies the bytes into a vector, which compares by content and is printed in full when a check
// fails.
std::vector<uint8_t> Values(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

template <class T>
Bytes Saved(const T& object) {
    ByteArrayOutputStream os;
    object.Serialize(os);
    return os.ToByteArray();
}

// The check on Available catches a record longer than what Deserialize reads. It does not end the
// test, so the object is returned either way.
template <class T>
T Loaded(const Bytes& record) {
    ByteArrayInputStream is(record);
    T object;
    object.Deserialize(is);
    EXPECT_EQ(is.Available(), 0);
    return object;
}

// Loads a record, and checks that it is written back alike and refused when cut short.
template <class T>
T RoundTrip(std::string_view layout) {
    const Bytes record = Record(layout);
    // Dropping one byte leaves the last field incomplete, whatever its width. Reading must throw
    // there instead of returning a half-filled object.
    EXPECT_ANY_THROW(Loaded<T>(Bytes::CopyOf(std::vector(record.begin(), record.end() - 1))));
    T object = Loaded<T>(record);
    // Compares whole records, so fields that the tests do not name, such as the -1 entries, are
    // covered as well.
    EXPECT_EQ(Values(Saved(object)), Values(record));
    return object;
}

TEST(WorldSave, Facility) {
    // Digits are written as they stand and do not advance the counter. The 1 and 6 announce one
    // dungeon object of six shorts, 10 to 14 and -1. The 2 announces two balloons, (18, 19) and
    // (20, 21), so tenantFukidashi[1][0] is 20. The 24 ints in a row are twelve pairs from 30 on,
    // which puts records_[11][0] at 30 + 22 = 52.
    const Tenant t =
        RoundTrip<Tenant>("ii ss iiiii 1 6sssssn ssi 0 2ssss sss iii ss iiiiiiiiiiii iiiiiiiiiiii 1ii i ii");
    EXPECT_THAT((std::vector{t.uid_, t.tenantUId_, t.tenantDataId_, t.state_, t.stateCnt_, t.dungeonCnt_,
                             t.dungeonCntMax_, t.dungeonProgressEva_, t.dungeonProgressEvaPri_}),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(t.dungeonObjList_[0][5], -1);
    EXPECT_THAT((std::vector{t.treasureLv_, t.build_townPopular, t.flag_, t.tenantFukidashi[1][0], t.inversion_,
                             t.baseAddress_[1], t.bonusValue_[2], t.myHomeCharaDataId_, t.firstMyHome_,
                             t.records_[11][0], t.tenantBonusList_[0][1], t.buildTime_, t.strenBonusData[1]}),
                ElementsAre(15, 16, 17, 20, 22, 24, 27, 28, 29, 52, 55, 56, 58));
}

TEST(WorldSave, Quest) {
    // address_ takes 4 and 5, and the two -1 ints do not count, so state_ is 6.
    const Quest q = RoundTrip<Quest>("i ss ss NN s i b");
    EXPECT_THAT((std::vector{q.uid_, q.dataId_, q.treasureLv_, q.address_[1], q.state_, q.stateCnt_}),
                ElementsAre(1, 2, 3, 5, 6, 7));
}

TEST(WorldSave, Nest) {
    // The group's record is stored inside the nest's and the count runs on through it:
    // withdrawalCnt_ is 10 and the group's state_ is 11.
    const MAA n = RoundTrip<MAA>("i ss ss i s n s ii  0 0 s i s ii");
    const MAAGroup& g = *n.maaGroup_;
    EXPECT_THAT(
        (std::vector{n.uid_, n.address_[1], n.appearNumSum_, n.appearNumMax_, n.getExpSum_, n.maType_, n.state_,
                     n.stateCnt_, n.withdrawalCnt_, g.state_, g.stateCnt_, g.tern_, g.escapeTernCnt_, g.oneTernTime_}),
        ElementsAre(1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
}

TEST(WorldSave, Missile) {
    MissibleObj m = RoundTrip<MissibleObj>("s fff nn fff fff ss ss ii s i");
    EXPECT_EQ(m.v_, Vector3D(5, 6, 7));
    EXPECT_THAT((std::vector{m.direct_, m.endTime_, m.value_, m.value2_, m.state_, m.stateCnt_}),
                ElementsAre(13, 14, 15, 16, 17, 18));
    // Update returns true when the missile is finished.
    EXPECT_TRUE(m.Update()) << "one without its agents goes at once";
}

TEST(WorldSave, TreasureBox) {
    // The four vectors take 2 to 13, three floats each, so fallPos_, the second, is (5, 6, 7) and
    // parabolaTime_ is 14.
    const ItemObj b = RoundTrip<ItemObj>("s fff fff fff fff i ss s i sss");
    EXPECT_EQ(b.fallPos_, Vector3D(5, 6, 7));
    EXPECT_THAT((std::vector{b.parabolaTime_, b.state_, b.stateCnt_, b.treasureType_, b.treasureDataId_, b.wait_}),
                ElementsAre(14, 17, 18, 19, 20, 21));
}

TEST(WorldSave, Camera) {
    // The returned object can be dropped, because Deserialize leaves the positions in static
    // members of Camera. They stay set after this test.
    RoundTrip<Camera>("fff fff fff");
    EXPECT_EQ(Camera::pos, Vector3D(1, 2, 3));
    EXPECT_EQ(Camera::cursor_pos, Vector3D(7, 8, 9));
}

TEST(WorldSave, LinksAreStoredAsUids) {
    const auto agent = [](int uid) {
        const Ref<Character2> made = New<Character2>();
        made->uid_ = uid;
        return made;
    };
    MAAGroup group;
    // The uids are out of order on purpose: the list must come back as 4, 2 and not sorted.
    group.humanList_ = {agent(4), agent(2)};
    group.monsterList_ = {agent(9)};
    const MAAGroup loadedGroup = Loaded<MAAGroup>(Saved(group));
    // A loaded group holds numbers in its loadData_ lists, since the record names agents by uid
    // and contains none of them.
    EXPECT_THAT(std::vector(loadedGroup.loadData_humanList_.begin(), loadedGroup.loadData_humanList_.end()),
                ElementsAre(4, 2));
    EXPECT_EQ(loadedGroup.loadData_monsterList_[0], 9);

    MissibleObj missile;
    // Source first, target second; the ints 3 and 8 below would show the two exchanged.
    missile.Launch(MissibleObj::TYPE_MAGICDAMAGE, agent(3), agent(8), 5);
    const MissibleObj loadedMissile = Loaded<MissibleObj>(Saved(missile));
    EXPECT_EQ((Int2{loadedMissile.loadData_sourceChara_, loadedMissile.loadData_targetChara_}), (Int2{3, 8}));
}

TEST(WorldSave, DelayedEventKeepsItsOwnArguments) {
    const Array<int> numbers = {7, 8};
    const DelayEvent event(1001, 2, 3, 4, 5, u"村\tAnna", numbers);
    // An Array handle shares its elements even when const, so this would change the event if it
    // had kept the caller's array. The 8 expected below proves that it holds its own copy.
    numbers[1] = 0;
    const DelayEvent e = Loaded<DelayEvent>(Saved(event));
    EXPECT_THAT((std::vector{e.delayId_, e.line_, e.wait_, e.hour_, e.rideChara_, e.argi_[0], e.argi_[1]}),
                ElementsAre(1001, 2, 3, 4, 5, 7, 8));
    EXPECT_EQ(e.args_, u"村\tAnna");
    // An event without arguments must survive the trip too, with an array of length 0.
    EXPECT_EQ(Loaded<DelayEvent>(Saved(DelayEvent())).argi_.Length(), 0);
}

}  // namespace
