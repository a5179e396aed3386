// A change of job: the list of jobs, the comparison with one of them, and the change behind the curtain.
#include <utility>

#include "framework/text/Language.h"
#include "game/agent/AgentPoses.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// PAGE_COUNT is the length of the ring that left and right step through in
// Update_charaJobChangeList. The window title spells its total out as "/2", so a further page
// needs that text changed as well.
enum { PAGE_COSTS, PAGE_SALARIES, PAGE_COUNT };
// The comparison window leaves one of these in its result_, and Update_charaJobChangeList reads it
// to decide whether the list closes too.
enum { RESULT_CHANGED, RESULT_LEFT };

// The frames of the change.
constexpr int CURTAIN_CLOSING = SubForm::JOBCHANGE_ANIME_P1[0];
// DrawCurtain compares these four in turn, which holds together only while the table entries rise.
constexpr int CURTAIN_CLOSED = SubForm::JOBCHANGE_ANIME_P1[1];
constexpr int CURTAIN_OPENING = SubForm::JOBCHANGE_ANIME_P1[2];
constexpr int CURTAIN_OPEN = SubForm::JOBCHANGE_ANIME_P1[3];
constexpr int GAINS_BEGIN = SubForm::JOBCHANGE_ANIME[0];
// Half of GAINS_BEGIN, rounded down. The job therefore changes while the caption still announces
// it, before the remark and the gains appear.
constexpr int JOB_SWITCH = GAINS_BEGIN / 2;
constexpr int CHANGE_END = SubForm::JOBCHANGE_ANIME[2];

// False when no job is open to the adventurer; the window has then said so and closed.
bool ListOpenJobs(SubForm& form) {
    // A job passes when its record counts as found and it is either common to both genders or made
    // for this adventurer's. The list and the comparison window both build ary1 here, so a job has
    // the same neighbours in each.
    form.ary1 = ListOf(form.apdat_->jobData_, [&form](const JobData& job) {
        return IsFound(job) &&
               (job.genderType_ == JobData::GENDER_TYPE_COMMON || job.genderType_ == form.charaData_->gender_);
    });
    ExchangeSort<JobData>(form.ary1, [](const JobData& job) { return job.older_; });
    if (!form.ary1.IsEmpty()) return true;
    form.Push(SubForm::MakeDialog(u"職業がありません"));
    form.Pop();
    return false;
}

bool IsCurrent(const SubForm& form, const JobData& job) {
    return job.id_ == form.charaData_->jobId_;
}

// Having exactly the price is enough: 30 points pay for a job that costs 30, and 29 do not.
bool IsTooDear(const JobData& job) {
    return UserData::GetInstance().townPoint_ < job.jobChangeCost_;
}

// The adventurer and the job are filled in before the window goes to Push, because its Init,
// Update and Draw methods read them without a null check.
Ref<SubForm> MakeJobWindow(int type, const Ref<CharacterData>& adventurer, const Ref<JobData>& job) {
    const Ref<SubForm> window = New<SubForm>(type);
    window->charaData_ = adventurer;
    window->jobData_ = job;
    return window;
}

// The list

void ClearNewMarks(const WindowList& jobs) {
    // Clears the mark of each job in the list, whether or not the cursor has been on it. Jobs that
    // ListOpenJobs filtered out keep theirs.
    for (const WindowItem& job : jobs) job.As<JobData>()->new_ = false;
}

// The job already held is refused first, so the player hears that reason even when the points are
// short as well. ConfirmJob repeats both tests, since the comparison window can be paged on to
// another job.
bool ChooseJob(SubForm& form, const Ref<JobData>& job) {
    if (IsCurrent(form, *job)) return form.RefuseWithEvent(AppData::EVENT_COMMON_JOB, job->name_);
    if (IsTooDear(*job)) return form.RefuseWithEvent(AppData::EVENT_NONE_TOWNPOINT);
    ClearNewMarks(form.ary1);
    // The window is kept in subForm_ so that its result_ can still be read after it has closed.
    form.subForm_ = MakeJobWindow(SubForm::TYPE_CHARA_JOBCHANGE_INFO, form.charaData_, job);
    return form.Push(form.subForm_);
}

