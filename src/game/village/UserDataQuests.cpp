// Which quest is offered, how the adviser rates it, and how it is given up.
#include <algorithm>

#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/MAA.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

// Chooses a quest for the village's rank, puts it on the map, rates the party and the progress,
// and winds the quest up when the player gives in. GetStartQuest picks the data by type and
// chance; GenerateQuest draws a treasure level, finds a place and, for a dungeon, builds it before
// the quest is made. SetSelectQuest marks the quest in hand, on which Quit_quest later acts. The
// choice depends on questRank_, questPoint_ and questDungeonCnt_, and choosing a dungeon can reset
// the last of these.
constexpr int MANYMONSTER_RATE = 40;  // per cent of the hunts
constexpr int MANYMONSTER_CHOICES = 6;

// Outbreak quests name their monster in the same field as boss quests, so this serves both.
const MonsterData& BossOf(const QuestData& quest) {
    return *UserData::apdat_->monsterData_[quest.monster_bossData_];
}

// The boss of the present rank until it has been beaten; then the one beaten least often.
Ref<QuestData> ChooseBossQuest(int questRank) {
    const auto bossQuests = Select(UserData::apdat_->questData_,
                                   [](const QuestData& quest) { return quest.Check(QuestData::FLAG_QUEST_BOSS); });
    Ref<QuestData> ofRank;
    // The search needs a first entry to compare with, so the quest table must hold at least one
    // boss quest.
    Ref<QuestData> leastBeaten = bossQuests.FirstElement();
    for (const Ref<QuestData>& quest : bossQuests) {
        if (quest->appearRank_ == questRank) ofRank = quest;
        // The strict comparison leaves ties with the earlier quest in the table.
        if (BossOf(*quest).dieCnt_total_ < BossOf(*leastBeaten).dieCnt_total_) leastBeaten = quest;
    }
    // Once the boss of this rank has fallen, rank no longer counts: with 1, 2 and 0 defeats the
    // third boss is chosen, whatever its rank.
    return ofRank && BossOf(*ofRank).dieCnt_total_ < 1 ? ofRank : leastBeaten;
}

// The latest outbreaks of monsters that the player already knows.
Vector<Ref<QuestData>> ListOutbreaks(int questRank) {
    Vector<Ref<QuestData>> manyMonsterQuestList;
    // The list is read from its end, so the cap of six keeps the later entries and drops the
    // earlier ones.
    for (int i = QuestData::MANYMONSTER_QUESTS.Size() - 1; i >= 0 && manyMonsterQuestList.Size() < MANYMONSTER_CHOICES;
         --i) {
        const Ref<QuestData> quest = QuestData::MANYMONSTER_QUESTS[i];
        if (quest->appearRank_ <= questRank && BossOf(*quest).isAppearWindow_) manyMonsterQuestList.AddElement(quest);
    }
    return manyMonsterQuestList;
}

Ref<QuestData> ChooseHunt(int quest_type, int questRank) {
    AppData& game = *UserData::apdat_;
    if (GameUtil::Random(100) < MANYMONSTER_RATE && game.CheckAlreadyEvent(AppData::EVENT_FIRST_QUEST_MONSTER)) {
        const Vector<Ref<QuestData>> outbreaks = ListOutbreaks(questRank);
        // When no outbreak qualifies, the choice falls through to an ordinary hunt.
        if (!outbreaks.IsEmpty()) return PickRandom(outbreaks);
    }
    return PickRandom(Select(game.questData_, [=](const QuestData& quest) {
        // An ordinary hunt must match the rank exactly, whereas an outbreak may also come from a
        // lower one.
        return quest.appearRank_ == questRank && quest.type_ == quest_type &&
               !quest.Check(QuestData::FLAG_QUEST_BOSS | QuestData::FLAG_QUEST_MANYMONSTER);
    }));
}

