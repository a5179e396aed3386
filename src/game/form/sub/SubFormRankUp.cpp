// The terms of the village's next rank, the promotion, and its celebration.
#include <algorithm>

#include "framework/util/Property.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/RankUpTerm.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/surface/GameView.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

// Shows what the village must achieve for its next rank, promotes it and celebrates. Opening the
// terms window runs ChRankUpTerm, and the rows and the button then read the static results in
// RankUpTerm. The button leads through PressButton to Promote, which raises the rank, unlocks what
// belongs to it, pushes the celebration and announces the rank by events. The celebration moves
// page_ through three phases, each as long as the last number of its row in this table, and hands
// the crowd in ary1 to the drawing.
const Array<Array<int>> SubFormTables::TOWNRANKUP_ANIME_ALL = {Array<int>{GameUtil::GetLast(TOWNRANKUP_ANIME)},
                                                               Array<int>{10, 20},
                                                               Array<int>{GameUtil::GetLast(TOWNRANKUP_ANIME3)}};

namespace {

// The phases index TOWNRANKUP_ANIME_ALL and are reached by ++page_, so their order must match the
// table's rows.
enum { PHASE_CONGRATULATION, PHASE_STAR, PHASE_CROWD };
// The columns of TOWNRANKUP_POS.
enum { PLACE_X, PLACE_Y, PLACE_TURN, PLACE_FACING, PLACE_LAYER };

// The cursor is on the button, or on term select_ - 1.
constexpr int ON_BUTTON = 0;

// The other type of window only shows the terms.
bool CanPromote(const SubForm& form) {
    return form.type_ == SubForm::TYPE_AS_RANKUP_TOWN;
}

const RankUpTerm& CurrentTerms(const SubForm& form) {
    // Terms are stored under the rank the village has now, not the one it is after.
    // Init_asRankUpTown turns away the highest rank before this is read.
    return *form.apdat_->rankUpTerm_[form.udat_->nowRank_];
}

int TermsMissing() {
    // A rankup_ok other than zero waives every term. Otherwise the unmet ones are counted: true,
    // false, false gives 2.
    return UserData::rankup_ok != 0 ? 0 : static_cast<int>(std::ranges::count(RankUpTerm::rankUpTerm_ch, false));
}

void UnlockRank(AppData& apdat, int rank) {
    // One message covers all the facilities of the rank, however many there are, whereas each
    // event below gets its own.
    if (AnyOf(apdat.tenantData_, [rank](const TenantData& facility) { return facility.sellTownRank_ == rank; })) {
        apdat.AddPopupMessage(UserData::PUPID_SHOP_TENANT);
    }
    for (const Ref<AsEventData>& event : apdat.asEventData_) {
        if (event->townRank_ != rank) continue;
        event->ChangeState(BaseData::STATE_FINDED);
        apdat.AddPopupMessage(UserData::PUPID_ASEVENT, event->name_);
    }
}

// The events of each kind are numbered by rank, from rank 1.
void AnnounceRank(AppData& apdat, int rank) {
    apdat.ExecEvent(AppData::EVENT_RANKUP1 + rank - 1);
    if (rank < RankUpTerm::RANK_MAX) {
        // The argument is one string, the saved name and the new rank with a tab between them.
        apdat.ExecEvent(AppData::EVENT_RANKUP_AFTER_ACHIEVE_AWARD1 + rank - 1,
                        Concat(apdat.save_->strs[AppData::SAVES_NAME], u'\t', rank));
        apdat.ExecEvent(AppData::EVENT_RANKUP_NEXT);
    } else {
        apdat.ExecEvent(AppData::EVENT_RANKUP_AFTER_ACHIEVE_LAST);
        apdat.ExecEvent(AppData::EVENT_RANKUP_AFTER_ACHIEVE_AWARD_LAST);
    }
    // Only odd ranks make the news, but the offset still counts every rank: rank 3 runs
    // EVENT_NEWS_RANKUP1 + 2.
    if (rank % 2 == 1) apdat.ExecEvent(AppData::EVENT_NEWS_RANKUP1 + rank - 1);
}

// value1_ is 1 when the player has applied from the menu.
bool Promote(SubForm& form) {
    if (form.value1_ == 1) form.apdat_->ExecEvent(AppData::EVENT_RANKUP_ACHIEVE_ONESELF);
    // Must come first: the calls below read nowRank_ again and treat it as the rank just reached.
    RankUpTerm::UpRank(false);
    UnlockRank(*form.apdat_, form.udat_->nowRank_);
    form.Push(New<SubForm>(SubForm::TYPE_AS_RANKUP_TOWN_ANIME));
    AnnounceRank(*form.apdat_, form.udat_->nowRank_);
    return form.Pop();
}

bool PressButton(SubForm& form) {
    // Set at any press of the button, whether or not the terms are met.
    form.udat_->OnEventFlg(UserData::EVENTFLG_RANKUP);
    if (!CanPromote(form)) return form.Pop();
    const int missing = TermsMissing();
    if (missing == 0) return Promote(form);
    // A single missing term has an event of its own; two or more share the other.
    form.apdat_->ExecEvent(missing == 1 ? AppData::EVENT_RANKUP_YET_REST1 : AppData::EVENT_RANKUP_YET);
    return true;
}

void DrawHeading(Graphics& g, int nextRank) {
    const String heading = u"のランクアップ条件";
    // The 27 pixels hold the star and the number. A heading 120 wide gives half = 73: star at 47,
    // number at 60, text from 73 to 193.
    const int half = (g.StringWidth(heading) + 27) / 2;
    DrawCommonFrame(g, 120 - half, 95, AppData::RESCOM_SEB_ICON_STAR00, AppData::RESCOM_IMG_ICON_STAR00, 0);
    AppData::GetInstance().DrawNumImage(g, DIGITS_LEVEL, nextRank, 133 - half, 95);
    DrawLabel(g, heading, 120 + half, 95, Graphics::ANCHOR_RIGHT);
}

void DrawTermLabel(Graphics& g, int y, int type, int target) {
    const String label = RankUpTerm::TERM_NAME[type][0];
    const EnglishFontSize size(g, 11);
    // For a facility the target is an index into tenantData_, and the label is a pattern that
    // takes the facility's name.
    if (type == RankUpTerm::TERMTYPE_TENANT) {
        return DrawBlueLabel(g, MyFormBase::LT(label, AppData::GetInstance().tenantData_[target]->name_), 26, y + 2);
    }
    DrawBlueLabel(g, label, 26, y + 2);
    if (type == RankUpTerm::TERMTYPE_CHARANUM) {
        SubForm::Draw_icon(g, ByLanguage(64, 67), y, SubForm::ICON_TENANTINFO, HOME_ICON_INDEX);
    }
}

void DrawTermFigure(Graphics& g, int x, int y, int type, int value, int digits) {
    AppData& apdat = AppData::GetInstance();
    // The kind of term decides how its figure is written: as money, as a plain number, or with
    // commas.
    switch (type) {
        case RankUpTerm::TERMTYPE_MONTHSELL: return apdat.Draw_money(g, x + 1, y, value, digits);
        case RankUpTerm::TERMTYPE_TOWNPOPULAR: return panel::DrawNumber(g, x, y, value, digits);
        default: return apdat.DrawNumImageComma(g, digits, value, x, y, 0, 0, Graphics::ANCHOR_RIGHT);
    }
}

void DrawTerm(const SubForm& form, Graphics& g, int term) {
    const int type = CurrentTerms(form).terms_[term];
    const int target = CurrentTerms(form).termValues_[term];
    // Rows count from 1 because 0 is the button. Term 2 is row 3 and lies at 114 + 38 = 152.
    const ListRow row = {type, term + 1, 114 + 19 * term, form.select_ == term + 1};
    if (row.selected) {
        g.SetColor(SubForm::SC_WINDOW_SELECT);
        g.FillRect(22, row.y, 192, 16);
    }
    DrawRowHand(g, row, 20);
    if (CanPromote(form)) AddRowTouch(g, row, 2, 0, 232);

    DrawTermLabel(g, row.y, type, target);
    // A facility is either there or not, so its term shows no figures; its target would be an
    // index, not an amount. Other terms show the present value on the left and the goal on the
    // right.
    if (type != RankUpTerm::TERMTYPE_TENANT) {
        DrawTermFigure(g, 132, row.y + 3, type, RankUpTerm::rankUpTerm_value[term], RankUpTerm::TERM_NUM_SEB[type][0]);
        DrawTermFigure(g, 196, row.y + 3, type, target, RankUpTerm::TERM_NUM_SEB[type][1]);
        DrawLabel(g, u"/", 136, row.y + 2);
    }
    const bool met = RankUpTerm::rankUpTerm_ch[term];
    g.SetColor(met ? SubForm::SC_WINDOW_BLUE : SubForm::SC_WINDOW_RED);
    g.DrawString(met ? u"○" : u"×", 208, row.y + 2, Graphics::ANCHOR_CENTER);
}

void DrawApplyButton(const SubForm& form, Graphics& g) {
    const bool selected = form.select_ == ON_BUTTON;
    if (!CanPromote(form)) return SubForm::Draw_btmMsg(g, u"了解", 197, selected, selected);
    // The margin keeps the button's touch area off the last term.
    const bool ready = TermsMissing() == 0;
    SubForm::Draw_btmMsg_touch(g, ready ? u"ランクアップする!" : u"申請する", 120, 197, selected, selected, ON_BUTTON,
                               TouchOption::Create()->Margin(0, 0, ready ? -20 : -10, 0));
}

}  // namespace