void DrawJobFace(Graphics& g, int x, int y, int bodyImage) {
    SubForm::Draw_charaBackRect(g, x, y, 16, 16);
    SubForm::Draw_charaClip2(g, x, y + 2, bodyImage, panel::FACE_RIGHT, 15, 14);
}

void DrawCostHeads(Graphics& g) {
    DrawLevelIcon(g, 137, 70);
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    if (Language::GetLanguageCode() == u"th") g.DrawString(MyFormBase::LF(u"9,,+2"), u"費用", 167, 69);
    else g.DrawString(u"費用", 167, 69);
    DrawTownPointIcon(g, 195, 67);
}

void DrawSalaryHeads(Graphics& g) {
    {
        // The inner braces end this font size before the next one is set. Without them the two
        // scopes would overlap.
        const EnglishFontSize size(g, 10);
        DrawLabel(g, u"人数", 153, ByLanguage(69, 70), Graphics::ANCHOR_RIGHT);
    }
    const EnglishFontSize size(g, 9);
    DrawLabel(g, u"給料/月", ByLanguage(213, 217), ByLanguage(69, 71), Graphics::ANCHOR_RIGHT);
}

void DrawSalaryColumns(Graphics& g, int y, const JobData& job, int level) {
    AppData& apdat = AppData::GetInstance();
    // Walks the whole character table for each visible row whenever this page is drawn. The
    // adventurer being advised is counted too, under the job held now.
    const int holders = CountOf(apdat.characterData_, [&job](const CharacterData& adventurer) {
        return IsFound(adventurer) && adventurer.jobId_ == job.id_;
    });
    // Places the level between LV_MIN and LV_MAX on the range from salary_[0] to salary_[1]. The
    // level is the adventurer's own in this job, so the same job can show another salary for
    // somebody else.
    const int salary = GameUtil::RateConvert(level, CharacterData::LV_MIN, CharacterData::LV_MAX, job.salary_[0],
                                             job.salary_[1], true);
    apdat.Draw_count4(g, 153, y + 3, holders, panel::DIGITS_GAIN);
    apdat.Draw_money(g, 212, y + 3, salary, panel::DIGITS_PLAIN);
}

void DrawJobRow(const SubForm& form, Graphics& g, const ListRow& row) {
    const Ref<JobData> job = row.item.As<JobData>();
    // Levels are kept per job and indexed by job id, so this is the level in the job of the row
    // and not in the current one.
    const int level = form.charaData_->lv_[job->id_];
    // The bar is a filled rectangle and has to come before whatever stands on it.
    DrawRowBar(g, row);
    DrawRowHand(g, row);
    AddRowTouch(g, row, 3, 0, 231, 18);
    if (job->new_) DrawNewMark(g, 10, row.y + 4);
    DrawJobFace(g, 29, row.y, job->GetImgId(form.charaData_));
    {
        const EnglishFontSize size(g, 11);
        DrawLabel(g, job->name_, 48, row.y + 2);
    }
    // Mark, face and name are common to both pages, and only the columns on the right differ.
    if (form.page_ == PAGE_SALARIES) return DrawSalaryColumns(g, row.y, *job, level);
    DrawLevel(g, 153, row.y + 2, level);
    DrawTownPointPrice(g, 212, row.y + 3, job->jobChangeCost_);
}

