// What an adventurer has gained from effort, new equipment or an item, and the mastery of a job.
#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/surface/GameView.h"
#include "game/world/WorldAccess.h"

namespace {

// The tables of CharacterData::charaEquipParam.
enum { CHANGE_BY_EFFORT, CHANGE_BY_EQUIPMENT };
enum { PAGE_MASTERED, PAGE_BONUS, PAGE_CHOICE };
enum { BUTTON_CHANGE_JOB, BUTTON_STAY, BUTTON_COUNT };

// A master bonus from this type on is a spell; those below are abilities.
constexpr int FIRST_SPELL_BONUS = 10;

// Frames, half a second, for which a page's whole text stands before a tap turns it.
constexpr int MASTERY_READ_FRAMES = 10;

bool UpdateBattleGains(SubForm& form, int change) {
    const auto& timing = SubForm::CHARAPUTUP_ANIME_TIME;
    form.SkipIdleRows(timing[0], timing[1], CharacterData::charaEquipParam[change][UserData::CHANGE_GAIN]);
    return form.IsDecidedAfterCount(timing) ? form.Pop() : true;
}

// Every full ten of effort adds ten percent.
void DrawEffortRate(Graphics& g, int x, int effort) {
    constexpr int PERCENT_FRAME = 0;
    panel::DrawNumber(g, x, 200, 100 + effort - effort % 10, panel::DIGITS_GAIN);
    DrawCommonFrame(g, x + 1, 200, AppData::RESCOM_SEB_MENURT01, AppData::RESCOM_IMG_MENURT01, PERCENT_FRAME);
}

void DrawEquippedLine(Graphics& g, int slot, const Ref<EquipmentData>& piece) {
    const String equipped = u"を装備";
    const EnglishFontSize size(g, 11);
    const int half = (g.StringWidth(piece->name_) + ByLanguage(62, g.StringWidth(equipped) + 26)) / 2;
    DrawPieceIcon(g, 120 - half, 67, slot, piece);
    DrawLabel(g, piece->name_, 140 - half, 70);
    if (MyFormBase::Jp()) DrawLabel(g, equipped, 84 + half, 70);
    else DrawLabel(g, equipped, 120 + half, 70, Graphics::ANCHOR_RIGHT);
}

// The mastery

// UpdateBattleParam grants a spell by itself.
bool FinishMastery(SubForm& form) {
    const Ref<JobData> job = form.charaData_->GetJob();
    if (job->masterBonusType_ < FIRST_SPELL_BONUS)
        form.charaData_->AddTUseValue(job->masterBonusType_, job->masterBonusValue_);
    form.charaData_->UpdateBattleParam();
    if (form.select_ == BUTTON_CHANGE_JOB) OpenJobList(form);
    return form.Pop();
}

void DrawApplause(const SubForm& form, Graphics& g) {
    SubForm::Draw_spChara(g, 164, 139, SubForm::SPCHARA_ID_PRESIDENT, SubForm::SPCHARA_SEB_GLAD, 1, form.frame_);
    SubForm::Draw_spChara(g, 76, 139, SubForm::SPCHARA_ID_HISHO2, SubForm::SPCHARA_SEB_GLAD, 0, form.frame_);
    panel::DrawShadow(g, 120, 139);
    DrawFigure(g, 120, 139, form.charaData_, HoppingStance(form.frame2_), panel::FACE_RIGHT, form.frame2_);
}

// The first two lines of a bonus. Returns the x of its icon.
int DrawBonusName(Graphics& g, const String& name, const String& particle) {
    const int width = g.StringWidth(name);
    const int left = 120 - (width + 32) / 2;
    DrawCenteredLabel(g, u"マスターボーナスで", 158);
    DrawBlueLabel(g, name, left + 18, 176);
    DrawLabel(g, particle, left + 18 + width, 176);
    return left;
}

void DrawSpellBonus(Graphics& g, int spell) {
    DrawMagicIcon(g, DrawBonusName(g, CharacterData::MAGIC_NAME[spell], u"を"), 174, spell);
    DrawCenteredLabel(g, u"習得しました!", 194);
}

void DrawAbilityBonus(Graphics& g, int param, int value) {
    const String name = CharacterData::BP_NAME[param];
    if (MyFormBase::Jp()) {
        SubForm::Draw_icon(g, DrawBonusName(g, name, u"が"), 174, SubForm::ICON_BASEPARAM, param);
        return DrawRise(g, value, 194);
    }
    const String risen = u"上昇しました!";
    const int nameWidth = g.StringWidth(name);
    const int half = (nameWidth + g.StringWidth(risen) + g.StringWidth(Concat(value)) * 10 / 6 + 24) / 2;
    DrawCenteredLabel(g, u"マスターボーナスで", 166);
    SubForm::Draw_icon(g, 120 - half, 182, SubForm::ICON_BASEPARAM, param);
    DrawBlueLabel(g, name, 138 - half, 184);
    AppData::GetInstance().DrawNumImage(g, AppData::RESCOM_SEB_NUMBER09, value, 142 - half + nameWidth, 183);
    DrawLabel(g, risen, 120 + half, 184, Graphics::ANCHOR_RIGHT);
}

void DrawMasteryText(const SubForm& form, Graphics& g) {
    const Ref<JobData> job = form.charaData_->GetJob();
    const ClipScope wipe = panel::WipeText(g, form.frame_);
    if (form.page_ == PAGE_MASTERED) {
        DrawCenteredLabel(g, MyFormBase::LT(u"<0>が", form.charaData_->GetName()), 165);
        DrawCenteredLabel(g, MyFormBase::LT(u"<0>をマスターしました!", job->name_), 187);
    } else if (job->masterBonusType_ < FIRST_SPELL_BONUS) {
        DrawAbilityBonus(g, job->masterBonusType_, job->masterBonusValue_);
    } else {
        DrawSpellBonus(g, job->masterBonusType_ - FIRST_SPELL_BONUS);
    }
}

}  // namespace

