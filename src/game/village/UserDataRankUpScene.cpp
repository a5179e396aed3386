// The celebration of a new village rank: the president is given a star, it joins the others, and the crowd tosses him.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/Font.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/WindowItem.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/SceneTimes.h"
#include "game/draw/ScreenText.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

enum { PAGE_AWARD, PAGE_NEW_STAR, PAGE_TOSS };
enum { CROWD_ID, CROWD_X, CROWD_Y, CROWD_FACING, CROWD_LAYER };
enum { LAYER_FRONT, LAYER_BACK };

constexpr auto& AWARD = SceneTimes::TOWNRANKUP_ANIME;
constexpr auto& CROWD = SceneTimes::TOWNRANKUP_ANIME3;
constexpr int TOSS_BEGIN = CROWD[2];
constexpr int TOSS_HOLD = SceneTimes::TOWNRANKUP_CARRYTIME[0];
constexpr int TOSS_CYCLE = SceneTimes::TOWNRANKUP_CARRYTIME[1];
constexpr int CAPTION_BEGIN = 10;
constexpr int FLOOR = 139;

// Frames since the president left the crowd's hands; negative while they hold him.
int FlightClock(int frame) {
    // Each cycle opens with TOSS_HOLD frames in the hands. With a hold of 5 and a cycle of 25,
    // frame TOSS_BEGIN + 27 gives 27 % 25 - 5 = -3, so he is held again. Before TOSS_BEGIN the
    // remainder is not a place in a cycle, which is why the users of this clock test the frame
    // first.
    return (frame - TOSS_BEGIN) % TOSS_CYCLE - TOSS_HOLD;
}

void DrawStar(Graphics& g, int x, int y, int glow = 0) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_RANKUP_STAR, AppData::RESCOM_IMG_RANKUP_STAR, glow);
}

int PresenterPose(int page, int frame) {
    if (page == PAGE_AWARD && frame >= AWARD[0] && frame < AWARD[1]) return WindowArt::SPCHARA_SEB_PASS;
    // From AWARD[1] up to AWARD[3] no case matches, and he falls through to the standing pose.
    if ((page == PAGE_AWARD && frame >= AWARD[3]) || page == PAGE_NEW_STAR) return WindowArt::SPCHARA_SEB_GLAD;
    if (page == PAGE_TOSS && frame < 30) return WindowArt::SPCHARA_SEB_LEFTMOVE;
    return WindowArt::SPCHARA_SEB_TATI;
}

// He steps aside for the crowd.
void DrawPresenter(Graphics& g, int page, int frame) {
    const int pose = PresenterPose(page, frame);
    // The 30 frames match the walking pose in PresenterPose; change both together, or he slides
    // while standing. Frame 12 puts him at 96, and from frame 30 on he stays at 78.
    const int x = 108 - (page == PAGE_TOSS ? std::clamp(frame, 0, 30) : 0);
    WindowArt::Draw_spChara(g, x, FLOOR, WindowArt::SPCHARA_ID_AWARD, pose,
                            pose == WindowArt::SPCHARA_SEB_LEFTMOVE ? 1 : 0, frame);
    if (pose == WindowArt::SPCHARA_SEB_PASS) UserData::apdat_->Draw_fukidashi(g, u"おめでとう!", x + 4, 96);
}

void DrawPresidentWithStar(Graphics& g, int page, int frame) {
    const auto between = [&](int from, int to) { return page == PAGE_AWARD && frame >= from && frame < to; };
    const int pose = between(AWARD[1], AWARD[2]) ? WindowArt::SPCHARA_SEB_PASS : WindowArt::SPCHARA_SEB_TATI;
    WindowArt::Draw_spChara(g, 136, FLOOR, WindowArt::SPCHARA_ID_PRESIDENT, pose, 1, frame);
    if (between(AWARD[3], AWARD[4])) UserData::apdat_->Draw_fukidashi(g, u"やったー!", 138, 96);

    // Where the star is in each step of the handover. The min keeps later steps on the last row,
    // and the other pages take that row directly, so the star stays in his hand.
    constexpr Table<int, 4, 2> HAND_TO_HAND = {{115, 130}, {119, 131}, {129, 131}, {131, 130}};
    const Int2 star = HAND_TO_HAND[page == PAGE_AWARD ? std::min(GameUtil::GetTimeStep(AWARD, frame), 3) : 3];
    DrawStar(g, star[0], star[1]);
}

