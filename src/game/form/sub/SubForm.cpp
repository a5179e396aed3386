// What every window does around the code of its type, and the input conventions that they share.
#include "game/form/sub/SubForm.h"

#include <algorithm>
#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "framework/util/Log.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"

namespace {

constexpr int FRAME_SIZE = 240;
constexpr int TOUCH_INVALID_MILLIS = 500;
constexpr int REVEAL_START = 5;
constexpr int BOTTOM_BAR_FULL_HEIGHT = 6;

// The left and right soft key of each window type.
constexpr auto softLabels_ = [] {
    using S = SubForm;
    // Holds indices into AppData::softLabels_, not the labels themselves.
    Table<int, S::TYPE_COUNT, 2> rows;
    const auto set = [&rows](int left, int right, std::initializer_list<int> types) {
        for (const int type : types) rows[type] = {left, right};
    };
    // Has to come before the set calls, which overwrite single rows. A type that no call lists
    // keeps this pair: nothing on the left, back on the right.
    rows.Fill({AppData::SOFT_NONE, AppData::SOFT_MODORU});
    set(AppData::SOFT_SAVE, AppData::SOFT_MODORU, {S::TYPE_MAIN_MENU});
    set(AppData::SOFT_SITE, AppData::SOFT_MODORU, {S::TYPE_SYSTEM_MENU});
    set(AppData::SOFT_CHANGE, AppData::SOFT_MODORU, {S::TYPE_QUEST_SELECT});
    set(AppData::SOFT_SCOPE, AppData::SOFT_MODORU, {S::TYPE_CHARA_INFO});
    set(AppData::SOFT_INFO, AppData::SOFT_START, {S::TYPE_QUEST_GATHERLIST});
    set(AppData::SOFT_INFO, AppData::SOFT_DISCONTINUE, {S::TYPE_MEDAL_LIST});
    set(AppData::SOFT_INFO, AppData::SOFT_MODORU,
        {S::TYPE_BUILD, S::TYPE_QUEST_GATHERLIST_SELECTING, S::TYPE_QUEST_GATHERLIST_ADD,
         S::TYPE_CHARA_PRESENT_ITEMSELECT, S::TYPE_TENANT_EQUIPLIST, S::TYPE_SHOPPING_TENANT});
    set(AppData::SOFT_MODORU, AppData::SOFT_MODORU, {S::TYPE_EQUIP_INFO_FROM_TENANT, S::TYPE_EQUIP_INFO_FROM_PRESENT});
    set(AppData::SOFT_NONE, AppData::SOFT_NONE,
        {S::TYPE_TALK,
         S::TYPE_EVENT,
         S::TYPE_CLEARPOINT,
         S::TYPE_ENDING,
         S::TYPE_QUEST_GATHERANIME,
         S::TYPE_QUEST_FINISH_MONSTER,
         S::TYPE_QUEST_FINISH_DUNGEON,
         S::TYPE_QUEST_CONTINUE,
         S::TYPE_DEVELMP_ANIME1,
         S::TYPE_DEVELMP_OPEN_PARAM,
         S::TYPE_DEVELMP_GETRECIPE,
         S::TYPE_AS_RANKUP_TOWN_AUTO,
         S::TYPE_AS_RANKUP_TOWN_ANIME,
         S::TYPE_AS_EVENT_ANIME,
         S::TYPE_CAMERAMOVE_MA,
         S::TYPE_CAMERAMOVE_MAA,
         S::TYPE_CAMERAMOVE_DUNGEON,
         S::TYPE_CAMERAMOVE_SELECTQUEST,
         S::TYPE_MANYAPPEAHUMAN,
         S::TYPE_CHARA_JOBCHANGE_ANIME,
         S::TYPE_CHARA_PRESENT_ANIME,
         S::TYPE_CHARA_PUTUP_BONUS,
         S::TYPE_CHARA_EQUIP_EFFECT,
         S::TYPE_CHARA_ITEM_EFFECT,
         S::TYPE_CHARA_LVMAX,
         S::TYPE_TENANT_ANIME1,
         S::TYPE_TENANT_ANIME2,
         S::TYPE_TENANT_LVUP_ANIME,
         S::TYPE_TENANT_STREN_BONUS,
         S::TYPE_SHOPPING_ACT_AFTER,
         S::TYPE_MEDAL_CELEMONY,
         S::TYPE_MONSTER_NEWAPPEAR,
         S::TYPE_MYHOME_TAX,
         S::TYPE_GET_OBJ,
         S::TYPE_GET_OBJ_FROM_CHARA,
         S::TYPE_GET_OBJ_FROM_AWARD,
         S::TYPE_GET_MYHOME,
         S::TYPE_TP_LOCKOFF,
         S::TYPE_TAX_INCOME,
         S::TYPE_BOSS_APPEAR,
         S::TYPE_MANYMONSTER_APPEAR});
    return rows;
}();

// Puts the origin back, and takes away the touch areas of a window that must not be touched yet.
class DrawEnding {
public:
    DrawEnding(Graphics& g, int64_t touchInvalidTime) : g_(g), touchInvalidTime_(touchInvalidTime) {}
    // A copy would run the destructor's work a second time.
    DrawEnding(const DrawEnding&) = delete;
    DrawEnding& operator=(const DrawEnding&) = delete;
    ~DrawEnding() {
        g_.SetOrigin(0, 0);
        // Cleared after the drawing, so that areas added while the window was drawn go too.
        if (SubForm::IsTouchInvalidSince(touchInvalidTime_)) GameView::GetInstance().ClearTouchComponent();
    }

private:
    Graphics& g_;
    int64_t touchInvalidTime_;
};

bool StepInRing(const Canvas& canvas, int backKey, int forwardKey, int& value, int count) {
    // Also keeps the remainders below from dividing by zero.
    if (count <= 0) return false;
    const bool back = canvas.CheckKeyRepeat(backKey);
    const bool forward = canvas.CheckKeyRepeat(forwardKey);
    // Adding count - 1 steps back without a negative remainder: in a ring of 5, 0 goes to 4. If
    // both keys act, the value ends where it began, but the result is still true.
    if (back) value = (value + count - 1) % count;
    if (forward) value = (value + 1) % count;
    return back || forward;
}

}  // namespace

