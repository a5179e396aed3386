// How adventurers and monsters come into the world.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/draw/PanelKit.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/Map.h"

namespace {

// Brings figures into the world: adventurers on a timer, monsters on request. Update_appear counts
// appear_rate down, and at zero draws the next interval, chooses someone who is away, builds the
// figure with AppearHuman and adds it to humans_. StartManyAppearHuman opens a rush, held in
// manyAppearHumanCnt_, during which a higher limit and another interval table apply. AppearHuman
// and AppearMonster only build and place a figure through SetInitPosData; adding it to a list is
// left to the caller.
int ChooseArrival(bool isFirst) {
    int id = UserData::GetAppearCharaId();
    if (CharacterData::APPEAR_TEST == 1) id = PickRandom(CharacterData::nightList_)->id_;
    if (CharacterData::APPEAR_TEST == 2) id = PickRandom(CharacterData::magicList_)->id_;
    if (!isFirst) return id;

    const auto pioneer = FindFirst(UserData::apdat_->characterData_,
                                   [](const CharacterData& c) { return c.Check(CharacterData::FLAG_FIRSTCHARA); });
    return pioneer ? pioneer->id_ : id;
}

bool KnowsMagic(const CharacterData& adventurer) {
    return std::ranges::find(adventurer.magic_, true) != adventurer.magic_.end();
}

// Up to 40 world units either way.
float DrawScatter() {
    // A draw of 0 gives -40 and one of 99 gives 40; dividing by 99 rather than 100 lets both ends
    // be reached.
    return static_cast<float>(GameUtil::Random(100)) * 80 / 99 - 40;
}

}  // namespace

void UserData::Update_appear() {
    // The rush tick must come first in this test: it is used up on each call, however full the
    // world is. Behind the size check, a rush would run down only while the world is full. While a
    // tick is taken, HUMAN_MAX doesn't apply and only HUMAN_MAX2 holds.
    if (!TakeManyAppearHumanTick() && apdat_->humans_.Size() >= HUMAN_MAX) return;
    if (apdat_->humans_.Size() >= HUMAN_MAX2) return;

    if (appear_rate > 0) --appear_rate;
    // From 3, the third call brings the arrival, as the step from 1 to 0 falls through.
    if (appear_rate > 0) return;
    // The tick is already taken here, so the last call of a rush draws from the normal table,
    // unless the test switch is on.
    const bool rush = IsManyAppearHuman();
    const FixedArray<int, 2>& interval = rush ? APPEAR_RATE2 : APPEAR_RATE3;
    // The upper end is left out: {10, 20} would give 10 to 19.
    appear_rate = interval[0] + GameUtil::Random(interval[1] - interval[0]);

    const bool isFirst = !apdat_->CheckAlreadyEvent(AppData::EVENT_FIRST_CHARA);
    const int id = ChooseArrival(isFirst);
    // Nobody is away. The new interval is already set, so the next attempt waits for all of it.
    if (id == -1) return;

    const Ref<Character2> human = AppearHuman(Character2::GetHumanUniqueId(), id);
    human->AddCommandGoTenant(Character2::GOMODE_FREE);
    apdat_->humans_.AddElement(human);
    // Uses the answer read before the choice was made, so the same arrival that ChooseArrival
    // treated as first gets the flag and the event.
    if (isFirst) {
        human->FlagOn(Character2::FLG_FIRSTCHARA);
        apdat_->ExecEvent(AppData::EVENT_FIRST_CHARA);
    }
    if (!apdat_->CheckAlreadyEvent(AppData::EVENT_NEWS_FIRST_MAGIC) && KnowsMagic(*human->GetCharacterData())) {
        apdat_->ExecEvent(AppData::EVENT_NEWS_FIRST_MAGIC);
    }
}

void UserData::StartManyAppearHuman() {
    manyAppearHumanCnt_ = MANYAPPEARHUMAN_TIME;
    // Lets the next Update_appear bring someone at once instead of waiting out the old interval.
    appear_rate = 0;
}

