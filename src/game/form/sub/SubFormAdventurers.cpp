/*
 * Looks up adventurers and equipment in the tables of AppData and draws them as figures, numbers,
 * bars, cells and icons for the windows that call in. An id is a position in its table, and the
 * slot decides which equipment table that is, so slot and id have to travel together. Figures take
 * a Stance, which WalkingStance and HoppingStance compute from the frame count alone, so
 * animations need no state of their own. Lists are gathered anew from the tables on each call.
 */
#include "game/form/sub/SubFormAdventurers.h"

#include "game/agent/AgentPoses.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Indexed by slot, so the order has to follow the EPID_ values: weapon, the two armour slots,
// accessory.
constexpr FixedArray SLOT_ICON_MODES = {SubForm::ICON_WEAPON, SubForm::ICON_ARMOUR, SubForm::ICON_ARMOUR,
                                        SubForm::ICON_ACCESSORY};

// The feet lie at 220, below the clip of rows 197 to 211, so what shows is the part of the figure
// from 23 down to 8 pixels above the ground.
void DrawFooterFace(Graphics& g, int x, int adventurerId, int facing) {
    const ClipScope clip(g, x, 197, 15, 15);
    DrawFigure(g, x + 8, 220, AdventurerOf(adventurerId), {}, facing, 0);
}

// The last level has no next one to measure against and counts as full. A requirement of 0 gives
// an empty bar instead of a division of an empty range. With 50 of 200 points and a width of 40
// the filling is 10 long.
int ExpFilling(const CharacterData& adventurer, int width) {
    if (adventurer.GetLv() == CharacterData::LV_MAX) return width;
    const int needed = CharacterData::GetNextLvUpExp(adventurer.GetLv(), adventurer.GetJob());
    return needed == 0 ? 0 : GameUtil::RateConvert(adventurer.exp_, 0, needed, 0, width, true);
}

// Both armour slots draw on one table. The comparison of the two conditions gives EPID_ARMOUR1 the
// pieces of TYPE_ARMOUR and the other armour slot all remaining types; `test` then narrows the
// list further.
template <class Test>
WindowList PiecesThat(int slot, Test test) {
    const AppData& apdat = AppData::GetInstance();
    if (slot == CharacterData::EPID_WEAPOM) return ListOf(apdat.weaponData_, test);
    if (slot == CharacterData::EPID_ACCESSORY) return ListOf(apdat.accessoryData_, test);
    return ListOf(apdat.armourData_, [&](const ArmourData& armour) {
        return (armour.type_ == ArmourData::TYPE_ARMOUR) == (slot == CharacterData::EPID_ARMOUR1) && test(armour);
    });
}

}  // namespace

// The id is used directly as the table index, so it has to be one that the table holds.
Ref<CharacterData> AdventurerOf(int id) {
    return AppData::GetInstance().characterData_[id];
}

WindowList KnownAdventurers() {
    return ListOf(AppData::GetInstance().characterData_, IsFound);
}

bool HasHome(const CharacterData& adventurer) {
    return adventurer.myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_HAVE;
}

// The fields are filled in before Push, so the window already has its adventurer when it goes onto
// the stack.
bool OpenAdventurerInfo(SubForm& opener, const Ref<CharacterData>& adventurer, int chase) {
    const Ref<SubForm> info = New<SubForm>(SubForm::TYPE_CHARA_INFO);
    info->charaData_ = adventurer;
    info->charaInfoChase = chase;
    return opener.Push(info);
}

bool OpenJobList(SubForm& opener) {
    const Ref<SubForm> jobs = New<SubForm>(SubForm::TYPE_CHARA_JOBCHANGE_LIST);
    jobs->charaData_ = opener.charaData_;
    return opener.Push(jobs);
}

Stance WalkingStance(int frame) {
    return {AgentPoses::SEB_H_WALK, panel::WalkStep(frame)};
}

// One round lasts 26 frames: 10 at rest, then 16 in the air. Frame 4 gives hop -6 and the default
// stance; frame 18 gives hop 8, the middle of the jump; frame 26 starts the rest again.
Stance HoppingStance(int frame) {
    constexpr int REST_FRAMES = 10;
    constexpr int HOP_FRAMES = 16;
    const int hop = frame % (REST_FRAMES + HOP_FRAMES) - REST_FRAMES;
    if (hop < 0) return {};
    return {AgentPoses::SEB_H_JAMPGLAD, 0, ToInt(GameUtil::GetParabolaPos(8, HOP_FRAMES, hop))};
}

