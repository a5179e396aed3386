// The talk window: a speaker, and pages that type themselves out.
#include "framework/app/Canvas.h"
#include "framework/compat/JInteger.h"
#include "framework/text/TextLayout.h"
#include "framework/util/StringUtil.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"

namespace {

// Builds and runs a talk made of tab-separated records. A record is split into fields, the number
// of the next record goes to nextIndex_, and the remaining fields become the pages in textAry_.
// Each press finishes the typing page, turns to the next page, loads the next record or closes the
// window. Drawing picks the speaker from humanCharaType_ and humanCharaIndex_, which are set when
// the form is made and stay the same through the records that follow.
constexpr int talkFormSpeed = 3000;

// The fields of a talk's first record. Field 0 is a label.
constexpr int FIELD_SPEAKER_KIND = 1;
// Not read when the caller of MakeTalkForm names the speaker's index itself.
constexpr int FIELD_SPEAKER_INDEX = 2;
constexpr int FIELD_NEXT = 3;
// A record that continues a talk names no speaker.
constexpr int FIELD_NEXT_OF_SEQUEL = 1;

// Meaningful only together with TALK_TYPE_SPCHARA. As -1 also means "no override" in MakeTalkForm,
// this speaker has to come from the record's own field.
constexpr int SPEAKER_SECRETARY = -1;
constexpr int SPEAKER_MERCHANT = 2;
constexpr int SPEAKER_MINISTER = 3;

constexpr int FIGURE_X = 193;
constexpr int FIGURE_Y = 189;
constexpr int NAME_X = 84;

// The replacement runs over the whole record before the split, so one call serves all of its
// pages.
Array<String> SplitFields(const String& record, const std::optional<String>& arg) {
    return StringUtil::Split(arg ? StringUtil::Replace(record, *arg) : record, u"\t");
}

// Needs at least one field at firstPage or after it, because page 0 is shown at once. Six fields
// with firstPage 4 give two pages, fields 4 and 5.
void ShowPages(SubForm& form, const Array<String>& fields, int firstPage) {
    form.textAry_ = Array<String>(fields.Length() - firstPage);
    for (int i = 0; i < form.textAry_.Length(); ++i) form.textAry_[i] = fields[firstPage + i];
    form.textIdx_ = 0;
    form.textLay_->SetText(form.textAry_[0]);
}

// The pages follow the number of the next record.
void ShowRecord(SubForm& form, const Array<String>& fields, int nextField) {
    // A value of -1 ends the talk after this record's last page.
    form.nextIndex_ = JInteger::ParseInt(fields[nextField]);
    ShowPages(form, fields, nextField + 1);
}

Ref<SubForm> NewTalkForm(const std::optional<String>& arg) {
    const Ref<SubForm> form = New<SubForm>(SubForm::TYPE_TALK);
    // Kept because Update_talk puts the same argument into each record that continues the talk.
    form->talkArg_ = arg;
    form->textLay_ = New<TextLayout>(true, true);
    form->textLay_->SetSize(172, 60);
    form->textLay_->SetSpeed(talkFormSpeed);
    form->textLay_->SetColor(SubForm::SC_STORY_TEXT);
    form->textLay_->SetLineSpace(4);
    return form;
}

void DrawName(Graphics& g, const String& name, int x = NAME_X) {
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    g.DrawString(name, x, MyFormBase::Jp() ? 174 : 175);
}

// An index other than the three above draws neither figure nor name.
void DrawSpecialSpeaker(Graphics& g, int index) {
    const auto draw = [&g](int sheet, int image, const String& name, int nameX) {
        DrawCommonFrame(g, FIGURE_X, FIGURE_Y, sheet, image, 1);
        DrawName(g, name, nameX);
    };
    if (index == SPEAKER_SECRETARY) {
        draw(AppData::RESCOM_SEB_CHARA_HISHOKO01, AppData::RESCOM_IMG_CHARA_HISHOKO01, SubForm::HISHOKO_NAME, NAME_X);
    } else if (index == SPEAKER_MERCHANT) {
        draw(AppData::RESCOM_SEB_CHARA_LANTERN, AppData::RESCOM_IMG_CHARA_LANTERN, SubForm::LANTERN_NAME, NAME_X);
    } else if (index == SPEAKER_MINISTER) {
        draw(AppData::RESCOM_SEB_CHARA_AWARD01, AppData::RESCOM_IMG_CHARA_AWARD01, SubForm::AWARD_NAME,
             MyFormBase::Jp() ? NAME_X : 64);
    }
}

void DrawAdventurerSpeaker(Graphics& g, int index, int frame) {
    const Ref<CharacterData> speaker = AppData::GetInstance().characterData_[index];
    UserData::SetDispPlayerData(0, speaker->GetJob()->GetImgId(speaker), 0, 2, frame);
    UserData::DrawDispPlayer(g, FIGURE_X, FIGURE_Y, speaker->GetWeapon()->id_, 0);
    DrawName(g, speaker->GetName());
}

void DrawMonsterSpeaker(Graphics& g, int index) {
    const Ref<MonsterData> speaker = AppData::GetInstance().monsterData_[index];
    // A boss stands 11 pixels further right than other monsters.
    SubForm::Draw_monster(g, (speaker->flag_ & MonsterData::FLAG_BOSS) ? 188 : 177, 188, index, 2);
    DrawName(g, speaker->name_);
}

}  // namespace

