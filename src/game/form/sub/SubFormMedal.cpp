// The medal ceremony: the list of those who could be decorated, and the award itself.
#include <utility>

#include "game/agent/AgentPoses.h"
#include "game/data/CharacterData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormList.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Runs the medal list and the window that plays one award. Update_medalList does its opening work
// at frame 1, then acts on an answered question, and reads the keys last, as long as medals
// remain. A Yes to the award spends a medal, pushes the ceremony and a possible bonus window, and
// restarts the frame count so that the opening work repeats. The ceremony window draws its scene
// purely from frame_, first the award and then the gains. The list closes when the medals run out
// or the player stops.
enum { PAGE_MERIT, PAGE_YEAR, PAGE_HONOURS, PAGE_COUNT };
// Kept in page_ of the ceremony window, where the value also tells how much of frame_ to subtract:
// 0 or 1 times AWARD_END.
enum { PHASE_AWARD, PHASE_GAINS };

constexpr int ANSWER_YES = 0;
constexpr int ANSWER_NO = 1;
constexpr int MEDAL_ICON = 1;
constexpr int HOME_ICON = 5;

// The frames of the award, then those of the gains, which count from the end of the award.
constexpr int OFFER_BEGIN = SubForm::MC_ANIME_TIME[0];
constexpr int TAKE_BEGIN = SubForm::MC_ANIME_TIME[1];
constexpr int RAISE_BEGIN = SubForm::MC_ANIME_TIME[2];
constexpr int CHEER_BEGIN = SubForm::MC_ANIME_TIME[3];
constexpr int AWARD_END = SubForm::MC_ANIME_TIME[4];
constexpr int COUNT_END = SubForm::MC_ANIME_TIME3[3];
constexpr int GAINS_END = SubForm::MC_ANIME_TIME3[4];

// The list

Ref<CharacterData> Selected(const SubForm& form) {
    return form.ary1[form.select_].As<CharacterData>();
}

// Forgets the question, if one was asked.
bool TakeYesFrom(Ref<SubForm>& question) {
    // Clearing the reference first makes an answer count once. No question and a No both give
    // false.
    const Ref<SubForm> answered = std::exchange(question, nullptr);
    return answered && answered->result_ == ANSWER_YES;
}

// The main music replaces the tune started by Update_medalList. Medals still in medalNum_ are left
// there.
bool EndCeremony(SubForm& form) {
    form.apdat_->PlayBgmMain();
    return form.CloseWithEvent(AppData::EVENT_MEDAL_NONE);
}

void Award(SubForm& form) {
    const Ref<CharacterData> adventurer = Selected(form);
    --form.udat_->medalNum_;
    const Ref<SubForm> bonus =
        UserData::SetMedalParam(adventurer, UserData::MENTALUP_MEDAL[0], UserData::MENTALUP_MEDAL[1], true);
    // Each lands directly above the list, so they show in this order.
    for (const Ref<SubForm>& window : {New<SubForm>(SubForm::TYPE_MEDAL_CELEMONY), bonus}) {
        // SetMedalParam may give no window, and then just the ceremony is pushed.
        if (!window) continue;
        window->charaData_ = adventurer;
        form.Push(window);
    }
    // Update_medalList waits for frame 1, so counting from the start again repeats its opening
    // work after the award.
    form.frame_ = 0;
}

// Handles one request per call: the award first, then stopping, then the information window. The
// two questions go into different fields so that Update_medalList can tell which one was answered.
bool ReadListKeys(SubForm& form) {
    MoveListCursor(form, form.ary1);
    form.StepByLeftRight(form.page_, PAGE_COUNT);
    if (form.IsDecidePushed()) {
        const String question = MyFormBase::LT(u"<0>さんに<br>勲章を授与します。", Selected(form)->GetName());
        form.dialog2_ = SubForm::MakeDialog(question, SubForm::BUTTONSTR_HAI_IIE);
        return form.Push(form.dialog2_);
    }
    if (form.apdat_->IsPushSoftLabel(AppData::SOFT_DISCONTINUE)) {
        form.dialog_ = SubForm::MakeDialog(u"勲章授与式を中止しますか", SubForm::BUTTONSTR_HAI_IIE, ANSWER_NO);
        return form.Push(form.dialog_);
    }
    if (!form.apdat_->IsPushSoftLabel(AppData::SOFT_INFO)) return true;
    const Ref<SubForm> info = New<SubForm>(SubForm::TYPE_CHARA_INFO);
    info->charaData_ = Selected(form);
    info->charaInfoChase = SubForm::CHARAINFO_CHASE_NG;
    return form.Push(info);
}

// The positions here and in DrawPageColumns belong together, so a column has to be moved in both.
void DrawPageHeads(Graphics& g, int page) {
    const EnglishFontSize size(g, 10);
    const int y = ByLanguage(69, 70);
    if (page == PAGE_MERIT) {
        DrawLabel(g, u"貢献", 149, y, Graphics::ANCHOR_CENTER);
        DrawLabel(g, u"がんばり", ByLanguage(196, 201), y, Graphics::ANCHOR_CENTER);
    } else if (page == PAGE_YEAR) {
        DrawTownPointIcon(g, ByLanguage(128, 116), 67);
        DrawLabel(g, u"獲得", ByLanguage(146, 134), y);
        DrawLabel(g, u"消費", ByLanguage(196, 201), y, Graphics::ANCHOR_CENTER);
    } else {
        DrawLabel(g, u"住居", 132, y);
        DrawLabel(g, u"勲章", 196, y, Graphics::ANCHOR_CENTER);
    }
}