// y grows downwards, so the lift is subtracted to raise the figure.
void DrawFigure(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer, const Stance& stance, int facing,
                int frame) {
    panel::DrawAdventurer(g, x, y - stance.lift, panel::BodyImage(adventurer), stance.pose, stance.step, facing, frame);
}

void DrawArmedFigure(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer, const Stance& stance, int facing,
                     int frame) {
    // Pose, body and facing reach DrawDispPlayer only through this call, which stores them in
    // UserData. It has to come directly before the drawing, or the figure would take the look set
    // for somebody else.
    UserData::SetDispPlayerData(stance.pose, panel::BodyImage(adventurer), stance.step, facing, frame);
    UserData::DrawDispPlayer(g, x, y - stance.lift, adventurer->equipDataId_[CharacterData::EPID_WEAPOM], stance.step);
}

void DrawFooterFaces(const SubForm& form, Graphics& g, int leftX, int rightX) {
    DrawFooterFace(g, leftX, form.value1_, panel::FACE_RIGHT);
    DrawFooterFace(g, rightX, form.value2_, panel::FACE_LEFT);
}

void DrawCeremonyHall(Graphics& g, const String& title) {
    panel::DrawAnnouncement(g, title);
    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_MC_BACK2), 30, 67);
}

// Page 0 counts from timing[0] and page 1 starts over from timing[1]. With timing {20, 50}, frame
// 35 draws page 0 at count 15 and frame 60 draws page 1 at count 10.
void DrawMentalGains(const SubForm& form, Graphics& g, ArrayView<int> timing) {
    const int page = form.frame_ < timing[1] ? 0 : 1;
    form.udat_->Draw_mentalUp(g, page, form.frame_ - timing[page], form.charaData_);
}

void DrawLevelIcon(Graphics& g, int x, int y) {
    DrawCommonImage(g, x, y, AppData::RESCOM_IMG_WND_LV);
}

void DrawLevel(Graphics& g, int x, int y, int level, int digits) {
    if (level == CharacterData::LV_MAX) DrawMaxMark(g, x - 15, y + 2);
    else panel::DrawNumber(g, x, y, level, digits);
}

// The frame is two pixels wider than the filling, which sits one pixel inside it on each side.
// Both come from the same image, so frameSourceX selects only the look of the frame.
void DrawExpBar(Graphics& g, int x, int y, const CharacterData& adventurer, int width, int frameSourceX) {
    const Ref<Image>& bar = CommonImage(AppData::RESCOM_IMG_WND_EXPBAR);
    g.DrawImage(bar, x, y, frameSourceX, 0, width + 2, 5);
    g.DrawImage(bar, x + 1, y + 1, 2, 5, ExpFilling(adventurer, width), 3);
}

// The step of 36 has to match DrawBattleParamColumns, or the icons no longer stand over their
// numbers.
void DrawBattleParamHeads(Graphics& g, int left) {
    constexpr int MEDAL_ICON = 1;
    for (int param = 0; param < CharacterData::EP_NAME.Length(); ++param) {
        SubForm::Draw_icon(g, left + 36 * param, 67, SubForm::ICON_EQUIPPARAM, param);
    }
    SubForm::Draw_icon(g, 199, 67, SubForm::ICON_MEDAL, MEDAL_ICON);
}

void DrawBattleParamColumns(Graphics& g, const CharacterData& adventurer, int y) {
    for (int param = 0; param < CharacterData::EP_NAME.Length(); ++param) {
        panel::DrawNumber(g, 80 + 36 * param, y + 1, adventurer.equipParam_[param], panel::DIGITS_PLAIN);
    }
    panel::DrawNumber(g, 211, y, adventurer.medalNum_, panel::DIGITS_GAIN);
}

void DrawCell(Graphics& g, int x, int y, int width, int height) {
    g.SetColor(208, 242, 249);
    g.FillRect(x, y, width, height);
    g.SetColor(149, 206, 217);
    // DrawRect covers one pixel more than the size it is given, so the outline needs width and
    // height less one to stay on the filled area.
    g.DrawRect(x, y, width - 1, height - 1);
}

