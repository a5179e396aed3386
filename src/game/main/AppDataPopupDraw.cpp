// The bars of the pop-up messages. Each is a left end, a stretchable middle and a right end from one picture.
#include <algorithm>

#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "game/data/CharacterData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/ScreenText.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"

namespace {

constexpr FixedArray<int, PopupMessage::SLOT_NUM> SLOT_HEIGHT = {21, 19};

constexpr int BAR_HEIGHT = 22;
constexpr int LEFT_END_WIDTH = 32;
constexpr int PORTRAIT_END_WIDTH = 30;  // the left end of the level-up bar
constexpr int MIDDLE_PIECE_WIDTH = 108;
constexpr int MIDDLE_PIECE_LIMIT = 5;
constexpr int PICTURE_WIDTH = 176;
constexpr int RIGHT_END_WIDTH = 12;

constexpr int WIDE_BAR = 192;  // from this width on, English is set smaller
constexpr int SMALL_FONT_SIZE = 11;
constexpr int SMALLEST_FONT_SIZE = 9;
constexpr int LEVEL_UP_BAR_LIMIT = 228;
constexpr int GAIN_SPACING = 7;
constexpr int FIRST_PARAM_ICON_FRAME = 4;
constexpr int POPULARITY_PLATE_WIDTH = 64;
constexpr int TOWN_POINT_ICON_FRAME = 4;

// How much of the bar has slid into view.
int VisibleHeight(const PopupMessage& popup, int height) {
    constexpr int SLIDE = PopupMessage::SLIDE_TIME;
    if (popup.counter <= 0) return 0;
    if (popup.counter <= SLIDE) return height * popup.counter / SLIDE;
    const int leaving = popup.counter - SLIDE - popup.showTime;
    return leaving >= 0 ? height - height * leaving / SLIDE : height;
}

int BarLeft() {
    return GameView::GetInstance().GetSideSoftWidth();
}

int PlainWidth(Graphics& g, const String& text) {
    return g.StringWidth(TextLayout::RemoveColorTag(text));
}

void DrawBarPiece(Graphics& g, int x, int y, int sourceX, int width) {
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_HISHO_TALK), x, y, sourceX, 0, width, BAR_HEIGHT);
}

// Her face, as a badge on a notice; or, on the line that is alone at the foot of the view, all of her, standing in the
// end's box with her head above the bar.
void DrawLeftEnd(Graphics& g, int x, int y, bool standing = false) {
    DrawBarPiece(g, x, y, 0, LEFT_END_WIDTH);
    if (standing) {
        DrawCommonFrame(g, x + 10, y + 20, AppData::RESCOM_SEB_CHARA_HISHOKO01, AppData::RESCOM_IMG_CHARA_HISHOKO01);
    } else {
        g.DrawImage(CommonImage(AppData::RESCOM_IMG_CHARA_HISHOKO01), x + 2, y + 3, 0, 0, 16, 19);
    }
}

// The popularity gauge stands at the right end of the rows of the lines at the foot of the view.
int PopularityPlateLeft() {
    return GameForm::VIEW_W - GameView::GetInstance().GetSideSoftWidth() - POPULARITY_PLATE_WIDTH;
}

// The middle of a bar that begins at x with a left end of that width.
void DrawMiddle(Graphics& g, int x, int y, int leftEndWidth, int width) {
    for (int done = 0; done < width; done += MIDDLE_PIECE_WIDTH) {
        DrawBarPiece(g, x + leftEndWidth + done, y, leftEndWidth, std::min(width - done, MIDDLE_PIECE_WIDTH));
    }
}

void DrawRightEnd(Graphics& g, int x, int y, int width = RIGHT_END_WIDTH) {
    DrawBarPiece(g, x, y, PICTURE_WIDTH - width, width);
}

void DrawPortrait(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer) {
    const ClipScope clip(g, x + 2, y + 2, 18, 18);
    UserData::SetDispPlayerData(AppData::RESHUMAN_SEB_WALK, panel::BodyImage(adventurer), 0, panel::FACE_RIGHT, 0);
    UserData::DrawDispPlayer(g, x + 11, y + 25);
}

