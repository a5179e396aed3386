// The title screen's picture, menu and slot window, and the adventurers who walk across it.
#include <algorithm>

#include "framework/compat/JLong.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/Language.h"
#include "framework/text/TextFormat.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/draw/CommonArt.h"
#include "game/form/FormManager.h"
#include "game/form/TitleForm.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "game/system/form/LanguageForm.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Paints the title screen from back to front and registers its touch areas on the way, so what is
// drawn also decides what can be tapped. titleFrame_ opens the stages one after another: scenery,
// logo, then the banner with the menu or the slot window. Coordinates belong to a column 240 wide,
// which SmartBeginPaint centres in the view. Update_titleAnime moves the walkers in ta_data, and
// Draw_titleAnime reads them, sorted by depth.
constexpr int LAYOUT_SIZE = 240;
constexpr int CENTER = Graphics::ANCHOR_CENTER;
constexpr int INK = Graphics::GetColorOfRGB(30, 30, 30);
constexpr int HIGHLIGHT = Graphics::GetColorOfRGB(200, 200, 255);
// The index is the menu value itself: selMenu_ is compared with it and the touch area carries it,
// so the order must follow MENU_START and MENU_RANKING.
constexpr FixedArray<const char16_t*, 2> MENU_NAMES = {u"スタート", u"ハイスコア"};

// The title is the first screen to have the view's font and the translations, so it measures the agents' balloons.
void MeasureBalloonsOnce(const Graphics& g) {
    // The first width doubles as the mark that the measuring is done.
    if (Character2::FUKIDASHI_W[0] != 0) return;
    for (int i = 0; i < Character2::FUKIDASHI_W.Length(); ++i) {
        Character2::FUKIDASHI_W[i] = g.GetFont().StringWidth(Character2::FUKIDASHI_STR[i]);
    }
}

// A hop of 12 frames in every 44.
int GetLogoHop(int framesAfterIntro) {
    const int phase = framesAfterIntro % 44;
    // k climbs from 0 to 6 and falls back, which makes the hop symmetrical. At phase 6 it gives
    // (8400 - 14400) / 1000 = -6, six pixels up. Past phase 12, and before the intro is over, k is
    // negative and the logo stays put.
    const int k = std::min(phase, 12 - phase);
    return k < 1 ? 0 : (200 * k * (k + 1) - 2400 * k) / 1000;
}

String FormatDate(int date) {
    const auto twoPlaces = [](int number) { return StringUtil::FormatString(Concat(number), 2); };
    // The parts are stored from 0 and shown from 1: 20305 reads as year 3, month 4, week 6. The
    // tabs separate the values for <0>, <1> and <2>.
    const String parts =
        Concat(twoPlaces(date / 10000 + 1), u'\t', twoPlaces(date % 10000 / 100 + 1), u'\t', date % 100 + 1);
    return MyFormBase::LT(u"<0>年<1>月<2>週", parts);
}

void DrawSlotIcon(Graphics& g, int saveType, int y) {
    // IMG_SL lists save data first, while SAVETYPE_SUSPEND is 0, hence the reversed index.
    const FixedArray<int, 6>& icon = TitleForm::IMG_SL[1 - saveType];
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_SAVELOAD), icon[0] + 39, icon[1] + y, icon[2], icon[3], icon[4],
                icon[5]);
}

void AddSlotTouch(Graphics& g, int saveType, int y) {
    GameView::AddTouch(g, GameView::ID_DLGSEL, 0, y + 79, LAYOUT_SIZE, 51, GameView::VALUE_SELECT + saveType);
}

void DrawFinger(Graphics& g, int x, int y) {
    CommonSheet(AppData::RESCOM_SEB_FINGER_L)->Draw(g, x, y, AppData::GetInstance().resCom_->img, -1);
}

// A layer of the picture: centred on the layout, and repeated to both sides in a view that is wider than it.
void DrawAcrossView(Graphics& g, const Ref<Image>& layer, int y) {
    const int width = layer->GetWidth();
    // The smallest count for which 2 * repeats + 1 layers cover the view. A layer 240 wide needs
    // none in a view of 240, and one on each side in a view of 480.
    const int repeats = Div(GameView::GetInstance().GetGameWidth() + width - 1, 2 * width);
    for (int i = -repeats; i <= repeats; ++i) g.DrawImage(layer, (LAYOUT_SIZE - width) / 2 + i * width, y);
}