bool UserData::TakeManyAppearHumanTick() {
    if (manyAppearHumanCnt_ <= 0) return false;
    --manyAppearHumanCnt_;
    return true;
}

// The test switch shortens nothing in the counter and leaves the limit alone; it only selects the
// interval table.
bool UserData::IsManyAppearHuman() const {
    return manyAppearHumanCnt_ > 0 || test_manyAppearHuman == 1;
}

// One of those who have been away the longest.
int UserData::GetAppearCharaId() {
    auto away = Select(apdat_->characterData_, [](const CharacterData& adventurer) {
        const auto isSame = [&](const Character2& human) { return human.GetCharacterData()->id_ == adventurer.id_; };
        return IsFound(adventurer) && !AnyOf(apdat_->humans_, isSame);
    });
    // Must precede the read of away[0] below.
    if (away.IsEmpty()) return -1;

    // The negative key puts the longest absence first. Absences of 5, 2 and 5 months leave the two
    // fives to draw from.
    ExchangeSort(away, [](const Ref<CharacterData>& adventurer) { return -adventurer->townOutMonth_; });
    const int longest = away[0]->townOutMonth_;
    return PickRandom(Select(away, [=](const CharacterData& c) { return c.townOutMonth_ == longest; }))->id_;
}

Ref<Character2> UserData::AppearHuman(int charaIndex, int characterDataId) {
    const Ref<Character2> human = New<Character2>();
    human->Init(Character2::OBJTYPE_HUMAN, charaIndex, characterDataId);
    // The id serves as an index here, while GetAppearCharaId hands out id_, so each record has to
    // stand at the position that its id names.
    const Ref<CharacterData> adventurer = apdat_->characterData_[characterDataId];
    human->gender_ = adventurer->gender_;
    human->jobId_ = adventurer->jobId_;
    human->SetHp(adventurer->GetMaxHp());
    human->direct_ = 0;
    CharacterData::SetWeapon(human, adventurer, adventurer->equipDataId_[CharacterData::EPID_WEAPOM]);

    const Array<Int2>& entrances = apdat_->map_->appearPoint_;
    SetInitPosData(entrances[GameUtil::Random(entrances.Length())], human);
    return human;
}

Ref<Character2> UserData::AppearMonster(int charaIndex, int monsterDataId, Int2 appear_address) {
    const Ref<Character2> monster = New<Character2>();
    monster->Init(Character2::OBJTYPE_MONSTER, charaIndex, monsterDataId);
    const MonsterData& kind = *apdat_->monsterData_[monsterDataId];
    monster->objSize_ = kind.size_;
    monster->bodyImg_ = panel::BodyImage(kind);
    monster->SetHp(monster->GetHpMax());

    // The scatter stays within the cell; the half-cell address catches up with the first step.
    SetInitPosData(appear_address, monster);
    // The scatter has to follow SetInitPosData, which overwrites pos_, and the screen position is
    // then worked out again.
    monster->pos_.x_ += DrawScatter();
    monster->pos_.z_ += DrawScatter();
    monster->screen_pos_ = Camera::ConvertGlobalToScreen(monster->pos_);

    if (kind.Check(MonsterData::FLAG_BOSS) && kind.dieCnt_total_ > 0) monster->FlagOn(Character2::FLG_AURA_MONSTER);
    return monster;
}

// Both addresses and the screen position are derived from pos_, so they agree at the start. The
// old screen position equals the new one, so the figure begins without apparent movement.
void UserData::SetInitPosData(Int2 appearAddress, const Ref<Character2>& chara) {
    chara->pos_ = Map::GetGlobalPosFromAddress(appearAddress);
    chara->address_ = Camera::ConvertGlobalToAddress(chara->pos_);
    chara->address2_ = Camera::ConvertGlobalToAddress2(chara->pos_);
    chara->screen_pos_ = chara->old_screen_pos_ = Camera::ConvertGlobalToScreen(chara->pos_);
}