bool SubForm::Init_asRankUpTown() {
    if (udat_->nowRank_ >= RankUpTerm::RANK_MAX) return CloseWithEvent(AppData::EVENT_RANKUP_MAX);
    RankUpTerm::ChRankUpTerm(udat_->nowRank_);
    return true;
}

bool SubForm::Update_asRankUpTown() {
    // One position more than there are terms, for the button. In the window that only shows terms
    // the cursor does not move.
    if (CanPromote(*this)) StepByUpDown(select_, RankUpTerm::TERM_NUM + 1);
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    // The button is dealt with first, since select_ - 1 below would be -1 for it.
    if (select_ == ON_BUTTON) return PressButton(*this);
    // The explaining events follow the order of the term types, so the type serves as the offset.
    apdat_->ExecEvent(AppData::EVENT_RANKUP_EXPLAIN + CurrentTerms(*this).terms_[select_ - 1]);
    return false;
}

void SubForm::Draw_asRankUpTown(Graphics& g) {
    DrawListWindow(g, u"街のﾗﾝｸｱｯﾌﾟ");
    DrawColumnHead(g, apdat_->save_->strs[AppData::SAVES_NAME], 30);
    apdat_->Draw_star(g, 207, 69, udat_->nowRank_, RankUpTerm::RANK_MAX);
    DrawHeading(g, udat_->nowRank_ + 1);
    for (int term = 0; term < RankUpTerm::TERM_NUM; ++term) DrawTerm(*this, g, term);
    DrawApplyButton(*this, g);
}