Ref<QuestData> ChooseDungeon(UserData& village) {
    constexpr auto& RATES = UserData::QUESTDUNGEON_RARE_RATE;
    // The chance goes by questDungeonCnt_, and counts beyond the table use its last rate: with
    // five rates, a count of 7 reads entry 4. The draw is made once for the whole search, not once
    // per dungeon.
    const bool wantsRare = GameUtil::Random(100) < RATES[std::min(village.questDungeonCnt_, RATES.Length() - 1)];
    Vector<Ref<QuestData>> questList;
    for (const Ref<QuestData>& quest : UserData::apdat_->questData_) {
        if (quest->appearRank_ != village.questRank_ || quest->type_ != QuestData::TYPE_DUNGEON) continue;
        if (quest->Check(QuestData::FLAG_QUEST_BOSS)) continue;
        if (!quest->Check(QuestData::FLAG_QUEST_RARE_DUNGEON)) {
            questList.AddElement(quest);
        } else if (wantsRare) {
            // The first rare dungeon of the rank wins outright and starts the count again. If the
            // rank has none, the count is left alone and an ordinary dungeon is picked.
            village.questDungeonCnt_ = 0;
            return quest;
        }
    }
    return PickRandom(questList);
}

int AverageLuck() {
    const auto adventurers = Select(UserData::apdat_->characterData_, IsFound);
    int sum = 0;
    for (const Ref<CharacterData>& adventurer : adventurers) sum += adventurer->baseParam_[CharacterData::BP_LUCK];
    // The division drops the fraction, so lucks of 10, 15 and 16 average 13. The test for an empty
    // list avoids dividing by zero.
    return adventurers.IsEmpty() ? 0 : sum / adventurers.Size();
}

int DrawTreasureLv(const UserData& village, int quest_type, const QuestData& questData) {
    const auto rankScore = [](int rank) { return std::clamp(rank, 0, 5) * 10; };
    // Each rank gives at most 50, so the two together can already fill the scale of 100. Ranks 3
    // and 2 give 50; with a draw of 15 a hunt falls to 45, while a dungeon rises to 55 and gains
    // up to 20 more from luck.
    int score = rankScore(village.nowRank_) + rankScore(village.questRank_);
    if (quest_type == QuestData::TYPE_DUNGEON) {
        score += GameUtil::Random(30) - 10;
        score += GameUtil::RateConvert(AverageLuck(), 0, 30, 0, 20, true);
    } else if (quest_type == QuestData::TYPE_MONSTER) {
        score += GameUtil::Random(30) - 20;
    }
    const int lv = GameUtil::RateConvert(score, 0, 100, QuestData::TREASURELV_MIN, QuestData::TREASURELV_MAX, true);
    // A rare dungeon gets one level more, but never above the top of the scale.
    return questData.Check(QuestData::FLAG_QUEST_RARE_DUNGEON) ? std::min(lv + 1, QuestData::TREASURELV_MAX) : lv;
}

void QuitHunt(const Ref<MAA>& nest) {
    // A hunt may have no nest. The selection is ended all the same, but the nest's steps and the
    // return to the main music are skipped.
    if (nest) {
        nest->Dissolution();
        nest->state_ = MAA::STATE_DISAPPEAR;
        nest->stateCnt_ = 0;
        MAA::UpdateEnemyAppearData();
    }
    Quest::EndSelectQuest();
    if (nest) UserData::apdat_->PlayBgmMain();
}

void QuitDungeon(Tenant& dungeon) {
    dungeon.state_ = Tenant::STATE_FADEOUT;
    dungeon.stateCnt_ = 0;
    const Vector<Ref<Character2>> party = dungeon.tenantUserList_;
    for (int i = 0; i < party.Size(); ++i) {
        // Members may be hidden while inside, so they are made visible before being sent on their
        // way.
        party[i]->FlagOff(Character2::FLG_NOTDISP);
        party[i]->ChangeState(Character2::STATE_GOTENANT);
        party[i]->AddCommandWait(5 * i, true);  // one after another
        party[i]->AddCommandGoTenant(Character2::GOMODE_FREE);
    }
    // The address is read from the dungeon's first map chip, so the dungeon must still have one at
    // this point.
    TenantData::DestructTenant(dungeon.mapchips_[0]->address_, true);
    Quest::EndSelectQuest();
}

