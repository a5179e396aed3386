// The pictures of the magic pot: its room, a throw, and the values that count up afterwards.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsScopes.h"
#include "game/agent/Character2.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/SceneTimes.h"
#include "game/draw/ScreenText.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

constexpr int THROW_BEGIN = SceneTimes::MPOT_ANIME_TIME1[0];
constexpr int THROW_END = SceneTimes::MPOT_ANIME_TIME1[1];

// By pot level - 1.
struct Throw {
    int fromX;
    int toX;
    float height;
};
constexpr FixedArray<Throw, UserData::MPOTLV_MAX> THROWS = {{152, 112, 34}, {150, 112, 34}, {170, 108, 48}};

void DrawPot(Graphics& g, int x, int y, int level) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_MP_POT, AppData::RESCOM_IMG_MP_POT, level - 1);
}

void DrawFire(Graphics& g, int x, int y, int level, int flicker) {
    // Levels 1 and 2 share frames 0 and 1; level 3 flickers between frames 2 and 3.
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_MP_FIRE, AppData::RESCOM_IMG_MP_FIRE, flicker + (level >= 3 ? 2 : 0));
}

// `stir` and `flicker` are 0 or 1.
void DrawPotRoom(Graphics& g, int ox, int oy, int level, int stir, int flicker) {
    const Int2 ladder = UserData::MP_LADDER_OFF[level - 1];
    const Int2 stirrer = UserData::MP_CHARA_OFF[level - 1];
    const Int2 pot = UserData::MP_POT_OFF[level - 1];
    const Int2 bar = UserData::MP_BAR_OFF[level - 1];
    const Int2 fire = UserData::MP_FIRE_OFF[level - 1];
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_MP_BACK), ox, oy);
    DrawCommonFrame(g, ox + ladder[0], oy + ladder[1], AppData::RESCOM_SEB_MP_LADDER, AppData::RESCOM_IMG_MP_LADDER,
                    level - 1);
    DrawCommonFrame(g, ox + stirrer[0], oy + stirrer[1], AppData::RESCOM_SEB_MP_CHARA, AppData::RESCOM_IMG_MP_CHARA,
                    stir);
    DrawPot(g, ox + pot[0], oy + pot[1], level);
    // The bar shifts by 5 together with the stirrer's frame, so the two appear to move as one.
    // Pots from level 2 use a second pair of bar frames.
    DrawCommonFrame(g, ox + bar[0] + 5 * stir, oy + bar[1], AppData::RESCOM_SEB_MP_BAR, AppData::RESCOM_IMG_MP_BAR,
                    stir + (level >= 2 ? 2 : 0));
    if (level == 2) {
        // This pot's front hides the lower end of the bar.
        const ClipScope clip(g, ox, oy + 49, 93, 33);
        DrawPot(g, ox + pot[0], oy + pot[1], level);
    }
    // The fire comes last, so that the second drawing of the level 2 pot can't cover it.
    DrawFire(g, ox + fire[0], oy + fire[1], level, flicker);
}

void DrawThrower(Graphics& g, const Throw& path, int frame) {
    int pose = Character2::SEB_H_WALK;
    // The thrower holds the item up until the throw begins, keeps the releasing pose for 12
    // frames, and then stands in the walking pose.
    if (frame < THROW_BEGIN) pose = Character2::SEB_H_HAVEWALK;
    else if (frame < THROW_BEGIN + 12) pose = Character2::SEB_H_BUY;
    UserData::SetDispPlayerData(pose, JobData::magicJobData->GetImgId(), 0, panel::FACE_LEFT, frame);
    UserData::DrawDispPlayer(g, path.fromX, 146);
}

