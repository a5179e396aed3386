// The debug screen's viewers: adventurers, monsters, effects, fences and doors, with the offsets that place them.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/JobData.h"
#include "game/data/MapchipData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/form/debug/DebugForm.h"
#include "game/form/sub/SubForm.h"
#include "game/village/UserData.h"
#include "game/world/Mapchip.h"
#include "game/world/WorldAccess.h"

namespace {

using Row = DebugRow;
using world::App;

// In the view: a figure's feet, and the plain cell.
constexpr int FIGURE_X = 120;
constexpr int FIGURE_Y = 190;
// The ground cell's position is also the base for the door's offset, so moving it moves both
// together.
constexpr int CELL_X = 120;
constexpr int CELL_Y = 120;
// On the map's screen.
constexpr int EFFECT_X = 0;
constexpr int EFFECT_Y = -70;

constexpr int DIRECTIONS = 4;
constexpr int MONSTER_FRAMES = 4;
// The monster pictures lie in blocks of this many, one block for each size. Draw_monster relies on
// that layout to find a body.
constexpr int MONSTER_IMAGES_PER_SIZE = 30;

// The adventurer page uses this both as the length of its frame ring and as the bound when the
// pose changes, so the two cannot disagree.
int FramesOf(int pose) {
    return Character2::HUMAN_ANIME[pose].Length();
}

// Null in a frame without a slash.
Int2* SlashOffset(int direct, int frame) {
    // The length test must come first, because it keeps the second test from reading past the end
    // of the table. An entry of -1 marks a frame that has no slash.
    if (frame >= WeaponData::EFSLASH_F.Length() || WeaponData::EFSLASH_F[frame] == -1) return nullptr;
    // Two steps lead to the offset: if EFSLASH_F[3] is 1, frame 3 uses entry 1 of the direction.
    // The pointer leads into the shared table, so an edit counts for every frame that maps to the
    // same entry.
    return &WeaponData::EFSLASH_POS[direct][WeaponData::EFSLASH_F[frame]];
}

// Axis 0 is x and axis 1 is y. Without an offset the row remains but has nothing to edit, so the
// rows below keep their places.
Row WeaponOffsetRow(const String& label, Int2* offset, int axis) {
    return offset ? Row::Offset(label, (*offset)[axis]) : Row(label).Showing(u"null");
}

// It edits the slash of the chosen frame in any pose, but shows a value only in the poses that draw one.
Row SlashOffsetRow(const String& label, int pose, int direct, int frame, int axis) {
    Int2* const offset = SlashOffset(direct, frame);
    Row row = offset ? Row::Offset(label, (*offset)[axis]) : Row(label);
    // This pose shows entry 1 of the direction whatever frame is chosen, while the row goes on
    // editing the entry of the chosen frame. The two numbers agree only where the frame maps to
    // entry 1.
    if (pose == Character2::SEB_H_ROTATTESLASH) row.Showing(WeaponData::EFSLASH_POS[direct][1][axis]);
    else if (pose != Character2::SEB_H_SLASH) row.Showing();
    return row.Indent(u"  ");
}

// Takes a pointer to the AppData method that adds the effect, so one helper covers effects that
// differ only in that method. All of them start at the same point.
Row EffectRow(const String& label, void (AppData::*add)(int, int)) {
    return Row(label).OnPress([add] { (App().*add)(EFFECT_X, EFFECT_Y); });
}

}  // namespace

// The queue is cleared first so that objects left from an earlier drawing do not appear again. The
// method passed in fills it, and the last call draws what was collected.
void DebugForm::DrawSorted(Graphics& g, void (DebugForm::*insert)(Graphics&)) {
    apdat_->ClearZSortObjects();
    (this->*insert)(g);
    apdat_->DrawZSortObjects(g);
}

// Job and gender share one index, two steps to a job: human_job 7 is job 7 / 2 = 3 with gender 7 %
// 2 = 1. The ring is therefore twice as long as the job table.
DebugPage DebugForm::AdventurerPage() {
    const WeaponData& weapon = *apdat_->weaponData_[human_weaponIndex];
    // Points at the offset for this pose, kind of weapon, direction and frame, and may be null.
    // The x and y rows edit through it, so they change the offset itself and not a copy.
    Int2* const hand = Character2::GetWeponOffset(human_seb, weapon.chargeType_, human_direct, human_animeIndex);
    // A new pose may have fewer frames than the old one, so changing it pulls the frame back:
    // frame 5 in a pose of 4 frames becomes min(5, 3) = 3. Otherwise the frame ring would start
    // out of range.
    return {
        {
            Row::Ring(u"職業", human_job, 2 * apdat_->jobData_.Length())
                .Showing(apdat_->jobData_[human_job / 2]->name_, gender_name[human_job % 2]),
            Row::Ring(u"武器", human_weaponIndex, apdat_->weaponData_.Length())
                .Showing(weapon.name_, u"(", WeaponData::WEAPON_TYPE_NAME[weapon.chargeType_], u")"),
            Row::Ring(u"direct", human_direct, DIRECTIONS),
            Row::Ring(u"seb", human_seb, Character2::SEB_NAME.Length())
                .Showing(Character2::SEB_NAME[human_seb])
                .OnChange([this] { human_animeIndex = std::min(human_animeIndex, FramesOf(human_seb) - 1); }),
            Row::Ring(u"animeIndex", human_animeIndex, FramesOf(human_seb)),
            WeaponOffsetRow(u"x", hand, 0),
            WeaponOffsetRow(u"y", hand, 1),
            Row::Switch(u"アニメ", weapon_anime),
            SlashOffsetRow(u"efSlash_x", human_seb, human_direct, human_animeIndex, 0),
            SlashOffsetRow(u"efSlash_y", human_seb, human_direct, human_animeIndex, 1),
        },
        [this](Graphics& g) { DrawSorted(g, &DebugForm::Draw_charaAndWeapon); },
    };
}

