/*
 * Shows the first showable lineup as a banner with an explanation that is uncovered in steps. Draw
 * advances the uncovering from the frame count kept by Update, and sets push_ when it is complete;
 * until then Update ignores the keys and Draw registers no touch areas. Keys and touches share
 * select_, where the number after the last entry stands for the exit button. Init loads the layout
 * and the entries, and Finish releases the images.
 */
#include "game/system/form/LineupForm.h"

#include <algorithm>
#include <climits>

#include "framework/app/Canvas.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Seb.h"
#include "framework/system/LineupData.h"
#include "framework/text/TextLayout.h"
#include "game/form/FormManager.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/system/MyLineup.h"
#include "game/system/TavroText.h"
#include "game/system/form/PackagedResources.h"

namespace {

// The soft keys, by type.
constexpr Table<int, 1, 2> configData_ = {{AppData::SOFT_NONE, AppData::SOFT_NONE}};

constexpr int FRAMES_PER_STEP = 10;
constexpr int TEXT_COLOR = Graphics::GetColorOfRGB(255, 255, 254);

}  // namespace

bool LineupForm::Init() {
    MyFormBase::Init();
    resLineupLayout_ = LoadPackagedResources(u"lineup_layout.dat");
    // Draw reads the first entry without a check, so the form must be opened only when there is
    // one to show.
    linups_ = MyLineup::GetInstance().GetShowableLineups();
    // Starts on the exit button, so that an early press of the select key doesn't open the
    // browser.
    select_ = linups_.Length();
    apdat_->SaveSystem();
    SetSoftlabel();
    return true;
}

bool LineupForm::Finish() {
    MyFormBase::Finish();
    // The field is emptied before the resources are disposed of, so a second Finish finds nothing
    // to release.
    if (resLineupLayout_) std::exchange(resLineupLayout_, nullptr)->Dispose();
    MyLineup::GetInstance().UnloadImage();
    return true;
}

void LineupForm::SetSoftlabel() {
    SetSoftLabel(AppData::softLabels_[configData_[type_][0]], AppData::softLabels_[configData_[type_][1]]);
}

bool LineupForm::Update() {
    MyFormBase::Update();
    frame_ = (frame_ + 1) % INT_MAX;
    const int entries = linups_.Length();
    if (push_) {
        // The entries and the button form a ring of entries + 1 places. With one entry, up from 0
        // gives (0 + 1) % 2 = 1, the button, and down from there gives 0 again.
        if (canvas_->CheckKeyPulse(Canvas::KEY_UP)) select_ = (select_ + entries) % (entries + 1);
        if (canvas_->CheckKeyPulse(Canvas::KEY_DOWN)) select_ = (select_ + 1) % (entries + 1);
        if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
            if (select_ >= entries) return Pop();
            Canvas::OpenBrowser(linups_[select_]->GetURL());
        }
    }
    formMan_->DrawAllForms();
    SetSoftlabel();
    return true;
}

// The low 16 bits of a touch type carry the place and the rest its kind, so all the selectable
// areas share select_.
int LineupForm::GetTouchValue(int type, int index) {
    return (type & ~0xFFFF) == GameView::VALUE_SELECT ? select_ : MyFormBase::GetTouchValue(type, index);
}

void LineupForm::SetTouchValue(int type, int value) {
    if ((type & ~0xFFFF) == GameView::VALUE_SELECT) select_ = value;
    else MyFormBase::SetTouchValue(type, value);
}

void LineupForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    const LocalizeSettingScope unscaled(false);
    const Seb::Sprite strip = resLineupLayout_->seb[RESLINEUPLAY_SEB_BG]->GetSprite(0, 0);
    const int width = view_->GetGameWidth();
    // Centres a block 240 wide: on a screen of 480 it starts at 120. The strip itself is stretched
    // over the full width.
    const int left = (width - 240) / 2;
    const int top = (view_->GetGameHeight() - 30 - strip[Seb::SP_H]) / 2;

    g.SetColor(Graphics::WHITE);
    g.DrawString(TavroText::LT(u"オススメアプリ情報"), left + 120, top - 31, Graphics::ANCHOR_CENTER);
    g.DrawScaledImage(resLineupLayout_->img[strip[Seb::SP_TEX_ID]], 0, top, width, strip[Seb::SP_H], strip[Seb::SP_U],
                      strip[Seb::SP_V], strip[Seb::SP_W], strip[Seb::SP_H]);
    g.DrawImage(linups_[0]->GetImage(), left + 5, top + 9);
    if (push_ && select_ < linups_.Length()) {
        g.SetColor(255, 187, 76);
        g.FillRect(left + 73, top + 8, 160, 61);
    }
    DrawExplanation(g, left + 73, top + 10);
    if (!push_) return;
    // VALUE_SELECT with nothing in its low bits stands for entry 0, the banner.
    GameView::AddTouch(g, GameView::ID_DLGCMD, 0, top, width, 77, GameView::VALUE_SELECT);
    DrawExitButton(g, left, top);
}

void LineupForm::DrawExplanation(Graphics& g, int x, int y) {
    // The text is laid out at the first draw and then kept. A height from 37 to 46 counts as two
    // lines and opens in two steps, any other in three.
    if (!lay_) {
        lay_ = New<TextLayout>();
        lay_->SetSize(160, 58);
        lay_->SetAnchor(Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
        lay_->SetColor(TEXT_COLOR);
        lay_->SetLineSpace(8);
        lay_->SetText(linups_[0]->GetExplain());
        lay_->Flush();
        const bool twoLines = lay_->GetHeight() >= 37 && lay_->GetHeight() <= 46;
        clip_ = twoLines ? Array<int>{29, 58} : Array<int>{19, 38, 58};
    }
    // Nothing shows during frames 0 to 9, then each ten frames uncover one more height. With two
    // heights, frame 10 opens 29, frame 20 opens 58, and frame 30 sets push_. The index is held at
    // the last height from then on.
    const int step = frame_ / FRAMES_PER_STEP - 1;
    if (step < 0) return;
    if (step >= clip_.Length()) push_ = true;
    const ClipScope clip(g, 0, y, view_->GetGameWidth(), clip_[std::min(step, clip_.Length() - 1)]);
    lay_->Draw(g, x, y);
}

void LineupForm::DrawExitButton(Graphics& g, int left, int top) {
    g.SetColor(79, 79, 79);
    g.FillRect(left + 49, top + 109, 148, 37);
    g.SetColor(217, 237, 255);
    g.FillRect(left + 50, top + 110, 146, 1);
    g.SetColor(108, 167, 255);
    g.FillRect(left + 50, top + 111, 146, 34);

    g.SetColor(TEXT_COLOR);
    // The place after the last entry, which Update answers with Pop. It also goes into the low
    // bits of the touch value.
    const int button = linups_.Length();
    const FixedArray<int, 4> area = DrawCommand(g, TavroText::LT(u"タイトル画面へ"), left + 120, top + 123,
                                                Graphics::ANCHOR_CENTER, select_ == button, 5, false);
    GameView::AddTouch(g, GameView::ID_DLGCMD, area[0], area[1], area[2], area[3], GameView::VALUE_SELECT | button,
                       TouchOption::Create(TouchOption::FLAG_TOUCH_F_RECT)->Margin(50, 50, 10, 20));
}

// Supplies this form and its counter to the shared drawing; the area it returns becomes the
// button's touch area.
FixedArray<int, 4> LineupForm::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active,
                                           int margin, bool cursor) {
    return AppData::DrawCommand(g, str, x, y, anchor, active, margin, cursor ? 1 : 0, RefOf(*this), loopCounter_);
}
