/*
 * Shows the records on two pages inside a 240 by 240 area that is centred in the view, with a row
 * of adventurers walking on the spot. Init picks the adventurers once, so the row stays the same
 * while the pages turn. Update advances the frame counter and the page, and the drawing methods
 * only read them, deriving every animation step from that one counter. The page decides which
 * heading, village name and score appear together.
 */
#include "game/form/RankForm.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/util/Property.h"
#include "game/agent/AgentPoses.h"
#include "game/data/CharacterData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/FormManager.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

// One row for each state, looked up by state_ in SetSoftLabel, so a new state needs a row here.
const Table<int, 1, 2> RankForm::softLabels_{{AppData::SOFT_NONE, AppData::SOFT_MODORU}};

namespace {

constexpr int PAGE_MONEY = 1;
constexpr int PAGE_COUNT = 2;
constexpr int MAX_WALKERS = 5;
constexpr int WALKER_PITCH = 26;
constexpr int SCORED_YEARS = 16;
constexpr int HEADING_COLOR = Graphics::GetColorOfRGB(60, 100, 200);

void DrawCentred(Graphics& g, const String& text, int y) {
    g.DrawString(text, 120 - g.StringWidth(text) / 2, y);
}

void AddPageArrows(Graphics& g, int frame) {
    const Ref<Seb>& arrows = CommonSheet(AppData::RESCOM_SEB_ARROW02);
    // Goes through 0, 1, 2 and 3, five frames each, and moves the arrows apart. At frame 12 it is
    // 2, which puts the left arrow at 42 and the right one at 195.
    const int sway = frame % 20 / 5;
    GameView::AddTouch(g, GameView::ID_DLGPAGE, 44 - sway, 42, arrows, 3, GameView::KEYID_LEFT);
    GameView::AddTouch(g, GameView::ID_DLGPAGE, 193 + sway, 42, arrows, 0, GameView::KEYID_RIGHT);
}

}  // namespace

RankForm::RankForm() : MyFormBase(AppData::FORMID_RANK) {}

String RankForm::ToString() const {
    return Concat(u"RankForm:", state_);
}

bool RankForm::Init() {
    MyFormBase::Init();
    ChooseAdventurers();
    ChangeState(STATE_TOP);
    return true;
}

// A few of those who have appeared or, before any has, all that a game starts with.
void RankForm::ChooseAdventurers() {
    Vector<Ref<CharacterData>> found;
    for (const Ref<CharacterData>& adventurer : apdat_->characterData_) {
        if (adventurer->state_ == CharacterData::STATE_FINDED) found.Add(adventurer);
    }
    // Mixes the list so that the first five differ from visit to visit. With an empty list the
    // loop does not run, and Random is not asked for a number below 0.
    for (int i = 0; i < found.Size(); ++i) std::swap(found[i], found[GameUtil::Random(found.Size())]);

    charaList_.Clear();
    for (int i = 0; i < std::min(found.Size(), MAX_WALKERS); ++i) charaList_.Add(found[i]);
    if (!charaList_.IsEmpty()) return;
    // Reached only when nobody has appeared yet. This fallback is neither mixed nor cut to
    // MAX_WALKERS.
    for (const Ref<CharacterData>& adventurer : apdat_->characterData_) {
        if (adventurer->Check(CharacterData::FLAG_INIT)) charaList_.Add(adventurer);
    }
}

bool RankForm::Update() {
    frame_ = NextCount(frame_);
    if (state_ != STATE_TOP) return true;
    // Both keys may add one because, with two pages, forward and back lead to the same page. A
    // third page would need them told apart.
    if (canvas_->CheckKeyRepeat(Canvas::KEY_LEFT) || canvas_->CheckKeyRepeat(Canvas::KEY_RIGHT)) {
        page_ = (page_ + 1) % PAGE_COUNT;
    } else if (apdat_->IsPushSoftLabel(AppData::SOFT_MODORU)) {
        return formMan_->Pop();
    }
    return true;
}

void RankForm::Draw(Graphics& g) {
    // Lets the rest of the drawing use fixed coordinates on a 240 by 240 area. A view 320 wide
    // moves the origin 40 to the right; the extra 13 lowers the whole picture.
    const OriginScope origin(g, (view_->GetGameWidth() - 240) / 2, (view_->GetGameHeight() - 240) / 2 + 13);
    _draw(g);
}

void RankForm::_draw(Graphics& g) {
    if (state_ != STATE_TOP) return;
    apdat_->DrawWindow(g, 200, 170, 0, Concat(LT(u"ハイスコア"), u" ", page_ + 1, u"/", PAGE_COUNT), -12);
    AddPageArrows(g, frame_);
    g.SetColor(HEADING_COLOR);
    DrawCentred(g, page_ == PAGE_MONEY ? LT(u"<0>年までの最高資金", SCORED_YEARS) : u"最高クリアポイント", 59);
    g.DrawImage(apdat_->resEvent_->img[AppData::RESEVENT_IMG_BACK_GLAD], 30, 78);
    DrawAdventurers(g);
    DrawScore(g);
}

void RankForm::DrawAdventurers(Graphics& g) const {
    // Four poses of four frames each: frame 9 gives 9 % 16 / 4 = 2.
    const int step = frame_ % 16 / 4;
    // Places the first walker so that the row is centred on 120. Three walkers stand at 94, 120
    // and 146, and a single one at 120.
    int x = 120 - (std::min(charaList_.Size(), MAX_WALKERS) - 1) * WALKER_PITCH / 2;
    for (const Ref<CharacterData>& adventurer : charaList_) {
        // Sets up the figure that the DrawDispPlayer call below then draws, so the two must stay
        // paired and in this order for each adventurer.
        UserData::SetDispPlayerData(AgentPoses::SEB_H_WALK, panel::BodyImage(adventurer), step, panel::FACE_RIGHT,
                                    frame_);
        UserData::DrawDispPlayer(g, x, 153, adventurer->GetWeapon()->id_, step);
        x += WALKER_PITCH;
    }
}

void RankForm::DrawScore(Graphics& g) const {
    const bool money = page_ == PAGE_MONEY;
    const int village = money ? AppData::SYSSAVES_MONEY_HIGHSCORE_NAME : AppData::SYSSAVES_HIGHSCORE_NAME;
    g.SetColor(0, 0, 60);
    DrawCentred(g, apdat_->sysSave_->strs[village], 166);

    g.SetColor(HEADING_COLOR);
    g.DrawString(u"ﾊｲｽｺｱ", Jp() ? 58 : 46, 186);
    const String score = money ? YEN(u"Ｇ", apdat_->GetMoneyHighScore()) : UNI(u"P", apdat_->GetHighScore());
    g.SetColor(200, 100, 60);
    // Subtracting the text's width aligns the score at its right end, so longer numbers grow to
    // the left, towards the label.
    g.DrawString(score, (Jp() ? 186 : 198) - g.StringWidth(score), 186);
}

void RankForm::ChangeState(int state) {
    // Must precede SetSoftLabel, which reads state_ to find its row.
    state_ = state;
    SetSoftLabel();
}

void RankForm::SetSoftLabel() {
    FormBase::SetSoftLabel(AppData::softLabels_[softLabels_[state_][0]], AppData::softLabels_[softLabels_[state_][1]]);
}

// Replaces the base's version, as SetTouchValue does, so the settings can be neither read nor
// changed through this screen.
int RankForm::GetTouchValue(int /*type*/, int /*index*/) {
    return 0;
}

void RankForm::SetTouchValue(int /*type*/, int /*value*/) {}

bool RankForm::Finish() {
    return true;
}
