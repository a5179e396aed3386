// The banner that offers a bonus, and the card that suggests a friend.
#include <algorithm>

#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "framework/util/Graph.h"
#include "game/form/GameForm.h"
#include "game/main/AppData.h"
#include "game/system/FriendData.h"
#include "game/system/TavroText.h"
#include "game/system/form/FriendFormKit.h"

namespace {

// The band unrolls first; then each plate slides in from the left.
constexpr int SLIDE_FRAMES = 8;
constexpr int TITLE_FRAME = 8;
// The title takes SLIDE_FRAMES to arrive, and the plate starts as it lands: 8 + 8 = 16.
constexpr int PLATE_FRAME = 16;
constexpr int TITLE_WIDTH = 153;
constexpr int PLATE_WIDTH = 204;
constexpr const char16_t* SMALL_TEXT = u"10,,+1";

// Moves an item from just outside the left edge (-width) to the x that centres it in the view. The
// frame counts from the item's own start, so callers subtract TITLE_FRAME or PLATE_FRAME first. In
// a view 240 wide, the plate would stop at (240 - 204) / 2 = 18.
int SlideIn(int width, int frame) {
    return Graph::Easing(-width, (GameForm::VIEW_W - width) / 2, SLIDE_FRAMES, frame, 80);
}

// Opens up and down from the middle at once. The height is 0 at frame 0, where DrawBonusObi draws
// nothing, 65 at frame 5, and stays at 66 from frame 6.
void DrawBand(Graphics& g, int middle, int frame) {
    const int height = std::min(frame * 13, 66);
    // The division comes first, so the width grows by a whole number of pixels: in a view 240 wide
    // by 45 a frame, with the cap reached at frame 6.
    const int width = std::min(GameForm::VIEW_W, frame * ((GameForm::VIEW_W - 60) / 4));
    const RenderModeScope translucent(g, Graphics::OP_ADD, 192, 63);
    FriendForm::DrawBonusObi(g, 0, middle - height / 2, width, height, Rgb(241, 178, 50), Rgb(234, 215, 12),
                             Rgb(246, 222, 12));
}

}  // namespace

// Each stage returns early until its frame has come, so the tests must stay in rising order. The
// buttons appear at PLAY_BONUS_END_FRAME, the same frame from which UpdateBonusOffer accepts an
// answer.
void FriendForm::DrawBonusOffer(Graphics& g) {
    DrawDim(g);
    // Draw has moved the origin to the centred area. The band and the slides need x to count from
    // the view's left edge, while y keeps its offset.
    g.SetOrigin(0, g.GetOriginY());
    const int middle = (240 - g.GetOriginY()) / 2;
    DrawBand(g, middle, frame_);

    if (frame_ < TITLE_FRAME) return;
    const int titleLeft = SlideIn(TITLE_WIDTH, frame_ - TITLE_FRAME);
    FillRect3(g, titleLeft, middle - 39, TITLE_WIDTH, 19, Rgb(255, 210, 25), Rgb(255, 224, 72), Rgb(255, 250, 226));
    g.SetColor(COLOR_BLACK);
    if (type_ == TYPE_PLAY_BONUS1) {
        g.DrawString(LF(SMALL_TEXT), TavroText::LT(u"ﾌﾚﾝﾄﾞﾎﾞｰﾅｽ(<0>分毎)", friendData_->PLAY_BONUS_INTERVAL_MINUTE),
                     titleLeft + 76, middle - 36, Graphics::ANCHOR_CENTER);
    } else {
        g.DrawString(TavroText::LT(u"ﾌﾚﾝﾄﾞﾎﾞｰﾅｽ"), titleLeft + 76, middle - 36, Graphics::ANCHOR_CENTER);
    }

    if (frame_ < PLATE_FRAME) return;
    const int left = SlideIn(PLATE_WIDTH, frame_ - PLATE_FRAME);
    FillRect2(g, left, middle - 16, PLATE_WIDTH, 54, Rgb(7, 56, 158), Rgb(206, 217, 152));
    // FillRect2 paints an edge one pixel wide and its inner colour. Starting two pixels in leaves
    // one ring of that colour around the gradient.
    DrawGradation(g, left + 2, middle - 14, 0, 0, 200, 50, 114, 142, 176, 80, 86, 155);
    DrawBonusFigures(g, left, middle);
    DrawBonusAmount(g, left, middle);

    if (frame_ < PLAY_BONUS_END_FRAME) return;
    // White is more than the label colour here: DrawCommand reads it and picks the dark button
    // faces.
    g.SetColor(COLOR_WHITE);
    DrawButton(g, u"受け取る", left + 70, middle + 18, 52, 0, select_ == 0);
    DrawButton(g, u"また次回", left + 140, middle + 18, 52, 1, select_ == 1);
}

