// A facility's record in the game save.
#include "framework/util/Log.h"
#include "game/agent/Character2.h"
#include "game/world/ListSteps.h"
#include "game/world/SaveFields.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// The length goes first, so the reader can size the array. Each value takes 16 bits, and a larger
// one would not come back whole.
void WriteDungeonObject(OutputStream& os, const Array<int>& object) {
    StreamUtil::WriteShort(os, object.Length());
    for (const int value : object) StreamUtil::WriteShort(os, value);
}

Array<int> ReadDungeonObject(InputStream& stream) {
    Array<int> object(StreamUtil::ReadShort(stream));
    for (int& value : object) value = StreamUtil::ReadShort(stream);
    return object;
}

// Both parts are read as ints, to match the WriteInts that Serialize uses for tenantBonusList_;
// ReadPair belongs to what is written with WritePair.
Int2 ReadNeighbour(InputStream& stream) {
    Int2 neighbour;
    ReadInts(stream, neighbour);
    return neighbour;
}

// A list follows its 16-bit count.
template <class T, class Write>
void WriteList(OutputStream& os, const Vector<T>& list, Write write) {
    StreamUtil::WriteShort(os, list.Size());
    for (const T& element : list) write(os, element);
}

template <class T>
Vector<T> ReadList(InputStream& stream, T (*read)(InputStream&)) {
    Vector<T> list;
    // A count of 0 or less gives an empty list.
    for (int left = StreamUtil::ReadShort(stream); left > 0; --left) list.AddElement(read(stream));
    return list;
}

}  // namespace

// The record carries no names or tags: a field is known only by its place and width. Whatever
// changes here has to change at the same place in Deserialize, or what follows is read from the
// wrong bytes.
void Tenant::Serialize(OutputStream& os) const {
    WriteInts(os, {uid_, tenantUId_});
    StreamUtil::WriteShort(os, tenantDataId_);
    StreamUtil::WriteShort(os, state_);
    WriteInts(os, {stateCnt_, dungeonCnt_, dungeonCntMax_, dungeonProgressEva_, dungeonProgressEvaPri_});
    WriteList(os, dungeonObjList_, WriteDungeonObject);
    StreamUtil::WriteShort(os, treasureLv_);
    StreamUtil::WriteShort(os, build_townPopular);
    StreamUtil::WriteInt(os, flag_);
    // Users are saved as uids only; Deserialize2 turns them back into references.
    WriteUids(os, tenantUserList_);
    WriteList(os, tenantFukidashi, WritePair);
    StreamUtil::WriteShort(os, inversion_);
    WritePair(os, baseAddress_);
    WriteInts(os, bonusValue_);
    StreamUtil::WriteShort(os, myHomeCharaDataId_);
    StreamUtil::WriteShort(os, firstMyHome_);
    // No count is written, so the size of records_ is part of the format.
    for (const Int2& month : records_) WriteInts(os, month);
    WriteList(os, tenantBonusList_, WriteInts);
    StreamUtil::WriteInt(os, buildTime_);
    WriteInts(os, strenBonusData);
}

void Tenant::Deserialize(InputStream& stream) {
    uid_ = StreamUtil::ReadInt(stream);
    tenantUId_ = StreamUtil::ReadInt(stream);
    tenantDataId_ = StreamUtil::ReadShort(stream);
    state_ = StreamUtil::ReadShort(stream);
    stateCnt_ = StreamUtil::ReadInt(stream);
    dungeonCnt_ = StreamUtil::ReadInt(stream);
    dungeonCntMax_ = StreamUtil::ReadInt(stream);
    dungeonProgressEva_ = StreamUtil::ReadInt(stream);
    dungeonProgressEvaPri_ = StreamUtil::ReadInt(stream);
    dungeonObjList_ = ReadList(stream, ReadDungeonObject);
    treasureLv_ = StreamUtil::ReadShort(stream);
    build_townPopular = StreamUtil::ReadShort(stream);
    flag_ = StreamUtil::ReadInt(stream);
    // Only parked here: tenantUserList_ is untouched until Deserialize2.
    loadData_tenantUserList_ = ReadUids(stream);
    tenantFukidashi = ReadList(stream, ReadPair);
    inversion_ = StreamUtil::ReadShort(stream);
    baseAddress_ = ReadPair(stream);
    ReadInts(stream, bonusValue_);
    myHomeCharaDataId_ = StreamUtil::ReadShort(stream);
    firstMyHome_ = StreamUtil::ReadShort(stream);
    for (Int2& month : records_) ReadInts(stream, month);
    tenantBonusList_ = ReadList(stream, ReadNeighbour);
    buildTime_ = StreamUtil::ReadInt(stream);
    ReadInts(stream, strenBonusData);
}

// Second step of loading, to be run once App().humans_ holds the loaded agents. The saved order is
// kept, which matters for a dungeon, where the first in the list leads. A uid without an agent is
// logged and left out, so the list can come back shorter; emptying it first keeps a repeated call
// from doubling it.
void Tenant::Deserialize2() {
    tenantUserList_.RemoveAllElements();
    for (int i = 0; i < loadData_tenantUserList_.Length(); ++i) {
        const int uid = loadData_tenantUserList_[i];
        if (const Ref<Character2> user = FindByUid(App().humans_, uid)) tenantUserList_.AddElement(user);
        else Log::Info(Concat(u"■Tenant deserialize2() human キャラ探索失敗 i = ", i, u", uid = ", uid));
    }
}
