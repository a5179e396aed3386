// The window that slides in at the end of a month: first the monsters beaten, then the money.
#include "framework/graphics/Graphics.h"
#include "framework/text/Font.h"
#include "game/data/CharacterData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/ScreenText.h"
#include "game/draw/ViewArea.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// The frames of the result icons.
constexpr int ICON_RECORD = 2;
constexpr int ICON_TOWNPOINT = 4;

// Both pages slide between this offset and 0. All they draw is placed relative to x, so frame,
// text and figures move as one.
constexpr int HIDDEN_X = -104;

// The card counts only the money of the facilities, the monsters and the adventurers, so that its words for the income
// and the total are keys of its own: other languages say there what is counted, and Japanese does not show the blank.
constexpr const char16_t* TAKINGS = u"収入 ";
constexpr const char16_t* NET_TAKINGS = u"合計 ";
// The monster page uses this time to come in and the money page to go out. Between the two the
// card stands still at 0, so they look like one card changing its contents.
constexpr int SLIDE_TIME = 6;

void DrawResultIcon(Graphics& g, int x, int y, int icon) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_ICON_RESULT00, AppData::RESCOM_IMG_ICON_RESULT00, icon);
}

void DrawText(Graphics& g, const String& text, int x, int y, int anchor = Graphics::ANCHOR_DEFAULT) {
    // The colour is set on every call, so text doesn't depend on what was drawn before it.
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    g.DrawString(text, x, y, anchor);
}

void DrawFrame(Graphics& g, int x) {
    UserData::apdat_->DrawWindow3(g, x, ViewArea::VIEW_Y, 111, 61);
    UserData::apdat_->DrawBox(g, x + 3, ViewArea::VIEW_Y - 8, x + 107, ViewArea::VIEW_Y + 49);
}

// Four faces fit; of more, three are shown.
void DrawBeatenMonsters(Graphics& g, int x, const UserData& village) {
    const int count = village.monthDispData_[UserData::MDISP_MNUM];
    const bool cut = count >= 5;
    // With 7 beaten, faces stand at x + 8, 24 and 40 and the dots follow at 63. With 2 beaten, the
    // loop runs into the -1 in the third slot and stops. The count itself is printed in full
    // either way.
    const int faces = cut ? 3 : village.monthDieDatasDisp.Length();
    for (int i = 0; i < faces && village.monthDieDatasDisp[i] != -1; ++i) {
        panel::DrawMonsterFace(g, x + 8 + 16 * i, 44, village.monthDieDatasDisp[i], 1);
    }
    if (cut) DrawText(g, u"…", x + 63, 48);
    UserData::apdat_->Draw_count3(g, x + 101, 49, count, panel::DIGITS_GAIN);
}

void DrawTownPointsWon(Graphics& g, int centre, int points) {
    const EnglishFontSize size(g, 10);
    // The font is fetched after the size is set, so that the widths are measured in the font the
    // word is drawn in.
    const Font font = g.GetFont();
    const String word = ScreenText::LT(u"獲得!");
    // The points are drawn as images but measured as text, so the text width is stretched by a
    // sixth: 30 becomes 35.
    const int numberW = font.StringWidth(Concat(points)) * 7 / 6;
    // Half the width of the whole row, which is centred as one piece. In Japanese, digits 14 wide
    // give (14 + 56) / 2 = 35: the icon starts 35 left of the centre, the digits 15 left, and the
    // word ends 35 to the right.
    const int half = (numberW + (UserData::Jp() ? 56 : font.StringWidth(word) + 26)) / 2;
    DrawResultIcon(g, centre - half, 64, ICON_TOWNPOINT);
    UserData::apdat_->DrawNumImage(g, AppData::RESCOM_SEB_NUMBER13, points, centre - half + 20, 68, 0,
                                   Graphics::ANCHOR_LEFT);
    DrawText(g, word, centre + half, UserData::Jp() ? 66 : 67, Graphics::ANCHOR_RIGHT);
}

void DrawNoneBeaten(Graphics& g, int x, const Ref<CharacterData>& adventurer) {
    const String text = ScreenText::LT(u"今月は");
    if (UserData::Jp()) {
        DrawText(g, text, x + 28, 48);
        UserData::apdat_->Draw_count3(g, x + 84, 49, 0, panel::DIGITS_GAIN);
    } else {
        // Outside Japanese the words vary in length, so they are measured and centred with 12
        // pixels kept for the zero. A text 60 wide gives 36: it starts at x + 20 and the zero is
        // placed at x + 92.
        const int half = (g.GetFont().StringWidth(text) + 12) / 2;
        DrawText(g, text, x + 56 - half, 48);
        panel::DrawNumber(g, x + 56 + half, 49, 0, panel::DIGITS_GAIN);
    }
    // The backing goes down first, or it would cover the adventurer.
    WindowArt::Draw_charaBackRect(g, x + 22, 63, 16, 16);
    WindowArt::Draw_charaClip2(g, x + 22, 65, panel::BodyImage(adventurer), panel::FACE_RIGHT, 15, 14);
    DrawText(g, u"残念です", x + 40, 66, Graphics::ANCHOR_LEFT);
}

