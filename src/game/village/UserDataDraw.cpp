// The village's share of the world layer, the display characters, and the mode in which the keys walk one of them.
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "game/agent/Character2.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/draw/ViewArea.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/ItemObj.h"
#include "game/world/Map.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

Int2 ViewPosOf(const Quest& quest) {
    // The table is indexed by address_[1] first and address_[0] second, the reverse of their order
    // in the address.
    return Camera::ConvertScreenToCamera(Map::MAPCHIP_SPOS[quest.address_[1]][quest.address_[0]]);
}

// Queues an object with the game instead of painting it, which is why no Graphics is passed. The
// depth is separate from y, so a marker can be drawn higher or lower than the place it is sorted
// by.
void Submit(int type, int x, int y, int depth, int img = 0, int seb = 0) {
    UserData::apdat_->InsertGameObject(type, 0, depth, img, seb, 0, x, y, false, 0);
}

void MarkHunt(const Quest& quest) {
    const Int2 cell = ViewPosOf(quest);
    const bool boss = quest.GetQuestData()->Check(QuestData::FLAG_QUEST_BOSS);
    const int img = boss ? AppData::RESCOM_IMG_QUEST_MONSTERMARK01 : AppData::RESCOM_IMG_QUEST_MONSTERMARK;
    // The depth is the mark's own y, so it is ordered by where it stands, 15 below the cell's
    // position.
    Submit(AppData::GOBJTYPE_COM_SEB, cell[0] + 30, cell[1] + 15, cell[1] + 15, img,
           AppData::RESCOM_SEB_QUEST_MONSTERMARK);
}

void MarkSelectedQuest(const Quest& quest) {
    const int x = ViewPosOf(quest)[0];
    const int y = ViewPosOf(quest)[1];
    // The pointer is raised by 21 but keeps the cell's y as its depth.
    Submit(AppData::GOBJTYPE_DUNGEON_SELECT, x + 4, y - 21, y);
    // Other quests, and dungeon quests whose dungeon_ is still null, get the pointer alone. The
    // test also guards the use of dungeon_ below.
    if (quest.GetQuestData()->type_ != QuestData::TYPE_DUNGEON || !quest.dungeon_) return;
    if (quest.dungeon_->GetTenantData()->Check(TenantData::FLAG_CURSOR_RECT03)) {
        Submit(AppData::GOBJTYPE_COM_SEB, x, y, y + 20, AppData::RESCOM_IMG_CURSOR_RECT03,
               AppData::RESCOM_SEB_CURSOR_RECT03);
    } else {
        Submit(AppData::GOBJTYPE_COM_SEB, x - 2, y, y + 20, AppData::RESCOM_IMG_CURSOR_RECT02,
               AppData::RESCOM_SEB_CURSOR_RECT02);
    }
}

// Stores a pose without choosing a sprite. ChooseSprite later reads these fields, except for the
// animation number, which it takes as an argument so that the monster's can be converted on the
// way.
void SetPose(Character2& chara, int seb, int bodyImg, int animeIndex, int direct, int updateCnt) {
    chara.seb_ = seb;
    chara.bodyImg_ = bodyImg;
    chara.animeIndex_ = animeIndex;
    chara.direct_ = direct;
    chara.sebCnt_ = updateCnt;
}

void ChooseSprite(Character2& chara, int seb) {
    chara.SetDrawParam(chara.bodyImg_, seb, chara.animeIndex_, chara.sebCnt_);
}

}  // namespace

void UserData::Draw(Graphics& g) {
    for (int i = 0; i < apdat_->humans_.Size(); ++i) apdat_->humans_[i]->Draw(g, i);
    for (int i = 0; i < apdat_->monsters_.Size(); ++i) apdat_->monsters_[i]->Draw(g, i);
    for (const Ref<MissibleObj>& missile : apdat_->missibleObjs_) missile->Draw(g);
    for (const Ref<ItemObj>& item : apdat_->itemObjs_) item->Draw(g);
    for (const Ref<Quest>& quest : apdat_->quests_) {
        if (quest->GetQuestData()->type_ == QuestData::TYPE_MONSTER) MarkHunt(*quest);
    }
    // No quest need be selected, in which case selectQuest_ is null.
    if (selectQuest_) MarkSelectedQuest(*selectQuest_);
}

void UserData::Draw_afterZSort(Graphics& g) {
    for (const Ref<Tenant>& tenant : tenantList_) tenant->Draw(g);
}

