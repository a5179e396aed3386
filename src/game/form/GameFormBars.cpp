// The top bar, and the pieces from which the bottom bar is framed. Both stretch to any width from 240 up.
#include <algorithm>
#include <limits>

#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/draw/CommonArt.h"
#include "game/form/GameForm.h"
#include "game/surface/GameView.h"

namespace {

// The pieces of one bar, which lie side by side in one image. A piece is its source x and its width.
class BarPainter {
public:
    BarPainter(Graphics& g, int image, int sourceY, int height, int x, int y)
        : g_(g), image_(CommonImage(image)), sourceY_(sourceY), height_(height), x_(x), y_(y) {}

    // Each draws to the right of what was drawn before.
    void Put(Int2 piece) {
        g_.DrawImage(image_, x_, y_, piece[0], sourceY_, piece[1], height_);
        x_ += piece[1];
    }

    // The last copy is cut to what is left, so the run ends exactly at `width`. A piece 89 wide
    // over 98 goes down as 89 and then 9. A width of zero or less draws nothing.
    void Repeat(Int2 piece, int width) {
        for (int rest = width; rest > 0; rest -= piece[1]) Put({piece[0], std::min(piece[1], rest)});
    }

    // A left cap, a middle that repeats and a right cap; never narrower than the three together.
    void PutPanel(const Table<int, 3, 2>& pieces, int width) {
        const int caps = pieces[0][1] + pieces[2][1];
        // At or below the least width the three pieces go down in one draw, which works only
        // because they touch in the image: 118 + 13 = 131 and 131 + 97 = 228 for the top bar's
        // right panel.
        if (width <= caps + pieces[1][1]) return Put({pieces[0][0], caps + pieces[1][1]});
        Put(pieces[0]);
        // The left panel of the bottom bar at width 200 has caps of 15 and 13, so the middle fills
        // 172 as 62, 62 and 48.
        Repeat(pieces[1], width - caps);
        Put(pieces[2]);
    }

private:
    Graphics& g_;
    const Ref<Image>& image_;
    int sourceY_;
    int height_;
    int x_;
    int y_;
};

// Drops y and height, which the pieces of the bottom bar share; the painter is given them once.
constexpr Int2 PieceOf(const FixedArray<int, 4>& rectangle) {
    return {rectangle[0], rectangle[2]};
}

constexpr Table<int, 3, 2> PiecesOf(const Table<int, 3, 4>& rectangles) {
    return {PieceOf(rectangles[0]), PieceOf(rectangles[1]), PieceOf(rectangles[2])};
}

// Covers a place of the top bar with a clean part of its image.
void Wipe(Graphics& g, int x, int y, int sourceX, int width, int height) {
    // `y` serves as both target and source row, so this fits only a bar drawn at the top of its
    // target. Callers pick a `sourceX` that matches the frame piece under `x`, which restores the
    // same pixels.
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_TOP_BAR), x, y, sourceX, y, width, height);
}

// GetSeason gives 0 to 3, so -1 matches no season that was drawn.
void ForgetTopBar(AppData& apdat) {
    apdat.offSeason_ = apdat.offYear_ = apdat.offMonth_ = apdat.offWeek_ = apdat.offHour_ = apdat.offSec_ = -1;
}

// Goes from left to right because a stretching piece may be drawn wider than its place, and the
// next one covers the excess. Each piece has its own try, so one that throws leaves the others to
// be drawn.
void DrawTopBarFrame(Graphics& g) {
    for (int position = 0; position < GameForm::TBTYPE_MAX; ++position) {
        try {
            GameForm::Draw_topBarParts(g, position, GameForm::TBDRAW_TYPE[position],
                                       GameForm::Get_drawTopBarPartsOx(position), 0);
        } catch (const std::exception& e) {
            Log::Info(e);
            Swallow(e);
        }
    }
}

void DrawSeason(Graphics& g, AppData& apdat) {
    const int x = GameForm::Get_drawTopBarPartsOx(GameForm::TBTYPE_ICON) + 1;
    apdat.offSeason_ = GameForm::GetSeason(apdat.save_->ints[AppData::SAVEI_MONTH]);
    Wipe(g, x, 2, 3, 18, 18);
    DrawCommonFrame(g, x, 2, AppData::RESCOM_SEB_ICON_SEASON, AppData::RESCOM_IMG_ICON_SEASON, apdat.offSeason_);
}

// The save counts year, month and week from 0 and the bar shows them from 1. Numbers are anchored
// at their right edge, just before their mark, and each wipe ends before that mark: the month's
// covers x + 38 to x + 54, and its mark starts at x + 55.
void DrawDate(Graphics& g, AppData& apdat) {
    const int x = GameForm::Get_drawTopBarPartsOx(GameForm::TBTYPE_LEFT);
    const int digits = AppData::RESCOM_SEB_NUMBER01;
    // The marks for year, month and week follow the ten digits in their sheet.
    DrawCommonSheet(g, x + 25, 9, digits, 10);
    DrawCommonSheet(g, x + 55, 9, digits, 11);
    DrawCommonSheet(g, x + 78, 9, digits, 12);

    apdat.offYear_ = apdat.save_->ints[AppData::SAVEI_YEAR] + 1;
    apdat.offMonth_ = apdat.save_->ints[AppData::SAVEI_MONTH] + 1;
    apdat.offWeek_ = apdat.save_->ints[AppData::SAVEI_WEEK] + 1;
    Wipe(g, x, 9, 22, 25, 12);
    apdat.DrawNumImage(g, digits, apdat.offYear_, x + 23, 9, 1, Graphics::ANCHOR_RIGHT);
    Wipe(g, x + 38, 9, 60, 16, 12);
    apdat.DrawNumImage(g, digits, apdat.offMonth_, x + 54, 9, 0, Graphics::ANCHOR_RIGHT);
    Wipe(g, x + 68, 9, 90, 8, 12);
    apdat.DrawNumImage(g, digits, apdat.offWeek_, x + 76, 9, 0, Graphics::ANCHOR_RIGHT);
}

