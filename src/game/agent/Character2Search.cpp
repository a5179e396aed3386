// When a battle begins and ends for an agent, and the searches for what is nearest to it.
#include <cmath>
#include <cstdlib>

#include "game/agent/Character2.h"
#include "game/data/QuestData.h"
#include "game/world/GameUtil.h"
#include "game/world/ItemObj.h"
#include "game/world/ListSteps.h"
#include "game/world/MAA.h"
#include "game/world/MAAGroup.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

constexpr int SETTLING_TIME = 5;  // ticks in a state before a battle may interrupt it
constexpr int FIGHT_AREA = 6;     // in half cells

// The values of notBattleStartReason.
constexpr int REASON_UNSETTLED = 1;
constexpr int REASON_ASTRAY = 2;
constexpr int REASON_CARRYING = 3;
constexpr int REASON_NO_ENEMY = 4;
constexpr int REASON_FENCE = 5;
constexpr int REASON_NONE = 6;

// Writes the ground distance into every candidate, and returns the one that an exchange sort by distance would put
// first: the first candidate unless a later one is nearer, and of those the last that is nearest.
template <class T, class Test>
Ref<T> FindNearest(const Vector<Ref<T>>& list, const Vector3D& from, Test isCandidate) {
    int first = -1;
    for (int i = 0; i < list.Size(); ++i) {
        const Ref<T>& object = list[i];
        if (!isCandidate(object)) continue;
        object->temp_dis = GameUtil::GetGroundDistance(from, object->pos_);
        if (first < 0) first = i;
    }
    if (first < 0) return nullptr;
    int nearest = first;
    for (int i = list.Size() - 1; i > first; --i) {
        if (isCandidate(list[i]) && list[i]->temp_dis < list[nearest]->temp_dis) nearest = i;
    }
    return list[nearest];
}

// Nobody fights across the town's fence.
bool HasEnemy(const Character2& agent) {
    return agent.nearEnemy_ && agent.nearEnemy_->isInTown_ == agent.isInTown_;
}

int FindReasonNotToFight(const Character2& human) {
    if (human.IsCarrying()) return REASON_CARRYING;
    if (!human.nearEnemy_) return REASON_NO_ENEMY;
    return HasEnemy(human) ? REASON_NONE : REASON_FENCE;
}

// The quest under way, if the adventurer takes part in it.
Ref<Quest> QuestOf(const Character2& human) {
    return Village().IsSelectQuest() && human.JoinsQuest() ? Village().selectQuest_ : nullptr;
}

void OpenNest(Quest& quest) {
    quest.maa_ = MAA::GenerateMonsterAppearBox(MAA::MATYPE_QUEST, quest.address_);
    if (!quest.maa_) return;
    quest.maa_->appearNumMax_ = quest.GetQuestData()->GetMonsterNum();
    App().PlayBgm(AppData::RESSOUND_SND_BGM_BATTLE);
    App().AddPopupMessage(UserData::PUPID_QUEST_MONSTER_START);
}

}  // namespace

// Cells off the map are clear.
bool Character2::IsEnemyArea(Int2 address) {
    return Map::IsInMap(address) && Map::CellAt(address).Check(Mapchip::FLG_ENEMYAREA);
}

bool Character2::ChBattlePrepareStart() {
    if (stateCnt_ < SETTLING_TIME || Check(FLG_GOHOME) || !isInMoveArea[0]) return false;
    if (IsMonster()) return HasEnemy(*this);
    if (!IsHuman() || IsCarrying() || !Map::IsInMap(address_)) return false;
    return IsEnemyArea(address_) ? BindToNest() : OpenQuestBattle();
}

// A party member passes by every nest but that of its quest. Where none is found, an earlier binding holds.
bool Character2::BindToNest() {
    const Ref<Quest> quest = QuestOf(*this);
    for (const Ref<MAA>& nest : App().monsterAppearAreas_) {
        if (quest && UidOf(quest->maa_) != nest->uid_) continue;
        if (!GameUtil::IsWithin(nest->address_, address_, 1)) continue;
        maa_ = nest;
        break;
    }
    return static_cast<bool>(maa_);
}

