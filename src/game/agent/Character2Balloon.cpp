// Speech balloons and labels over an agent.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/image/Balloon.h"
#include "framework/image/ResourceManager.h"
#include "framework/text/Language.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/draw/WindowArt.h"
#include "game/world/GameUtil.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// The label's picture: a strip with the pointer in its middle, between two caps.
constexpr int CAP_W = 6;
constexpr int STRIP_W = 60;
// The middle column of the strip in the picture, 36. A narrow label is cut out around it and so
// keeps the pointer, which covers columns 33 to 37.
constexpr int STRIP_CENTER = CAP_W + STRIP_W / 2;
constexpr int STRIP_H = 21;
constexpr int POINTER_X = 33;
constexpr int POINTER_W = 5;

void DrawSpeech(Graphics& g, int dx, int dy, const String& line, bool isComplaint) {
    Balloon(Language::LT(line).Trim(), isComplaint ? Balloon::COLOR_RED : Balloon::COLOR_BLUE).Draw(g, dx + 3, dy + 20);
}

void DrawStrip(Graphics& g, int x, int y, int sourceX, int width) {
    g.DrawImage(App().resCom_->img[AppData::RESCOM_IMG_FUKIDASHI_BACK], x, y, sourceX, 0, width, STRIP_H);
}

void DrawCaps(Graphics& g, int dx, int dy, int width) {
    const auto drawCap = [&](int x, int frame) {
        DrawCommon(g, x, dy, AppData::RESCOM_SEB_FUKIDASHI_BACK, AppData::RESCOM_IMG_FUKIDASHI_BACK, frame);
    };
    drawCap(dx - width / 2 - CAP_W, 0);
    drawCap(dx + width / 2, 1);
}

}  // namespace

// One remark at a time, and none while experience is being counted in.
void Character2::Regist_charaFukidashi(int charaFukidashiId, int wait) {
    // The rate is per mille and for each call. ControlDown and ControlOutWalk call this in every
    // tick, so there the rate sets how often a remark comes up.
    if (GameUtil::Random(1000) >= CF_RATE[charaFukidashiId]) return;
    const auto isInTheWay = [](const Array<int>& effect) {
        return effect[EFP_KIND] == EFF_CHARAFUKIDASHI || effect[EFP_KIND] == EFF_TRA_GETEXP;
    };
    // A remark that still waits is in the list already, so it blocks others as well.
    if (std::ranges::any_of(effect_.List(), isInTheWay)) return;

    const Array<int>& lines = (Language::Japanese() ? CF_STR_PARAM_SEB : CF_STR_PARAM_SEB_EN)[charaFukidashiId];
    AddEffectCharaFukidashi(wait, CF_TIME[charaFukidashiId], charaFukidashiId, GameUtil::Random(lines.Length()));
}

void Character2::AddEffectCharaFukidashi(int wait, int fukidashiTime, int charaFukidashiId, int charaFukidashiIndex) {
    // The second element starts at -wait, so a wait of 10 puts it at -10.
    effect_.InsertElementAt({EFF_CHARAFUKIDASHI, -wait, fukidashiTime, charaFukidashiId, charaFukidashiIndex}, 0);
}

void Character2::AddEffectCharaEfTenantUse(int wait, int efTenantUseType, int efTenantUseValue) {
    effect_.InsertElementAt({EFF_CHARA_EFTUSE, -wait, efTenantUseType, efTenantUseValue}, 0);
}

void Character2::Draw_charaFukidasi_cpos(Graphics& g, int dx, int dy, int fukidashiId, int fukidashiIndex) {
    const bool isComplaint = fukidashiId == CF_ID_YARARE || fukidashiId == CF_ID_NOTRETURN;
    DrawSpeech(g, dx, dy, CF_STR[fukidashiId][fukidashiIndex], isComplaint);
}

// The complaints are the first remark's lines and the very last line.
void Character2::Draw_charaFukidasi_cpos(Graphics& g, int dx, int dy, int fukidashiId) {
    // Here the id runs through the lines of all remarks in one row, so the test holds only while
    // CF_STR2 keeps the lines of CF_ID_YARARE at its front.
    const bool isComplaint = fukidashiId < CF_STR[CF_ID_YARARE].Length() || fukidashiId == FUKIDASHI_END - 1;
    DrawSpeech(g, dx, dy, CF_STR2[fukidashiId], isComplaint);
}

void Character2::Draw_fukidasi_cpos(Graphics& g, int fukidashiId, int dx, int dy) {
    const int width = FUKIDASHI_W[fukidashiId];
    const int left = dx - width / 2;
    if (width <= STRIP_W) {
        // A width of 40 takes columns 16 to 55, which puts the pointer at 17 to 21 of the label,
        // around dx.
        DrawStrip(g, left, dy, STRIP_CENTER - width / 2, width);
    } else {
        DrawStrip(g, left, dy, CAP_W, STRIP_W);
        // The rest starts over at the strip's left end. A width of 80 adds 20 columns, which end
        // before the pointer; a rest of more than 27 would show a second one, so widths up to 87
        // suit this branch.
        DrawStrip(g, left + STRIP_W, dy, CAP_W, width - STRIP_W);
    }
    DrawCaps(g, dx, dy, width);
    g.SetColor(Graphics::BLACK);
    g.DrawString(String(FUKIDASHI_STR[fukidashiId]), dx, dy + 3, Graphics::ANCHOR_CENTER);
}

// A wide balloon is tiled from the part of the strip that has no pointer.
void Character2::Draw_charaEfTUse(Graphics& g, int dx, int dy, int efType, int efValue) {
    const String name = CharacterData::BP_NAME[efType];
    // Of the 36 extra pixels, 18 lie left of the name, for the icon, and the other 18 are room for
    // the value.
    const int width = g.GetFont().StringWidth(name) + 36;
    const int left = dx - width / 2;
    if (width <= STRIP_W) {
        DrawStrip(g, left, dy, STRIP_CENTER - width / 2, width);
    } else {
        constexpr int TILE_W = POINTER_X - CAP_W;
        // A tile is 27 wide and the last is cut to fit: a width of 100 takes three whole tiles and
        // one of 19.
        for (int x = 0; x < width; x += TILE_W) DrawStrip(g, left + x, dy, CAP_W, std::min(TILE_W, width - x));
        // Drawn after the tiles, which would cover it. Half of 5 rounds down to 2, so its middle
        // column falls on dx.
        DrawStrip(g, dx - POINTER_W / 2, dy, POINTER_X, POINTER_W);
    }
    DrawCaps(g, dx, dy, width);

    WindowArt::Draw_icon(g, left, dy + 1, WindowArt::ICON_BASEPARAM, efType);
    g.SetColor(WindowArt::SC_WINDOW_BLUE);
    g.DrawString(name, left + 18, dy + 3);
    App().Draw_plusValue(g, dx + width / 2, dy + 4, efValue, AppData::RESCOM_SEB_NUMBER08);
}
