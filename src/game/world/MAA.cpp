// A nest's life: opening, sending out monsters, withdrawing, and its save record.
#include "game/world/MAA.h"

#include <algorithm>

#include "framework/util/BitUtil.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/MAAGroup.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/SaveFields.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// Indexes of GMAB_ERROR_STR.
constexpr int REFUSED_BY_TOWN = 0;
constexpr int REFUSED_NORMAL = 1;
constexpr int REFUSED_QUEST = 2;

constexpr int QUEST_CLEARANCE = 2;  // in cells
constexpr int DEBUG_MONSTER = 13;

// Nests lie beyond the town's last row, so only the row toward it is tested.
bool TouchesTown(Int2 address) {
    for (int dx = -1; dx <= 1; ++dx) {
        if (Map::IsInTownFence(address[0] + dx, address[1] - 1)) return true;
    }
    return false;
}

// Nests of every type and state count, so one that is withdrawing still keeps others away while it
// is listed.
bool IsNestWithin(Int2 address, int range) {
    return std::ranges::any_of(App().monsterAppearAreas_.List(), [&](const Ref<MAA>& nest) {
        return GameUtil::IsWithin(nest->address_, address, range);
    });
}

bool IsWorldFull() {
    return App().monsters_.Size() >= UserData::MONSTER_MAX;
}

bool Refuse(int reason) {
    MAA::GMAB_ERROR_LINE = reason;
    return false;
}

bool HasRoom(int maType, Int2 address) {
    if (TouchesTown(address)) return Refuse(REFUSED_BY_TOWN);
    if (maType == MAA::MATYPE_NORMAL) {
        if (IsWorldFull()) return false;
        if (IsNestWithin(address, MAA::MAA_GENERATE_W)) return Refuse(REFUSED_NORMAL);
    }
    if (maType == MAA::MATYPE_QUEST && IsNestWithin(address, QUEST_CLEARANCE)) return Refuse(REFUSED_QUEST);
    return true;
}

}  // namespace

Ref<MAA> MAA::GenerateMonsterAppearBox(int maType, Int2 appear_address, const Ref<Character2>& boss) {
    if (!HasRoom(maType, appear_address)) return nullptr;

    const Ref<MAA> nest = New<MAA>();
    // The number is drawn while the nest is still unlisted. The nest is then listed before it
    // opens, since the marking of the ground walks the list and would otherwise miss it.
    nest->uid_ = GetUniqueId();
    nest->maType_ = maType;
    nest->address_ = appear_address;
    nest->boss_ = boss;
    App().monsterAppearAreas_.AddElement(nest);

    switch (maType) {
        case MATYPE_NORMAL: nest->OpenNormal(); break;
        // A quest's nest opens empty: Proc_monsterAppear2 sends its monsters one by one, up to
        // appearNumMax_, which is not set here.
        case MATYPE_QUEST: nest->ChangeStateOnMap(STATE_QUEST); break;
        case MATYPE_BOSS: nest->ChangeState(STATE_BOSS); break;
        default: break;
    }
    return nest;
}

// A normal nest sends out all of its monsters at once.
void MAA::OpenNormal() {
    // The count is drawn once, before the first monster. HasRoom has tested the world's limit for
    // the nest as a whole, so the group comes out complete even if it passes MONSTER_MAX.
    for (int left = DrawMonsterCount(); left > 0; --left) {
        const int monsterDataId = FIXED_MONSTER == 1 ? DEBUG_MONSTER : Character2::GetAppearMonsterDataId();
        monsterList_.AddElement(AppearMonster(address_, false, monsterDataId));
    }
    ChangeStateOnMap(STATE_NORMAL);
}

