// The message box with its row of buttons, and the save window, which is one.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/text/TextLayout.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/StringUtil.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"

namespace {

// The message is drawn once before the save holds the game up.
constexpr int SAVE_OPENED = 0;
// Lasts for one update: the next one does the saving and moves on to the finished state.
constexpr int SAVE_RUNNING = 1;
constexpr int SAVE_FINISHED = 2;

// Returns the message for the player.
String SaveByHand(AppData& apdat) {
    // A failed save becomes a message like a successful one, so the window always reaches its
    // finished state for any std::exception.
    try {
        apdat.SaveGame(false);
        return u"ゲームセーブ完了";
    } catch (const std::exception& e) {
        return apdat.NoteSaveFailure(u"セーブに失敗しました【<0>】", e);
    }
}

void DrawButtons(Graphics& g, SubForm& form) {
    form.err_line = 2061;
    const Font font = g.GetFont();
    // The widest caption sets the width for every button, so the highlight keeps its size as it
    // moves.
    float widest = 0;
    for (const String& caption : form.selectButtons_) widest = std::max(widest, font.StringWidthF(caption));

    form.err_line = 2062;
    const int count = form.selectButtons_.Length();
    const float width = widest + 12;
    for (int i = 0; i < count; ++i) {
        // The row stays centred on 120 with 72 between buttons: two buttons stand at 84 and 156,
        // three at 48, 120 and 192.
        const int center = 120 + 72 * i - 36 * (count - 1);
        const float left = center - (widest + 2) / 2 - 5;
        if (i == form.select_) {
            g.SetColor(SubForm::SC_WINDOW_SELECT);
            g.FillRect(left, 164, width, 17);
        }
        g.SetColor(SubForm::SC_WINDOW_BLACK);
        g.DrawString(form.selectButtons_[i], center, 167, Graphics::ANCHOR_CENTER);
        // The areas overlap and share the overlaps, so each button gets the strip of the screen nearest to it.
        GameView::AddTouch(g, GameView::ID_DLGSEL, ToInt(left - 100), 64, ToInt(width + 200), 217,
                           GameView::VALUE_SELECT | i);
    }
}

}  // namespace

Ref<SubForm> SubForm::MakeDialog(const String& text, const String& buttons, int defaultSelect) {
    const Ref<SubForm> form = New<SubForm>(TYPE_DIALOG);
    form->InitDialog(text, buttons);
    // Has to follow InitDialog, which resets the selection to the first button.
    form->select_ = defaultSelect;
    return form;
}

void SubForm::InitDialog(const String& text, const String& buttons) {
    x_ = 0;
    y_ = 0;
    select_ = 0;
    text_ = text;
    // Captions are separated by tabs. Without any, a single confirm button is made, so
    // Update_dialog has a button to count.
    selectButtons_ = StringUtil::Split(buttons.IsEmpty() ? String(u"了解") : buttons, u"\t");
}

bool SubForm::Update_dialog() {
    const int count = selectButtons_.Length();
    if (canvas_->CheckKeyRepeat(Canvas::KEY_RIGHT)) {
        select_ = Mod(select_ + 1, count);
    } else if (canvas_->CheckKeyRepeat(Canvas::KEY_LEFT)) {
        // Adding the count first keeps the value from going negative: with three buttons, a step
        // left from 0 gives 2.
        select_ = Mod(count + select_ - 1, count);
    } else if (IsDecidePushed()) {
        // Stored before the window goes. Leaving by the back key does not touch result_, so a
        // cancel shows no choice made here.
        result_ = select_;
        formMan_->Pop();
    } else if (IsBackPushed()) {
        formMan_->Pop();
    }
    return true;
}

void SubForm::Draw_dialog(Graphics& g) {
    err_line = 205;
    apdat_->DrawWindow(g, 210, 110, 0, u"メッセージ");
    apdat_->DrawBox(g, 26, 90, 213, 148);
    TextLayout::Draw(g, text_, 26, 115, 187, 32, SC_WINDOW_BLACK, 6, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    err_line = 206;
    // The save window shares this drawing but has no button until the saving is over.
    if (type_ != TYPE_SAVE || saveState_ == SAVE_FINISHED) DrawButtons(g, *this);
    err_line = 207;
}

bool SubForm::Init_save() {
    InitDialog(u"ゲームセーブ中", {});
    return true;
}

bool SubForm::Update_save() {
    if (saveState_ == SAVE_OPENED) {
        // Only changes the state, which gives the message a chance to be drawn before the next
        // update blocks in the save.
        saveState_ = SAVE_RUNNING;
    } else if (saveState_ == SAVE_RUNNING) {
        text_ = SaveByHand(*apdat_);
        saveState_ = SAVE_FINISHED;
    } else if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT) || IsBackPushed()) {
        formMan_->Pop();
    }
    return true;
}
