// The panels of the adventurer windows.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsScopes.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/SceneTimes.h"
#include "game/draw/ScreenText.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Inner width of the power bar in pixels. The frame widths 19 and 21 in
// Draw_charaPowerBarToSubForm are written out to fit it, so change them together.
constexpr int HP_BAR_W = 18;

// The display character is shared by the panels, so SetDispPlayerData must run just before
// DrawDispPlayer; otherwise the figure that was set up last would appear here.
void DrawNamedFigure(Graphics& g, const Ref<CharacterData>& adventurer, int counter) {
    g.SetColor(223, 239, 255);
    g.FillRect(23, 156, 78, 51);
    UserData::SetDispPlayerData(Character2::SEB_H_WALK, panel::BodyImage(adventurer), 0, panel::FACE_RIGHT, counter);
    UserData::DrawDispPlayer(g, 62, 181, adventurer->GetWeapon()->id_, 0);
    const EnglishFontSize size(g, 11);
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    g.DrawString(adventurer->GetName(), 62, 189, Graphics::ANCHOR_CENTER);
}

// The value of one column of a before-after-gain table, as far as it has been counted.
template <int Columns>
void DrawCountedValue(Graphics& g, int y, const panel::CountUp& countUp, const Table<int, 3, Columns>& change,
                      int column) {
    const int value = countUp.Value(change[UserData::CHANGE_BEFORE][column], change[UserData::CHANGE_AFTER][column]);
    panel::DrawNumber(g, 138, y, value, panel::DIGITS_PLAIN);
}

// Draws a whole figure but lets only a 15 by 15 area through. With y at 100 the area covers 98 to
// 112 while the feet stand at 121, so the lower body is cut off. characterDataId must be a valid
// index of characterData_.
void DrawHead(Graphics& g, int x, int y, int characterDataId, int direct) {
    const ClipScope clip(g, x - 1, y - 2, 15, 15);
    UserData::SetDispPlayerData(Character2::SEB_H_WALK,
                                panel::BodyImage(UserData::apdat_->characterData_[characterDataId]), 0, direct, 0);
    UserData::DrawDispPlayer(g, x + 7, y + 21);
}

}  // namespace

void UserData::Draw_charaInfoChara(Graphics& g, const Ref<Character2>& chara, const Ref<CharacterData>& charaData,
                                   int frame) {
    constexpr int FEET = 121;
    const panel::RoutineStep step = panel::FindStep(MOVE_DATA, MOA_TIME, frame);
    const auto& walk = MOVE_DATA[step.index];
    // Moves evenly within the step, and multiplies before dividing so that the integer fraction is
    // not lost: from 40 to 60 in 50 ticks, 25 elapsed ticks give 40 + 20 * 25 / 50 = 50.
    int x = walk[MOA_FROM_X] + (walk[MOA_TO_X] - walk[MOA_FROM_X]) * step.elapsed / walk[MOA_TIME];
    // With no house in the picture, the figure has the middle.
    if (charaData->myHouse_[CharacterData::MHP_STATE] != CharacterData::MYHOME_STATE_HAVE) x -= 12;

    const int animeIndex = Character2::GetAnimeIndex(Character2::SEB_H_WALK, frame);
    SetDispPlayerData(Character2::SEB_H_WALK, panel::BodyImage(charaData), animeIndex, walk[MOA_DIRECT], frame);
    DrawDispPlayer(g, x, FEET, charaData->GetWeapon()->id_, animeIndex);
    if (!chara) return;
    // Without an item and with eff false, this adds just the bar, with no recovery number or
    // effect.
    Draw_charaPowerBarToSubForm(g, x, FEET, nullptr, chara, false, frame);
    panel::DrawPinchMark(g, x, FEET, *chara, walk[MOA_DIRECT], frame);
}

void UserData::Draw_charaPowerBarToSubForm(Graphics& g, int dx, int dy, const Ref<ItemData>& itemData,
                                           const Ref<Character2>& chara, bool eff, int frame) {
    if (itemData)
        apdat_->DrawNumImage(g, AppData::RESCOM_SEB_NUMBER11, itemData->recoverValue_, dx, dy - 35, 0,
                             Graphics::ANCHOR_CENTER);

    // Scales the present power from 0..GetHpMax() to 0..HP_BAR_W: 50 of 100 fills 9 pixels and
    // leaves 9 for the darker rest. Without a chara the bar is full.
    const int filled =
        chara ? GameUtil::RateConvert(chara->powerBar_[Character2::PB_NOW], 0, chara->GetHpMax(), 0, HP_BAR_W, true)
              : HP_BAR_W;
    g.SetColor(246, 246, 246);
    g.DrawRect(dx - 11, dy - 26, 21, 5);
    g.SetColor(39, 53, 74);
    g.DrawRect(dx - 10, dy - 25, 19, 3);
    g.SetColor(83, 255, 0);
    g.FillRect(dx - 9, dy - 24, filled, 2);
    g.SetColor(68, 100, 104);
    g.FillRect(dx - 9 + filled, dy - 24, HP_BAR_W - filled, 2);

    // The effect runs on its own clock, which is 0 when frame equals PRESENT_ANIME[0], and it is
    // no longer drawn once the clock reaches the last time of EFF_RECOVER1_TIME.
    const int clock = frame - SceneTimes::PRESENT_ANIME[0];
    if (eff && clock < GameUtil::GetLast(AppData::EFF_RECOVER1_TIME)) {
        panel::DrawEffectSeb(g, dx, dy + 4, AppData::RESEFFECT_SEB_EFF02, AppData::RESEFFECT_IMG_EFF02,
                             GameUtil::GetTimeStep(AppData::EFF_RECOVER1_TIME, clock));
    }
}

