// Paints an agent's effects over its body, at once and without the depth-sorted pool.
#include <algorithm>

#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "framework/text/Language.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/draw/WindowArt.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// By the state of a number effect. The state after these is a miss.
constexpr FixedArray<int, 3> DIGITS = {AppData::RESCOM_SEB_NUMBER06, AppData::RESCOM_SEB_NUMBER07,
                                       AppData::RESCOM_SEB_NUMBER11};
// Must stay equal to the length of DIGITS, since it is the first state that has no digits of its
// own.
constexpr int NUMBER_MISS = 3;

// A frame of -1 is none.
void DrawSprite(Graphics& g, int x, int y, int seb, int img, int frame) {
    if (frame != -1) AppData::DrawSeb(g, x, y, App().resEffect_->seb[seb], App().resEffect_->img[img], frame);
}

// Serves both the miss record and the miss of a running series. The word moves between two heights
// over the first TIME[1] ticks, while its frame follows the steps of the same table.
void DrawMiss(Graphics& g, int x, int y, int tick) {
    constexpr auto& TIME = Character2::EFF_MISS_TIME;
    constexpr auto& HEIGHT = Character2::EFF_MISS_DIS_Y;
    DrawSprite(g, x, y - GameUtil::RateConvert(tick, 0, TIME[1], HEIGHT[0], HEIGHT[1], true),
               AppData::RESEFFECT_SEB_MISS, AppData::RESEFFECT_IMG_MISS, GameUtil::GetTimeStep(TIME, tick));
}

// A plate behind each digit, and a label. A long series has other colours.
void DrawHitCount(Graphics& g, int dx, int dy, int hits) {
    const auto drawPiece = [&](int x, int frame) {
        DrawCommon(g, x, dy - 38, AppData::RESCOM_SEB_EF_HIT, AppData::RESCOM_IMG_EF_HIT, frame + (hits >= 5 ? 1 : 0));
    };
    // Plates are 10 pixels wide and the label takes 20. Twelve hits make 40 in all, so the plates
    // stand at dx - 20 and dx - 10 and the label at dx. The digits come after the plates, which
    // would otherwise cover them.
    const int digits = AppData::GetFig(hits);
    const int halfWidth = (20 + 10 * digits) / 2;
    for (int i = 0; i < digits; ++i) drawPiece(dx - halfWidth + 10 * i, 2);
    App().DrawNumImage(g, AppData::RESCOM_SEB_NUMBER04, hits, dx + 1 - halfWidth, dy - 51, 2, Graphics::ANCHOR_LEFT);
    drawPiece(dx + halfWidth - 20, 0);
}

// Paints one record, with the agent's feet at (dx, dy). The records' layouts are those of the AddEffect operations.
class EffectPainter : AgentEffectKinds {
public:
    // Holds references to the agent and to one record in its list, so a painter must not outlive
    // the record. DrawEffect makes a fresh one for each record and drops it at once.
    EffectPainter(Graphics& g, const Character2& agent, const Array<int>& effect, int dx, int dy)
        : g_(g), agent_(agent), effect_(effect), tick_(effect[EFP_CNT]), dx_(dx), dy_(dy) {}

    void Paint() const {
        PaintEvenIfWaiting();
        // A negative counter means the effect is still waiting. A kind belongs in one of the two
        // switches and not in both, or it would be painted twice once started. A new kind also
        // needs its duration in GetEndTime.
        if (tick_ >= 0) PaintOnceStarted();
    }

private:
    // While they wait, these show their first step.
    void PaintEvenIfWaiting() const {
        switch (effect_[EFP_KIND]) {
            case EFF_MAGICSTART: return PaintMagicStart();
            case EFF_EXPLOSION: return PaintExplosion();
            case EFF_RECOVER1: return PaintHealing();
            case EFF_SATSMOKE: return PaintRisingDust();
            case EFF_SATSMOKE_DEST: return PaintDust({dx_, dy_}, Step(EFF_SATSMOKEDEST_TIME));
            case EFF_CHARGE: return PaintSpark();
            case EFF_FUKIDASHI: return Character2::Draw_fukidasi_cpos(g_, effect_[2], dx_, dy_ - 45);
            case EFF_SATSMOKE01: return PaintPuff(0, EFF_SATSMOKE01_TIME, EFF_SATSMOKE01_DIS_Y);
            case EFF_SATSMOKE02: return PaintPuff(1, EFF_SATSMOKE02_TIME, EFF_SATSMOKE02_DIS_Y);
            case EFF_SATSMOKE03: return PaintPuff(2, EFF_SATSMOKE03_TIME, EFF_SATSMOKE03_DIS_Y);
            case EFF_MISS: return DrawMiss(g_, dx_, dy_, tick_);
            case EFF_CHARGEWIND: return PaintWindUp();
        }
    }

