// How the effects that belong to the map look.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "game/agent/Character2.h"
#include "game/draw/CommonArt.h"
#include "game/main/AppData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"

namespace {

using A = AppData;

// How far a picture reaches from its position, to leave out those that are off the view.
struct Reach {
    // The four fields are distances outward from the position, so they stay positive: IsInView
    // subtracts left and up and adds right and down.
    int left;
    int right;
    int up;
    int down;
};
constexpr Reach SPARKLE = {11, 11, 28, 0};
constexpr Reach CLOUD = {25, 25, 18, 18};

// Draws one effect at its place in the view.
class EffectPainter {
public:
    // The counter is copied and the effect is only referred to, so a painter is good for one draw
    // while the effect list stays unchanged.
    EffectPainter(Graphics& g, AppData& apdat, const WorldEffect& effect)
        : g_(g), apdat_(apdat), effect_(effect), counter_(effect.counter) {
        // The popularity number already holds view coordinates and stays put when the camera
        // moves; the other kinds hold map positions that must be converted first.
        const Int2 view =
            effect.kind == A::EFF_TOWNPP ? Int2{effect.x, effect.y} : Camera::ConvertScreenToCamera(effect.x, effect.y);
        x_ = view[0];
        y_ = view[1];
    }

    void Draw() {
        // A negative counter means that the effect is still waiting. Kinds that do not show then
        // must leave here, because their code below works with a counter of 0 or more.
        if (counter_ < 0 && !ShowsWhileWaiting(effect_.kind)) return;
        switch (effect_.kind) {
            case A::EFF_DAMAGE: return DrawDamage(BouncingDamageHeight());
            case A::EFF_DAMAGE2: return DrawDamage(HoveringDamageHeight());
            case A::EFF_GETMONEY: return DrawMoney(28, RisingMoneyOffset());
            case A::EFF_GETMONEY_MONSTER: return DrawMoney(0, A::EFF_GETMONEYMONSTER_DIS_Y[1]);
            case A::EFF_COIN: return DrawCoin();
            case A::EFF_MAGICSTART:
                return DrawFrame({12, 12, 28, 0}, A::RESEFFECT_SEB_EFF00,
                                 A::EFF_MAGICSTART_SEBF[Phase(A::EFF_MAGICSTART_TIME)]);
            case A::EFF_EXPLOSION:
                return DrawFrame({24, 24, 38, 0}, A::RESEFFECT_SEB_EFF01, Phase(A::EFF_EXPLOSION_TIME), {0, 6});
            case A::EFF_RECOVER1:
                return DrawRecovery(A::RESEFFECT_SEB_EFF02, Phase(A::EFF_RECOVER1_TIME), A::EFF_RECOVER1_POS);
            case A::EFF_RECOVER2:
                return DrawRecovery(A::RESEFFECT_SEB_EFF03, A::EFF_RECOVER2_SEBF[Phase(A::EFF_RECOVER2_TIME)],
                                    A::EFF_RECOVER2_POS);
            case A::EFF_SATSMOKE:
                return DrawFrame(CLOUD, A::RESEFFECT_SEB_SATSMOKE00, A::EFF_SATSMOKE_SEBF[Phase(A::EFF_SATSMOKE_TIME)]);
            case A::EFF_SATSMOKE_DEST:
                return DrawFrame(CLOUD, A::RESEFFECT_SEB_SATSMOKE00, Phase(A::EFF_SATSMOKEDEST_TIME));
            case A::EFF_CHARGE: return DrawFrame({7, 7, 7, 7}, A::RESEFFECT_SEB_CHARGE, 0);
            case A::EFF_DROPITEM: return DrawFrame(SPARKLE, A::RESEFFECT_SEB_DROPITEM, Phase(A::EFF_DROPITEM_TIME));
            case A::EFF_MAGIC: return DrawMagic();
            case A::EFF_SATSMOKE01:
                return DrawDust({16, 17, 38, 0}, A::RESEFFECT_SEB_SATSMOKE01, Character2::EFF_SATSMOKE01_TIME,
                                Character2::EFF_SATSMOKE01_DIS_Y);
            case A::EFF_SATSMOKE02:
                return DrawDust({19, 19, 14, 0}, A::RESEFFECT_SEB_SATSMOKE02, Character2::EFF_SATSMOKE02_TIME,
                                Character2::EFF_SATSMOKE02_DIS_Y);
            case A::EFF_SATSMOKE03:
                return DrawDust({12, 13, 31, 0}, A::RESEFFECT_SEB_SATSMOKE03, Character2::EFF_SATSMOKE03_TIME,
                                Character2::EFF_SATSMOKE03_DIS_Y);
            case A::EFF_TENANT_OPEN: return DrawOpening();
            case A::EFF_TOWNPP: return DrawPopularity();
            default: return;
        }
    }

private:
    // These show their first frame while they wait. Only the dust clouds are ever spawned with a wait.
    static bool ShowsWhileWaiting(int kind) {
        switch (kind) {
            case A::EFF_MAGICSTART:
            case A::EFF_EXPLOSION:
            case A::EFF_RECOVER1:
            case A::EFF_RECOVER2:
            case A::EFF_SATSMOKE:
            case A::EFF_CHARGE:
            case A::EFF_SATSMOKE01:
            case A::EFF_SATSMOKE02:
            case A::EFF_SATSMOKE03: return true;
            default: return false;
        }
    }

