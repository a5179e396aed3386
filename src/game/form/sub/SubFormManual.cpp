// The manual. After its last text comes a page about the game, with a few of the player's adventurers.
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/TextLayout.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Shows the manual as a ring of pages, the last of them drawn by hand instead of laid out as text.
// Init_manual builds the text layout, loads the current page and picks the adventurers once.
// Update_manual turns page_ and reloads the layout when it has changed. Draw_manual shows the
// layout while page_ is below the number of texts; the value equal to that number is the closing
// page.
constexpr int MAX_WALKERS = 4;

WindowList PickWalkers(const AppData& apdat) {
    WindowList known;
    for (const Ref<CharacterData>& adventurer : apdat.characterData_) {
        if (adventurer->state_ != CharacterData::STATE_UNFINDED) known.AddElement(adventurer);
    }
    // Swaps each place with a random one. The list is local, so characterData_ keeps its order,
    // and an empty list never reaches Random.
    for (int i = 0; i < known.Size(); ++i) {
        const int other = GameUtil::Random(known.Size());
        if (other != i) std::swap(known[i], known[other]);
    }
    WindowList walkers;
    // Taken from the end: 10 known give indices 9 to 6, and 2 known give both.
    for (int i = known.Size() - 1; i >= 0 && walkers.Size() < MAX_WALKERS; --i) walkers.AddElement(known[i]);
    return walkers;
}

void ShowPage(SubForm& form) {
    // The closing page has no text. The layout then keeps the old one, which Draw_manual does not
    // draw there.
    if (form.page_ >= form.apdat_->manualTexts_.Length()) return;
    form.textLay_->SetText(form.apdat_->manualTexts_[form.page_]);
    form.textLay_->Flush();
}

void DrawWalkers(Graphics& g, const WindowList& walkers, int frame) {
    const ClipScope clip(g, 43, 101, 154, 56);
    const Ref<Image>& backdrop = CommonImage(AppData::RESCOM_IMG_MP_BACK);
    g.DrawImage(backdrop, 30, 90, 0, 0, 93, 82);
    g.DrawImage(backdrop, 109, 90, 1, 0, 91, 82);
    g.DrawImage(backdrop, 189, 90, 1, 0, 20, 82);

    const int step = frame % 16 / 4;
    for (int i = 0; i < walkers.Size(); ++i) {
        const Ref<CharacterData> walker = walkers[i].As<CharacterData>();
        // The drawing call below is not told whose figure to draw, so this has to precede it for
        // each walker.
        UserData::SetDispPlayerData(0, walker->GetJob()->GetImgId(walker), step, 2, frame);
        // Multiplying before dividing gives x = 80, 106, 133 and 160 for a full group.
        UserData::DrawDispPlayer(g, 80 + 80 * i / 3, 148, walker->GetWeapon()->id_, step);
    }
}

void DrawAboutPage(Graphics& g, const SubForm& form) {
    g.SetColor(SubForm::SC_PLAIN_TEXT);
    g.DrawString(u"このゲームについて", 120, 80, Graphics::ANCHOR_CENTER);
    g.DrawString(u"グロームヴェイル", 120, 166, Graphics::ANCHOR_CENTER);
    DrawWalkers(g, form.ary1, form.frame_);
    g.SetColor(43, 116, 190);
    g.DrawRect(43, 101, 153, 55);
}

}  // namespace

bool SubForm::Init_manual() {
    textLay_ = New<TextLayout>(false, true);
    // The extra 40 matches the widening of 20 on each side in Draw_manual.
    textLay_->SetSize(Jp() ? 146 : 186, 124);
    textLay_->SetLineSpace(Jp() ? 6 : 8);
    if (!Jp()) textLay_->SetFontSize(10);
    textLay_->SetColor(SC_PLAIN_TEXT);
    ShowPage(*this);
    ary1 = PickWalkers(*apdat_);
    return true;
}

bool SubForm::Update_manual() {
    // The closing page makes this at least 1, so the remainders below never divide by zero.
    const int pages = apdat_->manualTexts_.Length() + 1;
    const int before = page_;
    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT) || canvas_->CheckKeyRepeat(Canvas::KEY_RIGHT)) {
        page_ = (page_ + 1) % pages;
    }
    // Adding pages - 1 avoids a negative remainder: of 5 pages, 0 goes to 4.
    if (canvas_->CheckKeyRepeat(Canvas::KEY_LEFT)) page_ = (page_ + pages - 1) % pages;
    if (page_ != before) ShowPage(*this);
    if (IsBackPushed()) formMan_->Pop();
    return true;
}

void SubForm::Draw_manual(Graphics& g) {
    const int texts = apdat_->manualTexts_.Length();
    const int widening = Jp() ? 0 : 20;  // on each side
    const int outward = frame_ % 20 / 5;
    apdat_->DrawWindow(g, 180 + 2 * widening, 166, 0, Concat(LT(u"遊び方"), u' ', page_ + 1, u'/', texts + 1));
    Draw_pageArrows(g, 44 - widening - outward, 193 + widening + outward, 56);
    apdat_->DrawBox(g, 37 - widening, 60, 203 + widening, 197);
    if (page_ < texts) textLay_->Draw(g, 48 - widening, 80);
    else DrawAboutPage(g, *this);
    AddTouchAnywhere();
}
