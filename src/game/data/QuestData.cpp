/*
 * Loads the quests and derives a quest's shown name and the size of its horde from earlier wins. A
 * boss quest counts the kills of its boss in MonsterData, a horde quest its own clearNum_, which
 * is saved with the state.
 */
#include "game/data/QuestData.h"

#include <algorithm>

#include "framework/util/StreamUtil.h"
#include "game/data/MonsterData.h"
#include "game/data/RecordLine.h"
#include "game/main/AppData.h"

namespace {

constexpr char16_t NAME_TO_COUNT[] = u"\u00a0";

// A horde grows by two with every win, up to ten.
int ExtraMonsters(int clears) {
    // Three wins add 6 monsters; from the fifth win on it stays at 10.
    return std::min(2 * clears, 10);
}

}  // namespace

void QuestData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    nameDiscover_ = line.NextText();
    type_ = line.NextInt();
    dungeonSearchBack_ = line.NextInt();
    appearRank_ = line.NextInt();
    cost_ = line.NextInt();
    dungeon_tenantData_ = line.NextList();
    dungeon_treasureNum_ = line.NextInts<2>();
    monster_zakoData_ = line.NextList();
    monster_bossData_ = line.NextInt();
    monster_num_ = line.NextInt();
    execsScript_ = line.NextScript();
    upTownPopular_ = line.NextInt();
    evaQuest_ = line.NextInt();
    flag_ = line.NextInt();
}

void QuestData::NewGame() {
    Init();
    if (Check(FLAG_INIT)) ChangeState(STATE_FINDED);
}

void QuestData::Init() {
    state_ = STATE_UNFINDED;
    clearNum_ = 0;
}

void QuestData::Serialize(OutputStream& os) const {
    WriteState(os);
    StreamUtil::WriteInt(os, clearNum_);
}

void QuestData::Deserialize(InputStream& stream) {
    ReadState(stream);
    clearNum_ = StreamUtil::ReadInt(stream);
}

String QuestData::GetName(bool isClear) const {
    if (Check(FLAG_QUEST_BOSS)) {
        // After two kills the coming fight is numbered 3 and the one just won 2. Before the first
        // kill there is no number.
        const int wins = apdat_->monsterData_[monster_bossData_]->dieCnt_total_;
        if (wins >= 1) return Concat(name_, isClear ? wins : wins + 1);
    } else if (Check(FLAG_QUEST_MANYMONSTER)) {
        // With isClear, clearNum_ must already include the win. At 3 the coming attempt shows +6,
        // while the one just won shows +4, the size it was fought at.
        const int earlierClears = isClear ? clearNum_ - 1 : clearNum_;
        if (earlierClears >= 1) return Concat(name_, u"+", ExtraMonsters(earlierClears));
    }
    // A boss quest's name ends in the no-break space that joins it to the count, which a bare name does without.
    return name_.EndsWith(NAME_TO_COUNT) ? name_.Substring(0, name_.Length() - 1) : name_;
}

int QuestData::GetMonsterNum() const {
    return monster_num_ + (Check(FLAG_QUEST_MANYMONSTER) ? ExtraMonsters(clearNum_) : 0);
}
