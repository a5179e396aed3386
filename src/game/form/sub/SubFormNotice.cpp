// The notices of monsters, new homes and taxes, and the two unseen windows through which scripts act in their turn.
#include "framework/app/Canvas.h"
#include "game/agent/AgentPoses.h"
#include "game/data/CharacterData.h"
#include "game/data/MapchipData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormList.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Shows short notices and settles the home tax. Text is wiped in by frame_, and the warnings of
// bosses and monster crowds ignore select until REVEAL_END. The notice of a finished home has two
// pages in one window and restarts frame_ between them. The tax list only displays each owner's
// taxMoney_; Update_taxIncome books the income and sets those amounts to zero, so the list has to
// be shown before it runs. That update and Update_tpLockOff do their work and pop in the same
// call.
enum { PAGE_NEWS, PAGE_GAINS };

void DrawAppearanceText(SubForm& form, Graphics& g, int firstY, int secondY) {
    {
        // The clip ends with the block, so the cursor below is not cut off by the wipe.
        const ClipScope wipe = panel::WipeText(g, form.frame_);
        DrawLabel(g, MyFormBase::LT(u"<0>が", form.monsterData_->name_), 120, firstY, Graphics::ANCHOR_CENTER);
        DrawLabel(g, u"出現しました!!", 120, secondY, Graphics::ANCHOR_CENTER);
    }
    // The cursor gets a count of its own that starts at 0 when the text is complete.
    if (form.frame_ >= SubForm::REVEAL_END) form.Draw_btmCursor(g, form.frame_ - SubForm::REVEAL_END);
}

// A warning cannot be skipped.
bool UpdateWarning(SubForm& form) {
    const bool pressed = form.canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
    // An early press is dropped, not remembered; the player has to press again after the reveal.
    return pressed && form.frame_ >= SubForm::REVEAL_END ? form.Pop() : true;
}

void DrawTaxRow(Graphics& g, const ListRow& row) {
    constexpr int HEIGHT = 18;
    const Ref<CharacterData> owner = row.item.As<CharacterData>();
    // The bar comes first, because portrait, hand and text lie on top of it.
    DrawRowBar(g, row, HEIGHT);
    AddRowTouch(g, row, 3, 0, 231, HEIGHT);
    DrawLowPortrait(g, 29, row.y + 1, owner);
    DrawRowHand(g, row, 21, 11);
    DrawLabel(g, owner->GetName(), 48, row.y + 3);
    AppData::GetInstance().Draw_money(g, 212, row.y + 4, owner->taxMoney_, panel::DIGITS_PLAIN);
}

int64_t TotalTax(const WindowList& owners) {
    // Added up in 64 bits, so a long list of large amounts does not overflow. Without owners the
    // total is 0.
    int64_t total = 0;
    for (const WindowItem& owner : owners) total += owner.As<CharacterData>()->taxMoney_;
    return total;
}

void DrawHomeNews(SubForm& form, Graphics& g) {
    {
        const ClipScope wipe = panel::WipeText(g, form.frame_);
        g.SetColor(SubForm::SC_WINDOW_BLACK);
        g.DrawString2(MyFormBase::LT(u"<0>さんの", form.charaData_->GetName()), 120, 165, Graphics::ANCHOR_CENTER);
        DrawLabel(g, u"ﾏｲﾎｰﾑが完成しました!", 120, 187, Graphics::ANCHOR_CENTER);
    }
    // Two marks time this page: entry 0 is the one Update_getMyHome waits for, and entry 1 brings
    // in the cursor. Change them together.
    if (form.frame_ >= SubForm::GETMYHOME_ANIME1[1]) form.Draw_btmCursor(g);
}

void DrawHappyOwner(Graphics& g, const Ref<CharacterData>& owner, int frame) {
    constexpr int REST_FRAMES = 10;
    constexpr int HOP_FRAMES = 16;
    // One cycle lasts 26 frames, and hop runs from -10 to 15. Negative means standing; otherwise
    // it is the frame within the jump. Frame 30 gives 4 - 10 = -6, a rest, and frame 40 gives 14 -
    // 10 = 4, in the air.
    const int hop = frame % (REST_FRAMES + HOP_FRAMES) - REST_FRAMES;
    const int height = hop < 0 ? 0 : ToInt(GameUtil::GetParabolaPos(8, HOP_FRAMES, hop));
    const int pose = hop < 0 ? AgentPoses::SEB_H_WALK : AgentPoses::SEB_H_JAMPGLAD;
    // The shadow stays on the ground while only the body is raised by height.
    panel::DrawShadow(g, 175, 142);
    panel::DrawAdventurer(g, 175, 142 - height, panel::BodyImage(owner), pose, 0, panel::FACE_LEFT, frame);
}

}  // namespace

bool SubForm::Update_monsterNewAppear() {
    return IsDecidedAfterReveal() ? Pop() : true;
}

