// Life outside the town: strolls, the way home, and which monsters come out of the nests.
#include "game/agent/Character2.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/form/sub/SubForm.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// Only adventurers with FLG_GOHOME_NOTRETURN wait this long in GoHome before setting out.
constexpr int HOME_RETRY_WAIT = 120;
constexpr int MONSTER_KINDS_AROUND = 5;

int DrawRestTime() {
    // Gives 20 to 119.
    return 20 + GameUtil::Random(100);
}

bool IsFound(const MonsterData& kind) {
    return kind.state_ == MonsterData::STATE_FINDED;
}

// Only the first kind in line can be unlocked, by enough kills of the kind before it.
void UnlockNextMonster() {
    const Array<Ref<MonsterData>>& kinds = App().monsterData_;
    // The bound i + 1 leaves room for the next kind, and an empty or single-entry list skips the
    // loop.
    for (int i = 0; i + 1 < kinds.Length(); ++i) {
        const MonsterData& known = *kinds[i];
        MonsterData& next = *kinds[i + 1];
        if (next.Check(MonsterData::FLAG_BOSS) || next.monsterRank_ > Village().questRank_) continue;
        if (!IsFound(known) || IsFound(next)) continue;
        // With kinds 0 and 1 found and 2 not, the kills of kind 1 decide about kind 2. The return
        // below ends the search whether or not they suffice, so one call unlocks one kind at most.
        if (known.dieCnt_total_ >= MonsterData::NEXT_MONSTER_APPEAR_CNT) next.ChangeState(MonsterData::STATE_FINDED);
        return;
    }
}

Vector<Ref<MonsterData>> ListNewestMonsters() {
    const Array<Ref<MonsterData>>& kinds = App().monsterData_;
    Vector<Ref<MonsterData>> newest;
    // Walks from the end of the list. If kinds 0 to 7 are all found and none is a boss, the result
    // is 7, 6, 5, 4, 3.
    for (int i = kinds.Length() - 1; i >= 0 && newest.Size() < MONSTER_KINDS_AROUND; --i) {
        if (IsFound(*kinds[i]) && !kinds[i]->Check(MonsterData::FLAG_BOSS)) newest.AddElement(kinds[i]);
    }
    return newest;
}

void Introduce(const Ref<MonsterData>& kind) {
    if (kind->execsScript_) {
        App().ExecuteScript(kind->execsScript_, true, std::nullopt, nullptr, 0, SubForm::TALK_TYPE_MONSTER, kind->id_);
    }
    const Ref<SubForm> window = New<SubForm>(SubForm::TYPE_MONSTER_NEWAPPEAR);
    window->monsterData_ = kind;
    App().Push(window);
    // Marks the kind as introduced, which stops GetAppearMonsterDataId from showing the window
    // again.
    kind->isAppearWindow_ = true;
}

}  // namespace

// Can interrupt any activity: it drops the rescue and monster group links, undoes height and
// animation changes such as those of the fort rest, and signs off from the facility before the
// trip is queued.
void Character2::GoHome() {
    rescueChara_ = nullptr;
    maa_ = nullptr;
    maaGroup_ = nullptr;
    pos_.y_ = 0;
    FlagOn(FLG_GOHOME | FLG_ANIME);
    LeaveFacility();

    ChangeState(IsMonster() ? STATE_GOTENANT : STATE_GOHOME);
    if (!IsMonster() && Check(FLG_GOHOME_NOTRETURN)) AddCommandWait(HOME_RETRY_WAIT);
    AddCommandGoTenant(GOMODE_GOHOME);
}

// Collects the plain cells next to the agent that lie outside the town. The list is rebuilt on
// each call because it depends on the present address.
void Character2::SetOutWalk(int walkMode) {
    walkAreaList.RemoveAllElements();
    for (const Int2& offset : GameUtil::DIRECT) {
        const Int2 cell = {address_[0] + offset[0], address_[1] + offset[1]};
        if (!Map::IsInMap(cell) || Map::IsInTown(cell) || Map::CellAt(cell).state_ != Mapchip::STATE_PLAIN) continue;
        if (walkMode != WALKMODE_ENEMYAREA || IsEnemyArea(cell)) walkAreaList.AddElement(cell);
    }
    QueueStroll();
    // Queued even if no cell was found; QueueStroll has then added a rest, so a wait always comes
    // before it.
    AddCommandOutWalk(walkMode);
}