    // Turns the counter into a position in a table of end ticks. Callers use it either directly as
    // a frame or as an index into a frame sequence, where a frame may come up more than once.
    int Phase(ArrayView<int> endTicks) const { return GameUtil::GetTimeStep(endTicks, counter_); }
    // Tested for sheet frames, magic and openings. Damage, money, coins and popularity are drawn
    // without this test.
    bool IsInView(Reach reach) const {
        return Camera::IsInView(x_ - reach.left, y_ - reach.up, x_ + reach.right, y_ + reach.down);
    }

    // Pixels covered along the effect's parabola.
    int Rise(int unitsPerPixel = 100) const {
        // The sum of a speed that changes by the acceleration on each tick. With speed 300,
        // acceleration -20 and counter 10 it is 3000 - 20 * 55 = 1900, which makes 19 pixels at
        // 100 units each. The product is even before it is halved, so only the last division
        // rounds, towards zero.
        return (effect_.riseSpeed * counter_ + effect_.riseAcceleration * counter_ * (counter_ + 1) / 2) /
               unitsPerPixel;
    }

    int BouncingDamageHeight() const {
        const int height = A::EFF_DAMAGE_DIS_Y[0] + Rise();
        // In the first half the number follows the parabola freely. In the second half the last
        // table value is a floor, so a falling number lands there and stays instead of dropping
        // on.
        return counter_ < A::EFF_DAMAGE_TIME / 2 ? height : std::max(height, A::EFF_DAMAGE_DIS_Y[2]);
    }

    int HoveringDamageHeight() const {
        // The parabola counts only up to the first end tick; from then on the height is a fixed
        // table value, so both have to agree at that tick or the number jumps.
        return counter_ < A::EFF_DAMAGE2_TIME[0] ? A::EFF_DAMAGE2_DIS_Y[0] + Rise() : A::EFF_DAMAGE2_DIS_Y[1];
    }

    int RisingMoneyOffset() const {
        // This is an offset that is added to y, where negative is up, unlike the damage heights,
        // which are subtracted. Its speeds are in thousandths of a pixel.
        return counter_ < A::EFF_GETMONEY_TIME[0] ? A::EFF_GETMONEY_DIS_Y[0] + Rise(1000) : A::EFF_GETMONEY_DIS_Y[1];
    }

    void DrawDamage(int height) {
        constexpr FixedArray DIGITS_BY_STATE = {A::RESCOM_SEB_NUMBER06, A::RESCOM_SEB_NUMBER07, A::RESCOM_SEB_NUMBER11};
        // The state picks the digit sheet; a state without one draws nothing.
        if (!IsIndexOf(effect_.state, DIGITS_BY_STATE.Length())) return;
        apdat_.DrawNumImage(g_, DIGITS_BY_STATE[effect_.state], effect_.value, x_, y_ - height, 0,
                            Graphics::ANCHOR_CENTER);
    }

    void DrawMoney(int dx, int dy) {
        // Eight pixels for each character and nine more. The x passed on is the right end of a
        // span of this width centred on the position: 250 gives 3 * 8 + 9 = 33, so x lies 33 - 16
        // = 17 to the right of the centre.
        const int width = Concat(effect_.value).Length() * 8 + 9;
        apdat_.Draw_money(g_, x_ + dx - width / 2 + width, y_ + dy - 10, effect_.value, A::RESCOM_SEB_NUMBER05);
    }