// The two talk until the plate has arrived, and then clap.
void FriendForm::DrawBonusFigures(Graphics& g, int left, int middle) const {
    const bool clap = frame_ >= PLAY_BONUS_END_FRAME;
    const int length =
        resFriend_->seb[clap ? RESFRIEND_SEB_CLAP_ASSIST00R : RESFRIEND_SEB_TALK_ASSIST00R]->GetMaxFrame();
    // The clap counts from the frame of the switch, so it begins at its first picture. Both
    // figures get the same frame and stay in step.
    const int frame = Mod(clap ? frame_ - PLAY_BONUS_END_FRAME : frame_, length);
    // The figures are anchored at middle + 41, below the plate's inner edge at middle + 36, so the
    // clip cuts off what hangs over.
    const ClipScope plate(g, left + 2, middle - 14, 200, 50);
    resFriend_->DrawSeb(g, left + 16, middle + 41, clap ? RESFRIEND_SEB_CLAP_ASSIST01R : RESFRIEND_SEB_TALK_ASSIST01R,
                        frame);
    resFriend_->DrawSeb(g, left + 190, middle + 41, clap ? RESFRIEND_SEB_CLAP_ASSIST00D : RESFRIEND_SEB_TALK_ASSIST00D,
                        frame);
}

void FriendForm::DrawBonusAmount(Graphics& g, int left, int middle) const {
    const FriendData& data = *friendData_;
    g.SetColor(COLOR_WHITE);
    if (type_ == TYPE_PLAY_BONUS1) {
        // These are the minutes that CollectPlayBonus sets back to 0 once the bonus is accepted.
        const String played = HoursAndMinutes(data.Saved(FriendData::FRISAVEI_MINUTE_DIFF).Get());
        g.DrawString2(LF(SMALL_TEXT),
                      TavroText::LT(u"ﾌﾚﾝﾄﾞから <co=254,233,1><0></co>時間<co=254,233,1><1></co>分 取得", played),
                      left + 102, middle - 11, Graphics::ANCHOR_CENTER);
    } else {
        g.DrawString2(TavroText::LT(u"フレンドが<co=254,233,1><0>人</co>増えました!", data.newFriendList_.Size()),
                      left + 102, middle - 11, Graphics::ANCHOR_CENTER);
    }

    resFriend_->DrawSeb(g, left + 59, middle + 2, RESFRIEND_SEB_TICKET);
    if (type_ == TYPE_PLAY_BONUS1) {
        apdat_->DrawNumImage(g, AppData::RESCOM_SEB_NUMBER10, data.GetPlayBonus(), left + 87, middle + 5, 0,
                             Graphics::ANCHOR_CENTER);
    } else {
        // Widening the first factor makes the whole product 64-bit, which is what DrawNumImage
        // takes.
        DrawNumImage(g, RESFRIEND_SEB_NUM_TICKET, int64_t{data.PLAY_NEW_FRIEND_BONUS} * data.newFriendList_.Size(),
                     left + 87, middle + 5, 0, Graphics::ANCHOR_CENTER);
    }
    resFriend_->DrawSeb(g, left + 98, middle + 4, RESFRIEND_SEB_GET, 0);

    if (type_ == TYPE_PLAY_BONUS1 && data.GetPlayBonus() >= data.PLAY_BONUS_MAX) {
        g.SetColor(COLOR_WHITE);
        g.DrawString(LF(SMALL_TEXT), TavroText::LT(u"(最大)"), left + 133, middle + 5, Graphics::ANCHOR_LEFT);
    }
}

// Returns the card's area, or nothing if the pack or a stranger to suggest is lacking. In that
// case nothing is drawn and drawRandomFriend_result keeps its earlier value.
std::optional<FriendForm::Rect> FriendForm::DrawRandomFriend(Graphics& g, int center, int top) {
    LoadResource();
    const Ref<Friend> stranger = MyFriend::GetInstance().GetRandomFriend();
    if (!resFriend_ || !stranger) return std::nullopt;

    {
        // The block ends the blending before the frame and the texts are drawn.
        const RenderModeScope translucent(g, Graphics::OP_ADD, 200, 55);
        DrawGradation(g, center - 74, top + 1, 0, 0, 148, 51, 99, 84, 149, 159, 128, 186);
    }
    DrawRect(g, center - 75, top, 148, 51, Rgb(92, 50, 104));

    g.SetColor(COLOR_WHITE);
    g.DrawString(TavroText::LT(u"<0>さん", stranger->name_.Get()), center, top + 4, Graphics::ANCHOR_CENTER);
    g.DrawString(TavroText::LT(u"ﾌﾟﾚｲ <0>時間<1>分", HoursAndMinutes(stranger->minute_.Get())), center, top + 20,
                 Graphics::ANCHOR_CENTER);
    g.SetColor(85, 50, 16);
    g.DrawStringBold(TavroText::LT(u"申請してみる"), center, top + 37, Rgb(255, 246, 222), Graphics::ANCHOR_CENTER);

    resFriend_->DrawSeb(g, center - 71, top + 50, RESFRIEND_SEB_STUDENT, 2);
    resFriend_->DrawSeb(g, center + 54, top + 50, RESFRIEND_SEB_STUDENT, 1);
    resFriend_->DrawSeb(g, center - 33, top - 11, RESFRIEND_SEB_TRIAL, 0);
    drawRandomFriend_result = {center - 75, top, 150, 53};
    return drawRandomFriend_result;
}
