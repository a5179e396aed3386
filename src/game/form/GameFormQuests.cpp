// New quests and how they are announced, and the quest board.
#include "framework/util/Property.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/village/RecordSearch.h"
#include "game/world/GameUtil.h"
#include "game/world/Quest.h"
#include "game/world/WorldAccess.h"

using world::App;
using world::Village;

namespace {

// In the first year: the month of the first offer, and the first in which there is more than a single dungeon.
constexpr int FIRST_OFFER_MONTH = 6;
constexpr int FIRST_HUNT_MONTH = 8;
constexpr int BOSS_QUEST_POINTS = 500;
// Counted on the boss's total defeats: with 1 to 8 behind it only the second-lap talk can run, and
// from 9 on the last-lap talk can run as well.
constexpr int BOSS_DEFEATS_BEFORE_LAST = 9;

int CountQuests(int type) {
    return CountOf(App().quests_, [type](const Quest& quest) { return quest.GetQuestData()->type_ == type; });
}

// Keeps the two kinds in balance on the board.
int ChooseQuestType() {
    const int dungeons = CountQuests(QuestData::TYPE_DUNGEON);
    const int hunts = CountQuests(QuestData::TYPE_MONSTER);
    // The kind with fewer quests on the board wins: 2 dungeons against 1 hunt gives a hunt, 1
    // against 2 a dungeon. A tie is an even draw, but is always a hunt until the shop flag is set.
    bool hunt = dungeons > hunts;
    if (dungeons == hunts) hunt = GameUtil::Random(100) >= 50 || !Village().ChEventFlg(UserData::EVENTFLG_SHOP);
    // Enough quest points override the balance, since a boss is announced only for a quest of the
    // monster type.
    return hunt || Village().questPoint_ >= BOSS_QUEST_POINTS ? QuestData::TYPE_MONSTER : QuestData::TYPE_DUNGEON;
}

// Null while no adventurer has been found.
Ref<CharacterData> ChooseTeller() {
    const auto found = Select(App().characterData_, IsFound);
    return found.IsEmpty() ? nullptr : PickRandom(found);
}

// Runs an event and makes `speaker`, of a SubForm::TALK_TYPE_, the one who speaks in its talk.
void Tell(int eventId, const AppData::TextArgs& args, int speakerType, const Ref<BaseData>& speaker) {
    const Ref<SubForm> talk = App().ExecEvent(eventId, args);
    // The event has already run here, so a null speaker, as when no adventurer has been found,
    // only leaves the talk's speaker as the event set it.
    if (!talk || !speaker) return;
    talk->humanCharaType_ = speakerType;
    talk->humanCharaIndex_ = speaker->id_;
}

void TellOnceAsMonster(int eventId, const Ref<MonsterData>& monster) {
    if (!App().CheckAlreadyEvent(eventId)) Tell(eventId, std::nullopt, SubForm::TALK_TYPE_MONSTER, monster);
}

// Returns the monster so that the caller can go on to its follow-up events.
Ref<MonsterData> ShowMonster(int windowType, const QuestData& quest) {
    const auto window = New<SubForm>(windowType);
    window->monsterData_ = App().monsterData_[quest.monster_bossData_];
    App().Push(window);
    return window->monsterData_;
}

void AnnounceBoss(const QuestData& quest, const Ref<CharacterData>& teller) {
    Tell(AppData::EVENT_QUESTDISCOVER_BOSS, std::nullopt, SubForm::TALK_TYPE_CHARA, teller);
    const Ref<MonsterData> boss = ShowMonster(SubForm::TYPE_BOSS_APPEAR, quest);
    // The size index is an offset from the base id, so these events must keep consecutive ids in
    // order of size.
    world::ExecEventOnce(AppData::EVENT_BOSS_APPEAR_MCOMMENT + boss->sizeIndex_);
    App().ExecEvent(AppData::EVENT_BOSS_APPEAR, boss->name_);
    if (boss->dieCnt_total_ >= 1) TellOnceAsMonster(AppData::EVENT_BOSS_2LAPS, boss);
    if (boss->dieCnt_total_ >= BOSS_DEFEATS_BEFORE_LAST) TellOnceAsMonster(AppData::EVENT_BOSS_LAPS_LAST, boss);
    // Spent on the announcement, not on the defeat; left at 500 or more, they would make
    // ChooseQuestType return a hunt every time.
    Village().questPoint_ = 0;
}

void AnnounceOutbreak(const QuestData& quest, const Ref<CharacterData>& teller) {
    Tell(AppData::EVENT_QUESTDISCOVER_MONSTER, quest.nameDiscover_, SubForm::TALK_TYPE_CHARA, teller);
    const Ref<MonsterData> monster = ShowMonster(SubForm::TYPE_MANYMONSTER_APPEAR, quest);
    if (quest.clearNum_ >= 1) TellOnceAsMonster(AppData::EVENT_MANYMONSTER_ADD_RETURN, monster);
}

// The first quest of a kind comes with an explanation in place of the teller's report.
void AnnounceOrdinary(const QuestData& quest, const Ref<CharacterData>& teller, int explanation, int report) {
    if (App().CheckAlreadyEvent(explanation)) Tell(report, quest.nameDiscover_, SubForm::TALK_TYPE_CHARA, teller);
    else App().ExecEvent(explanation);
}

void Announce(int type, const QuestData& quest) {
    const bool dungeon = type == QuestData::TYPE_DUNGEON;
    App().AddPopupMessage(dungeon ? UserData::PUPID_QUEST_DUNGEON : UserData::PUPID_QUEST_MONSTER, quest.GetName(),
                          UserData::PUP_WAIT[UserData::PUPID_QUEST_DUNGEON]);
    Village().OnEventFlg(UserData::EVENTFLG_QUEST);

    const Ref<CharacterData> teller = ChooseTeller();
    // The type is tested before the flags, so the boss and outbreak flags count only for hunts,
    // and the boss flag wins if both are set.
    if (dungeon) {
        AnnounceOrdinary(quest, teller, AppData::EVENT_FIRST_QUEST_DUNGEON, AppData::EVENT_QUESTDISCOVER_DUNGEON);
    } else if (quest.Check(QuestData::FLAG_QUEST_BOSS)) {
        AnnounceBoss(quest, teller);
    } else if (quest.Check(QuestData::FLAG_QUEST_MANYMONSTER)) {
        AnnounceOutbreak(quest, teller);
    } else {
        AnnounceOrdinary(quest, teller, AppData::EVENT_FIRST_QUEST_MONSTER, AppData::EVENT_QUESTDISCOVER_MONSTER);
    }
}

}  // namespace