void DrawWalker(Graphics& g, const FixedArray<int, TitleForm::HOBJP_END>& walker, int offsetY) {
    const Ref<CharacterData>& guest = AppData::GetInstance().characterData_[walker[TitleForm::HOBJP_PDATAID]];
    const int x = walker[TitleForm::HOBJP_PX];
    const int y = walker[TitleForm::HOBJP_PY] + offsetY;
    const int steps = walker[TitleForm::HOBJP_FRAME];
    // Four pictures of five steps each.
    const int picture = steps % 20 / 5;
    const int direct = walker[TitleForm::HOBJP_DIRECT] == 1 ? 1 : 2;
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_SHADOW00, AppData::RESCOM_IMG_SHADOW00, 0);
    // DrawDispPlayer is not given the direction or the job's image, so the look has to be set
    // before it, anew for each walker.
    UserData::SetDispPlayerData(0, guest->GetJob()->GetImgId(guest), picture, direct, steps);
    UserData::DrawDispPlayer(g, x, y, guest->equipDataId_[0], picture);
}

}  // namespace

void TitleForm::Draw(Graphics& g) {
    // An exception costs the rest of this frame's picture and is logged here, not passed on by
    // _draw to the caller.
    try {
        _draw(g);
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

void TitleForm::_draw(Graphics& g) {
    MeasureBalloonsOnce(g);
    // Must come before SmartBeginPaint, which moves the origin; the scope puts it back on every
    // way out, the early returns included.
    const OriginScope origin(g, 0, 0);
    SmartBeginPaint(g);

    const int height = view_->GetGameHeight();
    const Ref<Image>& village = resTitle_->img[RESTITLE_IMG_TITLE00];
    const Ref<Image>& foreground = resTitle_->img[RESTITLE_IMG_GRASS];
    DrawAcrossView(g, village, height - village->GetHeight());
    DrawAcrossView(g, resTitle_->img[RESTITLE_IMG_UPPER], 0);
    // Between the scenery and the foreground, so that the foreground covers the walkers where they
    // overlap.
    Draw_titleAnime(g);
    DrawAcrossView(g, foreground, height - foreground->GetHeight());

    if (titleFrame_ < title_anime[0]) return;
    DrawLogo(g, height);
    // Registered from the logo's first frame, so the intro already takes touches. The minimum
    // priority lets the areas of the menu and the slots go before it.
    GameView::AddTouch(GameView::ID_DLGCMD, TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
    if (titleFrame_ < title_anime[1]) return;

    DrawHouseBanner(g, height);
    if (state_ == STATE_MENU) {
        DrawSubtitle(g, height - 80);
        DrawMenu(g, height);
    }
    if (STAR) {
        g.SetColor(Graphics::RED);
        g.DrawString(u"☆", 2, 16);
    }
    const Ref<SubForm> window = SubForm::GetTopWindow();
    // The slot window stays visible beneath a menu opened from it, but gives way to other windows
    // and forms.
    if (state_ == STATE_SAVESLOT && (formMan_->GetTopForm() == this || (window && window->IsMenu()))) {
        DrawSlotWindow(g, (height - LAYOUT_SIZE) / 2);
    }
    // Another language needs all data and texts loaded again.
    LanguageForm::DrawButton(
        g, [this] { RestartFromBoot(); }, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
}

// The background is filled before the origin moves, so it covers the sides as well. In a view 400
// wide the origin then goes to x 80, and the sides lie at negative x and beyond 240.
void TitleForm::SmartBeginPaint(Graphics& g) {
    g.SetColor(11, 186, 255);
    g.FillRect(0, 0, view_->GetGameWidth(), view_->GetGameHeight());
    g.SetOrigin((view_->GetGameWidth() - LAYOUT_SIZE) / 2, 0);
}

void TitleForm::DrawLogo(Graphics& g, int viewHeight) {
    // Frames 10 to 74 make 64 steps. At frame 42 the logo has come 32 * 181 / 64 = 90 pixels, and
    // the cap holds it at 181 from frame 74 on, just before the menu appears.
    const int slideFrames = title_anime[1] - 1 - title_anime[0];
    const int slide = std::min(titleFrame_ - title_anime[0], slideFrames) * LOGO_SLIDE / slideFrames;
    const int y = viewHeight - LOGO_START + slide + GetLogoHop(titleFrame_ - title_anime[2]) - (En() ? 8 : 0);
    g.DrawImage(resTitle_->img[RESTITLE_IMG_LOGO], 2, y);
}

// The logo exists only in Japanese and English; a language pack gets the name in its own words below it.
void TitleForm::DrawSubtitle(Graphics& g, int y) {
    const String code = Language::GetLanguageCode();
    if (Jp() || code.IsEmpty() || code == Language::ENGLISH_CODE || code.StartsWith(u"*")) return;

    const String name = LT(u"グロームヴェイル");
    const FontScope font(g, 9);
    // The dark plate reaches one pixel past the text on both sides: for a width of 80 it runs from
    // 79 to 161, the text from 80 to 160. Short names still get a plate of 82.
    const int width = std::max(g.StringWidth(name), 80);
    g.SetColor(0, 0, 0, 96);
    g.FillRect(119 - width / 2, y - 0.5f, width + 2, g.GetFont().GetHeight() + (code == u"th" ? 6 : 1));
    g.SetColor(Graphics::WHITE);
    g.DrawString(name, 120, y, CENTER);
}

void TitleForm::DrawMenu(Graphics& g, int viewHeight) {
    g.DrawImage(resTitle_->img[RESTITLE_IMG_WINDOW], 137, viewHeight - 72);
    for (int i = 0; i < MENU_NAMES.Length(); ++i) {
        const int y = viewHeight - 73 + 22 * i;
        if (i == selMenu_) {
            g.SetColor(255, 150, 107);
            g.FillRect(152, y + 13, 73, 16);
        }
        g.SetColor(96, 87, 0);
        g.DrawString(MENU_NAMES[i], 188, y + 15, CENTER);
        if (i == selMenu_) g.DrawImage(resTitle_->img[RESTITLE_IMG_CURSOR], 127, y);
        GameView::AddTouch(g, GameView::ID_TITLEMENU, 138, y + 10, 100, 22, i);
    }
}

// An empty row offers a new game.
String TitleForm::SlotWindowHeading() const {
    if (selectSaveType_ == SAVETYPE_SUSPEND) return u"中断データから再開";
    return GetSummary(SAVETYPE_SAVE).IsEmpty() ? u"はじめから" : u"セーブデータを読込";
}

String TitleForm::SlotWindowFoot() const {
    // The same test as in SlotWindowHeading; the two must change together, or heading and foot
    // would promise different things.
    const bool newGame = selectSaveType_ == SAVETYPE_SAVE && GetSummary(SAVETYPE_SAVE).IsEmpty();
    return newGame ? u"空きスロットで新しく始めます" : u"データを選択してください";
}

void TitleForm::DrawSlotWindow(Graphics& g, int top) {
    apdat_->DrawWindow(g, 198, 146, top, LT(u"セーブスロット <0>/2", selectSave_ + 1), -12);
    // An inactive form shows no arrows and registers no areas for them, so the slot cannot be
    // changed by touch. The wobble moves both arrows outwards by 0 to 3 pixels.
    if (Active()) {
        const Ref<Seb>& arrows = CommonSheet(AppData::RESCOM_SEB_ARROW02);
        const int wobble = frame_ % 20 / 5;
        GameView::AddTouch(g, GameView::ID_DLGPAGE, 34 - wobble, top + 54, arrows, 3, GameView::KEYID_LEFT);
        GameView::AddTouch(g, GameView::ID_DLGPAGE, 203 + wobble, top + 54, arrows, 0, GameView::KEYID_RIGHT);
    }
    g.SetColor(60, 100, 200);
    g.DrawString(SlotWindowHeading(), 120, top + 69, CENTER);

    // The record type is also the row number: suspend data above, save data 47 pixels lower.
    for (const int saveType : {SAVETYPE_SUSPEND, SAVETYPE_SAVE}) {
        const int y = top + 47 * saveType;
        const bool empty = GetSummary(saveType).IsEmpty();
        apdat_->DrawBox(g, 29, y + 72, 210, y + 113);
        if (empty) DrawEmptySlotRow(g, saveType, y);
        else DrawSlotRow(g, saveType, y);
        // The finger disappears while a menu lies over the window; the row's highlight remains to
        // show what the menu is about.
        if (saveType == selectSaveType_ && formMan_->GetTopForm() == this) {
            DrawFinger(g, empty ? 177 : 181, y + (empty ? 105 : 96));
        }
    }
    g.SetColor(125, 158, 116);
    g.DrawString(SlotWindowFoot(), 120, top + 176, CENTER);
}

void TitleForm::DrawSlotRow(Graphics& g, int saveType, int y) {
    if (saveType == selectSaveType_) {
        const int width = Jp() ? 94 : 102;
        g.SetColor(HIGHLIGHT);
        g.FillRect(126 - width / 2, y + 90, width, 14);
    }
    AddSlotTouch(g, saveType, y);
    DrawSlotIcon(g, saveType, y + 90);

    const SlotSummary summary = GetSummary(saveType);
    g.SetColor(INK);
    g.DrawString(summary.name, 126, y + 91, CENTER);
    g.DrawString(TextFormat::Create(u"10,,+2"), FormatDate(summary.date), 34, y + 108);
    // The amount is kept as text. An empty summary has none to parse, which is why DrawSlotWindow
    // sends empty records to DrawEmptySlotRow.
    g.DrawString(YEN(u"Ｇ", JLong::ParseLong(summary.money)), 201, y + 108, Graphics::ANCHOR_RIGHT);
}

// Empty save data offers a new game. Empty suspend data is dimmed and cannot be chosen.
void TitleForm::DrawEmptySlotRow(Graphics& g, int saveType, int y) {
    const bool offered = saveType == SAVETYPE_SAVE;
    if (offered && saveType == selectSaveType_) {
        g.SetColor(HIGHLIGHT);
        g.FillRect(85, y + 98, 82, 14);
    }
    DrawSlotIcon(g, saveType, y + 99);
    g.SetColor(INK);
    g.DrawString(offered ? u"空きスロット" : u"中断データなし", 126, y + 99, CENTER);
    // Only the save row gets a touch area. What follows is the dimming, for suspend data alone,
    // and it comes last to cover the icon and the text.
    if (offered) return AddSlotTouch(g, saveType, y);

    const RenderModeScope half(g, Graphics::OP_ADD, 128);
    g.SetColor(Graphics::BLACK);
    g.FillRect(29, y + 84, 181, 41);
}

void TitleForm::Update_titleAnime() {
    for (int i = 0; i < HOBJ_MAX; ++i) {
        auto& walker = ta_data[i];
        if (!walker[HOBJP_EXIST]) continue;
        walker[HOBJP_FRAME] = NextCount(walker[HOBJP_FRAME]);
        // Direction 1 gives +1 and direction 0 gives -1.
        walker[HOBJP_PX] += (2 * walker[HOBJP_DIRECT] - 1) * TITLE_MOVE_V;
        if (walker[HOBJP_PX] < -10 || walker[HOBJP_PX] > LAYOUT_SIZE + 10) ResetHobjExist(i);
    }

    if (++apeear_cnt < APPEAR_TIME) return;
    // The wait starts again before the search for a free row. With all 20 rows taken, this figure
    // is dropped and the next chance comes after a full interval.
    apeear_cnt = 0;
    SetAppearCnt();
    const auto free = std::ranges::find_if(ta_data, [](const auto& row) { return !row[HOBJP_EXIST]; });
    if (free == ta_data.end()) return;

    auto& walker = *free;
    walker[HOBJP_EXIST] = 1;
    walker[HOBJP_PDATAID] = TITLE_GUEST[GameUtil::Random(TITLE_GUEST.Length())];
    walker[HOBJP_DIRECT] = GameUtil::Random(2);
    walker[HOBJP_PX] = walker[HOBJP_DIRECT] == 1 ? 0 : LAYOUT_SIZE;
    // Random draws from 0 to 99 and dividing by 99 makes both ends reachable: 0 gives 210, and
    // only 99 gives 217.
    walker[HOBJP_PY] = TITLE_INIT_PY_MIN + GameUtil::Random(100) * (TITLE_INIT_PY_MAX - TITLE_INIT_PY_MIN) / 99;
}

void TitleForm::SetAppearCnt() {
    // Between 20 and 70 updates; a draw of 50 gives 20 + 25 = 45.
    APPEAR_TIME = 20 + GameUtil::Random(100) * 50 / 99;
}

void TitleForm::ResetHobjExist(int index) {
    // Only the mark is cleared. The next figure in this row overwrites the other columns except
    // HOBJP_FRAME, whose count carries on.
    ta_data[index][HOBJP_EXIST] = 0;
}

void TitleForm::Draw_titleAnime(Graphics& g) {
    // Free rows are sorted too and skipped when drawing. ta_data keeps its own order, as only the
    // index pairs are swapped.
    for (int i = 0; i < HOBJ_MAX; ++i) zsort_mhobj[i] = {i, ta_data[i][HOBJP_PY]};
    for (int j = 0; j < HOBJ_MAX - 1; ++j) {
        for (int m = HOBJ_MAX - 1; m > j; --m) {
            if (zsort_mhobj[j][1] > zsort_mhobj[m][1]) std::swap(zsort_mhobj[j], zsort_mhobj[m]);
        }
    }

    // The walkers' y belongs to a layout 240 high. In a view of 400 they move down by 160 and keep
    // their distance from the bottom, as the village picture does.
    const int offsetY = view_->GetGameHeight() - LAYOUT_SIZE;
    for (const Int2& entry : zsort_mhobj) {
        if (ta_data[entry[0]][HOBJP_EXIST]) DrawWalker(g, ta_data[entry[0]], offsetY);
    }
}
