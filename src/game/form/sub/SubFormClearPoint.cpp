// The end of the campaign: the final score is announced row by row.
#include <climits>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/image/ResourceManager.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"

namespace {

// The columns of UserData::clear_point.
constexpr int COUNT = 0;
constexpr int POINTS = 1;

// Updates for which a message stays blank after a step begins. It also shifts the moment at which
// a second line appears.
constexpr int FIRST_LINE_DELAY = 15;

// Each bound belongs to the higher rank: 49,999 gives 1, 50,000 gives 2 and 100,000 gives 4. The
// lowest rank is 1, and the result indexes TROPHY_NAME.
int TrophyRank(int64_t score) {
    return score < 50'000 ? 1 : score < 75'000 ? 2 : score < 100'000 ? 3 : 4;
}

// An equal score is not a new record. The comparison uses the copy taken in Init_clearPoint, so
// FinishRow and Conclude reach the same answer.
bool IsNewHighScore(const SubForm& form) {
    return form.clearPoint_score > form.clearPoint_highScore;
}

int StepLength(const SubForm& form) {
    return SubForm::CLEARPOINT_ANIMETIME[form.clearPoint_mode];
}

// The counter restarts with each change of mode; otherwise the new step would begin part of the
// way through or already finished.
void GoTo(SubForm& form, int mode) {
    form.clearPoint_mode = mode;
    form.clearPoint_cnt = 0;
}

void FinishRow(SubForm& form) {
    // After the last row the index equals CP_MAX, one past the table. That holds because the high
    // score and result steps draw nothing from the row.
    if (++form.clearPoint_index < UserData::CP_MAX) return GoTo(form, SubForm::CLEARPOINT_MODE_NEXT);
    GoTo(form, IsNewHighScore(form) ? SubForm::CLEARPOINT_MODE_HIGHSCORE : SubForm::CLEARPOINT_MODE_RESULT);
}

void Conclude(SubForm& form) {
    AppData& apdat = *form.apdat_;
    const String score = AppData::CommaSeparate(form.clearPoint_score);
    // Popped ahead of the events, since a pop after them could take off a window that an event has
    // opened.
    form.formMan_->Pop();
    apdat.PlayBgmMain();
    apdat.ExecEvent(AppData::EVENT_ED_2);
    if (IsNewHighScore(form)) {
        const int rank = TrophyRank(form.clearPoint_score);
        apdat.sysSave_->ints[AppData::SYSSAVEI_TROPHY] = rank;
        // The event gets one string with two fields, the score and the trophy name, split by a
        // tab.
        apdat.ExecEvent(AppData::EVENT_ED_HIGHSCORE_1, Concat(score, u'\t', SubForm::TROPHY_NAME[rank]));
        apdat.sysSave_->lngs[AppData::SYSSAVEL_HIGHSCORE] = form.clearPoint_score;
        apdat.sysSave_->strs[AppData::SYSSAVES_HIGHSCORE_NAME] = apdat.save_->strs[AppData::SAVES_NAME];
    } else {
        apdat.ExecEvent(AppData::EVENT_ED_HIGHSCORE_2, score);
    }
    // Update_clearPoint does nothing in this mode, so the conclusion cannot run a second time.
    GoTo(form, SubForm::CLEARPOINT_MODE_END);
    // Has to follow the writes to sysSave_ above, so that the trophy, score and name are in place
    // when it is saved.
    apdat.SaveSystem();
}

void DrawCentered(Graphics& g, const String& text, int y, int color = SubForm::SC_WINDOW_BLACK) {
    g.SetColor(color);
    g.DrawString(text, 120, y, Graphics::ANCHOR_CENTER);
}

// The second line follows half-way through the step.
void DrawTwoLines(Graphics& g, const SubForm& form, const String& first, const String& second) {
    DrawCentered(g, first, 105);
    // This is the middle between the first line's appearance and the end of the step. For a step
    // of 45 updates the first line comes at 15 and the second at 30.
    if (form.clearPoint_cnt >= (StepLength(form) + FIRST_LINE_DELAY) / 2) DrawCentered(g, second, 127);
}

void DrawRowCount(Graphics& g, const SubForm& form) {
    const auto& texts = UserData::CPOINT_STR[form.clearPoint_index];
    const String count = AppData::CommaSeparate(form.udat_->clear_point[form.clearPoint_index][COUNT]);
    DrawTwoLines(g, form, texts[0], count + MyFormBase::LT(texts[1]));
}

void DrawRowPoints(Graphics& g, const SubForm& form) {
    const String points = AppData::CommaSeparate(form.udat_->clear_point[form.clearPoint_index][POINTS]);
    const int width = g.GetFont().StringWidth(points);
    // Centres the number and its suffix as one piece, with 48 reserved for the suffix. A number 32
    // wide starts at 80, and the suffix follows at 112.
    const int x = 120 - (width + 48) / 2;
    g.SetColor(SubForm::SC_WINDOW_BLUE);
    g.DrawString(points, x, 117);
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    g.DrawString(u"点追加!!", x + width, 117);
}

void DrawMessage(Graphics& g, const SubForm& form) {
    // The high score message is the one exception to the delay and shows from its first update.
    if (form.clearPoint_mode != SubForm::CLEARPOINT_MODE_HIGHSCORE && form.clearPoint_cnt < FIRST_LINE_DELAY) return;
    switch (form.clearPoint_mode) {
        case SubForm::CLEARPOINT_MODE_INIT:
            return DrawTwoLines(g, form, u"それではさっそく", u"ｸﾘｱﾎﾟｲﾝﾄの計算に入ります。");
        case SubForm::CLEARPOINT_MODE_NAME: return DrawRowCount(g, form);
        case SubForm::CLEARPOINT_MODE_CPOINT: return DrawCentered(g, u"ｸﾘｱﾎﾟｲﾝﾄに…", 117);
        case SubForm::CLEARPOINT_MODE_SCORE: return DrawRowPoints(g, form);
        case SubForm::CLEARPOINT_MODE_HIGHSCORE:
            return DrawCentered(g, u"ハイスコア更新！", 117, SubForm::SC_WINDOW_BLUE);
        case SubForm::CLEARPOINT_MODE_NEXT: return DrawCentered(g, u"つづきまして…", 117);
        case SubForm::CLEARPOINT_MODE_RESULT: return DrawTwoLines(g, form, u"ｸﾘｱﾎﾟｲﾝﾄの計算は", u"以上となります。");
        default: return;
    }
}

void DrawScores(Graphics& g, const SubForm& form) {
    // Draws in whatever colour is current, so the colour has to be set before each call.
    const auto drawPoints = [&g](int64_t points, int y) {
        g.DrawString(MyFormBase::LT(u"<0>点", AppData::CommaSeparate(points)), 213, y, Graphics::ANCHOR_RIGHT);
    };
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    if (SubForm::En()) g.DrawString(u"現在ﾎﾟｲﾝﾄ:", 33, 78, Graphics::ANCHOR_LEFT);
    else g.DrawString(u"現在ﾎﾟｲﾝﾄ:", 93, 78, Graphics::ANCHOR_RIGHT);
    drawPoints(form.clearPoint_score, 78);
    g.SetColor(SubForm::SC_WINDOW_BLUE);
    g.DrawString(u"ﾊｲｽｺｱ  :", 93, 192, Graphics::ANCHOR_RIGHT);
    drawPoints(form.clearPoint_highScore, 192);
}

}  // namespace