// Of the icon and the number. A gain is {battle parameter or -1, increase}.
int GainWidth(Int2 gain) {
    return AppData::ICON_EP_LEN[gain[0]] + 8 * AppData::GetFig(gain[1]) + 10;
}

int LevelUpMiddleWidth(int textWidth, ArrayView<Int2> gains) {
    constexpr int LIMIT = LEVEL_UP_BAR_LIMIT - PORTRAIT_END_WIDTH;
    int width = textWidth + 6;
    for (const Int2& gain : gains) {
        if (gain[0] == -1) continue;
        if (width + GainWidth(gain) >= LIMIT) break;
        width += GainWidth(gain) + GAIN_SPACING;
    }
    return std::min(width, LIMIT);
}

// The bar makes room for all gains but shows the first half of the list.
void DrawGains(Graphics& g, int x, int y, int limit, ArrayView<Int2> gains) {
    for (int i = 0; i < gains.Length() / 2; ++i) {
        const Int2& gain = gains[i];
        if (gain[0] == -1) continue;
        const int right = x + GainWidth(gain);
        if (right >= limit) break;
        DrawCommonFrame(g, x, y + 3, AppData::RESCOM_SEB_ICON_PARAM00, AppData::RESCOM_IMG_ICON_PARAM,
                        FIRST_PARAM_ICON_FRAME + gain[0]);
        AppData::GetInstance().Draw_plusValue(g, right, y + 6, gain[1], AppData::RESCOM_SEB_NUMBER08);
        x = right + GAIN_SPACING;
    }
}

void DrawPopup(AppData& game, Graphics& g, const PopupMessage& popup, int y) {
    const String& text = popup.text->GetText();
    switch (popup.kind) {
        case UserData::PUPID_LVUP: return game.Draw_helpMessage2(g, text, y, popup.gains, popup.charaDataId);
        case UserData::PUPID_BOSS_EXIST: return game.Draw_helpMessage_bossExist(g, text, y, popup.param);
        case UserData::PUPID_GET_TOWNPOINT: return;
        default: return game.Draw_helpMessage(g, text, y);
    }
}

}  // namespace

void AppData::DrawPopupMessage(Graphics& g, int bottom) {
    const int slots = std::min(popupMessages_.Size(), PopupMessage::SLOT_NUM);
    int y = bottom;
    for (int slot = 0; slot < slots; ++slot) {
        drawPopupMessage_heights[slot] = std::max(VisibleHeight(*popupMessages_[slot], SLOT_HEIGHT[slot]), 0);
        y -= drawPopupMessage_heights[slot];
    }
    if (y == bottom) return;

    const ClipScope clip(g, GameForm::VIEW_X, GameForm::VIEW_Y, GameForm::VIEW_W, bottom - GameForm::VIEW_Y);
    for (int slot = slots - 1; slot >= 0; --slot) {
        if (drawPopupMessage_heights[slot] > 0) DrawPopup(*this, g, *popupMessages_[slot], y);
        y += drawPopupMessage_heights[slot];
    }
}

void AppData::Draw_helpMessage(Graphics& g, const String& text, int y, bool standing) {
    const int x = BarLeft();
    DrawLeftEnd(g, x, y, standing);

    const bool japanese = Language::Japanese();
    const int rightEndWidth = japanese ? 16 : 13;
    // The line ends before the popularity gauge, in smaller letters where it needs them in either language, and in
    // English from a width on; a text too long for the smallest still shows whole.
    const int room = PopularityPlateLeft() - x - LEFT_END_WIDTH;
    const auto overflows = [&] { return PlainWidth(g, text) + rightEndWidth > room; };
    const FontScope font(g);
    if (overflows() || (!japanese && PlainWidth(g, text) + rightEndWidth >= WIDE_BAR)) {
        for (int size = SMALL_FONT_SIZE; size >= SMALLEST_FONT_SIZE; --size) {
            ScreenText::SetGraphicsFontSize(g, size);
            if (!overflows()) break;
        }
    }

    const int screenRoom = GameView::GetInstance().GetGameWidth() - 2 * x - LEFT_END_WIDTH;
    const int width =
        std::min({PlainWidth(g, text) + rightEndWidth, screenRoom, MIDDLE_PIECE_LIMIT * MIDDLE_PIECE_WIDTH});
    DrawMiddle(g, x, y, LEFT_END_WIDTH, width);
    g.SetColor(PopupMessage::TEXT_COLOR);
    g.DrawString2(text, x + (japanese ? 32 : 29), y + 6);
    DrawRightEnd(g, x + LEFT_END_WIDTH + width - rightEndWidth, y, rightEndWidth);
}

