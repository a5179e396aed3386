#pragma once

// The steps that several pages of the debug screen share.

#include "framework/util/StringUtil.h"
#include "game/data/BaseData.h"
#include "game/form/GameForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/WorldAccess.h"

using world::App;
using world::Village;

// A record found for the first time is marked new.
inline void Unlock(BaseData& record, int state = BaseData::STATE_FINDED) {
    if (record.state_ == BaseData::STATE_UNFINDED) record.new_ = true;
    record.state_ = state;
}

template <class Record>
void UnlockAll(const Array<Ref<Record>>& table) {
    for (const Ref<Record>& record : table) Unlock(*record);
}

// Through each record's own ChangeState, with whatever else a discovery brings.
template <class Record>
void DiscoverAll(const Array<Ref<Record>>& table) {
    for (const Ref<Record>& record : table) record->ChangeState(BaseData::STATE_FINDED);
}

// Raises the cap on adventurers, and has them arrive in quick succession.
inline void CrowdVillage() {
    UserData::HUMAN_MAX = 30;
    Village().test_manyAppearHuman = 1;
}

// The next quest of a QuestData::TYPE_; null when the map has no place for it.
inline Ref<Quest> GenerateStartQuest(int type) {
    return Village().GenerateQuest(type, Village().GetStartQuest(type));
}

// Of a talk record or an event message.
inline String FirstField(const String& record) {
    return record.IsEmpty() ? record : StringUtil::Split(record, u"\t")[0];
}