int MAA::DrawMonsterCount() const {
    const int year = App().save_->ints[AppData::SAVEI_YEAR];
    const int month = App().save_->ints[AppData::SAVEI_MONTH];
    int count = 1 + (year < 4 ? GameUtil::DrawByCumulativeRate(APPEAR_NUM)
                              : GameUtil::DrawByCumulativeRate(APPEAR_NUM_AFTER5YEAR));
    // Adventurers close by add 0 to 3 more: a single one adds none, since Random(1) can only give
    // 0, and with five a draw of 4 is cut to 3.
    if (const int humans = CountHumansAround(); humans > 0) count += std::min(GameUtil::Random(humans), 3);
    // In the first months the count is 1 whatever was drawn. The draws above are made all the
    // same, and skipping them would shift the random numbers that follow.
    return year == 0 && month < 7 ? 1 : count;
}

void MAA::AppearMonsterFromHuman(const Ref<Character2>& chara) {
    if (Quest::GetQuestAppearAddress2(chara->address_)) GenerateMonsterAppearBox(MATYPE_NORMAL, chara->address_);
}

// The target joins without the flag, and is listed again when it charges itself.
void MAA::GenerateMAAGroupFromChara(const Ref<MAA>& maa, const Ref<Character2>& charger,
                                    const Ref<Character2>& target) {
    if (!maa) return;
    MAAGroup& group = *maa->maaGroup_;
    // Either side may charge, so the monster of the pair is picked out first; the two must be of
    // opposite kinds. MAAGroup::Update_target keeps flagged members only, so a target still
    // without the flag at the turn's end is dropped.
    group.monsterList_.AddElement(charger->IsMonster() ? charger : target);
    group.humanList_.AddElement(charger->IsMonster() ? target : charger);
    charger->FlagOn(Character2::FLG_BATTLEINGROUP);
    charger->chargeTime_ = 0;
    charger->maaGroup_ = maa->maaGroup_;
}

void MAA::AddMyExp(const Ref<Character2>& monster) {
    if (monster->maa_) monster->maa_->getExpSum_ += monster->GetMonsterData()->GetExp();
}

int MAA::GetUniqueId() {
    // MAA_UID moves on with each nest, so a removed nest's number does not come back until the
    // count wraps. After 7, with 8 still listed, comes 9.
    return MAA_UID = NextFreeUid(App().monsterAppearAreas_, MAA_UID);
}

void MAA::Init() {
    maaGroup_ = New<MAAGroup>();
    monsterList_.RemoveAllElements();
    address_ = {};
    uid_ = appearNum_ = aroundHumanNum_ = appearNumSum_ = getExpSum_ = 0;
    ChangeState(STATE_NORMAL);
    mapEva_human_base = mapEva_human_chara = mapEva_monster_base = mapEva_monster_chara =
        std::make_shared<const EvaGrid>(Map::MAPCHIP_HNUM2, Map::MAPCHIP_WNUM2);
}

// Nest and monsters refer to each other, through monsterList_ and maa_, so the nest's side of the
// links is cut here.
void MAA::Detach() {
    boss_ = nullptr;
    monsterList_.RemoveAllElements();
    maaGroup_->humanList_.RemoveAllElements();
    maaGroup_->monsterList_.RemoveAllElements();
}

void MAA::UpdateEnemyAppearData() {
    ForEachCell(App().mapchip_, [](Mapchip& cell) { cell.flag_ = BitUtil::Off(cell.flag_, Mapchip::FLG_ENEMYAREA); });
    for (const Ref<MAA>& nest : App().monsterAppearAreas_) {
        if (nest->state_ != STATE_NORMAL && nest->state_ != STATE_QUEST) continue;
        for (const Int2& offset : GameUtil::DIRECT_RECT) {
            const Int2 address = {nest->address_[0] + offset[0], nest->address_[1] + offset[1]};
            // A nest at {10, 20} marks x 9 to 11 and y 19 to 21. The map test must come before
            // CellAt, which throws off the map.
            if (Map::IsInMap(address) && !Map::IsInTownFence(address))
                Map::CellAt(address).flag_ |= Mapchip::FLG_ENEMYAREA;
        }
    }
}