void AppData::Draw_helpMessage2(Graphics& g, const String& text, int y, ArrayView<Int2> param, int charaDataId) {
    const int x = BarLeft();
    DrawBarPiece(g, x, y, 0, PORTRAIT_END_WIDTH);
    DrawPortrait(g, x, y, characterData_[charaDataId]);

    const int textWidth = PlainWidth(g, text);
    const int width = LevelUpMiddleWidth(textWidth, param);
    const int right = x + PORTRAIT_END_WIDTH + width;
    DrawMiddle(g, x, y, PORTRAIT_END_WIDTH, width);
    g.SetColor(PopupMessage::TEXT_COLOR);
    g.DrawString2(text, x + PORTRAIT_END_WIDTH, y + 6);
    DrawGains(g, x + textWidth + 36, y, right, param);
    DrawRightEnd(g, right, y);
}

void AppData::Draw_helpMessage_bossExist(Graphics& g, const String& text, int y, ArrayView<int> param) {
    // A gap as wide as a space keeps the face off the first word.
    constexpr int FACE_GAP = 4;
    constexpr int FACE_ROOM = 55 + FACE_GAP;
    const int x = BarLeft();
    // A long name takes smaller letters, so that the popularity lost stays in sight.
    std::optional<EnglishFontSize> smaller;
    const int room = GameView::GetInstance().GetGameWidth() - x;
    for (int size = SMALL_FONT_SIZE; !Language::Japanese() && size >= SMALLEST_FONT_SIZE; --size) {
        if (PlainWidth(g, text) + FACE_ROOM < room) break;
        smaller.reset();
        smaller.emplace(g, size);
    }
    const int textWidth = PlainWidth(g, text);
    DrawLeftEnd(g, x, y);
    DrawMiddle(g, x, y, LEFT_END_WIDTH, textWidth + 23 + FACE_GAP);
    panel::DrawMonsterFace(g, x + 31, y + 2, param[0], 1);
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    g.DrawString2(text, x + textWidth + 50 + FACE_GAP, y + 6, Graphics::ANCHOR_RIGHT);
    DrawRightEnd(g, x + textWidth + 55 + FACE_GAP, y);
}

void AppData::Draw_helpMessage_townPoint(Graphics& g, const String& /*text*/, int y, ArrayView<int> param) {
    const String before = u"ﾓﾝｽﾀｰ討伐で";
    const String after = u"獲得しました";
    const int points = param[0];
    const int x = BarLeft();
    const int textX = x + LEFT_END_WIDTH;
    const int iconX = textX + g.StringWidth(before) + 2;
    const int width = g.StringWidth(before) + g.StringWidth(after) + g.StringWidth(Concat(points)) * 7 / 6 + 29;

    DrawLeftEnd(g, x, y);
    DrawMiddle(g, x, y, LEFT_END_WIDTH, width);
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    g.DrawString(before, textX, y + 6, Graphics::ANCHOR_LEFT);
    DrawCommonFrame(g, iconX, y + 3, RESCOM_SEB_ICON_RESULT00, RESCOM_IMG_ICON_RESULT00, TOWN_POINT_ICON_FRAME);
    DrawNumImage(g, RESCOM_SEB_NUMBER13, points, iconX + 18, y + 7, 0, Graphics::ANCHOR_LEFT);
    g.DrawString(after, textX + width - 5, y + 6, Graphics::ANCHOR_RIGHT);
    DrawRightEnd(g, textX + width, y);
}