SubForm::SubForm() : MyFormBase(FORM_ID) {
    // The other constructors delegate to this one, so merely making a window sets this shared
    // count, before it is initialised or pushed.
    UserData::cntDispBtmBar = BOTTOM_BAR_FULL_HEIGHT;
}

SubForm::SubForm(int type) : SubForm() {
    type_ = type;
}

SubForm::SubForm(int type, int value1) : SubForm(type) {
    value1_ = value1;
}

SubForm::SubForm(int type, int x, int y) : SubForm(type) {
    x_ = x;
    y_ = y;
}

void SubForm::InitCommon() {
    err_method = u"init()";
    MyFormBase::Init();
    udat_ = &UserData::GetInstance();
    // A key that is held while the window opens is no new press.
    canvas_->DecideKeyState();
    frame_ = 0;
    // type_ is used as an index here, so it must be one of the TYPE_ values by the time the window
    // is initialised.
    OfferSoftKeys(softLabels_[type_][0], softLabels_[type_][1]);
}

void SubForm::OfferSoftKeys(int left, int right) {
    SetSoftLabel(AppData::softLabels_[left], AppData::softLabels_[right]);
}

// The two frame counters advance even while the window waits; the loop counter, the arrow
// countdown and the finger animation stand still until the wait is over.
bool SubForm::UpdateCommon() {
    err_method = u"update()";
    frame_ = NextCount(frame_);
    frame2_ = NextCount(frame2_);
    untilActiveHide_ = false;
    if (wait_ > 0) {
        formMan_->DrawAllForms();
        // The update that brings wait_ to 0 already runs in full: a wait of 3 gives two idle
        // updates, and the third one acts.
        if (--wait_ > 0) return false;
        // The half second without touches counts from when the window shows.
        if (touchInvalidTime_ != 0) touchInvalidTime_ = JSystem::CurrentTimeMillis();
    }
    // Stops at 0, so the redraw that takes the hints away is asked for only once per countdown.
    if (udArrowCnt > 0 && --udArrowCnt == 0) formMan_->DrawAllForms();
    loopCounter_ = NextCount(loopCounter_);
    for (const int hand : {AppData::RESCOM_SEB_FINGER_L, AppData::RESCOM_SEB_FINGER_R, AppData::RESCOM_SEB_FINGER_D}) {
        // These animations belong to the shared resource pack, not to the window.
        apdat_->resCom_->seb[hand]->Frame();
    }
    return true;
}