int Percent(int value, int max) {
    return GameUtil::RateConvert(value, 0, max, 0, 100, true);
}

// In per cent.
int QuestProgress(const Quest& quest, const QuestData& questData) {
    if (questData.type_ == QuestData::TYPE_DUNGEON) {
        // A dungeon quest without its dungeon counts as no progress.
        return quest.dungeon_ ? Tenant::GetDungeonSearchRate(quest.dungeon_->dungeonCnt_) : 0;
    }
    if (questData.type_ != QuestData::TYPE_MONSTER) return 0;
    if (questData.Check(QuestData::FLAG_QUEST_BOSS)) {
        const auto boss = FindFirst(UserData::apdat_->monsters_,
                                    [](const Character2& monster) { return monster.Check(Character2::FLG_BOSS); });
        // Progress is the health the boss has lost: 30 of 120 left is 25 per cent, so 75 is
        // returned. With no boss on the map it is 0.
        return boss ? 100 - Percent(boss->GetHp(), boss->GetHpMax()) : 0;
    }
    const int total = questData.GetMonsterNum();
    // Those yet to appear are added to those still out. Of 11 monsters, with 8 appeared and 3 of
    // them still out, 6 remain. Without a nest all of them do.
    const int remaining = quest.maa_ ? total - quest.maa_->appearNumSum_ + quest.maa_->appearNum_ : total;
    // Both sides are reduced by one, so a single monster left already reads as 100. In the case of
    // 6 remaining out of 11 it is 100 - 5 of 10, or 50.
    return 100 - Percent(remaining - 1, total - 1);
}

}  // namespace

Ref<QuestData> UserData::GetStartQuest(int quest_type) {
    if (quest_type == QuestData::TYPE_DUNGEON) return ChooseDungeon(*this);
    if (quest_type == QuestData::TYPE_MONSTER) {
        // CH_MODE 1 names the boss by index and goes before the quest points; below QUEST_BOSS
        // points the choice is an ordinary hunt or an outbreak.
        if (QuestData::CH_MODE == 1) return QuestData::BOSS_QUESTS[QuestData::CH_INDEX];
        if (questPoint_ >= QUEST_BOSS) return ChooseBossQuest(questRank_);
    }
    return ChooseHunt(quest_type, questRank_);
}

Ref<Quest> UserData::GenerateQuest(int quest_type) {
    return GenerateQuest(quest_type, GetStartQuest(quest_type));
}

Ref<Quest> UserData::GenerateQuest(int quest_type, const Ref<QuestData>& questData) {
    // The data is dereferenced at once, so it must not be null.
    const int treasureLv = DrawTreasureLv(*this, quest_type, *questData);
    const std::optional<Int2> address = Quest::GetQuestAppearAddress();
    // Without a free place there is no quest, and the caller must be ready for null.
    if (!address) return nullptr;

    Ref<Tenant> dungeon;
    if (quest_type == QuestData::TYPE_DUNGEON) {
        dungeon = Proc_buildDungeon(questData, treasureLv, *address);
        dungeon->treasureLv_ = treasureLv;
    } else if (quest_type != QuestData::TYPE_MONSTER) {
        return nullptr;
    }
    // The dungeon has to be built first, because the quest takes its base address, not the free
    // place that was found.
    const Ref<Quest> quest = Quest::GenerateQuest(questData, dungeon ? dungeon->baseAddress_ : *address);
    quest->treasureLv_ = treasureLv;
    quest->dungeon_ = dungeon;
    return quest;
}