bool SubForm::Update_charaPutUpBonus() {
    return UpdateBattleGains(*this, CHANGE_BY_EFFORT);
}

// value1_ and value2_ are the effort before and after.
void SubForm::Draw_charaPutUpBonus(Graphics& g) {
    DrawListWindow(g, u"がんばりボーナス");
    DrawPortrait(g, 30, 67, charaData_);
    DrawLabel(g, LT(u"<0>の能力アップ", charaData_->GetName()), 50, 70);
    UserData::Draw_charaPutUpBonus(g, charaData_, frame_, CHANGE_BY_EFFORT);
    {
        const EnglishFontSize size(g, 9);
        DrawLabel(g, u"基礎能力", ByLanguage(33, 27), ByLanguage(199, 200));
    }
    DrawEffortRate(g, 126, value1_);
    DrawLabel(g, u"→", 149, 199);
    DrawEffortRate(g, 190, value2_);
    AddTouchAnywhere();
}

bool SubForm::Update_charaEquipEffect() {
    return UpdateBattleGains(*this, CHANGE_BY_EQUIPMENT);
}

// value1_ is the slot, and value2_ the new piece.
void SubForm::Draw_charaEquipEffect(Graphics& g) {
    DrawListWindow(g, u"装備変更");
    DrawEquippedLine(g, value1_, PieceOf(value1_, value2_));
    UserData::Draw_charaPutUpBonus(g, charaData_, frame_, CHANGE_BY_EQUIPMENT);
    DrawCenteredLabel(g, u"装備の変更で能力上昇", 198);
    AddTouchAnywhere();
}

bool SubForm::Update_charaItemEffect() {
    return IsDecidedAfterCount(CHARAITEM_ANIME_TIME) ? Pop() : true;
}

void SubForm::Draw_charaItemEffect(Graphics& g) {
    const String given = u"をプレゼント";
    const int half = (g.StringWidth(itemData_->name_) + g.StringWidth(given) + 24) / 2;
    DrawListWindow(g, u"能力上昇");
    Draw_icon(g, 120 - half, 67, ICON_ITEM_BACK, itemData_->icon_);
    DrawLabel(g, itemData_->name_, 140 - half, 70);
    DrawLabel(g, given, 120 + half, 70, Graphics::ANCHOR_RIGHT);
    UserData::Draw_charaItemBonus(g, charaData_, frame_, itemData_->type3_);
    DrawCenteredLabel(g, u"アイテムで能力上昇", 198);
    AddTouchAnywhere();
}

bool SubForm::Update_charaLvMax() {
    if (page_ == PAGE_CHOICE) StepByLeftRight(select_, BUTTON_COUNT);
    if (!IsDecidedAfterReveal()) return true;
    if (page_ == PAGE_CHOICE) return FinishMastery(*this);
    ++page_;
    frame_ = 0;
    if (page_ == PAGE_CHOICE) world::ExecEventOnce(AppData::EVENT_FIRST_LVMAX_JOBCHANGE, charaData_->GetJob()->name_);
    return true;
}

void SubForm::Draw_charaLvMax(Graphics& g) {
    DrawCeremonyHall(g, u"職業マスター");
    DrawApplause(*this, g);
    if (page_ == PAGE_CHOICE) {
        DrawButton(*this, g, u"転職する", 80, 174, BUTTON_CHANGE_JOB);
        DrawButton(*this, g, u"このまま", 160, 174, BUTTON_STAY);
        return;
    }
    DrawMasteryText(*this, g);
    if (frame_ >= REVEAL_END) Draw_btmCursor(g);
    // The window comes up by itself, often under a player who is clicking about the village: a tap ends the text, and
    // one that follows it at once, as a double click does, leaves the whole text standing for half a second.
    const bool standing = frame_ >= REVEAL_END && frame_ < REVEAL_END + MASTERY_READ_FRAMES;
    if (standing) GameView::GetInstance().ClearTouchComponent();
    else AddTouchAnywhere();
}