void Character2::SetOutWalkMonster() {
    walkAreaList.RemoveAllElements();
    // Without maa_ the list stays empty and nothing at all is queued.
    if (!maa_) return;
    // The cells lie around maa_ and not around the monster, which keeps it from wandering off step
    // by step.
    walkAreaList = Map::GetPlainNeighbours(maa_->address_, true);
    QueueStroll();
    AddCommandOutWalkMonster();
}

void Character2::SetMoveBossAround() {
    walkAreaList.RemoveAllElements();
    if (!monsterBoss_) return;
    walkAreaList = Map::GetPlainNeighbours(monsterBoss_->address_, false);
    // A move is followed by a short pause of 5 to 14. Without a cell, QueueStrollMove has already
    // queued its longer rest.
    if (QueueStrollMove()) AddCommandWait(5 + GameUtil::Random(10));
    AddCommandMonsterBossAround();
}

// Walk, rest, look around.
void Character2::QueueStroll() {
    // If there is nowhere to walk, the rest already queued is the whole stroll.
    if (!QueueStrollMove()) return;
    AddCommandWait(DrawRestTime());
    AddCommandChangeDirect(GameUtil::Random(4));
    AddCommandWait(10 + GameUtil::Random(20));
}

// To a random point in one of the cells of walkAreaList. Without a cell it rests, and returns false.
bool Character2::QueueStrollMove() {
    if (walkAreaList.IsEmpty()) {
        AddCommandWait(DrawRestTime());
        return false;
    }
    walkAreaPos = Map::GetRandomPosInCell(walkAreaList[GameUtil::Random(walkAreaList.Size())]);
    AddCommandMoveGoalPos(ToInt(walkAreaPos.x_), ToInt(walkAreaPos.z_));
    return true;
}

// Returns true only for ROLE_RETURN, where the queue is left empty. At any other place the monster
// gets a new task, the cannon or the march, and the result is false.
bool Character2::ActAfterArriveMonster(const Ref<TenantData>& tenantData) {
    ClearScript();
    if (tenantData->role_ == TenantData::ROLE_RETURN) return true;
    if (tenantData->role_ == TenantData::ROLE_GIMIC &&
        tenantData->distinctionIndex_ == TenantData::DISTINCTION_CANNON) {
        QueueCannonShot();
    } else {
        MarchOnTown();
    }
    return false;
}

// With nowhere to land, the adventurer stays inside.
void Character2::SetDungeonOutParabolaParam(Int2 appear_address) {
    // Position and cell move to the exit even if there is no landing cell; only the flight depends
    // on one.
    pos_ = Map::GetGlobalPosFromAddress(appear_address);
    address_ = Camera::ConvertGlobalToAddress(pos_);
    const Vector<Int2> landingCells = Map::GetPlainNeighbours(appear_address, true);
    if (landingCells.IsEmpty()) return;

    goalPos_ = Map::GetRandomPosInCell(landingCells[GameUtil::Random(landingCells.Size())]);
    // Horizontal speed is distance over DUNGEONOUT_TIME, so the goal is reached after that many
    // steps. The vertical speed is worked out from half that time.
    v_.Set((goalPos_.x_ - pos_.x_) / DUNGEONOUT_TIME, GameUtil::SetVStop(DUNGEONOUT_DIS_Y, DUNGEONOUT_TIME / 2),
           (goalPos_.z_ - pos_.z_) / DUNGEONOUT_TIME);
    // Looks up the tenant by address_, and so at the exit cell set above.
    LeaveFacility();
    ChangeState(STATE_DUNGEONOUT);
    SetHp(0);
    StartSeb(SEB_H_DOWN);
}

// During a quest a new kind comes unannounced, and is introduced some other time.
int Character2::GetAppearMonsterDataId() {
    UnlockNextMonster();
    const Vector<Ref<MonsterData>> kinds = ListNewestMonsters();
    // Each listed kind has the same chance. The draw needs at least one found kind that is not a
    // boss.
    const Ref<MonsterData> kind = kinds[GameUtil::Random(kinds.Size())];
    // The mark isAppearWindow_ stays unset during a quest, so a later draw can still introduce the
    // kind.
    if (!kind->isAppearWindow_ && !kind->Check(MonsterData::FLAG_INIT) && !Village().IsSelectQuest()) Introduce(kind);
    return kind->id_;
}

int Character2::GetAppearMonsterDataId_Quest(const Ref<QuestData>& questData, bool boss) {
    if (boss) return questData->monster_bossData_;
    // Each entry has the same chance, so an id listed twice comes twice as often. The list must
    // not be empty.
    return questData->monster_zakoData_[GameUtil::Random(questData->monster_zakoData_.Length())];
}