    void PaintOnceStarted() const {
        switch (effect_[EFP_KIND]) {
            case EFF_DAMAGE: return PaintJumpingNumber();
            case EFF_DAMAGE2: return PaintDroppingNumber();
            case EFF_DAMAGE3: return PaintRisingNumber();
            case EFF_GETMONEY: return PaintMoney();
            case EFF_RECOVER2: return PaintWeaponSparkle();
            case EFF_CHARAFUKIDASHI: return PaintRemark();
            case EFF_CHARA_EFTUSE: return Character2::Draw_charaEfTUse(g_, dx_, dy_ - 40, effect_[2], effect_[3]);
            case EFF_LVUP: return PaintLvUp();
            case EFF_CHANGEWEAPON: return PaintWeaponChange();
            case EFF_MAGIC: return PaintSpell();
            case EFF_GET_ARMOUR: return PaintPurchase(WindowArt::ICON_ARMOUR, *App().armourData_[effect_[4]]);
            case EFF_GET_ACCESSORY: return PaintPurchase(WindowArt::ICON_ACCESSORY, *App().accessoryData_[effect_[4]]);
            case EFF_TRA_GETEXP: return PaintExperience();
            case EFF_NICONICO: return PaintSmile();
            case EFF_PUTUP: return PaintEffort();
        }
    }

    int Step(ArrayView<int> endTicks) const { return GameUtil::GetTimeStep(endTicks, tick_); }

    // How far a label has come whose speed and acceleration, in 1 / `scale` pixels, stand at `element`.
    int Travelled(int element, int scale, int tick) const {
        return (tick * effect_[element] + tick * effect_[element + 1] * (tick + 1) / 2) / scale;
    }

    // Such a label on its way between two heights, and at rest after `time`.
    int Height(Int2 heights, int time, int element, int scale = 100) const {
        return tick_ < time ? heights[0] + Travelled(element, scale, tick_) : heights[1];
    }

    // For a record with a screen position at `element`: that position in the view, unless its box is out of sight.
    std::optional<Int2> Locate(int element, int halfWidth, int above, int below) const {
        const Int2 view = Camera::ConvertScreenToCamera(effect_[element], effect_[element + 1]);
        if (!Camera::IsInView(view[0] - halfWidth, view[1] - above, view[0] + halfWidth, view[1] + below)) return {};
        return view;
    }

    void PaintNumber(int value, int state, int height) const {
        // A state without digits paints nothing, which also guards the table access.
        if (!IsIndexOf(state, DIGITS.Length())) return;
        App().DrawNumImage(g_, DIGITS[state], value, dx_, dy_ - height, 0, Graphics::ANCHOR_CENTER);
    }

    // sx, sy, value, speed, acceleration, state
    void PaintJumpingNumber() const {
        int height = EFF_DAMAGE_DIS_Y[0] + Travelled(5, 100, tick_);
        // In the second half of the jump the number cannot sink below the third height. The test
        // waits until then because the number may start lower than that.
        if (tick_ >= EFF_DAMAGE_TIME[0] / 2) height = std::max(height, EFF_DAMAGE_DIS_Y[2]);
        PaintNumber(effect_[4], effect_[7], height);
    }