void DrawJobBonus(Graphics& g, const JobData& job) {
    constexpr int EATERY_ICON = 2;
    constexpr int STORE_ICON = 3;
    const EnglishFontSize size(g, 10);
    const int x = ByLanguage(87, 84);
    const int y = ByLanguage(199, 200);
    DrawBlueLabel(g, u"職業ﾎﾞｰﾅｽ", 24, y);
    const bool cook = job.jobBonusType_ == JobData::JBTYPE_COCK;
    // Two bonus types get an icon and a fixed text. The others show the sentence stored with the
    // job, without an icon.
    if (!cook && job.jobBonusType_ != JobData::JBTYPE_MARCHANT) return DrawLabel(g, job.jobBonusExplain_, x, y);
    SubForm::Draw_icon(g, x, y - 2, SubForm::ICON_TENANTINFO, cook ? EATERY_ICON : STORE_ICON);
    DrawLabel(g, cook ? u"飲食店の価格UP" : u"販売店の価格UP", x + 18, y);
}

// The comparison

// Satisfaction and effort. A job is less of a thrill each time.
Int2 MentalGains(int earlierChanges) {
    // Earlier changes are counted per job. The first change to a job gives MENTALUP_JOBCHANGE, the
    // second 2 and 1, and from the third on it is 1 and 0.
    if (earlierChanges == 0) return UserData::MENTALUP_JOBCHANGE;
    return earlierChanges == 1 ? Int2{2, 1} : Int2{1, 0};
}

// Takes the points and grants the gains at once, before the ceremony has run. The job itself is
// set later, by Update_charaJobChangeAnime.
void ChangeJob(SubForm& form, const Ref<JobData>& job) {
    // A reference into the adventurer's table, so the increment at the end is stored there.
    int& changes = form.charaData_->jobChangeNum_[job->id_];
    form.udat_->SubTownPoint(job->jobChangeCost_);
    form.Push(MakeJobWindow(SubForm::TYPE_CHARA_JOBCHANGE_ANIME, form.charaData_, job));
    const Int2 gains = MentalGains(changes);
    // The result may be null, and then there is no further window to push.
    if (const Ref<SubForm> bonus = UserData::SetMedalParam(form.charaData_, gains[0], gains[1])) {
        bonus->charaData_ = form.charaData_;
        form.Push(bonus);
    }
    // Counted last, because MentalGains needs the number of earlier changes. On a first change it
    // sees 0, and the table holds 1 afterwards.
    ++changes;
}

bool ConfirmJob(SubForm& form, const Ref<JobData>& job) {
    // Medals are tested before result_ is touched, so this refusal leaves the result as it was.
    if (form.charaData_->medalNum_ < job->jobChangeMedalNum_) {
        return form.RefuseWithEvent(AppData::EVENT_MEDAL_SHORT, Concat(job->jobChangeMedalNum_));
    }
    // From here on the window reports a change, unless "戻る" closes it later.
    form.result_ = RESULT_CHANGED;
    if (IsCurrent(form, *job)) return form.RefuseWithEvent(AppData::EVENT_COMMON_JOB, job->name_);
    if (IsTooDear(*job)) return form.RefuseWithEvent(AppData::EVENT_NONE_TOWNPOINT);
    ChangeJob(form, job);
    return form.Pop();
}

// The adventurer as they would be in this job; `x` is the left edge of the face.
void DrawJobCard(const SubForm& form, Graphics& g, int x, const JobData& job) {
    // The picture is that of the adventurer's body in the given job. Draw_charaJobChangeInfo can
    // thus use the same card for the present job on the left and the chosen one on the right.
    const int body = job.GetImgId(form.charaData_);
    SubForm::Draw_charaBackRect(g, x, 67, 16, 16);
    SubForm::Draw_charaClip(g, x, 68, body, panel::FACE_RIGHT, 15, 14);
    {
        const EnglishFontSize size(g, 9);
        DrawLabel(g, job.name_, x + 21, ByLanguage(70, 71));
    }
    panel::DrawAdventurer(g, x + 29, 115, body, AgentPoses::SEB_H_WALK, 0, panel::FACE_RIGHT, form.frame_);
    DrawLevelIcon(g, x + 13, 116);
    DrawLevel(g, x + 47, 116, form.charaData_->lv_[job.id_], panel::DIGITS_GAIN);
}

