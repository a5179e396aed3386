// What happens when the last monster of a nest has fallen.
#include <algorithm>
#include <utility>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/form/sub/SubForm.h"
#include "game/world/GameUtil.h"
#include "game/world/MAA.h"
#include "game/world/Quest.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// The chance of a cheer, in percent, for one who has beaten no monster, one, or more.
constexpr FixedArray NEST_CHEER_RATES = {15, 40, 60};
constexpr FixedArray QUEST_CHEER_RATES = {15, 30, 60};

void Cheer(Character2& human, ArrayView<int> rates, int wait) {
    const int rate = rates[GameUtil::Clamp(human.GetCharacterData()->monsterDieNum_, 0, 2)];
    if (GameUtil::Random(100) < rate) human.Regist_charaFukidashi(Character2::CF_ID_BATTLE_WIN, wait);
}

// Pays the common share and what the adventurer's own kills have earned, `wait` ticks after the jump for joy.
void PayExp(Character2& human, int share, int wait) {
    CharacterData& record = *human.GetCharacterData();
    const int earned = std::exchange(record.monsterDieExp_, 0);
    record.monsterDieNum_ = 0;
    GrantExp(human, GameUtil::GetLast(Character2::HUMAN_ANIME[Character2::SEB_H_JAMPGLAD]) + wait, share + earned);
}

void RewardHunter(Character2& human, int share) {
    const int state = human.state_;
    if (state != Character2::STATE_GOTENANT && state != Character2::STATE_HUMAN_DOWN &&
        state != Character2::STATE_RESCUED) {
        human.SetHp(human.GetHpMax());
        human.ChangeState(Character2::STATE_HUMAN_WIN);
        Cheer(human, QUEST_CHEER_RATES, 0);
    }
    PayExp(human, share, 20);
    human.FlagOff(Character2::FLG_AURA);
}

// The first hunt announces the travelling shop, and the next one opens it.
void AdvanceShop() {
    if (App().CheckAlreadyEvent(AppData::EVENT_ADD_SHOP)) return Village().OnEventFlg(UserData::EVENTFLG_SHOP);
    Village().StockShopItem();
    ExecEventOnce(AppData::EVENT_ADD_SHOP);
}

}  // namespace

// The adventurers take their turns a few ticks apart.
void MAA::RewardClearing() {
    ChangeState(STATE_DISAPPEAR);
    int wait = 26;
    for (const Ref<Character2>& human : App().humans_) {
        if (!IsAround(*human) || human->isInTown_ || human->state_ == Character2::STATE_HUMAN_DOWN) continue;
        if (human->actNum_ > 1) human->ChangeState(Character2::STATE_HUMAN_WIN);
        human->ResetActNum();
        Cheer(*human, NEST_CHEER_RATES, wait - 21);
        PayExp(*human, getExpSum_ / 2, wait);
        wait += 4;
    }
    ExecEventOnce(AppData::EVENT_FIRST_BATTLE_END);
    UpdateEnemyAppearData();
}

void MAA::WinQuest() {
    ChangeStateOnMap(STATE_DISAPPEAR);
    const Ref<Quest> quest = Village().selectQuest_;
    const Ref<QuestData> questData = quest->GetQuestData();
    const Ref<MonsterData> boss =
        questData->Check(QuestData::FLAG_QUEST_BOSS) ? App().monsterData_[questData->monster_bossData_] : nullptr;

    if (getExpSum_ < 1 && boss) getExpSum_ = boss->GetExp();
    const int share = getExpSum_ / 2;
    for (const int member : Village().joinQuestList_) {
        if (const Ref<Character2> human = FindAdventurer(App().characterData_[member]->id_))
            RewardHunter(*human, share);
    }

    App().Push(ShowQuestResult(quest, SubForm::TYPE_QUEST_FINISH_MONSTER, share));
    if (boss) {
        App().ExecEvent(AppData::EVENT_BOSS_DIE1 + questData->appearRank_);
        App().ExecEvent(AppData::EVENT_BOSS_DIE_AWARD, boss->name_);
    }
    App().ExecEvent(AppData::EVENT_QUEST_FINISH2);
    Village().townPopuarPointStock_ += questData->upTownPopular_;
    Quest::ClearQuest(questData);
    Quest::EndSelectQuest();
    App().PlayBgmMain();
    AdvanceShop();
    ExecEventOnce(AppData::EVENT_NEWS_FIRST_MONSTER);
}