void SubForm::Draw(Graphics& g) {
    const int width = view_->GetGameWidth();
    const int height = view_->GetGameHeight();
    // The menus of the game screen keep their corner; every other window is centred in a larger view.
    const bool keepsPlace = IsMenu() && formMan_->GetForm(0)->GetId() == GameForm::FORM_ID;
    if ((width > FRAME_SIZE || height > FRAME_SIZE) && !keepsPlace) {
        // In a view 320 wide and 240 high, the window moves 40 to the right and 0 down. x_ and y_
        // are added to the centred place.
        g.SetOrigin(x_ + (width - FRAME_SIZE) / 2, y_ + (height - FRAME_SIZE) / 2);
    } else {
        g.SetOrigin(x_, y_);
    }

    // Made outside the try block, so that the origin is put back when _draw throws as well as when
    // it returns.
    const DrawEnding ending(g, touchInvalidTime_);
    try {
        _draw(g);
    } catch (const std::exception&) {
        if (Config::DEBUG_CMD) {
            Log::Info(Concat(u"■SubForm draw()でエラー発生 type_ = ", type_, u", toString() = ", ToString()));
        }
        // Passes on the same exception with its type unchanged; only the logging depends on the
        // debug setting.
        throw;
    }
}

// Menus stay visible under other menus and under screens, but not under any other window.
bool SubForm::IsVisible() const {
    if (untilActiveHide_ || wait_ > 0) return false;
    const Ref<SubForm> top = GetTopWindow();
    if (top == this) return true;
    return IsMenu() && (!top || top->IsMenu());
}

Ref<SubForm> SubForm::GetTopWindow() {
    return RefCast<SubForm>(FormManager::GetInstance().GetTopForm());
}

// Decides both whether a window keeps its corner in Draw and whether it stays visible under other
// menus, so a new kind of menu must be listed here.
bool SubForm::IsMenu() const {
    switch (type_) {
        case TYPE_MAIN_MENU:
        case TYPE_ADVENTURE_MENU:
        case TYPE_DEVELOP_MENU:
        case TYPE_ACTION_MENU:
        case TYPE_SETTING_MENU:
        case TYPE_INFO_MENU:
        case TYPE_SYSTEM_MENU:
        case TYPE_SAVE_MENU: return true;
        default: return false;
    }
}

int SubForm::GetTouchValue(int type, int index) {
    // Only the upper bits name the value; the low 16 are ignored. The default case passes on the
    // type with all its bits.
    switch (type & ~0xFFFF) {
        case GameView::VALUE_SELECT: return select_;
        case GameView::VALUE_SCROLL: return scrollValue_;
        case GameView::VALUE_BUILDCATEGORY: return page_;
        default: return MyFormBase::GetTouchValue(type, index);
    }
}

void SubForm::SetTouchValue(int type, int value) {
    switch (type & ~0xFFFF) {
        case GameView::VALUE_SELECT: select_ = value; break;
        case GameView::VALUE_SCROLL: scrollValue_ = value; break;
        case GameView::VALUE_BUILDCATEGORY: page_ = value; break;
        case GameView::VALUE_UDARROWCNT: udArrowCnt = value; break;
        default: MyFormBase::SetTouchValue(type, value); break;
    }
}

String SubForm::ToString() const {
    return Concat(u"SubForm:", type_, u',', err_method, u',', err_line);
}

bool SubForm::IsTouchInvalidSince(int64_t time) {
    // A difference of 499 still counts as invalid, 500 no longer does. A time in the future gives
    // a negative difference, which counts too.
    return time != 0 && JSystem::CurrentTimeMillis() - time < TOUCH_INVALID_MILLIS;
}

