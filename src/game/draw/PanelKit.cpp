/*
 * Draws the pieces that the village's panels share: numbers, faces, figures, the announcement
 * window and its stage. Most functions reach the image packs through Game(), so UserData::apdat_
 * must be set before they are called. Figures are drawn by first loading UserData's shared display
 * player or monster and then drawing it, so each call overwrites the figure before. CountUp holds
 * no clock of its own: it turns the frame and the timing it was given into a value, a height or a
 * cursor.
 */
#include "game/draw/PanelKit.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace panel {
namespace {

// Indices into the timing of a CountUp, in the order its five frames are listed.
enum { JUMP_BEGIN, JUMP_END, COUNT_BEGIN, COUNT_END, DONE };

AppData& Game() {
    return *UserData::apdat_;
}

}  // namespace

Ref<Image> EventImage(int img) {
    return Game().resEvent_->img[img];
}

void DrawEffectSeb(Graphics& g, int x, int y, int seb, int img, int frame) {
    AppData::DrawSeb(g, x, y, Game().resEffect_->seb[seb], Game().resEffect_->img[img], frame);
}

void DrawNumber(Graphics& g, int x, int y, int64_t value, int digits) {
    Game().DrawNumImage(g, digits, value, x, y, 0, Graphics::ANCHOR_RIGHT);
}

void DrawChange(Graphics& g, int x, int y, int change) {
    // Widened before the minus sign, since the lowest int has no positive counterpart in an int. A
    // change of 0 is drawn as a gain.
    if (change < 0) Game().Draw_minusValue(g, x, y, -static_cast<int64_t>(change), DIGITS_LOSS);
    else Game().Draw_plusValue(g, x, y, change, DIGITS_GAIN);
}

int BodyImage(const Ref<CharacterData>& adventurer) {
    return adventurer->GetJob()->GetImgId(adventurer);
}

// The monster pack keeps thirty images for each size.
int BodyImage(const MonsterData& monster) {
    // Size 2 with index 5 is image 65. An index of 30 or more would land among the images of the
    // next size.
    return monster.size_ * 30 + monster.sizeIndex_;
}

void DrawFace(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer) {
    WindowArt::Draw_charaClip(g, x, y + 1, BodyImage(adventurer), FACE_RIGHT, 15, 14);
}

void DrawMonsterFace(Graphics& g, int x, int y, int monsterDataId, int indent) {
    const MonsterData& monster = *Game().monsterData_[monsterDataId];
    const ResourceManager& pack = *Game().resMonster_;
    WindowArt::Draw_icon(g, x, y, WindowArt::ICON_BACK, 0);
    AppData::DrawSeb(g, x + indent, y + 1, pack.seb[monster.faceIconSeb_], pack.img[BodyImage(monster)], 0);
}

void DrawShadow(Graphics& g, int x, int y, int size) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_SHADOW00, AppData::RESCOM_IMG_SHADOW00, size);
}

void DrawAdventurer(Graphics& g, int x, int y, int bodyImage, int pose, int step, int facing, int frame) {
    UserData::SetDispPlayerData(pose, bodyImage, step, facing, frame);
    UserData::DrawDispPlayer(g, x, y);
}

void DrawPinchMark(Graphics& g, int x, int y, const Character2& human, int direct, int frame) {
    constexpr int PINCH_PERCENT = 30;
    // Shows during the first 6 of every 12 frames, and still at exactly 30 percent.
    if (frame % 12 >= 6 || Div(human.powerBar_[Character2::PB_AFTER] * 100, human.GetHpMax()) > PINCH_PERCENT) return;
    const Int2 offset = Character2::OFF_EFPINCE[direct >= FACE_LEFT ? 1 : 0];
    DrawCommonFrame(g, x + offset[0], y + offset[1], AppData::RESCOM_SEB_EF_PINCH, AppData::RESCOM_IMG_EF_PINCH);
}

void DrawWalkingMonster(Graphics& g, int x, int y, const MonsterData& monster, int step, int facing, int frame) {
    UserData::dispMonster_->objSize_ = monster.size_;
    UserData::dispMonster_->bodyImg_ = BodyImage(monster);
    UserData::SetDispMonsterData(Character2::SEB_M_WALK, BodyImage(monster), step, facing, frame);
    UserData::DrawDispMonster(g, x, y);
}

void DrawAnnouncement(Graphics& g, const String& title, int width, int height) {
    Game().DrawWindow(g, width, height, 0, title);
    Game().DrawBox(g, 15, 139, 224, 202);
}

void DrawStage(Graphics& g) {
    const Ref<Image> backdrop = CommonImage(AppData::RESCOM_IMG_MP_BACK);
    // The three strips overlap and together cover x 30 to 208, later ones painting over the edges
    // of earlier ones.
    g.DrawImage(backdrop, 30, 66, 0, 0, 93, 82);
    g.DrawImage(backdrop, 109, 66, 1, 0, 91, 82);
    g.DrawImage(backdrop, 189, 66, 1, 0, 20, 82);
    g.SetColor(148, 148, 148);
    g.DrawRect(30, 66, 179, 81);
}

ClipScope WipeText(Graphics& g, int frame) {
    // The height of the clip goes from 0 at frame 5 to 48 at WIPE_END. Callers must keep the
    // returned scope in a variable, as an unnamed one ends with its statement.
    return ClipScope(g, 0, 158, 240, GameUtil::RateConvert(frame, 5, WIPE_END, 0, 48, true));
}

void DrawContinueMark(Graphics& g, int frame, int from, int x, int y) {
    if (frame >= from) UserData::Draw_btmCursor(g, x, y, frame - from);
}

// Outside the count the exact end values are returned, so rounding in the animation cannot leave a
// wrong final number.
int CountUp::Value(int before, int after) const {
    if (frame_ < timing_[COUNT_BEGIN]) return before;
    if (frame_ >= timing_[COUNT_END]) return after;
    return GameUtil::RateConvert_countAnime(frame_, timing_[COUNT_BEGIN], timing_[COUNT_END], before, after, true);
}

int CountUp::LinearValue(int before, int after) const {
    return GameUtil::RateConvert(frame_, timing_[COUNT_BEGIN], timing_[COUNT_END], before, after, true);
}

std::optional<int> CountUp::ChangeY(int y, int row, int change) const {
    if (change == 0) return std::nullopt;
    // Checked before the delay of the row, so from JUMP_END on all changed rows rest at y, even
    // one whose jump has not finished or begun.
    if (frame_ >= timing_[JUMP_END]) return y;
    // With JUMP_BEGIN at 30, row 2 starts at frame 42 and returns nothing until then.
    const int clock = frame_ - 6 * row - timing_[JUMP_BEGIN];
    if (clock < 0) return std::nullopt;
    return y - ToInt(GameUtil::GetParabolaValue(8, 12, clock));
}

void CountUp::DrawContinueMark(Graphics& g, int x, int y) const {
    // The panel:: is needed because the member of the same name hides the free function.
    panel::DrawContinueMark(g, frame_, timing_[DONE], x, y);
}

}  // namespace panel