// Page 0 shows the old values; page 1 counts them up.
void UserData::Draw_mentalUp(Graphics& g, int page, int pageCnt, const Ref<CharacterData>& charaData) const {
    const bool japanese = Jp();
    // The figure walks by frame_ and not by pageCnt, so its steps do not depend on the page
    // counter.
    DrawNamedFigure(g, charaData, frame_);
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    g.DrawString(u"満足", japanese ? 106 : 107, 165);
    g.DrawString(u"がんばり", japanese ? 106 : 107, 186);
    DrawCommonFrame(g, japanese ? 144 : 137, 178, AppData::RESCOM_SEB_SMILE00, AppData::RESCOM_IMG_SMILE00);

    // Any page other than 1 holds the counter at frame 0, which keeps the old values on show
    // whatever pageCnt is.
    const panel::CountUp countUp(SceneTimes::MC_ANIME_TIME3, page == 1 ? pageCnt : 0);
    const int x = japanese ? 183 : 181;
    for (const int row : {M_NICONICO, M_PUTUP}) {
        const int y = 166 + 21 * row;
        const int gain = medalParam[CHANGE_GAIN][row];
        panel::DrawNumber(g, x, y, countUp.LinearValue(medalParam[CHANGE_BEFORE][row], medalParam[CHANGE_AFTER][row]),
                          panel::DIGITS_GAIN);
        // ChangeY may return no height, and the gain is then left out for this frame.
        if (const auto gainY = countUp.ChangeY(y, row, gain)) panel::DrawChange(g, x + 32, *gainY, gain);
    }
    countUp.DrawContinueMark(g);
}

// The numbers come from the static charaEquipParam, which must already hold the change that index
// selects. A negative frame draws nothing.
void UserData::Draw_charaPutUpBonus(Graphics& g, const Ref<CharacterData>& /*charaData*/, int frame, int index) {
    if (frame < 0) return;
    const panel::CountUp countUp(SceneTimes::CHARAPUTUP_ANIME_TIME, frame);
    const auto& change = CharacterData::charaEquipParam[index];
    for (int row = 0; row < CharacterData::EP_MAX; ++row) {
        const int y = 101 + 23 * row;
        const int gain = change[CHANGE_GAIN][row];
        WindowArt::Draw_icon(g, 31, y - 4, WindowArt::ICON_EQUIPPARAM, row);
        DrawCountedValue(g, y, countUp, change, row);
        if (const auto gainY = countUp.ChangeY(y, row, gain)) panel::DrawChange(g, 202, *gainY, gain);
    }
    countUp.DrawContinueMark(g, 208, 187);
}

void UserData::Draw_charaItemBonus(Graphics& g, const Ref<CharacterData>& /*charaData*/, int frame, int type) {
    // A type past the base parameters leaves the whole table out, not just the gain.
    if (frame < 0 || type >= CharacterData::BP_MAX) return;
    const panel::CountUp countUp(SceneTimes::CHARAITEM_ANIME_TIME, frame);
    const auto& change = CharacterData::charaJobParam;
    for (int row = 0; row < CharacterData::BP_MAX; ++row) {
        const int y = 93 + 17 * row;
        // Only the row that the item raises can show a gain. The other rows still count from their
        // before value to their after value.
        const int gain = row == type ? change[CHANGE_GAIN][row] : 0;
        WindowArt::Draw_icon(g, 31, y - 4, WindowArt::ICON_BASEPARAM, row);
        g.SetColor(WindowArt::SC_WINDOW_BLUE);
        g.DrawString(CharacterData::BP_NAME[row], 49, y - 2);
        DrawCountedValue(g, y, countUp, change, row);
        // ChangeY gets 0 in place of the row, so the row affects the result only through y,
        // whichever parameter was raised.
        if (const auto gainY = countUp.ChangeY(y, 0, gain)) panel::DrawChange(g, 202, *gainY, gain);
    }
    countUp.DrawContinueMark(g, 208, 187);
}

// With dx1 to the left of dx2 the two heads look at each other. data1 and data2 are indices of
// characterData_.
void UserData::Draw_twoFaceCharaIcon(Graphics& g, int dx1, int dx2, int dy, int data1, int data2) {
    DrawHead(g, dx1, dy, data1, panel::FACE_RIGHT);
    DrawHead(g, dx2, dy, data2, panel::FACE_LEFT);
}