void DrawThrownItem(Graphics& g, const Throw& path, const ItemData& item, int frame) {
    // The item vanishes three frames before the end of the throw, shortly before the splash starts
    // at THROW_END - 1.
    if (frame >= THROW_END - 3) return;
    int x = path.fromX;
    int y = 129;
    if (frame >= THROW_BEGIN) {
        constexpr int FLIGHT = THROW_END - THROW_BEGIN;
        // Multiplying before dividing keeps the steps fine in whole numbers. Halfway through the
        // flight to the smallest pot, x is 152 - 20 = 132.
        x += (path.toX - path.fromX) * (frame - THROW_BEGIN) / FLIGHT;
        y = 130 - ToInt(GameUtil::GetParabolaValue(path.height, FLIGHT, frame - THROW_BEGIN));
    }
    WindowArt::Draw_icon(g, x - 8, y - 16, WindowArt::ICON_ITEM_BACK, item.icon_);
}

void DrawSplash(Graphics& g, int y, int frame) {
    const int clock = frame - (THROW_END - 1);
    if (clock < 0 || clock >= 12) return;
    // Twelve frames in three pictures of four frames each.
    panel::DrawEffectSeb(g, 120, y, AppData::RESEFFECT_SEB_DROPITEM, AppData::RESEFFECT_IMG_DROPITEM, clock / 4);
    // Tied to the first frame of the splash, so the sound doesn't start again on the eleven that
    // follow.
    if (clock == 0) UserData::apdat_->PlaySe(AppData::RESSOUND_SND_SE_KIRAN1);
}

// Where a row of element values lies, from the left edge of its column: the icon, the name, and the right edges of
// the value and of its gain.
struct ElementRow {
    int icon;
    int name;
    int value;
    int gain;
};

// The Japanese names are a letter each. The English ones are wider, so their rows take a smaller font, begin further
// left and keep the numbers further right: a value of three digits then still leaves room after the name.
ElementRow ElementRowOf(const ElementRow& japanese, const ElementRow& other) {
    return UserData::Jp() ? japanese : other;
}

void DrawElementName(Graphics& g, int x, const ElementRow& row, int y, int element) {
    WindowArt::Draw_icon(g, x + row.icon, y - 2, WindowArt::ICON_MAGICPOT, element);
    g.SetColor(WindowArt::SC_WINDOW_BLUE);
    g.DrawString(UserData::MPOTP_ELEMENTNAME[element], x + row.name, y);
}

// One column of mpParam.
void DrawPotValue(Graphics& g, const panel::CountUp& countUp, int column, int valueX, int gainX, int y) {
    const auto& change = UserData::mpParam;
    const int value = countUp.Value(change[UserData::CHANGE_BEFORE][column], change[UserData::CHANGE_AFTER][column]);
    const int gain = change[UserData::CHANGE_GAIN][column];
    panel::DrawNumber(g, valueX, y, value, panel::DIGITS_PLAIN);
    if (const auto gainY = countUp.ChangeY(y, column, gain))
        UserData::apdat_->Draw_plusValue(g, gainX, *gainY, gain, panel::DIGITS_GAIN);
}

void DrawKnowledge(Graphics& g, const panel::CountUp& countUp) {
    const bool japanese = UserData::Jp();
    // Unlike the element rows of the same panel, the smaller font here covers the number as well
    // as the name.
    const EnglishFontSize size(g, 11);
    g.SetColor(WindowArt::SC_WINDOW_BLUE);
    g.DrawString(u"知識", japanese ? 68 : 55, 177);
    DrawPotValue(g, countUp, UserData::TI_KL, japanese ? 134 : 143, japanese ? 172 : 181, 177);
}

}  // namespace

void UserData::Draw_magicPot(Graphics& g, int ox, int oy, int mpId, int updateFrame, int speed, int mode) {
    const auto phase = [=](int period) {
        // Gives 0 for the first half of a period and 1 for the second: with period 20, frames 0 to
        // 9 and 10 to 19. A speed other than 0 shortens both periods to 6, so stirring and fire
        // change together.
        return speed != 0 ? updateFrame % 6 / 3 : updateFrame % period / (period / 2);
    };
    if (mode == MP_MODE_NORMAL) {
        DrawPotRoom(g, ox, oy, mpId, phase(20), phase(14));
    } else if (mode == MP_MODE_ITEM) {
        // The pot stands alone here, so its x is fixed and only the height comes from the tables.
        // With the ox of 74 used by Draw_mpotAnime it is centred at 120, where the splash is
        // drawn.
        DrawPot(g, ox + 46, oy + MP_POT_OFF[mpId - 1][1], mpId);
        DrawFire(g, ox + 46, oy + MP_FIRE_OFF[mpId - 1][1], mpId, phase(14));
    }
}