void SubForm::Draw_monsterNewAppear(Graphics& g) {
    panel::DrawAnnouncement(g, u"新種ﾓﾝｽﾀｰ");
    {
        // Only the stage is drawn one lower. The scope ends before the monster, whose position
        // counts from the usual origin.
        const OriginScope lower(g, 0, 1, true);
        panel::DrawStage(g);
    }
    panel::DrawShadow(g, 120, 133, monsterData_->shadowFrame_);
    panel::DrawWalkingMonster(g, 120, 132, *monsterData_, panel::WalkStep(frame_), panel::FACE_LEFT, frame_);
    DrawAppearanceText(*this, g, 165, 187);
    AddTouchAnywhere();
}

bool SubForm::Update_bossAppear() {
    return UpdateWarning(*this);
}

void SubForm::Draw_bossAppear(Graphics& g) {
    panel::DrawAnnouncement(g, u"ボス出現！");
    panel::DrawStage(g);
    UserData::Draw_bossAppear(g, monsterData_, frame_);
    DrawAppearanceText(*this, g, 164, 188);
    AddTouchAnywhere();
}

bool SubForm::Init_manyMonsterAppear() {
    // The animation is kept behind UserData's static functions, not in this window, so it has to
    // be set up here before the first update and drawing.
    UserData::Init_ma();
    return true;
}

bool SubForm::Update_manyMonsterAppear() {
    UserData::Update_ma();
    return UpdateWarning(*this);
}

void SubForm::Draw_manyMonsterAppear(Graphics& g) {
    UserData::Draw_ma(g, monsterData_, frame_);
    AddTouchAnywhere();
}

bool SubForm::Update_getMyHome() {
    // The second page has a reveal mark of its own, and its return keeps the rest of the method
    // for the first page.
    if (page_ == PAGE_GAINS) return IsDecidedAfterReveal(GETMYHOME_ANIME2[0]) ? Pop() : true;
    // frame_ passes 1 again on the second page, but the line above has returned by then, so the
    // jingle plays for the news only.
    if (frame_ == 1) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_YOROKOBI_SHORT);
    if (IsDecidedAfterReveal(GETMYHOME_ANIME1[0])) {
        page_ = PAGE_GAINS;
        // Restarts the reveal for the second page. frame2_, which drives the hopping owner, is
        // left alone, so the hops go on without a break.
        frame_ = 0;
    }
    return true;
}

void SubForm::Draw_getMyHome(Graphics& g) {
    panel::DrawAnnouncement(g, u"マイホーム完成");
    if (page_ == PAGE_NEWS) {
        DrawHomeNews(*this, g);
    } else {
        udat_->Draw_mentalUp(g, page_, frame_, charaData_);
    }
    panel::DrawStage(g);
    MapchipData::DrawMapchip2(g, 120, 113, tenantData_->mapchipDataId_, 0);
    DrawHappyOwner(g, charaData_, frame2_);
    AddTouchAnywhere();
}

bool SubForm::Init_myHomeTax() {
    // Taken once when the window opens. Rows and total read this same list, so the sum also covers
    // owners scrolled out of view.
    ary1 = ListOf(apdat_->characterData_, [](const CharacterData& adventurer) {
        return IsFound(adventurer) && adventurer.myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_HAVE;
    });
    return true;
}

bool SubForm::Update_myHomeTax() {
    MoveListCursor(*this, ary1);
    return IsDecidePushed() ? Pop() : true;
}

void SubForm::Draw_myHomeTax(Graphics& g) {
    constexpr int CURRENCY_FRAME = 20;
    DrawListWindow(g, u"税金収入");
    DrawColumnHead(g, u"住居所有者", 30);
    DrawColumnHead(g, u"収入", ByLanguage(179, 154));
    DrawCommonSheet(g, 204, 70, panel::DIGITS_GAIN, CURRENCY_FRAME);
    for (const ListRow& row : VisibleRows(*this, ary1, {.top = 94})) DrawTaxRow(g, row);
    DrawScrollBar(*this, g, ary1);
    DrawLabel(g, u"合計", 30, 200);
    apdat_->Draw_money(g, 212, 201, TotalTax(ary1), panel::DIGITS_GAIN);
    AddTouchAnywhere();
}

bool SubForm::Update_taxIncome() {
    // The sum is taken before the loop below zeroes the amounts, and the one figure serves both
    // the payment and the message.
    const int tax = UserData::GetMyHomeTax();
    apdat_->AddMoney(tax, UserData::RECORD_ID_ELSE);
    apdat_->AddPopupMessage(UserData::PUPID_TAXINCOME, YEN(u"G", tax));
    for (const Ref<CharacterData>& adventurer : apdat_->characterData_) {
        // Cleared for all adventurers, whether or not they own a home.
        adventurer->monsterMoney_ = 0;
        adventurer->taxMoney_ = 0;
    }
    return Pop();
}

bool SubForm::Update_tpLockOff() {
    udat_->townPopularBarLock_ = false;
    return Pop();
}