// The first of a hunting party to come to the place opens the nest, and binds to it only on a later call.
bool Character2::OpenQuestBattle() {
    const Ref<Quest> quest = QuestOf(*this);
    if (!quest || quest->GetQuestData()->type_ != QuestData::TYPE_MONSTER) return false;
    if (!GameUtil::IsWithin(quest->address_, address_, 1)) return false;
    if (quest->maa_) maa_ = quest->maa_;
    else OpenNest(*quest);
    return true;
}

bool Character2::ChBattleStart() {
    if (Check(FLG_GOHOME | FLG_GOHOME_NOTRETURN)) return false;
    if (stateCnt_ < SETTLING_TIME || !isInMoveArea[0]) {
        notBattleStartReason = stateCnt_ < SETTLING_TIME ? REASON_UNSETTLED : REASON_ASTRAY;
        return false;
    }
    if (!IsHuman()) return IsMonster() && HasEnemy(*this);
    notBattleStartReason = FindReasonNotToFight(*this);
    return notBattleStartReason == REASON_NONE;
}

bool Character2::ChBattleEnd() const {
    return (IsHuman() || IsMonster()) && !HasEnemy(*this);
}

// Within its battle group, or else among all who belong to its nest.
Ref<Character2> Character2::GetNearEnemy2() {
    if (Check(FLG_BATTLEINGROUP)) {
        if (!maaGroup_) return nullptr;
        return FindNearest(IsHuman() ? maaGroup_->monsterList_ : maaGroup_->humanList_, pos_, IsBattleChara);
    }
    if (!maa_) return nullptr;
    const WorldList<Character2>& enemies = IsHuman() ? App().monsters_ : App().humans_;
    return FindNearest(enemies.AsVector(), pos_, [this](const Ref<Character2>& enemy) {
        return IsBattleChara(enemy) && enemy->maa_ && enemy->maa_->uid_ == maa_->uid_;
    });
}

Ref<MAA> Character2::GetNearMAA() {
    Vector<Ref<MAA>> nests = App().monsterAppearAreas_.AsVector();
    for (const Ref<MAA>& nest : nests) {
        const int dx = nest->address_[0] - address_[0];
        const int dy = nest->address_[1] - address_[1];
        nest->temp_disAddress = ToInt(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
    }
    ExchangeSort(nests, [](const Ref<MAA>& nest) { return nest->temp_disAddress; });
    return nests.IsEmpty() ? nullptr : nests.FirstElement();
}

// Nobody is fetched from a battlefield.
Ref<Character2> Character2::GetNearDownChara() {
    return FindNearest(App().humans_.AsVector(), pos_, [](const Ref<Character2>& human) {
        return human->state_ == STATE_HUMAN_DOWN && !IsEnemyArea(human->address_);
    });
}

Ref<ItemObj> Character2::GetNearItem() {
    return FindNearest(App().itemObjs_, pos_,
                       [](const Ref<ItemObj>& box) { return box->state_ == ItemObj::STATE_TRESUREBOX; });
}

bool Character2::IsBattleChara(const Ref<Character2>& chara) {
    switch (chara->state_) {
        case STATE_HUMAN_DOWN:
        case STATE_MONSTER_DIE:
        case STATE_MONSTER_APPEAR:
        case STATE_MONSTER_APPEAR2:
        case STATE_TENANTUSE:
        case STATE_PARABOLA_AUTOMOVE:
        case STATE_RESCUED: return false;
        default: return chara->isInMoveArea[0];
    }
}

bool Character2::IsInFightArea2(const Ref<Character2>& enemy, Int2 charger_address2) {
    return IsBattleChara(enemy) && GetAddressDis(charger_address2, enemy->address2_) < FIGHT_AREA;
}

float Character2::GetDis(const Ref<Character2>& c1, const Ref<Character2>& c2) {
    return GameUtil::GetGroundDistance(c1->pos_, c2->pos_);
}

int Character2::GetAddressDis(Int2 address1, Int2 address2) {
    return GetAddressDis(address1[0], address1[1], address2[0], address2[1]);
}

int Character2::GetAddressDis(int address1_x, int address1_y, int address2_x, int address2_y) {
    return std::abs(address1_x - address2_x) + std::abs(address1_y - address2_y);
}

bool Character2::IsCharging() const {
    return Check(FLG_CHARGE) || seb_ == SEB_H_MAGIC;
}
