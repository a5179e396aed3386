// The windows that show what the village has gained, from an adventurer, the minister or nobody, and grant it when the
// player closes them.
#include "game/agent/AgentPoses.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormList.h"
#include "game/village/UserData.h"

namespace {

using S = SubForm;
using Lines = Vector<String>;

// An index into the ICON_ITEM pictures, used by DrawMoney as decoration. It does not refer to the
// item records.
constexpr int MONEY_BAG_ICON = 40;
constexpr int MEDAL_ICON = 1;

// The window without a giver is only opened for the kinds up to an item, and grants no other.
void Grant(SubForm& form) {
    // The test relies on the order of the constants: 0 (money) to 8 (item) pass, while 9 (facility
    // move), 10 (medal) and 11 (village event) are dropped. A kind inserted below ITEMGETTYPE_ITEM
    // would become grantable here as well.
    if (form.type_ == S::TYPE_GET_OBJ && form.getObjType_ > S::ITEMGETTYPE_ITEM) return;
    AppData& apdat = *form.apdat_;
    UserData& udat = *form.udat_;
    // Its meaning follows the kind: an amount for money and town points, the number of a record
    // for people, facilities, jobs, gear, items and events. The facility move and the medal ignore
    // it.
    const int value = form.getObjValue_;
    switch (form.getObjType_) {
        case S::ITEMGETTYPE_MONEY: apdat.AddMoney(value, UserData::RECORD_ID_ELSE); break;
        case S::ITEMGETTYPE_TOWNPOINT: udat.AddTownPoint(value); break;
        case S::ITEMGETTYPE_CHARA: apdat.characterData_[value]->ChangeState(BaseData::STATE_FINDED); break;
        case S::ITEMGETTYPE_TENANT: TenantData::GetTenant(value); break;
        case S::ITEMGETTYPE_JOB: apdat.jobData_[value]->ChangeState(BaseData::STATE_FINDED); break;
        case S::ITEMGETTYPE_WEAPON: apdat.weaponData_[value]->ChangeState(BaseData::STATE_FINDED); break;
        case S::ITEMGETTYPE_ARMOUR: apdat.armourData_[value]->ChangeState(BaseData::STATE_FINDED); break;
        case S::ITEMGETTYPE_ACCESSORY: apdat.accessoryData_[value]->ChangeState(BaseData::STATE_FINDED); break;
        // Items are held in numbers, so this goes through AddItem, where people, jobs, gear and
        // events have their state changed to found.
        case S::ITEMGETTYPE_ITEM: apdat.itemData_[value]->AddItem(); break;
        case S::ITEMGETTYPE_TENANTMOVE: udat.OnEventFlg(UserData::EVENTFLG_TENANTMOVE); break;
        case S::ITEMGETTYPE_MEDAL: ++udat.medalNum_; break;
        case S::ITEMGETTYPE_ASEVENT: apdat.asEventData_[value]->ChangeState(BaseData::STATE_FINDED); break;
        // An unknown kind grants nothing, yet the window still closes, because Update_getObj pops
        // it after this call.
        default: break;
    }
}

// The picture

void DrawPedestal(Graphics& g, int kind) {
    // An adventurer is drawn without a pedestal. The default serves jobs, weapons, armour,
    // accessories, items and medals; a new kind lands there too unless it is listed above.
    switch (kind) {
        case S::ITEMGETTYPE_CHARA: return;
        case S::ITEMGETTYPE_MONEY:
        case S::ITEMGETTYPE_TOWNPOINT:
        case S::ITEMGETTYPE_TENANT:
        case S::ITEMGETTYPE_TENANTMOVE:
        case S::ITEMGETTYPE_ASEVENT: return g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_BACKMINI02), 77, 73);
        default: return g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_BACKMINI01), 96, 83);
    }
}

// Of a number in picture digits that are `digitWidth` wide, where the font's are 6.
int NumberWidth(Graphics& g, int amount, int digitWidth) {
    // The width is multiplied before it is divided, to lose nothing to integer division. For 3000
    // the font gives 4 * 6 = 24, and digits 8 wide make it 24 * 8 / 6 = 32.
    return g.GetFont().StringWidth(Concat(amount)) * digitWidth / 6;
}

// Centres the amount on x 120 by moving its anchor right by half of the total width, which is the
// digits plus 10. For 3000 that is (32 + 10) / 2 = 21, so the anchor is 141.
void DrawMoney(Graphics& g, int amount) {
    AppData::GetInstance().Draw_money(g, 120 + (NumberWidth(g, amount, 8) + 10) / 2, 96, amount, panel::DIGITS_GAIN);
    S::Draw_icon(g, 112, 106, S::ICON_ITEM, MONEY_BAG_ICON);
}

// The icon starts at the left end of the centred group and the number is anchored at its right
// end. For 500 the digits take 18 * 7 / 6 = 21, half of 21 + 20 is 20, and the two are placed at
// 100 and 140.
void DrawTownPoints(Graphics& g, int amount) {
    const int half = (NumberWidth(g, amount, 7) + 20) / 2;
    DrawTownPointIcon(g, 120 - half, 99);
    panel::DrawNumber(g, 120 + half, 103, amount, AppData::RESCOM_SEB_NUMBER13);
}