    void DrawCoin() {
        // The cap at 0 below keeps the coin from sinking under its starting point once the
        // parabola has come down again.
        const int offset = counter_ < A::EFF_COIN_TIME[0] / 2 ? Rise() : A::EFF_COIN_DIS_Y[0];
        // Seven frames of two ticks each, repeated: counter 17 gives 17 % 14 = 3, and 3 / 2 is
        // frame 1. Waiting coins never get here, so the remainder is not negative.
        DrawCommonFrame(g_, x_, y_ + std::min(offset, 0), A::RESCOM_SEB_EFF_COIN, A::RESCOM_IMG_EFF_COIN,
                        counter_ % 14 / 2);
    }

    // Of a sheet of the effect pack whose image has the same index. Frame -1 is a pause.
    void DrawFrame(Reach reach, int sheet, int frame, Int2 offset = {}) {
        // The reach is measured from the unshifted position, so it has to allow for the offset
        // too.
        if (frame < 0 || !IsInView(reach)) return;
        A::DrawSeb(g_, x_ + offset[0], y_ + offset[1], apdat_.resEffect_->seb[sheet], apdat_.resEffect_->img[sheet],
                   frame);
    }

    void DrawRecovery(int sheet, int frame, ArrayView<Int2> offsets) {
        // The offset belongs to the frame of the sheet, not to the phase, so a frame that recurs
        // in a sequence is shifted alike each time.
        DrawFrame(SPARKLE, sheet, frame, offsets[frame]);
    }

    void DrawDust(Reach reach, int sheet, ArrayView<int> endTicks, ArrayView<int> offsets) {
        // One phase picks both the frame and the height, so the two tables must have matching
        // entries.
        const int frame = Phase(endTicks);
        DrawFrame(reach, sheet, frame, {0, offsets[frame]});
    }

    void DrawMagic() {
        if (!IsInView(CLOUD)) return;
        const Array<Array<int>>& rows = A::EF_MAGIC_DATA[effect_.value];
        // The rows are key frames, each with its own duration. The loop uses up whole durations
        // and leaves in `ticks` the time spent in the current row: with durations 4 and 6, counter
        // 7 ends in row 1 with 3 ticks. The last row has no end and stays until the effect is
        // gone.
        const int last = rows.Length() - 1;
        int index = 0;
        int ticks = counter_;
        while (index < last && ticks >= rows[index][A::EFMD_TIME]) ticks -= rows[index++][A::EFMD_TIME];

        const Array<int>& row = rows[index];
        const auto offset = [&](int column) {
            // Rows marked for movement glide evenly towards the next row: from 10 to 22 over 6
            // ticks, tick 3 gives 10 + 12 * 3 / 6 = 16. The last row has no next one and stands
            // still. The division is sound because the loop stops before the last row only when
            // the duration exceeds `ticks`.
            if (row[A::EFMD_HMOVE] != 1 || index == last) return row[column];
            return row[column] + (rows[index + 1][column] - row[column]) * ticks / row[A::EFMD_TIME];
        };
        // Here the image and the sheet have separate indices, image first, unlike in DrawFrame.
        const auto& resources = A::EF_MAGIC_RESLIST[effect_.value];
        A::DrawSeb(g_, x_ + offset(A::EFMD_X), y_ + offset(A::EFMD_Y), apdat_.resEffect_->seb[resources[1]],
                   apdat_.resEffect_->img[resources[0]], row[A::EFMD_FRAME]);
    }

    void DrawOpening() {
        if (IsInView(SPARKLE)) DrawCommonSheet(g_, x_, y_, A::RESCOM_SEB_EFF_OPEN00, Phase(A::EFF_TENANT_OPEN_TIME));
    }

    void DrawPopularity() {
        int height = A::EFF_TOWNPP_DIS_Y[0] + Rise();
        // The same landing as that of the bouncing damage, but with the popularity table.
        if (counter_ >= A::EFF_TOWNPP_TIME[0] / 2) height = std::max(height, A::EFF_TOWNPP_DIS_Y[2]);
        // State 0 is a gain and state 1 a loss; another state shows nothing.
        if (effect_.state == 0) apdat_.Draw_plusValue(g_, x_, y_ - height, effect_.value, A::RESCOM_SEB_NUMBER05);
        if (effect_.state == 1) apdat_.Draw_minusValue(g_, x_, y_ - height, effect_.value, A::RESCOM_SEB_NUMBER12);
    }

    Graphics& g_;
    AppData& apdat_;
    const WorldEffect& effect_;
    int counter_;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace

void AppData::DrawEffect(Graphics& g) {
    // The list order decides which effect covers another where they overlap.
    for (const WorldEffect& effect : effect_) EffectPainter(g, *this, effect).Draw();
}
