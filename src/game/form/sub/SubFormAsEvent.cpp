// Village events: their list, the question whether to hold one, the holding, and what the adventurers gained.
#include <algorithm>
#include <utility>

#include "framework/text/Language.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/village/RecordSearch.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/WorldAccess.h"

namespace {

// The values serve as cursor position, as button number and as the result_ that the list reads
// from the details window, so their order must match the buttons from left to right.
enum { ANSWER_HOLD, ANSWER_DECLINE, ANSWER_COUNT };

// This row of the table is never on offer, whatever its state.
constexpr int UNLISTED_EVENT = 27;

// The timeline of a holding, in frames. The bar fills until PROGRESS_END, the result replaces it
// at RESULT_BEGIN and is fully uncovered at RESULT_SHOWN, and from HOLDING_END on a press closes
// the window.
constexpr int PROGRESS_END = SubForm::ASEVENT_ANIME_TIME[0];
constexpr int RESULT_BEGIN = SubForm::ASEVENT_ANIME_TIME[1];
constexpr int RESULT_SHOWN = SubForm::ASEVENT_ANIME_TIME[2];
constexpr int HOLDING_END = SubForm::ASEVENT_ANIME_TIME[3];

// FLAG_ACT, which Hold sets, keeps an event off the list even if it may be repeated. An event with
// FLAG_ONCE stays off for good after its first holding, because actNum_ is then above 0.
bool IsOnOffer(const AsEventData& event) {
    const bool usedUp = event.Check(AsEventData::FLAG_ONCE) && event.actNum_ > 0;
    return event.id_ != UNLISTED_EVENT && event.state_ == BaseData::STATE_FINDED && !usedUp &&
           !event.Check(AsEventData::FLAG_ACT);
}

// Decides whether the known adventurers receive the effect and the window with their gains
// follows.
bool ChangesAdventurers(const AsEventData& event) {
    return event.efType_ == AsEventData::EFTYPE_NICONICO || event.efType_ == AsEventData::EFTYPE_PARAM;
}

// The list must not be empty; both places that lead here check that first. Two draws are
// independent and may give the same adventurer twice.
int RandomAdventurerId(const WindowList& adventurers) {
    return PickRandom(adventurers).As<CharacterData>()->id_;
}

// A centred sentence with a base parameter's icon and name in its middle. `shownName` may hold tags.
void DrawParamSentence(Graphics& g, int y, const String& before, int param, const String& shownName,
                       const String& after, int afterShift = 0) {
    // The name is measured from BP_NAME, since the tags in `shownName` would count as text. The 22
    // covers the icon and its gaps. With widths of 40, 58 and 30 the total is 150 and half is 75:
    // the sentence starts at 45, the icon stands at 87, the name runs from 105 to 135, and the
    // last part from 137 to 195.
    const int beforeWidth = g.StringWidth(before);
    const int half = (beforeWidth + g.StringWidth(after) + g.StringWidth(CharacterData::BP_NAME[param]) + 22) / 2;
    const int iconX = 122 - half + beforeWidth;
    DrawLabel(g, before, 120 - half, y);
    SubForm::Draw_icon(g, iconX, y - 2, SubForm::ICON_BASEPARAM, param);
    g.DrawString2(shownName, iconX + 18, y);
    DrawLabel(g, after, 120 + half + afterShift, y, Graphics::ANCHOR_RIGHT);
}

// The list

bool OpenDetails(SubForm& form, const Ref<AsEventData>& event) {
    // The season's allowance is checked before the price, so with both lacking only the first
    // refusal is given.
    if (form.udat_->asEventNumSeason_ <= 0) return form.RefuseWithEvent(AppData::EVENT_ASEVENT_SEASONEND);
    if (form.udat_->townPoint_ < event->price_) return form.RefuseWithEvent(AppData::EVENT_NONE_TOWNPOINT);
    // Cleared only past both refusals, so an event that could not be opened keeps its mark.
    event->new_ = false;
    // Kept in subForm_ so that Update_asEventSelect can read the answer once the details are
    // closed.
    form.subForm_ = New<SubForm>(SubForm::TYPE_AS_EVENT_INFO);
    form.subForm_->asEventData_ = event;
    return form.Push(form.subForm_);
}

void DrawSeasonLine(Graphics& g, int eventsLeft) {
    constexpr FixedArray<const char16_t*, 4> SEASON_NAMES = {u"春", u"夏", u"秋", u"冬"};
    AppData& apdat = AppData::GetInstance();
    const bool thai = Language::GetLanguageCode() == u"th";
    DrawCommonFrame(g, 45, 65, AppData::RESCOM_SEB_ICON_SEASON, AppData::RESCOM_IMG_ICON_SEASON, apdat.GetSeason());
    DrawColumnHead(g, SEASON_NAMES[apdat.GetSeason()], 66);
    // In English the whole name of the season comes first: "Summer: 3 left".
    DrawColumnHead(g, u"あと", ByLanguage(79, thai ? 105 : 128));
    // In Thai the label at 105 comes before the number at 129; in the other translations the
    // number at 115 comes before the label at 128.
    apdat.DrawNumImage(g, AppData::RESCOM_SEB_NUMBER09, eventsLeft, ByLanguage(105, thai ? 129 : 115), 68);
    if (MyFormBase::Jp()) DrawColumnHead(g, u"回", 118);
    DrawColumnHead(g, u"価格", ByLanguage(162, 158));
    DrawTownPointIcon(g, 190, 67);
}

void DrawEventRow(Graphics& g, const ListRow& row) {
    const Ref<AsEventData> event = row.item.As<AsEventData>();
    DrawRowBar(g, row);
    DrawRowHand(g, row);
    AddRowTouch(g, row);
    if (event->new_) DrawNewMark(g, 10, row.y + 4);
    SubForm::Draw_icon(g, 30, row.y, SubForm::ICON_ASEVENT16, event->type_);
    DrawLabel(g, event->name_, 50, row.y + 2);
    DrawTownPointPrice(g, 210, row.y + 2, event->price_);
}

void DrawEffectLine(Graphics& g, const AsEventData& event) {
    // Relies on the order of the EFTYPE_ values: those after EFTYPE_REPUTAION bring their own
    // text, while the three handled below get a composed sentence.
    if (event.efType_ > AsEventData::EFTYPE_REPUTAION) return DrawCenteredLabel(g, event.explain_, 199);
    // Has to be in force before DrawParamSentence measures its parts, and lasts until the function
    // returns.
    const EnglishFontSize size(g, 11);
    if (event.efType_ == AsEventData::EFTYPE_PARAM) {
        const String name = MyFormBase::LT(u"<co=0065FF><0></co>", CharacterData::BP_NAME[event.efDetail_]);
        const int shift = Language::GetLanguageCode() == u"ko" ? -8 : 0;
        return DrawParamSentence(g, 199, u"冒険者の", event.efDetail_, name, u"が上昇します", shift);
    }
    const bool popularity = event.efType_ == AsEventData::EFTYPE_REPUTAION;
    // Colours the words outside the tags, which DrawString2 would otherwise draw in whatever
    // colour was set last.
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    g.DrawString2(MyFormBase::LT(popularity ? u"街の<co=0065FF>人気</co>が上昇します"
                                            : u"冒険者の<co=0065FF>満足</co>が上昇します"),
                  120, 199, Graphics::ANCHOR_CENTER);
}

// The holding

void Hold(SubForm& form) {
    // Payment and bookkeeping happen here, as soon as the player agrees. The effects and the
    // season's allowance wait for the end of the holding in Update_asEventAnime. The price is not
    // compared again, because OpenDetails lets nobody in without enough points.
    AsEventData& event = *form.asEventData_;
    form.udat_->SubTownPoint(event.price_);
    const Ref<SubForm> holding = New<SubForm>(SubForm::TYPE_AS_EVENT_ANIME);
    holding->asEventData_ = form.asEventData_;
    form.Push(holding);
    ++event.actNum_;
    // Takes the event out of IsOnOffer, so the list rebuilt after this answer no longer shows it.
    event.flag_ |= AsEventData::FLAG_ACT;
    ++form.udat_->asEventNum_;
}

void IntroduceMagicPot(UserData& village) {
    village.OnEventFlg(UserData::EVENTFLG_MPOT | UserData::EVENTFLG_MPOT_NEW);
    AppData::GetInstance().ExecEvent(AppData::EVENT_MPOT_INTRODUCE);
    world::ExecEventOnce(AppData::EVENT_NEWS_FIRST_MPOT);
}

// Works on the stored level through the reference. At MPOTLV_MAX the level stays as it is.
void EnlargeMagicPot(UserData& village) {
    int& level = village.mpotParam_[UserData::MPOTP_POTLV];
    level = std::min(level + 1, UserData::MPOTLV_MAX);
}

// EFTYPE_NICONICO raises the town's popularity in addition to what the adventurers get, booked
// under its own TPPID_. EFTYPE_PARAM falls to the default, since its whole effect lies with the
// adventurers.
void ApplyToVillage(const AsEventData& event, UserData& village) {
    switch (event.efType_) {
        case AsEventData::EFTYPE_NICONICO:
            return village.AddTownPopularPoint(event.efValue_, true, UserData::TPPID_ASE_NICONICO);
        case AsEventData::EFTYPE_REPUTAION:
            return village.AddTownPopularPoint(event.efValue_, true, UserData::TPPID_ASE_POPULAR);
        case AsEventData::EFTYPE_EXTEND: return Map::SetNestTownExtend();
        case AsEventData::EFTYPE_MPOT_EXTEND: return EnlargeMagicPot(village);
        case AsEventData::EFTYPE_MPOT_INTRODUCE: return IntroduceMagicPot(village);
        default: return;
    }
}

// `guests` must hold somebody, as two of them are drawn for the footer. The event goes along
// because the gains window reads from it which value to show.
void OpenGains(SubForm& form, const WindowList& guests) {
    const Ref<SubForm> gains = New<SubForm>(SubForm::TYPE_AS_EVENT_AFTER);
    gains->asEventData_ = form.asEventData_;
    gains->value1_ = RandomAdventurerId(guests);
    gains->value2_ = RandomAdventurerId(guests);
    form.Push(gains);
}

void DrawPoster(Graphics& g, const AsEventData& event) {
    panel::DrawAnnouncement(g, event.name_);
    DrawCommonImage(g, 78, 66, AppData::RESCOM_IMG_ASEVENT_BACK);
    SubForm::Draw_icon(g, 98, 79, SubForm::ICON_ASEVENT, event.icon_);
}

// The secretary and the president hop for joy once `joy`, a frame count, is no longer negative.
void DrawHosts(Graphics& g, int joy = -1) {
    constexpr int HOP_FRAMES = 20;
    constexpr int CYCLE_FRAMES = 30;
    // A cycle has 20 frames of hopping and 10 of standing: joy 15 and 45 are both in the air, joy
    // 25 is on the ground. The test for a negative count comes first, so the default of -1 keeps
    // the hosts still.
    const bool hopping = joy >= 0 && joy % CYCLE_FRAMES < HOP_FRAMES;
    const int lift = hopping ? ToInt(GameUtil::GetParabolaValue(6, HOP_FRAMES, joy % CYCLE_FRAMES)) : 0;
    for (const auto& [x, host] :
         {std::pair{48, SubForm::SPCHARA_ID_MINI_HISHO}, std::pair{192, SubForm::SPCHARA_ID_MINI_PRESIDENT}}) {
        // Drawn at the fixed height of 140 while the host above it rises by `lift`; only its frame
        // changes with the hop.
        DrawCommonFrame(g, x, 140, AppData::RESCOM_SEB_CHARA_MINI, AppData::RESCOM_IMG_CHARA_MINI, hopping ? 1 : 0);
        SubForm::Draw_spChara(g, x, 140 - lift, host, hopping ? SubForm::SPCHARA_SEB_GLAD : SubForm::SPCHARA_SEB_TATI,
                              0, 0);
    }
}

// Two outlines, one inside the other, surround a dark area of 96 by 10 pixels. The bright bar is
// painted over that area last and grows from its left edge: halfway to PROGRESS_END it is 48 wide.
void DrawProgress(Graphics& g, const AsEventData& event, int frame) {
    g.SetColor(46, 145, 26);
    g.DrawRect(70, 165, 99, 13);
    g.SetColor(30, 75, 22);
    g.DrawRect(71, 166, 97, 11);
    g.SetColor(38, 45, 30);
    g.FillRect(72, 167, 96, 10);
    g.SetColor(76, 233, 68);
    g.FillRect(72, 167, GameUtil::RateConvert(frame, 0, PROGRESS_END, 0, 96, true), 10);
    DrawCenteredLabel(g, MyFormBase::LT(u"<0>を実行中", event.name_), 190);
}

void DrawTwoLines(Graphics& g, const String& first, const String& second) {
    DrawCenteredLabel(g, first, 164);
    DrawCenteredLabel(g, second, 188);
}

// The name goes in without colour tags here, unlike in DrawEffectLine. The heights are those of
// DrawTwoLines, so that the wipe in DrawResult uncovers this text in the same way.
void DrawParamResult(Graphics& g, int param) {
    DrawParamSentence(g, 164, u"冒険者たちの", param, MyFormBase::LT(CharacterData::BP_NAME[param]), u"が");
    DrawCenteredLabel(g, u"上昇しました", 188);
}

void DrawPopularityResult(Graphics& g, int rise) {
    DrawCenteredLabel(g, u"街の人気が", 164);
    DrawRise(g, rise, 188);
}

void DrawResult(Graphics& g, const AsEventData& event, int frame) {
    // The clip lasts to the end of the function and grows downwards from 158. Halfway it is 24
    // high and ends above 188, so the first of two lines shows before the second.
    const ClipScope wipe(g, 0, 158, 240, GameUtil::RateConvert(frame, RESULT_BEGIN, RESULT_SHOWN, 0, 48, true));
    switch (event.efType_) {
        case AsEventData::EFTYPE_NICONICO: return DrawTwoLines(g, u"冒険者達の満足が", u"上昇しました！");
        case AsEventData::EFTYPE_PARAM: return DrawParamResult(g, event.efDetail_);
        // Announces the same efValue_ that ApplyToVillage adds later, when the window closes.
        case AsEventData::EFTYPE_REPUTAION: return DrawPopularityResult(g, event.efValue_);
        case AsEventData::EFTYPE_EXTEND: return DrawCenteredLabel(g, u"街の拡張が完了しました!", 176);
        case AsEventData::EFTYPE_MPOT_EXTEND: return DrawTwoLines(g, u"ﾏｼﾞｯｸﾎﾟｯﾄの拡張が", u"完了しました!");
        case AsEventData::EFTYPE_MPOT_INTRODUCE: return DrawTwoLines(g, u"ﾏｼﾞｯｸﾎﾟｯﾄの導入が", u"完了しました!");
        default: return;
    }
}

// The gains

void DrawGainHeads(Graphics& g, const AsEventData& event) {
    const EnglishFontSize size(g, 10);
    const int y = ByLanguage(69, 70);
    DrawLabel(g, u"名前", 30, y);
    DrawLabel(g, u"上昇", ByLanguage(139, 129), y);
    // Only EFTYPE_PARAM names a base parameter in efDetail_, so the other type gets the heading
    // for satisfaction and efDetail_ is not used as an index.
    if (event.efType_ != AsEventData::EFTYPE_PARAM) return DrawLabel(g, u"満足", ByLanguage(186, 194), y);
    SubForm::Draw_icon(g, ByLanguage(172, 182), 67, SubForm::ICON_BASEPARAM, event.efDetail_);
    DrawLabel(g, CharacterData::BP_NAME[event.efDetail_], ByLanguage(190, 200), y);
}

// Shows the value after the event and the rise towards it. The value has to be the one the event
// changed, or the difference means nothing: 57 now with 52 in asEventOldParam_ shows a rise of 5.
void DrawGainRow(Graphics& g, const ListRow& row, const AsEventData& event) {
    constexpr int HEIGHT = 18;
    const Ref<CharacterData> guest = row.item.As<CharacterData>();
    const int value =
        event.efType_ == AsEventData::EFTYPE_PARAM ? guest->baseParam_[event.efDetail_] : guest->niconicoValue_;
    DrawRowBar(g, row, HEIGHT);
    DrawRowHand(g, row, 21, 11);
    AddRowTouch(g, row, 3, 0, 231, HEIGHT);
    DrawLowPortrait(g, 29, row.y + 1, guest);
    DrawLabel(g, guest->GetName(), 48, row.y + 3);
    AppData::GetInstance().Draw_plusValue(g, 161, row.y + 4, value - guest->asEventOldParam_, panel::DIGITS_GAIN);
    panel::DrawNumber(g, 208, row.y + 4, value, panel::DIGITS_GAIN);
}

}  // namespace