void DrawPageColumns(Graphics& g, int page, const CharacterData& adventurer, int y) {
    constexpr int POINTS_FRAME = 13;
    AppData& apdat = AppData::GetInstance();
    if (page == PAGE_MERIT) {
        panel::DrawNumber(g, 154, y + 3, adventurer.contribute_, panel::DIGITS_GAIN);
        DrawCommonFrame(g, 155, y + ByLanguage(2, 4), AppData::RESCOM_SEB_NUMBER06, AppData::RESCOM_IMG_NUMBER06,
                        POINTS_FRAME);
        panel::DrawNumber(g, 212, y + 3, adventurer.putUp_, panel::DIGITS_GAIN);
    } else if (page == PAGE_YEAR) {
        const auto& year = adventurer.year_record_;
        panel::DrawNumber(g, ByLanguage(154, 158), y + 3, year[CharacterData::YEARRECORD_TOWNPOINT],
                          AppData::RESCOM_SEB_NUMBER13);
        apdat.Draw_money(g, 212, y + 3, year[CharacterData::YEARRECORD_MONEY], panel::DIGITS_PLAIN);
    } else {
        if (adventurer.myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_HAVE) {
            SubForm::Draw_icon(g, 137, y, SubForm::ICON_TENANTINFO, HOME_ICON);
        }
        apdat.Draw_medal(g, 180, y + 2, adventurer.medalNum_);
    }
}

void DrawRow(Graphics& g, const ListRow& row, int page) {
    const Ref<CharacterData> adventurer = row.item.As<CharacterData>();
    DrawRowBar(g, row);
    AddRowTouch(g, row);
    DrawPortrait(g, 29, row.y, adventurer);
    DrawRowHand(g, row);
    {
        // The braces end the name's font size before the columns are drawn.
        const EnglishFontSize size(g, 11);
        DrawLabel(g, adventurer->GetName(), 48, row.y + 2);
    }
    DrawPageColumns(g, page, *adventurer, row.y);
}

void DrawMedal(Graphics& g, int x, int y) {
    SubForm::Draw_icon(g, x, y, SubForm::ICON_MEDAL, MEDAL_ICON);
}

void DrawMedalsLeft(Graphics& g, int medals) {
    const String count = MyFormBase::LT(u"<0>個", medals);
    const String left = MyFormBase::LT(u"あと");
    if (MyFormBase::Jp()) {
        DrawLabel(g, left, 81, 200);
        DrawMedal(g, 107, 198);
        DrawLabel(g, count, 153, 200, Graphics::ANCHOR_RIGHT);
        return;
    }
    // Centres icon, count and label on x = 120. The 28 is 20 from the icon to the count plus a gap
    // of 8. Widths 30 and 50 give half = 54, so the icon stands at 66, the count runs from 86 to
    // 116 and the label from 124 to 174.
    const int half = (g.GetFont().StringWidth(count) + g.GetFont().StringWidth(left) + 28) / 2;
    DrawMedal(g, 120 - half, 198);
    DrawLabel(g, count, 140 - half, 200);
    DrawLabel(g, left, 120 + half, 200, Graphics::ANCHOR_RIGHT);
}

// The award

struct AwardScene {
    int presidentPose;
    int adventurerPose;
    // Where the medal is drawn, or empty before it is offered.
    std::optional<Int2> medal;
};

// Each test returns, so the limits must rise, and a scene starts exactly on its limit. Frames
// after AWARD_END keep the last scene, which stays up while the gains are shown.
AwardScene SceneAt(int frame) {
    if (frame < OFFER_BEGIN) return {SubForm::SPCHARA_SEB_TATI, AgentPoses::SEB_H_WALK, std::nullopt};
    if (frame < TAKE_BEGIN) return {SubForm::SPCHARA_SEB_PASS, AgentPoses::SEB_H_WALK, Int2{111, 123}};
    if (frame < RAISE_BEGIN) return {SubForm::SPCHARA_SEB_TATI, AgentPoses::SEB_H_BUY, Int2{121, 123}};
    // The pose for casting a spell holds the medal aloft.
    const int president = frame < CHEER_BEGIN ? SubForm::SPCHARA_SEB_TATI : SubForm::SPCHARA_SEB_GLAD;
    return {president, AgentPoses::SEB_H_MAGIC, Int2{128, 108}};
}

void DrawBalloon(Graphics& g, int frame) {
    AppData& apdat = AppData::GetInstance();
    if (frame >= OFFER_BEGIN && frame < TAKE_BEGIN) apdat.Draw_fukidashi(g, u"おめでとう!", 112, 96);
    // Unlike the cheering pose, this balloon goes away when the award ends.
    if (frame >= CHEER_BEGIN && frame < AWARD_END) apdat.Draw_fukidashi(g, u"やったー!", 138, 85);
}