bool SubForm::Init_asRankUpTownAnime() {
    // The crowd walks in from the right.
    constexpr int OFFSTAGE = 150;
    WindowList guests = KnownAdventurers();
    Shuffle(guests);
    // The shorter of the two lists sets the size of the crowd: with 4 guests only turns 0 to 3 are
    // filled.
    for (int turn = 0; turn < std::min(guests.Size(), TOWNRANKUP_POS.Length()); ++turn) {
        // The result is used without a check, so the table needs a row for every turn from 0 up to
        // its length less one.
        const auto& place = *std::ranges::find(TOWNRANKUP_POS, turn, [](const auto& row) { return row[PLACE_TURN]; });
        // Draw_townRankUp receives these five numbers as they stand, so their order matters. A
        // guest whose place is at 100 starts at 250.
        ary1.AddElement(Array<int>{guests[turn].As<CharacterData>()->id_, place[PLACE_X] + OFFSTAGE, place[PLACE_Y],
                                   place[PLACE_FACING], place[PLACE_LAYER]});
    }
    return true;
}

bool SubForm::Update_asRankUpTownAnime() {
    // frame_ starts again in each phase, so the page is tested too, or the tune would begin anew
    // each time.
    if (page_ == PHASE_CONGRATULATION && frame_ == 1) apdat_->PlayBgm(AppData::RESSOUND_SND_BGM_HAPPY);
    const bool phaseOver = frame_ >= GameUtil::GetLast(TOWNRANKUP_ANIME_ALL[page_]);
    if (page_ == PHASE_CROWD) {
        // The last phase waits for a press, which counts only once its animation has run out.
        if (!IsDecidePushed() || !phaseOver) return true;
        apdat_->PlayBgmMain();
        return Pop();
    }
    if (phaseOver) {
        // Cannot run past the table, because the last phase has returned above.
        ++page_;
        frame_ = 0;
    }
    return true;
}

void SubForm::Draw_asRankUpTownAnime(Graphics& g) {
    udat_->Draw_townRankUp(g, frame_, frame2_, page_, ary1);
    AddTouchAnywhere();
}