    // sx, sy, value, speed, acceleration, state, offset
    void PaintDroppingNumber() const {
        const int state = effect_[7];
        const int y = dy_ - EFF_DAMAGE2_DIS_Y[1] + effect_[8];
        if (IsIndexOf(state, DIGITS.Length())) {
            App().DrawNumImage_damage(g_, DIGITS[state], effect_[4], dx_, y, 0, tick_, Graphics::ANCHOR_CENTER);
        } else if (state == NUMBER_MISS) {
            // The word drops 4 pixels into place during the first 4 ticks: it stands at y + 1 on
            // tick 0 and at y + 5 from tick 4 on. It changes its frame in the second half of its
            // time.
            DrawSprite(g_, dx_, y + 5 + std::min(tick_ - 4, 0), AppData::RESEFFECT_SEB_MISS,
                       AppData::RESEFFECT_IMG_MISS, tick_ > GameUtil::GetLast(EFF_DAMAGE2_TIME) / 2 ? 1 : 0);
        }
    }

    void PaintRisingNumber() const {
        PaintNumber(effect_[2], effect_[5], Height(EFF_DAMAGE2_DIS_Y, EFF_DAMAGE2_TIME[0], 3));
    }

    // sx, sy, value, speed, acceleration. A separator takes no room: it is squeezed in before the next digit.
    void PaintMoney() const {
        constexpr int SEPARATOR = 10;
        constexpr int SIGN = 11;
        constexpr int UNIT = 20;
        const Int2 view = Camera::ConvertScreenToCamera(effect_[2], effect_[3]);
        // The speed of this label is kept in thousandths of a pixel, unlike most others, and its
        // height is added to the position, not subtracted.
        const int y = view[1] + Height(EFF_GETMONEY_DIS_Y, EFF_GETMONEY_TIME[0], 5, 1000) - 10;
        const auto paint = [&](int x, int frame) {
            App().resCom_->seb[AppData::RESCOM_SEB_NUMBER05]->DrawFrame(g_, x, y, App().resCom_->img, frame, -1);
        };

        // The width counts digits alone, 8 pixels apiece, because separators take no room.
        const int left = view[0] - (18 + 8 * Concat(effect_[4]).Length()) / 2;
        paint(left + 28, SIGN);
        int x = left + 37;
        char16_t previous = 0;
        for (const char16_t character : AppData::CommaSeparate(effect_[4])) {
            if (character != u',') {
                paint(x, character - u'0');
                // Painted after the digit that follows it, so it lies on top of that digit's left
                // edge. For 1234 the digits stand at left + 37, 45, 53 and 61, the separator at
                // left + 43 and the unit at left + 69.
                if (previous == u',') paint(x - 2, SEPARATOR);
                x += 8;
            }
            previous = character;
        }
        paint(x, UNIT);
    }

    void PaintMagicStart() const {
        DrawSprite(g_, dx_, dy_ + 3, AppData::RESEFFECT_SEB_EFF00, AppData::RESEFFECT_IMG_EFF00,
                   EFF_MAGICSTART_SEBF[Step(EFF_MAGICSTART_TIME)]);
    }

    void PaintExplosion() const {
        const std::optional<Int2> view = Locate(2, 24, 38, 0);
        if (!view) return;
        DrawSprite(g_, (*view)[0], (*view)[1] + 6, AppData::RESEFFECT_SEB_EFF01, AppData::RESEFFECT_IMG_EFF01,
                   Step(EFF_EXPLOSION_TIME));
    }

    // Follows the agent's feet, and the table shifts the sprite step by step.
    void PaintHealing() const {
        const int step = Step(EFF_RECOVER1_TIME);
        DrawSprite(g_, dx_ + EFF_RECOVER1_POS[step][0], dy_ + EFF_RECOVER1_POS[step][1], AppData::RESEFFECT_SEB_EFF02,
                   AppData::RESEFFECT_IMG_EFF02, step);
    }