void UserData::SetSelectQuest(const Ref<Quest>& quest) {
    selectQuest_ = quest;
    // The dungeon bar's count starts afresh with each selection.
    cnt_dungeonBar_ = 0;
}

// A dungeon quest whose dungeon is gone stays selected: the dungeon bar takes it off the board.
void UserData::Quit_quest() {
    // The quest, its nest and its dungeon are taken into locals before anything ends, because the
    // selection is closed on the way and QuitHunt still looks at the nest afterwards.
    const Ref<Quest> quest = selectQuest_;
    if (!quest) return;
    const int type = quest->GetQuestData()->type_;
    const Ref<MAA> nest = quest->maa_;
    const Ref<Tenant> dungeon = quest->dungeon_;
    if (type == QuestData::TYPE_MONSTER) QuitHunt(nest);
    else if (type == QuestData::TYPE_DUNGEON && dungeon) QuitDungeon(*dungeon);
}

void UserData::UpQuestRank() {
    const Array<int>& calendar = apdat_->save_->ints;
    auto& dates = tpClear_[TPCLEAR_QRANK];
    // The date is filed under the rank being left, so it must be written before the increment:
    // rank 2 fills entry 2 and then becomes 3. At the top rank the date is written again but the
    // rank stays.
    dates[std::clamp(questRank_, 0, dates.Length() - 1)] = {calendar[AppData::SAVEI_YEAR],
                                                            calendar[AppData::SAVEI_MONTH]};
    if (questRank_ < QUESTRANK_MAX) ++questRank_;
}

int UserData::GetQuestJoinCommentIndex(const Ref<QuestData>& questData) const {
    int levels = 0;
    for (const int id : joinQuestList_) {
        // All of an adventurer's levels are added up, not just one of them.
        for (const int lv : apdat_->characterData_[id]->lv_) levels += lv;
    }
    const int sizeScore =
        GameUtil::RateConvert(joinQuestList_.Size(), QuestData::JOIN_MIN, QuestData::JOIN_MAX, 0, 100, true);
    // Ten levels in all score 0, 250 score 100, and from 490 on the score stays at 200.
    const int levelScore = std::clamp((100 * levels - 1000) / 240, 0, 200);
    // Level weighs more than numbers, 70 to 30. A size score of 50 and a level score of 100 make
    // 85; against an evaQuest_ of 7000 the edge is 15, which returns 4.
    const int edge = (30 * sizeScore + 70 * levelScore) / 100 - questData->evaQuest_ / 100;

    if (edge >= 22) return 5;
    if (edge >= 15) return 4;
    if (edge >= 8) return 3;
    if (edge >= 2) return 2;
    // For a dungeon, any edge below 2 gets this one answer; a hunt is split again at -5.
    if (questData->type_ == QuestData::TYPE_DUNGEON) return 6;
    return edge >= -5 ? 1 : 0;
}

int UserData::GetQuestContinueCommentIndex(const Ref<Quest>& quest, const Ref<QuestData>& questData) {
    // With no quest to measure, the answer is the one for progress above 20 and up to 40.
    if (!quest) return 3;
    const int progress = QuestProgress(*quest, *questData);
    // The further along, the lower the index. The limits are strict, so exactly 80 gives 1 and
    // exactly 20 gives 4.
    if (progress > 80) return 0;
    if (progress > 60) return 1;
    if (progress > 40) return 2;
    return progress > 20 ? 3 : 4;
}

int UserData::GetGameStartWeekNum() {
    const Array<int>& calendar = apdat_->save_->ints;
    // Four weeks to a month and 48 to a year put any date on a single scale: year 2, month 3, week
    // 1 is 96 + 12 + 1 = 109.
    return calendar[AppData::SAVEI_YEAR] * 48 + calendar[AppData::SAVEI_MONTH] * 4 + calendar[AppData::SAVEI_WEEK];
}

void UserData::RefreshNewQuest() {
    for (const Ref<Quest>& quest : apdat_->quests_) quest->new_ = false;
}
