// The debug screen's frame: its modes, the cursor and the page selector.
#include "game/form/debug/DebugForm.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"

namespace {

// Runs the debug screen as a set of pages that are built anew for each update and each draw from
// mode and state_. Update picks the mode, builds its current page and passes it to UpdatePage,
// which moves the cursor and gives the keys to the selected row; Draw builds the same page again
// for DrawPage. Since no page is kept, a row's text follows the values it shows, and lasting state
// has to live in the form's fields, in statics or in the game. Row 0 is the page selector, which
// changes state_ for the next build.
constexpr int RowY(int row) {
    return 10 + 14 * row;
}

}  // namespace

DebugForm::DebugForm() : MyFormBase(AppData::FORMID_DEBUG) {}

bool DebugForm::Init() {
    MyFormBase::Init();
    udat_ = &UserData::GetInstance();
    canvas_->DecideKeyState();
    SetSoftLabel(AppData::softLabels_[AppData::SOFT_NONE], AppData::softLabels_[AppData::SOFT_MODORU]);
    mode = MODE_PARAM;
    ch_bgmVolumeIndex = apdat_->sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL];
    ch_seVolumeIndex = apdat_->sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL];
    UserData::dispHuman_->camera_pos = UserData::dispMonster_->camera_pos = {120, 120};
    // Opens on the last page of this mode, which ParamPage reaches through its default branch.
    state_ = PAGES[MODE_PARAM] - 1;
    return true;
}

bool DebugForm::Update() {
    frame_ = NextCount(frame_);
    if (canvas_->CheckKeyPulse(Canvas::KEY_0)) {
        mode = (mode + 1) % PAGES.Length();
        // Returning to MODE_PARAM keeps the page number of the mode before it. That stays in range
        // only while MODE_PARAM has at least as many pages as that mode.
        if (mode != MODE_PARAM) state_ = 0;
        select_ = 0;
    }
    switch (mode) {
        case MODE_GAMEPARAM: return Update_gameParam();
        case MODE_WINDOW: return Update_window();
        default: return Update_param();
    }
}

void DebugForm::Draw(Graphics& g) {
    g.SetColor(100, 100, 100);
    g.FillRect(0, 0, 240, 240);
    switch (mode) {
        case MODE_GAMEPARAM: return Draw_gameParam(g);
        case MODE_WINDOW: return Draw_window(g);
        default: return Draw_param(g);
    }
}

DebugPage DebugForm::ParamPage() {
    switch (state_) {
        case 0: return SoundPage();
        case 1: return AdventurerPage();
        case 2: return MonsterPage();
        case 3: return WorldEffectPage();
        case 4: return FencePage();
        case 5: return DoorPage();
        case 6: return BattlePage();
        case 7: return DuelPage();
        case 8: return MagicPage();
        case 9: return MapPage();
        case 10: return EvaluationPage(0);
        case 11: return EvaluationPage(1);
        case 12: return StrengthPage();
        case 13: return MovementPage();
        case 14: return ExperiencePage();
        default: return ChecksPage();
    }
}

DebugPage DebugForm::GameParamPage() {
    switch (state_) {
        case 0: return ProgressPage();
        case 1: return UnlockPage();
        default: return MaximumPage();
    }
}

DebugPage DebugForm::WindowPage() {
    switch (state_) {
        case 0: return ResultWindowsPage();
        case 1: return NoticeWindowsPage();
        case 2: return StatisticsPage();
        case 3: return RankDatesPage();
        default: return QuestWindowsPage();
    }
}

DebugRow DebugForm::SelectorRow() {
    return DebugRow::Ring(Concat(u"<< 次のページへ", state_, u" >> "), state_, PAGES[mode]).Flush().StepsOnPress();
}

bool DebugForm::UpdatePage(const DebugPage& page) {
    if (page.updatePreview) page.updatePreview();

    // The cursor counts selectable rows, but select_ - 1 then indexes the whole list, so rows that
    // cannot be selected must come after all that can. A page without rows leaves just the
    // selector, and select_ stays 0.
    const int rows = 1 + static_cast<int>(std::ranges::count_if(page.rows, &DebugRow::IsSelectable));
    // Adding rows before the modulo keeps the result from going negative: with 5 rows, up from 0
    // gives 4.
    if (canvas_->CheckKeyRepeat(Canvas::KEY_UP)) select_ = (select_ + rows - 1) % rows;
    if (canvas_->CheckKeyRepeat(Canvas::KEY_DOWN)) select_ = (select_ + 1) % rows;
    (select_ == 0 ? SelectorRow() : page.rows.at(select_ - 1)).HandleKeys(*canvas_);

    if (apdat_->IsPushSoftLabel(AppData::SOFT_MODORU)) Pop();
    return true;
}

void DebugForm::DrawPage(Graphics& g, const DebugPage& page, const String& selectorText) {
    {
        // The selector's arrows, and the placeholders in the game's texts, are no tags.
        const AutoTextLayoutScope plain(false);
        g.SetColor(Graphics::WHITE);
        SelectorRow().Showing(selectorText).Draw(g, RowY(0), select_ == 0);
        int index = 1;
        // Each row takes up a line whether or not it can be selected, so the index here matches
        // the one in UpdatePage.
        for (const DebugRow& row : page.rows) {
            row.Draw(g, RowY(index), select_ == index);
            ++index;
        }
    }
    if (page.drawPreview) page.drawPreview(g);
}

DebugRow::Action DebugForm::Closing(const DebugRow::Action& action) {
    // Copies the action, because the row calls this after Closing has returned. The action runs
    // first, while this screen is still open.
    return [this, action] {
        action();
        Pop();
    };
}