// Returns true when nothing is left to offer, which callers take as the sign to close. The scroll
// values are updated together with the list, because it may have become shorter than the cursor
// position.
bool SubForm::Update_asEventList() {
    ary1 = ListOf(apdat_->asEventData_, IsOnOffer);
    Update_scrollValue(ary1, LIST_ROWS);
    return ary1.IsEmpty();
}

// An empty list closes the window at once, so updating and drawing can count on ary1[select_].
bool SubForm::Init_asEventSelect() {
    if (Update_asEventList()) return CloseWithEvent(AppData::EVENT_ASEVENT_NUM0);
    world::ExecEventOnce(AppData::EVENT_FIRST_ASEVENT);
    const WindowList adventurers = KnownAdventurers();
    // Without known adventurers there is nobody to draw for the footer, and both face fields keep
    // their values.
    if (!adventurers.IsEmpty()) {
        twoFaceChara1_ = RandomAdventurerId(adventurers);
        twoFaceChara2_ = RandomAdventurerId(adventurers);
    }
    return true;
}

bool SubForm::Update_asEventSelect() {
    // Taking the window out of subForm_ makes its answer count once; the next call finds null.
    const Ref<SubForm> details = std::exchange(subForm_, nullptr);
    // The list is rebuilt only after a holding, as declining changes nothing in it. If the last
    // event was held, the window closes before the cursor code can touch an empty list.
    if (details && details->result_ == ANSWER_HOLD && Update_asEventList()) return Pop();
    MoveListCursor(*this, ary1);
    if (IsDecidePushed()) return OpenDetails(*this, ary1[select_].As<AsEventData>());
    return IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_asEventSelect(Graphics& g) {
    DrawListWindow(g, u"イベント開催");
    DrawSeasonLine(g, udat_->asEventNumSeason_);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawEventRow(g, row);
    DrawScrollBar(*this, g, ary1);
    DrawEffectLine(g, *ary1[select_].As<AsEventData>());
    UserData::Draw_twoFaceCharaIcon(g, 19, 206, 199, twoFaceChara1_, twoFaceChara2_);
    AddScrollHints(*this, g);
}

// Moves between the two answers until one is given. Going back declines wherever the cursor
// stands. The answer is stored in result_ before the window closes, because the list reads it
// afterwards.
bool SubForm::Update_asEventInfo() {
    StepByLeftRight(select_, ANSWER_COUNT);
    if (IsDecidePushed()) result_ = select_;
    else if (IsBackPushed()) result_ = ANSWER_DECLINE;
    else return true;
    if (result_ == ANSWER_HOLD) Hold(*this);
    return Pop();
}

void SubForm::Draw_asEventInfo(Graphics& g) {
    // The flag changes only the wording of the two buttons; both kinds of event are held in the
    // same way.
    const bool project = asEventData_->Check(AsEventData::FLAG_ACTASEVENT);
    DrawPoster(g, *asEventData_);
    DrawHosts(g);
    DrawFooterNote(g, asEventData_->explain2_, 162);
    DrawButton(*this, g, project ? u"実行する" : u"開催する", 80, 186, ANSWER_HOLD);
    DrawButton(*this, g, project ? u"実行しない" : u"開催しない", 160, 186, ANSWER_DECLINE);
}

bool SubForm::Update_asEventAnime() {
    // Tests for one exact frame, so that the jingle starts once, together with the result and the
    // hosts' hopping.
    if (frame_ == RESULT_BEGIN) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_YOROKOBI_SHORT);
    // Presses before HOLDING_END are ignored. Everything below runs once, on the press that closes
    // the window.
    if (!IsDecidePushed() || frame_ < HOLDING_END) return true;
    --udat_->asEventNumSeason_;
    // For events that leave the adventurers alone the list stays empty, which skips both the loop
    // and the gains window.
    const WindowList guests = ChangesAdventurers(*asEventData_) ? KnownAdventurers() : WindowList();
    // Has to run before OpenGains, whose rows compare each adventurer's new value with the old
    // one.
    for (const WindowItem& guest : guests) asEventData_->SetAsEventParam(guest.As<CharacterData>());
    ApplyToVillage(*asEventData_, *udat_);
    // Also covers an event for adventurers when none are known yet, since picking the footer faces
    // needs at least one.
    if (!guests.IsEmpty()) OpenGains(*this, guests);
    return Pop();
}