void DrawSparkles(Graphics& g, int frame) {
    constexpr Table<int, 3, 2> PLACES = {{158, 134}, {176, 135}, {192, 140}};
    const ResourceManager& pack = *AppData::GetInstance().resEvent_;
    // Stays 0 until the cheer, then changes every four frames. Place i has frames 2 * i and 2 * i
    // + 1, so the last place alternates between 4 and 5.
    const int beat = frame >= CHEER_BEGIN ? frame % 8 / 4 : 0;
    for (int i = 0; i < PLACES.Length(); ++i) {
        AppData::DrawSeb(g, PLACES[i][0], PLACES[i][1], pack.seb[AppData::RESEVENT_SEB_MC_CHARA],
                         pack.img[AppData::RESEVENT_IMG_MC_CHARA], 2 * i + beat);
    }
}

void GiveThanks(const CharacterData& adventurer) {
    // Picks one of two neighbouring events, so their ids must stay consecutive. ExecEvent may give
    // no window, and then there is no speaker to set.
    const Ref<SubForm> talk = AppData::GetInstance().ExecEvent(AppData::EVENT_MEDAL_GET1 + GameUtil::Random(2));
    if (!talk) return;
    talk->humanCharaType_ = SubForm::TALK_TYPE_CHARA;
    talk->humanCharaIndex_ = adventurer.id_;
}

}  // namespace

bool SubForm::Init_medalList() {
    ary1 = ListOf(apdat_->characterData_, IsFound);
    // Every ceremony brings a medal of its own.
    ++udat_->medalNum_;
    CharacterData::SetContributeParam();
    // The sort reads contribute_, so SetContributeParam comes before it. The negated key puts the
    // largest first: 5, 12 and 8 become -5, -12 and -8 and end up as 12, 8, 5.
    ExchangeSort<CharacterData>(ary1, [](const CharacterData& adventurer) { return -adventurer.contribute_; });
    firstMedalList = false;
    return true;
}

bool SubForm::Update_medalList() {
    // At the opening, and again after each award.
    if (frame_ == 1) {
        apdat_->PlayBgm(AppData::RESSOUND_SND_BGM_HAPPY);
        // firstMedalList is false just at the opening, so the remaining medals are announced after
        // an award but not at the start. With none left, control goes on to the last line, which
        // ends the ceremony.
        if (udat_->medalNum_ > 0 && firstMedalList) {
            apdat_->ExecEvent(AppData::EVENT_MEDAL_EXIST, Concat(udat_->medalNum_));
            return false;
        }
        firstMedalList = true;
    }
    if (TakeYesFrom(dialog_)) return EndCeremony(*this);
    if (TakeYesFrom(dialog2_)) {
        Award(*this);
        // Going on to the last line after the final medal would end the ceremony while the pushed
        // windows still wait to be shown.
        return false;
    }
    return udat_->medalNum_ > 0 ? ReadListKeys(*this) : EndCeremony(*this);
}

void SubForm::Draw_medalList(Graphics& g) {
    // The 3 is written into the text and must follow PAGE_COUNT.
    DrawPagedListWindow(*this, g, LT(u"勲章授与式 <0>/3", page_ + 1));
    DrawColumnHead(g, u"名前", 30);
    DrawPageHeads(g, page_);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawRow(g, row, page_);
    DrawScrollBar(*this, g, ary1);
    DrawMedalsLeft(g, udat_->medalNum_);
}

// frame_ runs on through both phases.
bool SubForm::Update_medalCeremony() {
    if (frame_ < AWARD_END) return true;
    const int clock = frame_ - page_ * AWARD_END;
    page_ = PHASE_GAINS;
    if (!IsDecidePushed()) return true;
    // A press skips to the end of the counting or, past that, to the end of the gains. clock still
    // holds the time before the jump, so the jump itself does not close the window.
    frame_ = AWARD_END + (clock < COUNT_END ? COUNT_END : GAINS_END);
    if (clock < GAINS_END) return true;
    GiveThanks(*charaData_);
    return Pop();
}

void SubForm::Draw_medalCeremony(Graphics& g) {
    const AwardScene scene = SceneAt(frame_);
    panel::DrawAnnouncement(g, u"勲章授与式");
    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_MC_BACK2), 30, 67);
    Draw_spChara(g, 108, 139, SPCHARA_ID_PRESIDENT, scene.presidentPose, 0, frame_);
    panel::DrawAdventurer(g, 136, 139, panel::BodyImage(charaData_), scene.adventurerPose, 0, panel::FACE_LEFT, frame_);
    if (scene.medal) DrawMedal(g, (*scene.medal)[0], (*scene.medal)[1]);
    DrawBalloon(g, frame_);
    DrawSparkles(g, frame_);
    // Gets the frame itself during the award and the frames since its end during the gains.
    udat_->Draw_mentalUp(g, page_, frame_ - page_ * AWARD_END, charaData_);
    AddTouchAnywhere();
}