    void PaintWeaponSparkle() const {
        const int frame = EFF_RECOVER2_SEBF[Step(EFF_RECOVER2_TIME)];
        // The hand is looked up by the present facing, so the sparkle moves along when the agent
        // turns. Here the two stored values are a shift in pixels, not a place on the screen.
        const Int2 hand = EFF_CHANGEWEAPON_OFF[agent_.direct_];
        DrawSprite(g_, dx_ + effect_[2] + hand[0] + EFF_RECOVER2_POS[frame][0],
                   dy_ + effect_[3] + hand[1] + EFF_RECOVER2_POS[frame][1], AppData::RESEFFECT_SEB_EFF03,
                   AppData::RESEFFECT_IMG_EFF03, frame);
    }

    void PaintDust(Int2 view, int frame) const {
        DrawSprite(g_, view[0], view[1], AppData::RESEFFECT_SEB_SATSMOKE00, AppData::RESEFFECT_IMG_SATSMOKE00, frame);
    }

    void PaintRisingDust() const {
        if (const auto view = Locate(2, 25, 18, 18)) PaintDust(*view, EFF_SATSMOKE_SEBF[Step(EFF_SATSMOKE_TIME)]);
    }

    // The three puffs differ in timing, drop and variant. The variant is added to both the first
    // sheet and the first image, so these must follow one another in the same order.
    void PaintPuff(int variant, ArrayView<int> endTicks, ArrayView<int> drop) const {
        const int step = Step(endTicks);
        DrawSprite(g_, dx_, dy_ + drop[step], AppData::RESEFFECT_SEB_SATSMOKE01 + variant,
                   AppData::RESEFFECT_IMG_SATSMOKE01 + variant, step);
    }

    void PaintSpark() const {
        const std::optional<Int2> view = Locate(2, 7, 7, 7);
        if (!view) return;
        // The flag given to AddEffectCharge picks the image; the sheet is shared.
        const int img = effect_[4] != 0 ? AppData::RESEFFECT_IMG_CHARGE01 : AppData::RESEFFECT_IMG_CHARGE;
        DrawSprite(g_, (*view)[0], (*view)[1], AppData::RESEFFECT_SEB_CHARGE, img, 0);
    }

    void PaintWindUp() const {
        DrawSprite(g_, dx_, dy_ + 1, AppData::RESEFFECT_SEB_CHARGEWIND, AppData::RESEFFECT_IMG_CHARGEWIND,
                   Step(EFF_CHARGEWIND_TIME));
    }

    // Element 2 is skipped because it holds the duration that GetEndTime reads.
    void PaintRemark() const { Character2::Draw_charaFukidasi_cpos(g_, dx_, dy_ - 45, effect_[3], effect_[4]); }

    // The label hops, and then sparkles.
    void PaintLvUp() const {
        constexpr int HOP_TIME = 10;
        // A curve 6 pixels high over 10 ticks, after which the label rests.
        const int hop = tick_ < HOP_TIME ? ToInt(GameUtil::GetParabolaValue(6, HOP_TIME, tick_)) : 0;
        App().resCom_->DrawSeb(g_, dx_, dy_ - 23 - hop, AppData::RESCOM_SEB_EF_LVUP, 0);

        // Sparkles start at tick 14, four ticks after the hop ends. The range test drops the
        // negative values before that and everything after the last step.
        const int sparkle = tick_ - 14;
        if (!IsIndexOf(sparkle, GameUtil::GetLast(AppData::EFF_DROPITEM_TIME))) return;
        DrawSprite(g_, dx_, dy_ - 30, AppData::RESEFFECT_SEB_DROPITEM, AppData::RESEFFECT_IMG_DROPITEM,
                   GameUtil::GetTimeStep(AppData::EFF_DROPITEM_TIME, sparkle));
    }