void DrawMoney(Graphics& g, AppData& apdat) {
    apdat.offMoney_ = apdat.save_->lngs[AppData::SAVEL_MONEY];
    Wipe(g, GameForm::Get_drawTopBarPartsOx(GameForm::TBTYPE_RIGHT), 3, 118, 118, 16);
    g.SetColor(apdat.offMoney_ < 0 ? Graphics::RED : Graphics::GetColorOfRGB(89, 84, 67));
    const String text = MyFormBase::YEN(u"Ｇ", apdat.offMoney_);
    g.DrawString(text, GameForm::Get_drawTopBarPartsOx(GameForm::TBTYPE_END) - g.GetFont().StringWidth(text) - 5, 6);
}

}  // namespace

void GameForm::InitOffscreen() {
    ForgetTopBar(*apdat_);
    // Money can be negative, as a debt is drawn in red, so -1 could be a real amount here.
    apdat_->offMoney_ = std::numeric_limits<int>::min();
}

void GameForm::UpdateOffscreenTopBar(Graphics& g) {
    ForgetTopBar(*apdat_);
    apdat_->offMoney_ = apdat_->offWeatherAlpha_ = -1;
    // The frame must come first, since it would paint over the season, date and money.
    DrawTopBarFrame(g);
    DrawSeason(g, *apdat_);
    DrawDate(g, *apdat_);
    DrawMoney(g, *apdat_);
}

// Returns where a position starts, as the sum of the widths before it; TBTYPE_MAX gives the end of
// the bar. At a view width of 340 the starts are 0, 3, 23, 112, 119, 217 and 336, and the end is
// 350. At 240 the second stretch has no width.
int GameForm::Get_drawTopBarPartsOx(int type) {
    const int extra = GameView::GetInstance().GetGameWidth() - 240;
    const FixedArray<int, TBTYPE_MAX> widths = {
        TBDATA[TBTYPE_ST][1] + extra * OVERVALUEOFF_RATE[0] / 100,
        TBDATA[TBTYPE_ICON][1],
        TBDATA[TBTYPE_LEFT][1],
        TBDATA[TBTYPE_TIME][1],
        extra * OVERVALUEOFF_RATE[1] / 100,
        TBDATA[TBTYPE_RIGHT][1],
        TBDATA[TBTYPE_END][1] + extra * OVERVALUEOFF_RATE[2] / 100 +
            10,  // well past the edge, whatever was rounded off
    };
    int x = 0;
    for (int position = 0; position < std::min(type, TBTYPE_MAX); ++position) x += widths[position];
    return x;
}

void GameForm::Draw_topBarParts(Graphics& g, int posType, int drawType, int dx, int dy) {
    Draw_topBarParts2(g, drawType, dx, dy, Get_drawTopBarPartsOx(posType + 1) - Get_drawTopBarPartsOx(posType));
}

void GameForm::Draw_topBarParts2(Graphics& g, int type, int dx, int dy, int w) {
    if (w < 1) return;
    BarPainter bar(g, AppData::RESCOM_IMG_TOP_BAR, TBDATA_SY, TBDATA_SH, dx, dy);
    switch (type) {
        case TBTYPE_LEFT:
        // Never narrower than one whole piece: the first position is 3 wide in a view of 340 but
        // gets 89 pixels, which the icon and date pieces then cover.
        case TBTYPE_LEFT2: return bar.Repeat(TBLEFT_DATA[0], std::max(w, TBAR_LEFT_BASE_W));
        case TBTYPE_RIGHT: return bar.PutPanel(TBRIGHT_DATA, w);
        default: return bar.Put(TBDATA[type]);
    }
}

// Spring begins with month 2.
int GameForm::GetSeason(int month) {
    // Months count from 0. Adding 10 instead of subtracting 2 keeps the remainder from going
    // negative: month 2 gives 0, month 11 gives 9 / 3 = 3, and month 0 gives 10 / 3 = 3.
    return (month + 10) % 12 / 3;
}

// The icon ignores `w`. The panels take it as a wish and are at least 90 wide on the left and 129
// on the right.
void GameForm::Draw_btmBarParts(Graphics& g, int type, int dx, int dy, int w) {
    BarPainter bar(g, AppData::RESCOM_IMG_BTMBAR, BBAR_ICON_DATA[1], BBAR_ICON_DATA[3], dx, dy);
    switch (type) {
        case BBARTYPE_ICON: return bar.Put(PieceOf(BBAR_ICON_DATA));
        case BBARTYPE_LEFT: return bar.PutPanel(PiecesOf(BBAR_LEFT_DATA), w);
        case BBARTYPE_RIGHT: return bar.PutPanel(PiecesOf(BBAR_RIGHT_DATA), w);
        default: break;
    }
}