// The margins let in a figure that is partly in sight.
void UserData::PlaySeMain(int se, Int2 cpos) {
    const int x = cpos[0] - ViewArea::VIEW_X;
    const int y = cpos[1] - ViewArea::VIEW_Y;
    // The margins aren't even: a position 20 below the bottom edge is still heard, while one just
    // above the top edge is not. Sideways, 7 beyond either edge is the limit.
    if (x >= -7 && x <= ViewArea::VIEW_W + 7 && y >= 0 && y <= ViewArea::VIEW_H + 20) apdat_->PlaySe(se);
}

// There is one display human for all callers, and a new pose overwrites the last. Set the pose
// directly before drawing, as the panels do for each figure in turn.
void UserData::SetDispPlayerData(int seb, int bodyImg, int animeIndex, int direct, int updateCnt) {
    SetPose(*dispHuman_, seb, bodyImg, animeIndex, direct, updateCnt);
}

void UserData::SetDispMonsterData(int seb, int bodyImg, int animeIndex, int direct, int updateCnt) {
    SetPose(*dispMonster_, seb, bodyImg, animeIndex, direct, updateCnt);
}

void UserData::DrawDispPlayerZSort(Graphics& /*g*/, int x, int y) {
    ChooseSprite(*dispHuman_, dispHuman_->seb_);
    // The queued entry carries a type and a place but no pose, so the sprite is chosen on
    // dispHuman_ first. Depth y + 1 puts the figure just past something sorted at y.
    Submit(AppData::GOBJTYPE_PLAYER_USERMODE, x, y, y + 1);
}

void UserData::DrawDispPlayer(Graphics& g, int x, int y, int weaponId, int animeIndex) {
    Character2& human = *dispHuman_;
    ChooseSprite(human, human.seb_);
    // A weaponId of -1 means empty hands. The weapon is drawn before the body, so the body covers
    // it where they overlap. The animeIndex argument goes to the weapon; the body uses the one
    // stored with the pose.
    if (weaponId != -1 && human.IsHuman()) {
        Character2::Draw_weapon(g, x, y, human.direct_, human.seb_, weaponId, animeIndex,
                                Character2::GetWeaponAnimeIndex(human.seb_), false);
    }
    human.Draw_human(g, x, y, 0);
}

// The display monster numbers its animations 0 to 3; the SEB_M_ values lie three apart.
void UserData::DrawDispMonster(Graphics& g, int x, int y, int /*animeIndex*/) {
    // A stored 2, for example, is drawn with animation 6.
    ChooseSprite(*dispMonster_, dispMonster_->seb_ * 3);
    dispMonster_->Draw_monster(g, x, y, 0);
}

// Gives the walk its starting point from the camera. Call it before the first
// Update_userPlayerMode, which just adds steps to pos_.
void UserData::Set_userPlayerMode() {
    dispHuman_->pos_ = Camera::ConvertScreenToGlobal(Camera::pos);
}

void UserData::Update_userPlayerMode() {
    const auto axis = [this](int firstKey, int secondKey) {
        // If both keys of a pair are held, the first one wins.
        return canvas_->CheckKeyState(firstKey) ? 1.0f : canvas_->CheckKeyState(secondKey) ? -1.0f : 0.0f;
    };
    const float up = axis(Canvas::KEY_UP, Canvas::KEY_DOWN);
    const float left = axis(Canvas::KEY_LEFT, Canvas::KEY_RIGHT);
    // The diagonal speed is close to 12 divided by the square root of 2, so a diagonal step is
    // about as long as a straight one.
    const float speed = up != 0 && left != 0 ? 8.486563f : 12.0f;

    Character2& human = *dispHuman_;
    // Left is the positive axis value, so it is negated for x, while up moves along positive z.
    human.v_.Set(-left * speed, 0, up * speed);
    human.pos_.Add(human.v_);
    // The vertical keys decide the facing on a diagonal: up with left faces 0, not 3. With no key
    // held the figure keeps its last direction.
    if (up != 0) human.direct_ = up > 0 ? 0 : 2;
    else if (left != 0) human.direct_ = left > 0 ? 3 : 1;
}

void UserData::Draw_userPlayerMode(Graphics& g, int frame) {
    // Four walking steps, each held for SEB_H_WALK_ASPEED frames.
    const int step = frame / Character2::SEB_H_WALK_ASPEED % 4;
    // Setting a pose overwrites the body and direction too, so their present values are passed
    // back in.
    SetDispPlayerData(Character2::SEB_H_WALK, dispHuman_->bodyImg_, step, dispHuman_->direct_, frame);
    // The figure stays at one place on the screen; the walk changes pos_, not this position.
    DrawDispPlayerZSort(g, 120, 120);
}