    // The old weapon goes up, and the new one comes down on the rest of the same curve.
    void PaintWeaponChange() const {
        constexpr auto& TIME = EFF_CHANGEWEAPON_TIME;
        // Up to TIME[0] the weapon climbs, and up to TIME[1] it hangs at the top. After that the
        // curve goes on from where it stopped, and its slowing now pulls the weapon down. With
        // times 10, 20 and 30, tick 25 is taken as tick 15 of the curve.
        const int height = tick_ < TIME[1] ? Height(EFF_CHANGEWEAPON_DIS_Y, TIME[0], 6)
                                           : EFF_CHANGEWEAPON_DIS_Y[0] + Travelled(6, 100, TIME[0] + tick_ - TIME[1]);
        // The swap falls at half of the whole time. The choice of weapon does not depend on the
        // height, so changed times have to keep that moment within the rest at the top if the swap
        // is to happen there.
        const int weaponId = effect_[tick_ < GameUtil::GetLast(TIME) / 2 ? 4 : 5];
        // The magic pose is used for its hand position, and the last argument has the weapon
        // painted at once instead of being entered into the pool.
        Character2::Draw_weapon(g_, dx_, dy_ - height, agent_.direct_, Character2::SEB_H_MAGIC, weaponId, 0,
                                Character2::WEAPOINANIME_WALK, false);
    }

    void PaintSpell() const {
        const std::optional<Int2> view = Locate(3, 25, 18, 18);
        if (!view) return;
        const int spell = effect_[2];
        const auto& rows = EF_MAGIC_DATA[spell];
        const int last = rows.Length() - 1;
        // Rows hold durations, not end ticks, so the loop below takes them off one by one. With
        // rows of 4 and 6 ticks, tick 7 is tick 3 of the second row. The last row is never left.
        int index = 0;
        int tick = tick_;
        while (index < last && tick >= rows[index][EFMD_TIME]) tick -= rows[index++][EFMD_TIME];

        const auto& row = rows[index];
        // A moving row glides from its own position to that of the next row, in the example half
        // of the way at tick 3 of 6. A row that does not move, or is the last, is paired with
        // itself and so stands still.
        const auto& next = row[EFMD_HMOVE] == HM_MOVE && index < last ? rows[index + 1] : row;
        const auto offset = [&](int axis) {
            return GameUtil::RateConvert(tick, 0, row[EFMD_TIME], row[axis], next[axis], true);
        };
        DrawSprite(g_, (*view)[0] + offset(EFMD_X), (*view)[1] + offset(EFMD_Y), EF_MAGIC_RESLIST[spell][1],
                   EF_MAGIC_RESLIST[spell][0], row[EFMD_F]);
    }

    void PaintPurchase(int iconMode, const EquipmentData& piece) const {
        // Elements 2 and 3 hold the speed and acceleration; the position is always that of the
        // agent.
        const int height = Height(EFF_GETARMOUR_DIS_Y, EFF_GETARMOUR_TIME[0], 2);
        WindowArt::Draw_icon(g_, dx_ - 8, dy_ - 16 - height, iconMode, piece.icon_);
    }

    void PaintExperience() const {
        // The amounts come from the adventurer's data at the time of painting, and the record
        // supplies just the counter. The agent must therefore be one that has character data.
        const CharacterData& adventurer = *agent_.GetCharacterData();
        if (tick_ < CharacterData::STOCKEXP_EXPTIME) PaintExpToCome(adventurer);
        PaintExpBar(adventurer);
        if (adventurer.stockExpLvUp_) {
            // The level-up label switches between its two frames every 6 ticks.
            App().resCom_->DrawSeb(g_, dx_, dy_ - 36, AppData::RESCOM_SEB_EF_LVUP, tick_ % 12 / 6);
        }
    }

    // What has not yet moved into the bar. The Chinese label needs twice the size to be legible.
    void PaintExpToCome(const CharacterData& adventurer) const {
        // Counts down from the whole gain to 0 as stockExpCnt_ runs up to STOCKEXP_CNTANIME.
        const int exp = GameUtil::RateConvert(adventurer.stockExpCnt_, 0, CharacterData::STOCKEXP_CNTANIME,
                                              adventurer.stockExp_, 0, true);
        // The label and a plus sign take 31 pixels and a digit 8. A gain of 250 makes 55, halved
        // to 27.
        const int halfWidth = (31 + 8 * AppData::GetFig(exp)) / 2;
        const int y = dy_ + EFF_EXPUP_DY[1];
        if (Language::GetLanguageCode() == u"zh-CN") {
            const MatrixScope doubled(g_, Matrix::Scale(2, 2, 0, 0));
            DrawCommon(g_, dx_ - 10 - halfWidth, y - 11, AppData::RESCOM_SEB_WND_EXP, AppData::RESCOM_IMG_WND_EXP, 0);
        } else {
            DrawCommon(g_, dx_ - halfWidth, y - 6, AppData::RESCOM_SEB_WND_EXP, AppData::RESCOM_IMG_WND_EXP, 0);
        }
        App().Draw_plusValue(g_, dx_ + halfWidth, y - 7, exp, AppData::RESCOM_SEB_NUMBER05);
    }