void SubForm::Draw_asEventAnime(Graphics& g) {
    DrawPoster(g, *asEventData_);
    if (frame_ < RESULT_BEGIN) DrawProgress(g, *asEventData_, frame_);
    else DrawResult(g, *asEventData_, frame_);
    if (frame_ >= HOLDING_END) Draw_btmCursor(g);
    // The count is negative during the progress bar, which keeps the hosts standing, and reaches 0
    // with the first frame of the result.
    DrawHosts(g, frame_ - RESULT_BEGIN);
    AddTouchAnywhere();
}

// Gathers the same adventurers that Update_asEventAnime gave the effect to.
bool SubForm::Init_asEventAfter() {
    ary1 = KnownAdventurers();
    return true;
}

// Both keys close the window, since there is nothing to choose; the cursor only serves to scroll.
bool SubForm::Update_asEventAfter() {
    MoveListCursor(*this, ary1);
    return IsDecidePushed() || IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_asEventAfter(Graphics& g) {
    DrawListWindow(g, u"イベント開催終わり");
    DrawGainHeads(g, *asEventData_);
    for (const ListRow& row : VisibleRows(*this, ary1, {.top = 94})) DrawGainRow(g, row, *asEventData_);
    DrawScrollBar(*this, g, ary1);
    DrawCenteredLabel(g, u"おつかれさまでした", 200);
    // The faces are those that OpenGains put into value1_ and value2_.
    DrawFooterFaces(*this, g, 34, 188);
    AddTouchAnywhere();
}