// The walking step follows the frame counter, so the newcomer walks on the spot, where
// DrawStanding holds step 0.
void DrawNewcomer(Graphics& g, const Ref<CharacterData>& adventurer, int frame) {
    panel::DrawAdventurer(g, 120, 125, panel::BodyImage(adventurer), AgentPoses::SEB_H_WALK, panel::WalkStep(frame),
                          panel::FACE_LEFT, frame);
}

// The clip is 80 x 64 and centred on x 120, which keeps a large building from painting over the
// rest of the window.
void DrawFacility(Graphics& g, const TenantData& facility) {
    const ClipScope clip(g, 80, 76, 80, 64);
    MapchipData::DrawMapchip2(g, 120, 113, facility.mapchipDataId_, 0);
}

// The shadow goes first so that the figure covers it. Both the giver and the preview of a job are
// drawn this way.
void DrawStanding(Graphics& g, int x, int y, int bodyImage, int frame) {
    panel::DrawShadow(g, x, y);
    panel::DrawAdventurer(g, x, y, bodyImage, AgentPoses::SEB_H_WALK, 0, panel::FACE_LEFT, frame);
}

// The value indexes the table of its kind directly, so whoever opens the window must set a valid
// record number for these kinds.
void DrawGain(const SubForm& form, Graphics& g) {
    const AppData& apdat = *form.apdat_;
    const int value = form.getObjValue_;
    switch (form.getObjType_) {
        case S::ITEMGETTYPE_MONEY: return DrawMoney(g, value);
        case S::ITEMGETTYPE_TOWNPOINT: return DrawTownPoints(g, value);
        case S::ITEMGETTYPE_CHARA: return DrawNewcomer(g, apdat.characterData_[value], form.frame_);
        case S::ITEMGETTYPE_TENANT: return DrawFacility(g, *apdat.tenantData_[value]);
        case S::ITEMGETTYPE_JOB:
            // A job has several body pictures, and getObjValue2_ chooses among them. No other kind
            // here reads that field.
            return DrawStanding(g, 120, 119, apdat.jobData_[value]->imgId_[form.getObjValue2_], form.frame_);
        case S::ITEMGETTYPE_WEAPON: return S::Draw_icon(g, 111, 99, S::ICON_WEAPON, apdat.weaponData_[value]->icon_);
        case S::ITEMGETTYPE_ARMOUR: return S::Draw_icon(g, 111, 99, S::ICON_ARMOUR, apdat.armourData_[value]->icon_);
        case S::ITEMGETTYPE_ACCESSORY:
            return S::Draw_icon(g, 111, 99, S::ICON_ACCESSORY, apdat.accessoryData_[value]->icon_);
        case S::ITEMGETTYPE_ITEM: return S::Draw_icon(g, 112, 99, S::ICON_ITEM_BACK, apdat.itemData_[value]->icon_);
        case S::ITEMGETTYPE_TENANTMOVE: return DrawCommonImage(g, 89, 93, AppData::RESCOM_IMG_MOVETENANT);
        case S::ITEMGETTYPE_MEDAL: return S::Draw_icon(g, 113, 100, S::ICON_MEDAL, MEDAL_ICON);
        case S::ITEMGETTYPE_ASEVENT: return S::Draw_icon(g, 100, 80, S::ICON_ASEVENT, apdat.asEventData_[value]->icon_);
        default: return;
    }
}

bool IsFromAdventurer(const SubForm& form) {
    return form.type_ == S::TYPE_GET_OBJ_FROM_CHARA;
}

// Draw_getObj calls this only when there is a giver, so whatever is not from an adventurer is
// drawn as the award figure.
void DrawGiver(const SubForm& form, Graphics& g) {
    if (IsFromAdventurer(form)) {
        DrawStanding(g, 175, 145, panel::BodyImage(form.charaData_), form.frame_);
    } else {
        panel::DrawShadow(g, 175, 145);
        S::Draw_spChara(g, 175, 145, S::SPCHARA_ID_AWARD, S::SPCHARA_SEB_TATI, 1, form.frame_);
    }
    // The speech bubble waits for the text to be uncovered and appears in the same frame as the
    // cursor.
    if (form.frame_ < S::REVEAL_END) return;
    const bool showsJob = IsFromAdventurer(form) && form.getObjType_ == S::ITEMGETTYPE_JOB;
    form.apdat_->Draw_fukidashi(g, showsJob ? u"注目!" : u"どうぞ", 175, 102);
}

// The text

Lines Named(const String& name, const String& outcome = u"入手しました。") {
    // Two lines, with the coloured name first, as DrawText expects the tagged line just before the
    // last.
    return {S::LT(u"「<co=0065FF><0></co>」を", name), outcome};
}