bool SubForm::IsDecidePushed() {
    return canvas_->CheckKeyPulse(Canvas::KEY_SELECT) || (Config::DEBUG_CMD && canvas_->CheckKeyState(Canvas::KEY_6));
}

bool SubForm::IsBackPushed() {
    return apdat_->IsPushSoftLabel(AppData::SOFT_MODORU);
}

bool SubForm::StepByUpDown(int& value, int count) {
    return StepInRing(*canvas_, Canvas::KEY_UP, Canvas::KEY_DOWN, value, count);
}

bool SubForm::StepByLeftRight(int& value, int count) {
    return StepInRing(*canvas_, Canvas::KEY_LEFT, Canvas::KEY_RIGHT, value, count);
}

void SubForm::ScrollToCursor(int rows) {
    if (scrollValue_ > select_) scrollValue_ = select_;
    // Puts the selected row at the bottom of the view: with 5 rows shown from 0, selecting row 5
    // scrolls to 1.
    if (select_ >= scrollValue_ + rows) scrollValue_ = select_ - rows + 1;
}

void SubForm::Update_scrollValue(const WindowList& list, int disp_max) {
    const int count = list.Size();
    // A cursor beyond the end goes to the first row, not to the last.
    if (select_ >= count) select_ = 0;
    ScrollToCursor(disp_max);
    if (scrollValue_ > count - disp_max) {
        // Seven entries with 5 rows shown can scroll to 2 at most. A list shorter than the view
        // gives a negative limit, which becomes 0, and the outer max likewise keeps select_ at 0
        // for an empty list.
        scrollValue_ = std::max(0, count - disp_max);
        select_ = std::max(0, std::min(select_, count - 1));
    }
}

bool SubForm::IsDecidedAfterReveal(int end) {
    if (!IsDecidePushed()) return false;
    if (frame_ >= end) return true;
    // This press is used up by the skip; since frame_ has now reached end, the next one is
    // accepted.
    frame_ = end;
    return false;
}

int SubForm::RevealHeight(int height) const {
    // Nothing shows up to frame 5 and everything from frame 40. Multiplying first keeps the
    // fraction that integer division would drop: for a height of 48, frame 20 gives 48 * 15 / 35 =
    // 20.
    return height * (std::clamp(frame_, REVEAL_START, REVEAL_END) - REVEAL_START) / (REVEAL_END - REVEAL_START);
}

bool SubForm::CloseWithEvent(int eventId) {
    apdat_->ExecEvent(eventId);
    return Pop();
}

bool SubForm::RefuseWithEvent(int eventId, const std::optional<String>& args) {
    apdat_->ExecEvent(eventId, args);
    return false;
}

bool SubForm::IsDecidedAfterCount(ArrayView<int> timing) {
    // Needs at least five entries. With timing[3] = 30 and timing[4] = 50, a press at frame 10
    // jumps to 30, one at 40 is taken without effect, and one at 50 is true.
    return IsDecidedAfterReveal(timing[3]) && frame_ >= timing[4];
}

void SubForm::SkipIdleRows(int begin, int end, ArrayView<int> gains) {
    constexpr int ROW_DELAY = 6;
    constexpr int JUMP_FRAMES = 12;
    if (frame_ < begin || frame_ >= end) return;
    for (int row = 0; row < gains.Length(); ++row) {
        // Each row starts 6 frames after the one above it, so row 2 starts at begin + 12. The
        // clock is negative while the row has yet to start.
        const int clock = frame_ - begin - ROW_DELAY * row;
        // A single row with a gain that is in its 12 frames of movement is enough to keep the
        // normal pace.
        if (gains[row] != 0 && clock >= 0 && clock < JUMP_FRAMES) return;
    }
    // Can land up to 5 frames past end, so a later step should not wait for frame_ to equal end
    // exactly.
    frame_ += ROW_DELAY;
}

void SubForm::AddTouchAnywhere() {
    // The low priority leaves a tap on another touch area to that area.
    GameView::AddTouch(GameView::ID_DLGCMD, TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
}