// The two overrides work separately: -1 for either one falls back to the record's field, so a
// caller can change the index and keep the record's kind.
Ref<SubForm> SubForm::MakeTalkForm(int msgId, const std::optional<String>& arg, int change_charaType,
                                   int change_charaIndex) {
    const Array<String> fields = SplitFields(AppData::talks_[msgId], arg);
    const Ref<SubForm> form = NewTalkForm(arg);
    form->humanCharaType_ = change_charaType != -1 ? change_charaType : JInteger::ParseInt(fields[FIELD_SPEAKER_KIND]);
    form->humanCharaIndex_ =
        change_charaIndex != -1 ? change_charaIndex : JInteger::ParseInt(fields[FIELD_SPEAKER_INDEX]);
    ShowRecord(*form, fields, FIELD_NEXT);
    return form;
}

// Shows a text that is not in talks_. Its tabs separate pages from field 0 on, and nextIndex_ of
// -1 closes the window after the last one. A negative characterIndex gives no adventurer to draw.
Ref<SubForm> SubForm::MakeTalkForm(int characterIndex, const String& text, const std::optional<String>& arg) {
    const Ref<SubForm> form = NewTalkForm(arg);
    form->humanCharaIndex_ = characterIndex;
    form->nextIndex_ = -1;
    ShowPages(*form, SplitFields(text, arg), 0);
    return form;
}

bool SubForm::Update_talk() {
    textLay_->Frame();
    // In the half second without touches, a tap that reaches the talk as the select key was meant for the screen below.
    if (IsTouchInvalidSince(touchInvalidTime_) && canvas_->IsClickPulse(Canvas::KEY_SELECT)) {
        // The result is ignored; the call is made for its effect on the key. Returning here keeps
        // this tap from reaching IsDecidePushed below.
        canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
        return true;
    }
    if (!IsDecidePushed()) return true;

    // One press does one of these steps. With two pages, textIdx_ goes from 0 to 1 and shows the
    // second; the next press makes it 2, which is past the end, so the talk closes or goes on to
    // record nextIndex_, where ShowPages sets textIdx_ back to 0.
    if (!textLay_->IsEnd()) textLay_->Flush();
    else if (++textIdx_ < textAry_.Length()) textLay_->SetText(textAry_[textIdx_]);
    else if (nextIndex_ == -1) formMan_->Pop();
    else ShowRecord(*this, SplitFields(AppData::talks_[nextIndex_], talkArg_), FIELD_NEXT_OF_SEQUEL);
    return true;
}

void SubForm::Draw_talk(Graphics& g) {
    apdat_->DrawWindow(g, 202, 122, 0, u"会話ウィンドウ");
    apdat_->DrawBox(g, 27, 82, 214, 159);
    DrawCommonImage(g, 174, 169, AppData::RESCOM_IMG_WNDPOINT);
    g.SetColor(SC_WINDOW_BLACK);
    textLay_->Draw(g, 37, 100);

    // Holds until the end of the method, so the page text has to be drawn before it.
    const EnglishFontSize small(g, 10);
    if (humanCharaType_ == TALK_TYPE_SPCHARA) DrawSpecialSpeaker(g, humanCharaIndex_);
    // The index test guards the lookup in characterData_, since a talk may have no adventurer to
    // show.
    if (humanCharaType_ == TALK_TYPE_CHARA && humanCharaIndex_ >= 0) DrawAdventurerSpeaker(g, humanCharaIndex_, frame_);
    if (humanCharaType_ == TALK_TYPE_MONSTER) DrawMonsterSpeaker(g, humanCharaIndex_);
    GameView::AddTouch(GameView::ID_DLGCMD);
}