// Adds at most one quest per call. A call is due in even months, after a failed attempt, or when
// the board is empty.
void GameForm::AddQuest() {
    AppData& apdat = App();
    UserData& udat = Village();
    const int month = apdat.save_->ints[AppData::SAVEI_MONTH];
    const bool firstYear = apdat.save_->ints[AppData::SAVEI_YEAR] == 0;
    // Reading the flag also clears it, so a retry is used up even if a check below returns early.
    const bool retry = std::exchange(addQuestFalse, false);
    const bool due = month % 2 == 0 || retry || apdat.quests_.IsEmpty();
    if (!due || (firstYear && month < FIRST_OFFER_MONTH)) return;
    // The village's rank sets how many quests the board may hold.
    if (apdat.quests_.Size() >= UserData::QUEST_NUM[udat.nowRank_]) return;

    int type = ChooseQuestType();
    // In months 6 and 7 of the first year this overrides the choice above: a dungeon, and only
    // while none is on the board.
    if (firstYear && month < FIRST_HUNT_MONTH) {
        if (CountQuests(QuestData::TYPE_DUNGEON) != 0) return;
        type = QuestData::TYPE_DUNGEON;
    }
    if (const Ref<Quest> quest = udat.GenerateQuest(type, udat.GetStartQuest(type))) {
        Announce(type, *quest->GetQuestData());
    } else {
        // Nothing could be generated, so the next call is due even in an odd month.
        addQuestFalse = true;
    }
}

// Opens the board at a quest. The state set here glides the camera to that quest's cell and then
// hands over to the selection state, which divides by the list's size and so needs at least one
// quest. An index past the end falls back to the first quest; a negative one must not be passed.
void GameForm::StartDungeonStart(int startIndex) {
    if (App().quests_.IsEmpty()) return;
    questList_ = App().quests_;
    questIndex_ = startIndex < questList_.Size() ? startIndex : 0;
    ChangeState(STATE_DUNGEON_MOVE);
}
