// The stages on which an outbreak of monsters and a boss are announced.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsScopes.h"
#include "game/agent/Character2.h"
#include "game/data/MonsterData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/ScreenText.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Runs two announcement stages: a crowd of monsters wandering about, and a boss walking and
// leaping in. Each wanderer is a row of ma_data. Init_ma has to fill the rows first; after that
// Update_ma moves them one tick at a time, switching state through ChangeMAState, and Draw_ma only
// reads them. The boss keeps no state at all: Draw_bossAppear works out its place and pose from
// the frame number and the table BOSS_ANIME_DATA. Both stages draw their figures through the one
// shared dispMonster_.
constexpr int ON_STAGE_AT_START = 3;
constexpr int WALK_RIGHT = 0;
constexpr int WALK_LEFT = 1;

// Both ends can come up: a draw of 0 gives low and a draw of 99 gives high. Multiplying before
// dividing keeps the steps even; for -3000 to 3000 a draw of 50 gives -3000 + 300000 / 99 = 30.
int RandomBetween(int low, int high) {
    return low + (high - low) * GameUtil::Random(100) / 99;
}

void DrawShadow(Graphics& g, int x, int y, const MonsterData& monster) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_SHADOW00, AppData::RESCOM_IMG_SHADOW00, monster.shadowFrame_);
}

void DrawWalker(Graphics& g, int x, int y, const MonsterData& monster, int direct, int step, int counter) {
    // The size, the pose and the drawing all go through the same shared figure, so these three
    // calls belong together for each monster.
    UserData::dispMonster_->objSize_ = monster.size_;
    UserData::SetDispMonsterData(Character2::SEB_M_WALK, panel::BodyImage(monster), step, direct, counter);
    UserData::DrawDispMonster(g, x, y);
}

void DrawWanderers(Graphics& g, const MonsterData& monster, int frame) {
    const ClipScope clip(g, 30, 66, 180, 82);
    for (const auto& row : UserData::ma_data) {
        if (row[UserData::MA_STATE] == UserData::MA_STATE_WAIT_NOTDISP) continue;
        // MA_PX is in hundredths of a pixel, which lets a wanderer move by less than a pixel a
        // tick; 5000 is drawn at x 50.
        const int x = row[UserData::MA_PX] / 100;
        DrawShadow(g, x, 139, monster);
        DrawWalker(g, x, 139, monster, row[UserData::MA_DIRECT] == WALK_LEFT ? panel::FACE_LEFT : panel::FACE_RIGHT, 0,
                   frame);
    }
}

}  // namespace

void UserData::Init_ma() {
    for (int i = 0; i < ma_data.Length(); ++i) {
        auto& row = ma_data[i];
        const bool onStage = i < ON_STAGE_AT_START;
        // The first three are spread out so that they start in separate parts of the stage: number
        // 1 starts at 12000 give or take 3000, that is between x 90 and 150.
        if (onStage) row[MA_PX] = 5000 + 7000 * i + RandomBetween(-3000, 3000);
        else row[MA_PX] = GameUtil::Random(100) < 50 ? MA_START_LEFT : MA_START_RIGHT;
        // The left edge stops MA_AREA_LEN short of the right start, so the whole area lies between
        // the two starting points. It is drawn apart from MA_PX, and a first walk may well begin
        // outside it.
        row[MA_AREA_LEFT] = RandomBetween(MA_START_LEFT, MA_START_RIGHT - MA_AREA_LEN);
        row[MA_AREA_RIGHT] = row[MA_AREA_LEFT] + MA_AREA_LEN;
        ChangeMAState(i, onStage ? MA_STATE_WAIT : MA_STATE_WAIT_NOTDISP);
    }
}

void UserData::ChangeMAState(int index, int state) {
    auto& row = ma_data[index];
    row[MA_STATE] = state;
    if (state == MA_STATE_MOVE) {
        row[MA_GOAL_PX] = RandomBetween(row[MA_AREA_LEFT], row[MA_AREA_RIGHT]);
        // A goal equal to the present place counts as left; the next tick then steps past it and
        // ends the walk.
        row[MA_DIRECT] = row[MA_PX] < row[MA_GOAL_PX] ? WALK_RIGHT : WALK_LEFT;
        row[MA_VX] = RandomBetween(MA_VX_MIN, MA_VX_MAX);
    } else if (state == MA_STATE_WAIT || state == MA_STATE_WAIT_NOTDISP) {
        // Update_ma compares this count with MA_TIME, so a new wait must begin from zero.
        row[MA_CNT] = 0;
        // Those off stage come in one after another.
        row[MA_TIME] = state == MA_STATE_WAIT ? RandomBetween(MA_WAIT_MIN, MA_WAIT_MAX) : index * 10;
    }
}

