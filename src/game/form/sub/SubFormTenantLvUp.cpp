// The windows that celebrate a shop: its next level, and its becoming the talk of the village.
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormList.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Both windows run through these two pages. page_ picks the branch in Update and Draw, and here it
// only moves from the news to the result.
enum { PAGE_NEWS, PAGE_RESULT };

constexpr int LEVEL_DIGITS = AppData::RESCOM_SEB_NUMBER09;
constexpr int MOST_FANS = 3;
constexpr int RUMOUR_POPULARITY = 20;

// Restarts frame_ for the timing of the result page. frame2_ is left alone, so the helpers'
// hopping runs on without a jump.
void TurnToResult(SubForm& form) {
    form.page_ = PAGE_RESULT;
    form.frame_ = 0;
}

void DrawNewLevel_jp(Graphics& g, const TenantData& shop) {
    DrawLabel(g, MyFormBase::LT(u"<0>が", shop.name_), 120, 158, Graphics::ANCHOR_CENTER);
    DrawLabel(g, u"レベル", 85, 176);
    AppData::GetInstance().DrawNumImage(g, LEVEL_DIGITS, shop.lv_, 130, 175, 0, Graphics::ANCHOR_CENTER);
    DrawLabel(g, u"に", 141, 176);
    DrawLabel(g, u"ﾚﾍﾞﾙｱｯﾌﾟしました!", 120, 194, Graphics::ANCHOR_CENTER);
}

// Centres the label, the picture digits and the closing mark as one line about x 120. The 7 is for
// the gaps, 4 of it before the digits. With labels 30 and 6 wide and a level whose font width is
// 12, the digits count as 20 and half is 63 / 2 = 31, so the line runs from 89 to 151 with the
// digits at 123.
void DrawNewLevel_en(Graphics& g, const TenantData& shop) {
    const Font font = g.GetFont();
    const String before = MyFormBase::LT(u"レベル");
    const String after = MyFormBase::LT(u"!");
    // The picture digits are 10 wide where the font's are 6.
    const int digitsWidth = font.StringWidth(Concat(shop.lv_)) * 10 / 6;
    const int half = (font.StringWidth(before) + font.StringWidth(after) + digitsWidth + 7) / 2;
    DrawLabel(g, MyFormBase::LT(u"<0>", shop.name_), 120, 166, Graphics::ANCHOR_CENTER);
    DrawLabel(g, before, 120 - half, 184);
    AppData::GetInstance().DrawNumImage(g, LEVEL_DIGITS, shop.lv_, 120 - half + font.StringWidth(before) + 4, 183);
    DrawLabel(g, after, 120 + half, 184, Graphics::ANCHOR_RIGHT);
}

void DrawLevelNews(SubForm& form, Graphics& g) {
    {
        // The clip lasts to the end of this block, so the cursor and the strength panel below are
        // drawn outside it.
        const ClipScope wipe = panel::WipeText(g, form.frame_);
        MyFormBase::Jp() ? DrawNewLevel_jp(g, *form.tenantData_) : DrawNewLevel_en(g, *form.tenantData_);
    }
    if (form.frame_ >= SubForm::TENANTLVUP_ANIME_TIME1[1]) form.Draw_btmCursor(g);
    UserData::Draw_tenantStrength(g, form.tenantData_, -1, false);
}

// A cycle of 30 frames: the helper is in the air for clocks 0 to 19 and stands for 20 to 29. At
// frame 47 the clock is 17 and it hops; at frame 55 the clock is 25 and the height is 0.
void DrawHoppingHelper(Graphics& g, int x, int spCharaId, int frame) {
    constexpr int HOP_FRAMES = 20;
    const int clock = frame % 30;
    const bool hopping = clock < HOP_FRAMES;
    const int height = hopping ? ToInt(GameUtil::GetParabolaValue(6, HOP_FRAMES, clock)) : 0;
    // The first two frames of the sheet are the shadows.
    DrawCommonFrame(g, x, 144, AppData::RESCOM_SEB_CHARA_MINI, AppData::RESCOM_IMG_CHARA_MINI, hopping ? 1 : 0);
    // Only the figure rises; its shadow stays on the ground line at 144.
    SubForm::Draw_spChara(g, x, 144 - height, spCharaId,
                          hopping ? SubForm::SPCHARA_SEB_GLAD : SubForm::SPCHARA_SEB_TATI, 0, 0);
}

}  // namespace

bool SubForm::Init_tenantLvUpAnime() {
    TenantData::SetTenantLvUpParam(tenantData_, tenant_);
    return true;
}

bool SubForm::Update_tenantLvUpAnime() {
    if (page_ == PAGE_NEWS) {
        // Tests for one exact frame, not a minimum, so that the jingle does not start again on
        // every update.
        if (frame_ == 1) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_LVUP);
        // The turn ends this update, so the result page is first tested in a later one.
        if (IsDecidedAfterReveal(TENANTLVUP_ANIME_TIME1[0])) TurnToResult(*this);
        return true;
    }
    if (!IsDecidedAfterReveal(TENANTLVUP_ANIME_TIME2[0])) return true;
    // The flag stays set through both pages and falls only when the player leaves the result.
    tenantData_->isLvUp_ = false;
    return Pop();
}

void SubForm::Draw_tenantLvUpAnime(Graphics& g) {
    panel::DrawAnnouncement(g, u"レベルアップ");
    if (page_ == PAGE_NEWS) {
        DrawLevelNews(*this, g);
    } else {
        UserData::Draw_tenantStrength(g, tenantData_, frame_, false);
    }
    DrawHoppingHelper(g, 52, SPCHARA_ID_MINI_HISHO, frame2_);
    DrawHoppingHelper(g, 188, SPCHARA_ID_MINI_PRESIDENT, frame2_);
    AddTouchAnywhere();
}

// value1_ says who cheers: 0 cooks, 1 merchants.
bool SubForm::Init_tenantStrenBonus() {
    const int trade = value1_ == 0 ? JobData::JBTYPE_COCK : JobData::JBTYPE_MARCHANT;
    ary1.Clear();
    for (const Ref<CharacterData>& adventurer : apdat_->characterData_) {
        if (ary1.Size() == MOST_FANS) break;
        if (IsFound(*adventurer) && adventurer->GetJob()->jobBonusType_ == trade) ary1.AddElement(adventurer);
    }
    // With no match the first record cheers, found or not and whatever its job, so the drawing
    // gets at least one figure.
    if (ary1.IsEmpty()) ary1.AddElement(apdat_->characterData_[0]);
    return true;
}

bool SubForm::Update_tenantStrenBonus() {
    if (page_ == PAGE_NEWS) {
        if (frame_ == 1) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_YOROKOBI);
        if (IsDecidedAfterReveal()) TurnToResult(*this);
        return true;
    }
    if (!IsDecidedAfterReveal()) return true;
    // Booked on leaving the result page, not on opening the window.
    udat_->AddTownPopularPoint(RUMOUR_POPULARITY, true, UserData::TPPID_TSTREN_BONUS);
    return Pop();
}

void SubForm::Draw_tenantStrenBonus(Graphics& g) {
    UserData::Draw_tenantStrenBonus(g, tenantData_, ary1, frame_, frame2_, page_);
    AddTouchAnywhere();
}