// Expects SetMPotParam to have run for this throw, since that leaves the spoken line in
// MPOT_FUKIDASHI and the changes in mpParam. The first clock drives the throw and the second just
// the fire.
void UserData::Draw_mpotAnime(Graphics& g, const Ref<ItemData>& itemData, int frame1, int frame2) const {
    const int level = mpotParam_[MPOTP_POTLV];
    const bool tall = level == MPOTLV_MAX;
    const Throw& path = THROWS[level - 1];
    panel::DrawAnnouncement(g, u"マジックポット", 220, 168);
    panel::DrawStage(g);
    Draw_magicPot(g, 74, 66, level, frame2, 0, MP_MODE_ITEM);
    DrawThrower(g, path, frame1);
    DrawThrownItem(g, path, *itemData, frame1);
    if (tall) {
        // The item sinks behind the rim.
        const ClipScope clip(g, 97, 97, 46, 51);
        // Draws the pot a second time over the item, but only inside the clip, so the thrower
        // beside it isn't painted over.
        Draw_magicPot(g, 74, 66, level, frame2, 0, MP_MODE_ITEM);
    }
    if (frame1 >= SceneTimes::MPOT_ANIME_TIME1[3] - 2) apdat_->Draw_fukidashi(g, MPOT_FUKIDASHI, path.fromX, 97);
    DrawSplash(g, tall ? 100 : 116, frame1);
    // Draw_mporThrow draws nothing for a negative frame. Holding it at 0 keeps the old values in
    // view during the throw, until their count begins.
    Draw_mporThrow(g, std::max(frame1 - SceneTimes::MPOT_ANIME_TIME1[2], 0));
}

void UserData::Draw_mporThrow(Graphics& g, int frame) {
    if (frame < 0) return;
    const panel::CountUp countUp(SceneTimes::TENANTITEM_ANIME_TIME2, frame);
    const ElementRow row = ElementRowOf({28, 47, 86, 113}, {24, 43, 92, 119});
    const EnglishFontSize size(g, 10);
    for (int element = 0; element < MPOTP_ELEMENTNUM; ++element) {
        // Two columns of two rows, filled downwards: elements 0 and 1 stand on the left, 2 and 3
        // on the right. Element 3 lands at x 103, y 188.
        const int x = 103 * (element / 2);
        const int y = 165 + 23 * (element % 2);
        DrawElementName(g, x, row, y, element);
        DrawPotValue(g, countUp, element, x + row.value, x + row.gain, y);
    }
    countUp.DrawContinueMark(g);
}

void UserData::Draw_develMPot(Graphics& g, int frame) {
    if (frame < 0) return;
    const panel::CountUp countUp(SceneTimes::CHARAPUTUP_ANIME_TIME_OPEN, frame);
    const ElementRow row = ElementRowOf({121, 139, 176, 210}, {119, 136, 184, 212});
    for (const int column : MPOTINDEX) {
        if (column == TI_KL) {
            DrawKnowledge(g, countUp);
        } else {
            // The column number also serves as the row and as the element, so column 2 is drawn at
            // y 134 with the name of element 2.
            const int y = 98 + 18 * column;
            {
                // The small font is for the name alone and ends with this block, before the value
                // is drawn.
                const EnglishFontSize size(g, 10);
                DrawElementName(g, 0, row, y - 2, column);
            }
            DrawPotValue(g, countUp, column, row.value, row.gain, y);
        }
    }
    countUp.DrawContinueMark(g, 208, 187);
}