void UserData::Update_ma() {
    for (int i = 0; i < ma_data.Length(); ++i) {
        auto& row = ma_data[i];
        ++row[MA_CNT];
        if (row[MA_STATE] == MA_STATE_MOVE) {
            const int sign = row[MA_DIRECT] == WALK_RIGHT ? 1 : -1;
            row[MA_PX] += sign * row[MA_VX];
            // The sign lets one test serve both directions, overshooting included. Walking left
            // from 5000 to 4950 at 80, the figure lands on 4920, and -1 * (4920 - 4950) = 30 ends
            // the walk. It rests there and isn't pulled back to the goal.
            if (sign * (row[MA_PX] - row[MA_GOAL_PX]) >= 0) ChangeMAState(i, MA_STATE_WAIT);
        } else if (row[MA_CNT] >= row[MA_TIME]) {
            ChangeMAState(i, MA_STATE_MOVE);
        }
    }
}

void UserData::Draw_ma(Graphics& g, const Ref<MonsterData>& monsterData, int frame) {
    panel::DrawAnnouncement(g, u"ﾓﾝｽﾀｰ大量発生");
    panel::DrawStage(g);
    DrawWanderers(g, *monsterData, frame);
    {
        // The inner block ends the wipe's scope before the continue mark is drawn.
        const ClipScope wipe = panel::WipeText(g, frame);
        g.SetColor(WindowArt::SC_WINDOW_BLACK);
        g.DrawString(ScreenText::LT(u"<0>が", monsterData->name_), 120, 164, Graphics::ANCHOR_CENTER);
        g.DrawString(u"大量発生しています!!", 120, 188, Graphics::ANCHOR_CENTER);
    }
    panel::DrawContinueMark(g, frame, panel::WIPE_END);
}

void UserData::Draw_bossAppear(Graphics& g, const Ref<MonsterData>& monsterData, int frame) {
    constexpr int GROUND = 138;
    const MonsterData& boss = *monsterData;
    const panel::RoutineStep step = panel::FindStep(BOSS_ANIME_DATA, BA_TIME, frame);
    const auto& act = BOSS_ANIME_DATA[step.index];
    const bool jumping = act[BA_ACT] == BANIME_ACT_JAMP;
    // Multiplying first keeps the fraction: a step from 40 to 100 lasting 30 frames would stand at
    // 60 after 10. BA_TIME is the divisor and must not be zero.
    const int x = act[BA_FROM_X] + (act[BA_TO_X] - act[BA_FROM_X]) * step.elapsed / act[BA_TIME];
    const int lift = jumping ? ToInt(GameUtil::GetParabolaValue(BANIME_DIS_JAMP, act[BA_TIME], step.elapsed)) : 0;

    // The aura is only for a boss beaten at least once. It's drawn before the figure, so it lies
    // behind, and it rises with the leap.
    if (boss.Check(MonsterData::FLAG_BOSS) && boss.dieCnt_total_ > 0) {
        panel::DrawEffectSeb(g, x, GROUND + 2 - lift, AppData::RESEFFECT_SEB_AURA10 + boss.auraSize_,
                             AppData::RESEFFECT_IMG_AURA10 + boss.auraSize_, frame % 4 / 2);
    }
    DrawShadow(g, x, GROUND, boss);
    // The shadow stays on the ground while lift raises the figure. In a leap the pose is frozen;
    // otherwise the four walking steps last six frames each, so frame 13 shows step 2.
    DrawWalker(g, x, GROUND - lift, boss, act[BA_DIRECT], jumping ? 0 : frame % 24 / 6, jumping ? 0 : step.clock);

    // The dust belongs to the row that follows a leap; the index test keeps the first row from
    // looking at one before it.
    const bool justLanded = step.index > 0 && BOSS_ANIME_DATA[step.index - 1][BA_ACT] == BANIME_ACT_JAMP;
    if (justLanded) {
        const int dust = GameUtil::GetTimeStep(Character2::EFF_SATSMOKE02_TIME, step.elapsed);
        panel::DrawEffectSeb(g, x, GROUND + Character2::EFF_SATSMOKE02_DIS_Y[dust], AppData::RESEFFECT_SEB_SATSMOKE02,
                             AppData::RESEFFECT_IMG_SATSMOKE02, dust);
    }
}