// Tests in the order of ConfirmJob, so the footer agrees with the answer that a press would get. A
// lack of medals is not told here but by the medal count above.
void DrawChangeButton(const SubForm& form, Graphics& g, const JobData& job) {
    if (IsCurrent(form, job)) return DrawFooterNote(g, u"現在の職業です");
    if (!IsTooDear(job)) return SubForm::Draw_btmMsg(g, u"転職する", 197);
    const String shortage = u"街ポイントが足りません";
    // The 18 pixels are room for the icon. With a text 102 wide, half is 60: the icon starts at
    // 60, and the text runs from 78 to 180, centred on 120.
    const int half = (g.StringWidth(shortage) + 18) / 2;
    const int y = SubForm::En() ? 199 : 197;
    DrawTownPointIcon(g, 120 - half, y - 2);
    DrawLabel(g, shortage, 120 + half, y, Graphics::ANCHOR_RIGHT);
}

// The change

void DrawBooth(Graphics& g, int frame) {
    // Frame 0 is the booth behind the adventurer, and DrawCurtain uses 1 for half drawn, 2 for
    // closed, and 3 and 4 for the shaking.
    DrawCommonFrame(g, 120, 139, AppData::RESCOM_SEB_EFF_CURTAINBACK, AppData::RESCOM_IMG_EFF_CURTAINBACK, frame);
}

// Half drawn, closed, and shaking while the adventurer changes clothes.
void DrawCurtain(Graphics& g, int frame) {
    // The closed curtain hangs still for 10 frames before the shaking and for 10 after it.
    constexpr int SHAKE_BEGIN = CURTAIN_CLOSED + 10;
    constexpr int SHAKE_END = CURTAIN_OPENING - 10;
    if (frame < CURTAIN_CLOSING || frame >= CURTAIN_OPEN) return;
    if (frame < CURTAIN_CLOSED || frame >= CURTAIN_OPENING) return DrawBooth(g, 1);
    if (frame < SHAKE_BEGIN || frame >= SHAKE_END) return DrawBooth(g, 2);
    // Each of the two pictures stays for 6 frames. 5 frames after SHAKE_BEGIN gives 3 + 5 / 6 = 3,
    // 6 frames give 4, and 12 frames start again at 3.
    DrawBooth(g, 3 + (frame - SHAKE_BEGIN) % 12 / 6);
}

}  // namespace

bool SubForm::Init_charaJobChangeList() {
    // The result can be ignored, because nothing else is set up here that would need a job in the
    // list.
    ListOpenJobs(*this);
    return true;
}

bool SubForm::Update_charaJobChangeList() {
    // Taking the window out of subForm_ makes its result count once. Otherwise the same result
    // would be met again on the next update.
    const Ref<SubForm> details = std::exchange(subForm_, nullptr);
    if (details && details->result_ == RESULT_CHANGED) return Pop();
    MoveListCursor(*this, ary1);
    StepByLeftRight(page_, PAGE_COUNT);
    if (IsDecidePushed()) return ChooseJob(*this, ary1[select_].As<JobData>());
    if (!IsBackPushed()) return true;
    // ChooseJob clears the marks on the way forward, and this does it on the way out.
    ClearNewMarks(ary1);
    return Pop();
}

void SubForm::Draw_charaJobChangeList(Graphics& g) {
    DrawPagedListWindow(*this, g, LT(u"職業一覧 <0>/2", page_ + 1));
    DrawJobFace(g, 29, 67, panel::BodyImage(charaData_));
    DrawColumnHead(g, charaData_->GetJob()->name_, 50);
    if (page_ == PAGE_COSTS) DrawCostHeads(g);
    else DrawSalaryHeads(g);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawJobRow(*this, g, row);
    DrawScrollBar(*this, g, ary1, 110);
    DrawJobBonus(g, *ary1[select_].As<JobData>());
}