    void PaintExpBar(const CharacterData& adventurer) const {
        constexpr int WIDTH = 31;
        int filled = WIDTH;
        // At the highest level the bar stays full, and no requirement for a next level is asked
        // for.
        if (adventurer.GetLv() < CharacterData::LV_MAX) {
            const int needed = CharacterData::GetNextLvUpExp(adventurer.GetLv(), adventurer.GetJob());
            // With 100 of 310 points gained, 10 pixels are filled and the other 21 are painted as
            // empty.
            filled = GameUtil::RateConvert(adventurer.exp_, 0, needed, 0, WIDTH, true);
        }
        g_.SetColor(246, 246, 246);
        g_.DrawRect(dx_ - 17, dy_ - 24, WIDTH + 3, 5);
        g_.SetColor(39, 53, 74);
        g_.DrawRect(dx_ - 16, dy_ - 23, WIDTH + 1, 3);
        g_.SetColor(255, 109, 15);
        g_.FillRect(dx_ - 15, dy_ - 22, filled, 2);
        g_.SetColor(68, 100, 104);
        g_.FillRect(dx_ - 15 + filled, dy_ - 22, WIDTH - filled, 2);
    }

    // speed, acceleration
    void PaintSmile() const {
        // Speed and acceleration are in thousandths of a pixel here, so the scale must match
        // whatever fills the record.
        const int height = Height(EFF_NICONICO_DY, EFF_NICONICO_TIME[2], 2, 1000);
        DrawCommon(g_, dx_, dy_ - height, AppData::RESCOM_SEB_SMILE00, AppData::RESCOM_IMG_SMILE00, 0);
    }

    void PaintEffort() const {
        DrawCommon(g_, dx_, dy_ - 6 + EFF_PUTUP_DY[1], AppData::RESCOM_SEB_EF_PUTUP, AppData::RESCOM_IMG_EF_PUTUP, 0);
    }

    Graphics& g_;
    const Character2& agent_;
    const Array<int>& effect_;
    // A copy of the record's counter, negative while the effect waits.
    int tick_;
    int dx_;
    int dy_;
};

}  // namespace

void Character2::DrawEffect(Graphics& g, int dx, int dy) {
    // List order is painting order, so later records cover earlier ones.
    for (const Array<int>& effect : effect_) EffectPainter(g, *this, effect, dx, dy).Paint();
}

void Character2::DrawEffDamage(Graphics& g, int dx, int dy, int mode) {
    if (effD_hitTime < 1) return;
    // The time left is turned into the time passed, since DrawMiss counts upwards from 0. A miss
    // shows neither a sum nor a hit count.
    if (effD_miss) return DrawMiss(g, dx, dy, EFF_HIT_TIME - effD_hitTime);

    if (mode == OBJTYPE_HUMAN || mode == OBJTYPE_MONSTER) {
        // The digits depend on who was hit. The sum stays at one height for as long as the series
        // lasts.
        const int digits = mode == OBJTYPE_HUMAN ? AppData::RESCOM_SEB_NUMBER07 : AppData::RESCOM_SEB_NUMBER06;
        App().DrawNumImage(g, digits, effD_damage, dx, dy - 6 - EFF_DAMAGE2_DIS_Y[0], 0, Graphics::ANCHOR_CENTER);
    }
    // A single hit has no count; the count appears with the second.
    if (effD_hitNum >= 2) DrawHitCount(g, dx, dy, effD_hitNum);
}