void DebugForm::Draw_charaAndWeapon(Graphics& g) {
    // With the animation on, the frame follows the running count. The offset rows still edit the
    // frame chosen by hand, so switch the animation off to see that frame.
    const int step = weapon_anime == 1 ? Character2::GetAnimeIndex(human_seb, frame_) : human_animeIndex;
    const int body = apdat_->jobData_[human_job / 2]->imgId_[human_job % 2];
    // The figure's data must be set before it is drawn, since the draw call receives only a
    // position.
    UserData::SetDispPlayerData(human_seb, body, step, human_direct, frame_);
    UserData::DrawDispPlayerZSort(g, FIGURE_X, FIGURE_Y);
    // The weapon gets the same pose, direction and step as the body. If they differed, it would be
    // placed for another frame than the one shown.
    Character2::Draw_weapon(g, FIGURE_X, FIGURE_Y, human_direct, human_seb, human_weaponIndex, step,
                            Character2::GetWeaponAnimeIndex(human_seb), false);
}

DebugPage DebugForm::MonsterPage() {
    // Not const, because the shadow row writes straight into the monster's record.
    MonsterData& monster = *apdat_->monsterData_[monster_dataId];
    return {
        {
            Row::Ring(u"monster_dataId", monster_dataId, apdat_->monsterData_.Length()).Showing(monster.name_),
            Row::Ring(u"direct", monster_direct, DIRECTIONS),
            Row::Ring(u"seb", monster_seb, Character2::SEB_NAME_MONSTER.Length())
                .Showing(Character2::SEB_NAME_MONSTER[monster_seb]),
            Row::Ring(u"animeIndex", monster_animeIndex, MONSTER_FRAMES),
            Row::Switch(u"アニメ", monster_anime),
            Row(u"討伐数").Showing(monster.dieCnt_total_),
            Row::Counter(u"影_frame", monster.shadowFrame_, 0, 3),
        },
        [this](Graphics& g) { Draw_monster(g); },
    };
}

void DebugForm::Draw_monster(Graphics& g) {
    const MonsterData& monster = *apdat_->monsterData_[monster_dataId];
    // A monster of size 2 with index 4 uses picture 2 * 30 + 4 = 64.
    const int body = monster.size_ * MONSTER_IMAGES_PER_SIZE + monster.sizeIndex_;
    // The shadow is drawn first so that the monster covers it. This page draws directly, without
    // the sorted queue, so the order of the calls decides what lies on top.
    DrawCommonFrame(g, FIGURE_X, FIGURE_Y, AppData::RESCOM_SEB_SHADOW00, AppData::RESCOM_IMG_SHADOW00,
                    monster.shadowFrame_);

    // The size is set on the shared display monster by hand, as SetDispMonsterData is not given
    // it.
    UserData::dispMonster_->objSize_ = monster.size_;
    // The last argument is the running count while animating. For a still picture the chosen index
    // is multiplied by 4 to stand in for that count, so index 3 passes 12.
    UserData::SetDispMonsterData(monster_seb, body, 0, monster_direct,
                                 monster_anime != 0 ? frame_ : monster_animeIndex * 4);
    UserData::DrawDispMonster(g, FIGURE_X, FIGURE_Y);

    const ResourceManager& art = *apdat_->resMonster_;
    // The back goes down first, and the face follows one pixel to the right and below. The face is
    // cut from the same picture as the body.
    SubForm::Draw_icon(g, 132, 193, SubForm::ICON_BACK, 0);
    AppData::DrawSeb(g, 133, 194, art.seb[monster.faceIconSeb_], art.img[body], 0);
}