bool SubForm::Init_clearPoint() {
    apdat_->PlayBgm(AppData::RESSOUND_SND_BGM_TITLE);
    // Copied before the campaign's score is counted, because Conclude overwrites the stored
    // record.
    clearPoint_highScore = apdat_->GetHighScore();
    udat_->SetClearPoint();
    return true;
}

bool SubForm::Update_clearPoint() {
    // Stays between 0 and INT_MAX - 1, so adding one can never overflow.
    frame_ = (frame_ + 1) % INT_MAX;
    const int length = StepLength(*this);
    if (clearPoint_cnt < length) {
        const bool hurry = Config::DEBUG_CMD && canvas_->CheckKeyState(Canvas::KEY_6);
        clearPoint_cnt = hurry ? length : clearPoint_cnt + 1;
        // When the count reaches the length, control falls through to the switch in the same
        // update.
        if (clearPoint_cnt < length) return true;
        // Runs once for each row, as the count reaches the length only once in a step. The score
        // step must therefore last at least one update, or its points would never be added.
        if (clearPoint_mode == CLEARPOINT_MODE_SCORE) clearPoint_score += udat_->clear_point[clearPoint_index][POINTS];
    }

    switch (clearPoint_mode) {
        case CLEARPOINT_MODE_INIT:
            // This step and the score step wait for the player; the other steps lead on by
            // themselves once their time is up.
            if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) GoTo(*this, CLEARPOINT_MODE_NAME);
            break;
        case CLEARPOINT_MODE_NAME: GoTo(*this, CLEARPOINT_MODE_CPOINT); break;
        case CLEARPOINT_MODE_CPOINT: GoTo(*this, CLEARPOINT_MODE_SCORE); break;
        case CLEARPOINT_MODE_SCORE:
            if (IsDecidePushed()) FinishRow(*this);
            break;
        case CLEARPOINT_MODE_HIGHSCORE: GoTo(*this, CLEARPOINT_MODE_RESULT); break;
        case CLEARPOINT_MODE_NEXT: GoTo(*this, CLEARPOINT_MODE_NAME); break;
        case CLEARPOINT_MODE_RESULT: Conclude(*this); break;
        default: break;
    }
    return true;
}

void SubForm::Draw_clearPoint(Graphics& g) {
    apdat_->DrawWindow(g, 222, 155, 0, u"ｸﾘｱﾎﾟｲﾝﾄ発表");
    apdat_->DrawBox(g, 17, 81, 224, 177);
    g.DrawImage(apdat_->resEvent_->img[AppData::RESEVENT_IMG_MC_BACK2], 30, 105);
    apdat_->DrawBox(g, 21, 85, 218, 137);

    const int pose = clearPoint_mode == CLEARPOINT_MODE_HIGHSCORE ? SPCHARA_SEB_GLAD : SPCHARA_SEB_TATI;
    Draw_spChara(g, 190, 181, SPCHARA_ID_PRESIDENT, pose, 1, frame_);
    Draw_spChara(g, 51, 181, SPCHARA_ID_HISHO2, pose, 0, frame_);

    DrawMessage(g, *this);
    const bool waitsForKey = clearPoint_mode == CLEARPOINT_MODE_INIT || clearPoint_mode == CLEARPOINT_MODE_SCORE;
    // The count stops exactly at the length, so equality is enough to tell that the step is over.
    if (waitsForKey && clearPoint_cnt == StepLength(*this)) Draw_waitMark(g, 213, 179);
    DrawScores(g, *this);
    AddTouchAnywhere();
}