void DrawMonsterPage(Graphics& g, const UserData& village) {
    // Slides in over the first six counts; at count 3 the card is halfway, at -52.
    const int x = GameUtil::RateConvert(village.monthWindowStateCnt_, 0, SLIDE_TIME, HIDDEN_X, 0, true);
    const auto& figures = village.monthDispData_;
    DrawFrame(g, x);
    {
        // The block limits the smaller English type to the heading.
        const EnglishFontSize size(g, 10);
        DrawText(g, u"討伐ﾓﾝｽﾀｰ", x + 56, UserData::Jp() ? 30 : 31, Graphics::ANCHOR_CENTER);
    }
    // The choice hangs on the kills, not on the points: monsters worth nothing still get their
    // faces and a 0.
    if (figures[UserData::MDISP_MNUM] > 0) {
        DrawBeatenMonsters(g, x, village);
        DrawTownPointsWon(g, x + 58, figures[UserData::MDISP_MPOINT]);
    } else {
        DrawNoneBeaten(g, x, UserData::apdat_->characterData_[figures[UserData::MDISP_CHARADATAID]]);
    }
}

void DrawMoneyPage(Graphics& g, const UserData& village) {
    // The same last entry ends the page in AdvancePage, so the slide is timed to finish as the
    // page does. If it lasted 100 counts, the card would start to leave at 94 and be halfway at
    // 97. The decide key closes the page without this slide.
    const int end = GameUtil::GetLast(UserData::MWANIME_INCOME);
    const int x = GameUtil::RateConvert(village.monthWindowStateCnt_, end - SLIDE_TIME, end, 0, HIDDEN_X, true);
    DrawFrame(g, x);

    const EnglishFontSize size(g, 10);
    const bool english = UserData::En();
    const auto drawRow = [&](const String& label, int y, int amount, bool loss) {
        DrawText(g, label, x + (english ? 7 : 10), english ? y + 1 : y);
        // The digits sit one pixel below the line of a Japanese label and level with an English
        // one, which is itself moved down by one.
        UserData::apdat_->Draw_money(g, x + (english ? 103 : 101), y + 1, amount,
                                     loss ? panel::DIGITS_LOSS : panel::DIGITS_GAIN);
    };
    const auto& figures = village.monthDispData_;
    drawRow(TAKINGS, 32, figures[UserData::MDISP_ADD], false);
    drawRow(u"経費", 49, figures[UserData::MDISP_SUB], true);
    // Only a total below zero takes the loss digits; a month that breaks even is shown as a gain.
    drawRow(NET_TAKINGS, 66, figures[UserData::MDISP_SUM], figures[UserData::MDISP_SUM] < 0);
    // The record mark follows the total alone, even if the income was also a best.
    if (village.monthDispDataHighFlg_[UserData::MDISP_SUM]) DrawResultIcon(g, x + 102, 64, ICON_RECORD);
}

// Only a frame: the page has no contents.
void DrawSeasonPage(Graphics& g, int frame) {
    const int gone = GameUtil::GetLast(UserData::MWANIME_NEXTSEASON) - 3;
    // In over counts 6 to 18, out over the twelve counts before gone. With a last entry of 90,
    // gone is 87 and the frame leaves from 75, three counts before the page ends.
    const int x = frame < gone - 12 ? GameUtil::RateConvert(frame, 6, 18, -147, 0, true)
                                    : GameUtil::RateConvert(frame, gone - 12, gone, 0, -147, true);
    UserData::apdat_->DrawWindow3(g, x, 23, 154, 81);
    UserData::apdat_->DrawBox(g, x + 3, 15, x + 142, 92);
}

}  // namespace

void UserData::DrawMonthWindow(Graphics& g) const {
    // Drawing changes no state; the counts move on in UpdateMonthWindow. With the window closed
    // nothing is drawn.
    switch (monthWindowState_) {
        case MWSTATE_MONSTER: return DrawMonsterPage(g, *this);
        case MWSTATE_INCOME: return DrawMoneyPage(g, *this);
        case MWSTATE_NEXTSEASON: return DrawSeasonPage(g, monthWindowStateCnt_);
        default: return;
    }
}