DebugPage DebugForm::WorldEffectPage() {
    // The magic page counts further with the same index.
    ef_index %= AppData::EFF_RECOVER1_POS.Length();
    // Both recovery tables are read with one index that is wrapped to the length of the first, so
    // the second must be at least as long. The references let the offset rows edit the tables in
    // place.
    Int2& first = AppData::EFF_RECOVER1_POS[ef_index];
    Int2& second = AppData::EFF_RECOVER2_POS[ef_index];
    return {
        {
            EffectRow(u"ef_魔法をとなえる", &AppData::AddEffectMagicStart),
            EffectRow(u"ef_爆発", &AppData::AddEffectExplosion),
            EffectRow(u"ef_回復1", &AppData::AddEffectRecover1),
            EffectRow(u"ef_回復2", &AppData::AddEffectRecover2),
            Row::Ring(u"位置調整のフレーム", ef_index, AppData::EFF_RECOVER1_POS.Length()),
            Row::Offset(u"回復1のx", first[0]),
            Row::Offset(u"回復1のy", first[1]),
            Row::Offset(u"回復2のx", second[0]),
            Row::Offset(u"回復2のy", second[1]),
        },
        [this](Graphics& g) { DrawEffectPreview(g); },
        [] { App().UpdateEffect(); },
    };
}

// ef_index runs over the effect names here, which may take it past the recovery tables.
// WorldEffectPage wraps it again before using it.
DebugPage DebugForm::MagicPage() {
    return {
        {
            Row::Ring(u"魔法(決定)", efMagicIndex, AppData::EF_MAGIC_NAME.Length())
                .Showing(AppData::EF_MAGIC_NAME[efMagicIndex])
                .OnPress([this] { UserData::dispHuman_->SetMagicEffect(efMagicIndex, EFFECT_X, EFFECT_Y); }),
            Row::Ring(u"ｴﾌｪｸﾄ(決定)", ef_index, Character2::EFF_NAME.Length())
                .Showing(Character2::EFF_NAME[ef_index])
                .OnPress([this] { Proc_effect(ef_index); }),
        },
        [this](Graphics& g) { DrawEffectPreview(g); },
        [] {
            // Spells and smoke are started on the display adventurer, so its effects are updated
            // along with the application's own.
            App().UpdateEffect();
            UserData::dispHuman_->UpdateEffect();
        },
    };
}

void DebugForm::Proc_effect(int efIndex) {
    // The ring offers every effect name, but only the smoke effects do anything here. The test
    // relies on their ids being consecutive.
    if (efIndex < Character2::EFF_SATSMOKE01 || efIndex > Character2::EFF_SATSMOKE03) return;
    UserData::dispHuman_->AddEffectSatSmoke(efIndex, 0, 0, 0);
}

// The figure is the one set up on the adventurer page. Effects are drawn after it and so lie on
// top.
void DebugForm::DrawEffectPreview(Graphics& g) {
    DrawSorted(g, &DebugForm::Draw_charaAndWeapon);
    apdat_->DrawEffect(g);
}

DebugPage DebugForm::FencePage() {
    // A reference into the shared table: the rows change the offset for every fence that uses this
    // entry.
    Int2& offset = Mapchip::FENCE_OFF[fenceSebIndex];
    return {
        {
            Row::Ring(u"フェンス_seb", fenceSebIndex, Mapchip::FENCE_OFF.Length()),
            Row::Offset(u"フェンス_ox", offset[0]),
            Row::Offset(u"フェンス_oy", offset[1]),
        },
        [this](Graphics& g) { DrawSorted(g, &DebugForm::Draw_fenceAndPlain); },
    };
}

// Only the ground: the fences themselves show their offsets on the map.
void DebugForm::Draw_fenceAndPlain(Graphics& /*g*/) {
    // The plain ground is found through its facility record, which names the map cell whose
    // picture is used.
    const MapchipData& plain = *apdat_->mapchipData_[TenantData::tenantData_plain->mapchipDataId_];
    // The first CELL_Y is the sorting depth; the second, after CELL_X, is the position on screen.
    apdat_->InsertGameObject(AppData::GOBJTYPE_MAPCHIP, 0, CELL_Y, plain.img_, plain.seb_, 0, CELL_X, CELL_Y, false, 0);
}

// The ring runs over offsets, not pictures: two neighbouring entries share one door picture, so
// each can be placed on its own.
DebugPage DebugForm::DoorPage() {
    Int2& offset = Mapchip::DOOR_OFF[doorFrameIndex];
    return {
        {
            Row::Ring(u"扉_frame", doorFrameIndex, Mapchip::DOOR_OFF.Length()),
            Row::Offset(u"扉_ox", offset[0]),
            Row::Offset(u"扉_oy", offset[1]),
        },
        [this](Graphics& g) { DrawSorted(g, &DebugForm::Draw_doorAndPlain); },
    };
}

void DebugForm::Draw_doorAndPlain(Graphics& g) {
    Draw_fenceAndPlain(g);
    const Int2 offset = Mapchip::DOOR_OFF[doorFrameIndex];
    // A depth 10 beyond the ground's keeps the door in front of it. The offset moves only the
    // position, so adjusting it never changes that order. Entries 4 and 5 both show picture 4 / 2
    // = 5 / 2 = 2.
    apdat_->InsertGameObject(AppData::GOBJTYPE_COM_SEB, 0, CELL_Y + 10, AppData::RESCOM_IMG_DOOR00,
                             AppData::RESCOM_SEB_DOOR00, doorFrameIndex / 2, CELL_X + offset[0], CELL_Y + offset[1],
                             false, 0);
}