// A page for each job.
bool SubForm::Init_charaJobChangeInfo() {
    if (!ListOpenJobs(*this)) return true;
    // A job that is not in the list has a negative index, which becomes the first page.
    page_ = AppData::Max(0, ary1.IndexOf(jobData_));
    // Fills the shared charaJobParam from which Draw_charaJobChangeInfo takes its differences. It
    // has to be done for the opening page and again whenever the page turns.
    CharacterData::SetCharaJobParam(charaData_, ary1[page_].As<JobData>());
    return true;
}

bool SubForm::Update_charaJobChangeInfo() {
    if (StepByLeftRight(page_, ary1.Size())) CharacterData::SetCharaJobParam(charaData_, ary1[page_].As<JobData>());
    if (IsDecidePushed()) return ConfirmJob(*this, ary1[page_].As<JobData>());
    if (!IsBackPushed()) return true;
    // Replaces the RESULT_CHANGED that a refused attempt may have left behind, so the list stays
    // open.
    result_ = RESULT_LEFT;
    return Pop();
}

void SubForm::Draw_charaJobChangeInfo(Graphics& g) {
    const Ref<JobData> job = ary1[page_].As<JobData>();
    DrawPagedListWindow(*this, g, LT(u"職業一覧 <0>/<1>", Concat(page_ + 1, u'\t', ary1.Size())));
    DrawJobCard(*this, g, 38, *charaData_->GetJob());
    DrawJobCard(*this, g, 139, *job);
    DrawChangeArrows(g, 109, frame_);
    for (int param = 0; param < CharacterData::BP_MAX; ++param) {
        const Int2 end = DrawAbilityCell(g, param);
        panel::DrawChange(g, end[0], end[1], CharacterData::charaJobParam[UserData::CHANGE_GAIN][param]);
    }
    apdat_->Draw_medal3(g, 181, 96, job->jobChangeMedalNum_, charaData_->medalNum_ >= job->jobChangeMedalNum_);
    DrawChangeButton(*this, g, *job);
}

bool SubForm::Init_charaJobChangeAnime() {
    const auto& remarks = UserData::JOBCHANGE_FUKIDASHIS;
    // Drawn once here and stored, so that the remark stays the same from frame to frame.
    UserData::MPOT_FUKIDASHI = LT(remarks[GameUtil::Random(remarks.Length())]);
    return true;
}

bool SubForm::Update_charaJobChangeAnime() {
    // The comparison is for equality, so the job is set on a single frame of the clock. A jump of
    // frame_ past JOB_SWITCH would leave the adventurer in the old job.
    if (frame_ == JOB_SWITCH) CharacterData::SetJob(charaData_, jobData_->id_);
    if (!IsDecidePushed() || frame_ < CHANGE_END) return true;
    // What depends on the new job is worked out on closing, the adventurer first and then all
    // tenants. Experience, stored experience included, starts again from 0.
    charaData_->UpdateBattleParam();
    TenantData::UpdateAllTenantParam();
    charaData_->exp_ = 0;
    charaData_->stockExp_ = 0;
    return Pop();
}

void SubForm::Draw_charaJobChangeAnime(Graphics& g) {
    DrawCeremonyHall(g, u"職業変更");
    // The order gives the depth: the back of the booth, the adventurer, then the curtain that
    // hides the change.
    DrawBooth(g, 0);
    DrawFigure(g, 120, 139, charaData_, {AgentPoses::SEB_H_MAGIC}, panel::FACE_LEFT, frame_);
    DrawCurtain(g, frame_);
    if (frame_ < GAINS_BEGIN) {
        DrawCenteredLabel(g, LT(u"<0>に転職します", jobData_->name_), 171);
    } else {
        apdat_->Draw_fukidashi(g, UserData::MPOT_FUKIDASHI, 120, 92);
        DrawMentalGains(*this, g, JOBCHANGE_ANIME);
    }
    AddTouchAnywhere();
}
