/*
 * Puts quests on the map, books their success and takes them off the board. A place is sought by
 * random tries on plain ground outside the town, and GenerateQuest adds the new quest to quests_
 * under its own uid. After a success ClearQuest runs before EndSelectQuest, because the points
 * depend on the quests still on the board. Loading takes two passes: links are read as uids and
 * resolved later.
 */
#include "game/world/Quest.h"

#include <algorithm>

#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/SaveFields.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// The rumours that announce a boss as the quest points grow.
struct Omen {
    int questPoint;
    int popup;
};
constexpr Omen OMENS[] = {
    {300, UserData::PUPID_BOSS_APPEAR1},
    {400, UserData::PUPID_BOSS_APPEAR2},
    {UserData::QUEST_BOSS, UserData::PUPID_BOSS_APPEAR3},
};

// Plain ground outside the town, with no quest and no nest within `clearance` cells.
bool IsFreePlace(Int2 address, int clearance) {
    // The bounds test comes first, so that CellAt is asked only for cells on the map.
    if (!Map::IsInMap(address) || Map::IsInTown(address)) return false;
    if (Map::CellAt(address).state_ != Mapchip::STATE_PLAIN) return false;
    const auto isNear = [&](const auto& other) { return GameUtil::IsWithin(other->address_, address, clearance); };
    return std::ranges::none_of(App().quests_.List(), isNear) &&
           std::ranges::none_of(App().monsterAppearAreas_.List(), isNear);
}

bool IsBossOnBoard() {
    return std::ranges::any_of(App().quests_.List(), [](const Ref<Quest>& quest) {
        return quest->GetQuestData()->Check(QuestData::FLAG_QUEST_BOSS);
    });
}

void AddQuestPoints(int points) {
    const int before = Village().questPoint_;
    Village().questPoint_ += points;
    for (const auto& [threshold, popup] : OMENS) {
        // A rumour comes out in the step that reaches its threshold: 290 plus 20 passes 300 and
        // shows the first, while the next gain starts from 310 and does not. A large gain can
        // release several at once.
        if (before < threshold && threshold <= before + points) App().AddPopupMessage(popup);
    }
}

}  // namespace

Ref<Quest> Quest::GenerateQuest(const Ref<QuestData>& questData, Int2 address) {
    const Ref<Quest> quest = New<Quest>();
    quest->uid_ = GetUniqueId();
    quest->dataId_ = questData->id_;
    quest->address_ = address;
    App().quests_.AddElement(quest);
    return quest;
}

int Quest::GetUniqueId() {
    return QUEST_UID = NextFreeUid(App().quests_, QUEST_UID);
}

std::optional<Int2> Quest::GetQuestAppearAddress() {
    const Map::Rect& area = Map::MONSTERAPPEAR_ADDRESS[0];
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The first corner of the area holds the smaller x but the larger y, so y counts up from
        // the second corner.
        const int x = area[0][0] + GameUtil::Random(area[1][0] - area[0][0]);
        const int y = area[1][1] + GameUtil::Random(area[0][1] - area[1][1]);
        if (IsFreePlace({x, y}, 3)) return Int2{x, y};
    }
    return std::nullopt;
}

bool Quest::GetQuestAppearAddress2(Int2 address) {
    // A nest needs less room than a place picked at random, which asks for a clearance of 3.
    return IsFreePlace(address, 2);
}

void Quest::ClearQuest(const Ref<QuestData>& questData) {
    const bool isDungeon = questData->type_ == QuestData::TYPE_DUNGEON;
    ++Village().questNum_;
    if (isDungeon && !questData->Check(QuestData::FLAG_QUEST_RARE_DUNGEON)) ++Village().questDungeonCnt_;
    ++questData->clearNum_;
    if (questData->Check(QuestData::FLAG_QUEST_BOSS)) Village().UpQuestRank();
    if (questData->Check(QuestData::FLAG_QUEST_MANYMONSTER)) {
        MonsterData& monster = *App().monsterData_[questData->monster_bossData_];
        // new_ is set only on the first discovery, so the old state has to be tested before it is
        // overwritten.
        if (monster.state_ == MonsterData::STATE_UNFINDED) monster.new_ = true;
        monster.state_ = MonsterData::STATE_FINDED;
    }
    // The cleared quest is still on the board here, so a boss quest finds itself and earns no
    // points. Nor does another success while a boss is waiting.
    if (!IsBossOnBoard()) AddQuestPoints(isDungeon ? UserData::QUESTP_DUNGEON : UserData::QUESTP_MONSTER);
}

void Quest::EndSelectQuest() {
    for (const Ref<CharacterData>& character : App().characterData_) character->flag_ &= ~CharacterData::FLAG_JOINQUEST;
    // The village lets go of the quest before the list does. With none selected, only the flags
    // above are cleared.
    if (const Ref<Quest> selected = std::exchange(Village().selectQuest_, nullptr))
        App().quests_.RemoveElement(selected);
}

void Quest::ChangeState(int nextState) {
    state_ = nextState;
    stateCnt_ = 0;
}

bool Quest::Update() {
    ++stateCnt_;
    // A quest never asks for its own removal, however long it stands on offer.
    return false;
}

Ref<QuestData> Quest::GetQuestData() const {
    return App().questData_[dataId_];
}

void Quest::Serialize(OutputStream& os) const {
    StreamUtil::WriteInt(os, uid_);
    StreamUtil::WriteShort(os, dataId_);
    StreamUtil::WriteShort(os, treasureLv_);
    WritePair(os, address_);
    StreamUtil::WriteInt(os, UidOf(dungeon_));
    StreamUtil::WriteInt(os, UidOf(maa_));
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteInt(os, stateCnt_);
    StreamUtil::WriteBoolean(os, new_);
}

void Quest::Deserialize(InputStream& stream) {
    uid_ = StreamUtil::ReadInt(stream);
    dataId_ = StreamUtil::ReadShort(stream);
    treasureLv_ = StreamUtil::ReadShort(stream);
    address_ = ReadPair(stream);
    // Kept as uids for Deserialize2. The reads follow Serialize field by field, so both must
    // change together.
    loadData_dungeon_ = StreamUtil::ReadInt(stream);
    loadData_maa_ = StreamUtil::ReadInt(stream);
    state_ = StreamUtil::ReadShort(stream);
    stateCnt_ = StreamUtil::ReadInt(stream);
    new_ = StreamUtil::ReadBoolean(stream);
}

void Quest::Deserialize2() {
    dungeon_ = ResolveUid(Village().tenantList_, loadData_dungeon_);
    maa_ = ResolveUid(App().monsterAppearAreas_, loadData_maa_);
}