Lines NewcomerText(const SubForm& form, const String& name) {
    if (IsFromAdventurer(form)) return {S::LT(u"<co=0065FF><0></co>さんを", name), u"紹介してもらいました。"};
    // With an empty list DrawText draws no line at all.
    if (form.type_ == S::TYPE_GET_OBJ_FROM_AWARD) return {};
    return {u"新しく", S::LT(u"<co=0065FF><0></co>さんが", name), u"訪れるようになりました。"};
}

Lines FacilityText(const SubForm& form, const String& name) {
    if (IsFromAdventurer(form)) return Named(name, u"紹介してもらいました。");
    return {u"新しく", S::LT(u"「<co=0065FF><0></co>」が", name), u"建設可能になりました。"};
}

// Three lines for both sources; only the first changes, naming the adventurer who introduced the
// job. That case needs charaData_ to be set.
Lines JobText(const SubForm& form, const String& name) {
    return {IsFromAdventurer(form) ? S::LT(u"<0>さんの紹介で", form.charaData_->GetName()) : String(u"新しく"),
            S::LT(u"「<co=0065FF><0></co>」に", name), u"転職可能になりました。"};
}

Lines VillageEventText(const AsEventData& event) {
    const bool isAction = event.Check(AsEventData::FLAG_ACTASEVENT);
    return Named(event.name_, isAction ? u"実行できるようになりました。" : u"開催できるようになりました。");
}

// Built anew on each draw from the window's fields and the records, so nothing has to be kept in
// step with them.
Lines GainText(const SubForm& form) {
    const AppData& apdat = *form.apdat_;
    const int value = form.getObjValue_;
    const String gained = u"手に入れました。";
    switch (form.getObjType_) {
        case S::ITEMGETTYPE_MONEY: return {S::LT(u"<co=0065FF><0></co>を", S::YEN(u"Ｇ", value)), gained};
        case S::ITEMGETTYPE_TOWNPOINT: return {S::LT(u"街ポイント <co=0065FF><0></co> を", value), gained};
        case S::ITEMGETTYPE_CHARA: return NewcomerText(form, apdat.characterData_[value]->GetName());
        case S::ITEMGETTYPE_TENANT: return FacilityText(form, apdat.tenantData_[value]->name_);
        case S::ITEMGETTYPE_JOB: return JobText(form, apdat.jobData_[value]->name_);
        case S::ITEMGETTYPE_WEAPON: return Named(apdat.weaponData_[value]->name_);
        case S::ITEMGETTYPE_ARMOUR: return Named(apdat.armourData_[value]->name_);
        case S::ITEMGETTYPE_ACCESSORY: return Named(apdat.accessoryData_[value]->name_);
        case S::ITEMGETTYPE_ITEM: return Named(apdat.itemData_[value]->name_);
        case S::ITEMGETTYPE_TENANTMOVE: return Named(S::LT(u"配置替え"), u"実行できるようになりました。");
        case S::ITEMGETTYPE_MEDAL: return Named(S::LT(u"勲章"));
        case S::ITEMGETTYPE_ASEVENT: return VillageEventText(*apdat.asEventData_[value]);
        default: return {};
    }
}

// Two or three lines. The one before the last names the gain, in colour.
void DrawText(Graphics& g, const Lines& lines, int uncovered) {
    // The lines are drawn in full each time, and the growing height of the clip uncovers them from
    // the top down.
    const ClipScope clip(g, 0, 152, 240, uncovered);
    g.SetColor(S::SC_WINDOW_BLACK);
    for (int i = 0; i < lines.Size(); ++i) {
        // Two lines stand at 166 and 184, three at 158, 175 and 192, so both layouts fill about
        // the same space.
        const int y = lines.Size() == 2 ? 166 + 18 * i : 158 + 17 * i;
        // Only this line carries the <co> colour tags, so it needs DrawString2. It is index 0 of
        // two lines and index 1 of three.
        if (i == lines.Size() - 2) {
            g.DrawString2(lines[i], 120, y, Graphics::ANCHOR_CENTER);
        } else {
            g.DrawString(lines[i], 120, y, Graphics::ANCHOR_CENTER);
        }
    }
}

}  // namespace

// Waits with true until the player confirms after the reveal, then grants and closes in one step,
// so the gain is handed over once.
bool SubForm::Update_getObj() {
    // Tests for one exact frame, so the jingle starts once instead of on each update.
    if (frame_ == 1) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_YOROKOBI_SHORT);
    if (!IsDecidedAfterReveal()) return true;
    // Must come before Pop, as Grant reads the kind and value from this window.
    Grant(*this);
    return Pop();
}

// Painted from back to front: backdrop, pedestal, gain, giver, text. The pedestal has to precede
// the gain that stands on it.
void SubForm::Draw_getObj(Graphics& g) {
    panel::DrawAnnouncement(g, u"イベント");
    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_ITEMGET_BACK), 30, 68);
    DrawPedestal(g, getObjType_);
    DrawGain(*this, g);
    if (type_ != TYPE_GET_OBJ) DrawGiver(*this, g);
    DrawText(g, GainText(*this), RevealHeight(58));
    if (frame_ >= REVEAL_END) Draw_btmCursor(g);
    AddTouchAnywhere();
}