// Restarts the tick count that Update holds against DISAPPEAR_TIME. The ground marks stay as they
// are, so a listed nest needs ChangeStateOnMap or a later UpdateEnemyAppearData.
void MAA::ChangeState(int nextState) {
    state_ = nextState;
    stateCnt_ = 0;
}

// The cells around a working nest are marked as the monsters' ground.
void MAA::ChangeStateOnMap(int nextState) {
    ChangeState(nextState);
    UpdateEnemyAppearData();
}

bool MAA::Update() {
    ++stateCnt_;
    switch (state_) {
        // ChangeState sets the count to 0 and Update raises it first, so the hundredth call after
        // a withdrawal is the one that returns true.
        case STATE_DISAPPEAR: return stateCnt_ >= DISAPPEAR_TIME;
        case STATE_NORMAL: UpdateNormal(); return false;
        case STATE_QUEST: UpdateQuest(); return false;
        default: return false;
    }
}

void MAA::UpdateNormal() {
    if (TouchesTown(address_)) return Withdraw();
    maaGroup_->Update();
    Proc_monsterAppear();
    CopyInfluence();
    // Proc_monsterAppear has just counted appearNum_ afresh; tested any earlier, the nest would be
    // judged by the last tick's monsters.
    if (IsEmptied()) RewardClearing();
    else if (++withdrawalCnt_ >= WITHDRAWAL_TIME) Withdraw();
}

void MAA::UpdateQuest() {
    if (!Village().selectQuest_) {
        Quest::EndSelectQuest();
        return Withdraw();
    }
    maaGroup_->Update();
    Proc_monsterAppear2(Village().selectQuest_->GetQuestData());
    CopyInfluence();
    // Both tests are needed: with a maximum of 5, two sent out and both beaten leave the nest
    // empty, but three are still to come.
    if (IsEmptied() && appearNumSum_ >= appearNumMax_) WinQuest();
}

void MAA::CopyInfluence() {
    mapEva_human_base = mapEva_human_chara = App().map_->mapEva_;
    mapEva_monster_base = mapEva_monster_chara = App().map_->mapEva_enemy;
}

void MAA::Withdraw() {
    Dissolution();
    ChangeStateOnMap(STATE_DISAPPEAR);
}

void MAA::Dissolution() {
    // The search runs over the world's list by maa_: monsterList_ is not saved, so after loading
    // it would miss monsters.
    for (const Ref<Character2>& monster : App().monsters_) {
        if (!Owns(*monster)) continue;
        monster->ChangeState(Character2::STATE_MONSTER_DIE);
        monster->stateValue_ = 1;
        monster->monsterChargePos_ = monster->pos_;
    }
}

bool MAA::IsAround(const Character2& agent) const {
    return GameUtil::IsWithin(agent.address_, address_, MAA_APPEAR_W / 2);
}

bool MAA::Owns(const Character2& monster) const {
    return monster.maa_ && monster.maa_->uid_ == uid_;
}

int MAA::CountHumansAround() const {
    const auto isAround = [this](const Ref<Character2>& human) { return IsAround(*human); };
    return static_cast<int>(std::ranges::count_if(App().humans_.List(), isAround));
}

void MAA::CountAgents() {
    const auto isOwn = [this](const Ref<Character2>& monster) { return Owns(*monster); };
    aroundHumanNum_ = CountHumansAround();
    appearNum_ = static_cast<int>(std::ranges::count_if(App().monsters_.List(), isOwn));
}

void MAA::Proc_monsterAppear() {
    CountAgents();
    // No further monster comes, whatever the answer; but the draw is part of every tick's sequence.
    IsAppearMonster();
}

