// The village's section of the game save.
#include "framework/compat/InputStream.h"
#include "framework/compat/OutputStream.h"
#include "framework/util/StreamUtil.h"
#include "game/agent/Character2.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/ListSteps.h"
#include "game/world/Map.h"
#include "game/world/Quest.h"

namespace {

// Numbers are stored in 32 bits or, where they stay small, in 16.
enum class Width { Int, Short };

// Transfer calls the writer and the reader by the same method names, so a method added to one
// needs its twin in the other, with the same widths and order. The stream is held by reference and
// must outlive the writer.
class SectionWriter {
public:
    explicit SectionWriter(OutputStream& os) : os_(os) {}

    // The comma fold runs from left to right, so the order of the arguments is the order of the
    // bytes.
    template <class... Fields>
    void Ints(const Fields&... fields) {
        (Put(Width::Int, fields), ...);
    }
    template <class... Fields>
    void Shorts(const Fields&... fields) {
        (Put(Width::Short, fields), ...);
    }
    template <int N>
    void Flags(const FixedArray<bool, N>& flags) {
        // No count is stored, since the length is part of the type; a change of N changes the
        // format.
        for (const bool flag : flags) StreamUtil::WriteBoolean(os_, flag);
    }
    template <class T>
    void List(Width countWidth, Width width, const Vector<T>& list) {
        Put(countWidth, list.Size());
        for (const T& element : list) Put(width, element);
    }

private:
    void Put(Width width, int value) {
        // A value stored as Short must fit in 16 bits.
        if (width == Width::Int) StreamUtil::WriteInt(os_, value);
        else StreamUtil::WriteShort(os_, value);
    }
    template <class T, int N>
    void Put(Width width, const FixedArray<T, N>& values) {
        // Nested arrays recurse down to their numbers and are stored flat, row after row, without
        // lengths.
        for (const T& value : values) Put(width, value);
    }

    OutputStream& os_;
};

class SectionReader {
public:
    explicit SectionReader(InputStream& stream) : stream_(stream) {}

    template <class... Fields>
    void Ints(Fields&... fields) {
        (Get(Width::Int, fields), ...);
    }
    template <class... Fields>
    void Shorts(Fields&... fields) {
        (Get(Width::Short, fields), ...);
    }
    template <int N>
    void Flags(FixedArray<bool, N>& flags) {
        for (bool& flag : flags) flag = StreamUtil::ReadBoolean(stream_);
    }
    // The list grows as its elements arrive, so a false count costs no memory.
    template <class T>
    void List(Width countWidth, Width width, Vector<T>& list) {
        int count = 0;
        Get(countWidth, count);
        // The check comes before the old elements are removed, so a negative count leaves the list
        // as it was. Fields read earlier have already been replaced.
        if (count < 0) throw IOException(u"a list of the village has a negative length");
        list.RemoveAllElements();
        for (int i = 0; i < count; ++i) {
            // An element may be a number or a fixed array; Get fills either, one number at a time.
            T element{};
            Get(width, element);
            list.AddElement(element);
        }
    }

private:
    void Get(Width width, int& value) {
        value = width == Width::Int ? StreamUtil::ReadInt(stream_) : StreamUtil::ReadShort(stream_);
    }
    template <class T, int N>
    void Get(Width width, FixedArray<T, N>& values) {
        for (T& value : values) Get(width, value);
    }

    InputStream& stream_;
};

// The layout, for writing and for reading. The quest and its party are passed apart, because a load links them later.
template <class Section, class Village, class Uid, class Party>
void Transfer(Section& section, Village& v, Uid& questUid, Party& party) {
    // The order and widths of these calls are the save format. A field that is inserted, moved or
    // given another width shifts what is read after it, so older saves would no longer load
    // correctly.
    section.Ints(v.townPoint_, v.townPopuarPoint_, v.townPopuarPointStock_, v.townPopuarMaxRecord_);
    section.Ints(questUid, v.monsterRank_, v.medalNum_, v.nowRank_, v.dungeon_lastAppear_);
    section.List(Width::Int, Width::Int, party);
    // townAddressIndex is static, not part of one village, yet it is saved here so that a load
    // brings back its value.
    section.Ints(v.mpotParam_, UserData::townAddressIndex, v.cnt_dungeonBar_, v.asEventNumSeason_);
    section.Ints(v.monthWindowState_, v.monthWindowStateCnt_, v.monthCnt_, v.eventActFlg_);
    section.Ints(v.questNum_, v.questDungeonCnt_, v.questRank_, v.questActWeekNum_);
    section.Ints(v.records_, v.monthSellTop, v.appear_rate, v.tpplay_stock);
    section.Ints(v.downNum_, v.itemDiscoverNum_, v.asEventNum_, v.questPoint_);
    section.Shorts(v.residentWeekCnt_);
    section.List(Width::Short, Width::Short, v.addTPPList_);
    section.Shorts(v.tpClear_);
    section.Ints(v.monthDispData_, v.monthDispDataHigh_);
    section.Flags(v.monthDispDataHighFlg_);
    section.List(Width::Int, Width::Short, v.monthDieDatas);
    section.Shorts(v.monthDieDatasDisp);
}

bool HasReachedTheExit(const Character2& human, const Map& map) {
    // Being on one of the two points is not enough; the human must also pass the check for going
    // home.
    return (human.address_ == map.appearPoint_[0] || human.address_ == map.appearPoint_[1]) &&
           human.Check(Character2::FLG_GOHOME | Character2::FLG_GOHOME_NOTRETURN);
}

}  // namespace

void UserData::Serialize(OutputStream& os) const {
    SectionWriter writer(os);
    // Transfer takes the uid by non-const reference, to which a temporary would not bind, hence
    // the named constant.
    const int questUid = UidOf(selectQuest_);
    Transfer(writer, *this, questUid, joinQuestList_);
}

void UserData::Deserialize(InputStream& stream) {
    SectionReader reader(stream);
    // The quest is read as a bare uid and the party into a holding list. Deserialize2 puts both in
    // place.
    Transfer(reader, *this, loadData_selectQuest_, loadData_joinQuestList_);
}

void UserData::Deserialize2() {
    // Needs quests_, humans_ and map_ to be loaded already: the uid is looked up among the quests,
    // and the exit test reads the map.
    selectQuest_ = ResolveUid(apdat_->quests_, loadData_selectQuest_);
    joinQuestList_ = loadData_joinQuestList_;
    // Runs backwards because a removal shifts the later elements down. When 4 is removed, the old
    // 5 takes its place, and it has already been tested.
    for (int i = apdat_->humans_.Size() - 1; i >= 0; --i) {
        if (HasReachedTheExit(*apdat_->humans_[i], *apdat_->map_)) apdat_->humans_.RemoveElementAt(i);
    }
}