// The grid has two columns of three, filled downwards. Steps of 92 and 19 are one less than the
// default cell size, so neighbours share a border line. Param 4 lands in column 1, row 1, at (117,
// 151), and its value ends at (204, 156).
Int2 DrawAbilityCell(Graphics& g, int param) {
    const int x = 25 + 92 * (param / 3);
    const int y = 132 + 19 * (param % 3);
    DrawCell(g, x, y);
    SubForm::Draw_icon(g, x + 4, y + 2, SubForm::ICON_BASEPARAM, param);
    DrawBlueLabel(g, CharacterData::BP_NAME[param], x + 22, y + 4);
    return {x + 87, y + 5};
}

// The attack spells share the icons of the pot's elements; healing has its own after them.
void DrawMagicIcon(Graphics& g, int x, int y, int spell) {
    const int icon = spell == CharacterData::MP_RECOVER ? UserData::MPOTP_ELEMENTNUM : spell;
    SubForm::Draw_icon(g, x, y, SubForm::ICON_MAGICPOT, icon);
}

void DrawChangeArrows(Graphics& g, int y, int frame) {
    for (int arrow = 0; arrow < 3; ++arrow) {
        // Each arrow is lit for 16 frames out of 48: frame 40 lights the last one, frame 50 the
        // first again.
        const bool lit = arrow == frame % 48 / 16;
        DrawCommonSheet(g, 109 + 7 * arrow, y, AppData::RESCOM_SEB_ARROW02, lit ? 3 : 1);
    }
}

Ref<EquipmentData> PieceOf(int slot, int id) {
    const AppData& apdat = AppData::GetInstance();
    // EQUIP_NONE is no table position, so it has to be caught before the lookups below.
    if (id == CharacterData::EQUIP_NONE) return nullptr;
    switch (slot) {
        case CharacterData::EPID_WEAPOM: return apdat.weaponData_[id];
        case CharacterData::EPID_ACCESSORY: return apdat.accessoryData_[id];
        default: return apdat.armourData_[id];
    }
}

Ref<EquipmentData> WornPiece(const CharacterData& adventurer, int slot) {
    return PieceOf(slot, adventurer.equipDataId_[slot]);
}

String PieceName(const Ref<EquipmentData>& piece) {
    return piece ? piece->name_ : String(u"装備なし");
}

WindowList AllPieces(int slot) {
    return PiecesThat(slot, [](const BaseData&) { return true; });
}

WindowList KnownPieces(int slot) {
    return PiecesThat(slot, IsFound);
}

// Reorders the caller's list in place, by older_.
void SortAsCatalogue(WindowList& pieces) {
    ExchangeSort<EquipmentData>(pieces, [](const EquipmentData& piece) { return piece.older_; });
}

// The values are positions in eq_param_, not amounts. Accessories share the pair of the armour.
Int2 MainParams(int slot) {
    if (slot == CharacterData::EPID_WEAPOM) return {EquipmentData::EQP_CHARGE, EquipmentData::EQP_MAGIC};
    return {EquipmentData::EQP_HP, EquipmentData::EQP_PROTECT};
}

void DrawSlotHead(Graphics& g, int x, int y, int slot) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_ICON_OBJROOTS, AppData::RESCOM_IMG_ICON_OBJROOTS,
                    CharacterData::PRESENT_ICON[slot]);
}

// The slot is needed because icon_ counts within the icon set of its own kind. The empty slot's
// icon comes from another set and is the same for each slot.
void DrawPieceIcon(Graphics& g, int x, int y, int slot, const Ref<EquipmentData>& piece) {
    if (piece) SubForm::Draw_icon(g, x, y, SLOT_ICON_MODES[slot], piece->icon_);
    else SubForm::Draw_icon(g, x, y, SubForm::ICON_BACK, CharacterData::EQUIP_NONE_ICON);
}

void DrawWornIcons(Graphics& g, int x, int y, const CharacterData& adventurer) {
    for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot)
        DrawPieceIcon(g, x + 18 * slot, y, slot, WornPiece(adventurer, slot));
}