// The higher the rank, the higher he flies.
void DrawTossedPresident(Graphics& g, int frame, int rank) {
    constexpr int HANDS = SceneTimes::TOWNRANKUP_CARRYPY[0];
    const int clock = FlightClock(frame);
    const bool flying = clock >= 0;
    // At rank 3 the 15 cancels out and the height is the plain distance between the two CARRYPY
    // values; rank 5 adds 10 pixels to it, rank 1 takes 10 away.
    const int height = HANDS - SceneTimes::TOWNRANKUP_CARRYPY[1] - 15 + 5 * rank;
    const int lift = flying ? ToInt(GameUtil::GetParabolaValue(height, TOSS_CYCLE - TOSS_HOLD, clock)) : 0;
    DrawCommonFrame(g, 136, HANDS - lift, AppData::RESCOM_SEB_CHARA_PRESIDENTCURRY,
                    AppData::RESCOM_IMG_CHARA_PRESIDENTCURRY, flying ? 1 : 0);
    if (flying) UserData::apdat_->Draw_fukidashi(g, u"ばんざーい", 136, HANDS - 62);
}

void DrawRankStars(Graphics& g, int page, int frame, int rank) {
    constexpr FixedArray<int, 5> FLASH = {0, 1, 2, 1, 0};
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_RANKUP_FRAME), 78, 157);
    // The rank passed in is already the new one. On the award page its star is still being handed
    // over, so rank 4 shows three stars in the frame.
    const int stars = page == PAGE_AWARD ? rank - 1 : rank;
    for (int i = 0; i < stars; ++i) {
        // The bounds keep frame / 2 within the five entries of FLASH: frame 5 gives FLASH[2], the
        // peak, and frame 9 the last entry.
        const bool flashing = page == PAGE_NEW_STAR && i == stars - 1 && frame >= 0 && frame < 10;
        DrawStar(g, 94 + 13 * i, 172, flashing ? FLASH[frame / 2] : 0);
    }
}

void DrawCaption(Graphics& g, int rank) {
    const String text = ScreenText::LT(u"にランクアップしました！");
    // The line is centred on 120, with 26 pixels allowed for the star and the number before the
    // text: a text 100 wide starts at 120 - 63 = 57.
    const int x = UserData::Jp() ? 41 : 120 - (g.GetFont().StringWidth(text) + 26) / 2;
    DrawStar(g, x, 199);
    UserData::apdat_->DrawNumImage(g, AppData::RESCOM_SEB_NUMBER09, rank, x + 10, 193, 0, Graphics::ANCHOR_LEFT);
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    g.DrawString(text, x + 24, 193);
}

}  // namespace

void UserData::Draw_townRankUp(Graphics& g, int frame, int frame2, int page, const WindowList& crowd) const {
    const bool tossPage = page == PAGE_TOSS;
    panel::DrawAnnouncement(g, u"街のランクアップ");
    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_MC_BACK), 30, 67);
    DrawPresenter(g, page, frame);
    // The back row is painted before the president and the front row after him, so that he stands
    // in the middle of the crowd.
    if (tossPage) DispCurryHumans(g, LAYER_BACK, crowd, frame, frame2);
    if (tossPage && frame >= TOSS_BEGIN) DrawTossedPresident(g, frame, nowRank_);
    else DrawPresidentWithStar(g, page, frame);

    DrawRankStars(g, page, frame, nowRank_);
    // The caption waits until the new star has stopped flashing, which also takes 10 frames.
    if (tossPage || (page == PAGE_NEW_STAR && frame >= CAPTION_BEGIN)) DrawCaption(g, nowRank_);
    if (tossPage) {
        DispCurryHumans(g, LAYER_FRONT, crowd, frame, frame2);
        panel::DrawContinueMark(g, frame, GameUtil::GetLast(CROWD));
    }
}

// The crowd walks in from the right, turns to the president, and throws up its arms with every toss.
void UserData::DispCurryHumans(Graphics& g, int layer, const WindowList& crowd, int frame, int frame2) {
    const ClipScope clip(g, 30, 67, 180, 80);
    // CROWD_X holds where a member starts, not where he ends up: the distance walked is subtracted
    // from it below.
    const int walked = GameUtil::RateConvert(frame, CROWD[0], CROWD[1], 0, 150, true);
    const bool arrived = frame >= CROWD[1];
    // This is the clock that moves the president, so the arms are up in just the frames in which
    // he flies.
    const bool armsUp = frame >= TOSS_BEGIN && FlightClock(frame) >= 0;
    // Four walking steps of four frames each, so frame2 = 9 gives step 2. Those who wait or have
    // arrived keep step 0.
    const int step = frame >= CROWD[0] && !arrived ? frame2 % 16 / 4 : 0;

    for (const WindowItem& item : crowd) {
        const Array<int> member = item.As<Array<int>>();
        if (member[CROWD_LAYER] != layer) continue;
        const int facing = arrived ? member[CROWD_FACING] : panel::FACE_LEFT;
        const int lean = armsUp && facing >= panel::FACE_LEFT ? 1 : 0;
        const int body = panel::BodyImage(apdat_->characterData_[member[CROWD_ID]]);
        SetDispPlayerData(armsUp ? Character2::SEB_H_HAVEWALK : Character2::SEB_H_WALK, body, step, facing, frame);
        DrawDispPlayer(g, member[CROWD_X] - walked - lean, member[CROWD_Y], -1, step);
    }
}