// One monster a tick, and never more at a time than there are adventurers. The last one is the boss.
void MAA::Proc_monsterAppear2(const Ref<QuestData>& questData) {
    CountAgents();
    for (const Ref<Character2>& monster : App().monsters_) {
        if (!monster->maa_) Log::Info(u"■ERROR MAA proc_monsterAppear() maa == null となるモンスターの発生");
    }
    if (!IsAppearMonster2()) return;

    const Vector<Int2> walkAreaList = Map::GetPlainNeighbours(address_, false);
    // A lack of plain cells, or a drawn cell in town, costs only this tick; the next one tries
    // again.
    if (walkAreaList.IsEmpty()) return;
    const Int2 cell = walkAreaList[GameUtil::Random(walkAreaList.Size())];
    if (Map::IsInTown(cell)) return;

    // Must be worked out before AppearMonster, which raises appearNumSum_: with a maximum of 5,
    // the last one goes when 4 have been sent.
    const bool isLast = appearNumSum_ + 1 == appearNumMax_;
    const Ref<Character2> monster =
        AppearMonster(cell, false, Character2::GetAppearMonsterDataId_Quest(questData, isLast));
    monsterList_.AddElement(monster);
    if (isLast && questData->Check(QuestData::FLAG_QUEST_BOSS)) monster->FlagOn(Character2::FLG_BOSS);
    // Without this, the last monster sent into an empty nest would leave appearNum_ at 0, and
    // UpdateQuest would count the quest as won in the same tick.
    ++appearNum_;
}

Ref<Character2> MAA::AppearMonster(Int2 appear_address, bool sizeCheck, int characterDataId) {
    if (sizeCheck && IsWorldFull()) return nullptr;
    const Ref<Character2> monster =
        UserData::AppearMonster(Character2::GetMonsterUniqueId(), characterDataId, appear_address);
    monster->ChangeState(Character2::STATE_MONSTER_APPEAR);
    monster->maa_ = RefOf(*this);
    App().monsters_.AddElement(monster);
    ++appearNumSum_;
    return monster;
}

bool MAA::IsAppearMonster() const {
    // The chain stops early, so the draw is made only while both counts are at most 4. Another
    // order of the tests would change the random sequence.
    return appearNum_ <= 4 && appearNumSum_ <= 4 && GameUtil::Random(1000) < GetAppearRate();
}

int MAA::GetAppearRate() const {
    constexpr FixedArray RATES = {1, 3, 6, 10, 12};  // from fewer adventurers than monsters to three more
    // Two adventurers and one monster differ by 1, which picks index 2, a rate of 6.
    return RATES[GameUtil::Clamp(aroundHumanNum_ - appearNum_, -1, 3) + 1];
}

bool MAA::IsAppearMonster2() const {
    return appearNumSum_ < appearNumMax_ && appearNum_ < aroundHumanNum_;
}

// Deserialize must read the same fields in the same order and widths. The counts of agents are
// left out, since CountAgents renews them before they are used.
void MAA::Serialize(OutputStream& os) const {
    StreamUtil::WriteInt(os, uid_);
    WritePair(os, address_);
    StreamUtil::WriteShort(os, appearNumSum_);
    StreamUtil::WriteShort(os, appearNumMax_);
    StreamUtil::WriteInt(os, getExpSum_);
    StreamUtil::WriteShort(os, maType_);
    StreamUtil::WriteShort(os, UidOf(boss_));
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteInt(os, stateCnt_);
    StreamUtil::WriteInt(os, withdrawalCnt_);
    maaGroup_->Serialize(os);
}

void MAA::Deserialize(InputStream& stream) {
    uid_ = StreamUtil::ReadInt(stream);
    address_ = ReadPair(stream);
    appearNumSum_ = StreamUtil::ReadShort(stream);
    appearNumMax_ = StreamUtil::ReadShort(stream);
    getExpSum_ = StreamUtil::ReadInt(stream);
    maType_ = StreamUtil::ReadShort(stream);
    loadData_boss_ = StreamUtil::ReadShort(stream);
    state_ = StreamUtil::ReadShort(stream);
    stateCnt_ = StreamUtil::ReadInt(stream);
    withdrawalCnt_ = StreamUtil::ReadInt(stream);
    maaGroup_->Deserialize(stream);
}

void MAA::Deserialize2() {
    maaGroup_->Deserialize2();
}
