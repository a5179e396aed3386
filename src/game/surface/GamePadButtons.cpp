// How the pad draws and registers one button, and its clock, battery gauge and version.
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JCalendar.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/Language.h"
#include "game/form/FormManager.h"
#include "game/main/AppData.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"
#include "game/surface/SheetPiece.h"

namespace {

using Float2 = Graphics::Float2;

// Draws one pad button at a time and registers its touch area in the same step. AddTouch with a
// Graphics makes the position absolute, then takes one of three ways: the shrunk soft key, which
// registers its own area, the disabled look without an area, or the normal look followed by the
// other AddTouch. A button id picks a row of COMPONENTS, and that row names the pieces in TEXTURES
// for each state. The clock keeps its calendar and the bounds of the current minute between calls.
constexpr int CENTERED = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

// The ratio scales width and height only. DrawScaledImage adds the piece's own offset in full, so
// a piece with the offset -5, -7 moves by that much at any ratio.
void DrawShrunk(Graphics& g, float x, float y, int piece, float ratio) {
    const SheetPiece::Row& row = GamePad::TEXTURES[piece];
    GamePad::DrawScaledImage(g, x, y, ToInt(ratio * row[GamePad::T_W]), ToInt(ratio * row[GamePad::T_H]), piece);
}

// A shrunk key keeps to its corner of the screen.
Float2 GetShrunkPosition(float x, float y, int piece, float ratio) {
    // The units a side loses by shrinking: at ratio 0.8 a width of 73 becomes 58, so the loss is
    // 15.
    const auto loss = [&](int column) {
        const int size = GamePad::TEXTURES[piece][column];
        return size - ToInt(ratio * size);
    };
    const bool onTheLeft = x < GameView::GetInstance().GetGameWidth();
    // A left key keeps its x and a right key moves right by the lost width, which holds its outer
    // edge in place. Both move down by the lost height, so the lower edge stays too.
    return {onTheLeft ? x : x + loss(GamePad::T_W), y + loss(GamePad::T_H)};
}

// The centre lies one unit up and left of the middle: a 73 by 37 piece without offset, at 0, 0 and
// ratio 1, gives 35.5, 17.5.
Float2 GetLabelCentre(float x, float y, int piece, float ratio) {
    const SheetPiece::Row& row = GamePad::TEXTURES[piece];
    return {x + ratio * (row[GamePad::T_X] + row[GamePad::T_W]) * 0.5f - 1,
            y + ratio * (row[GamePad::T_Y] + row[GamePad::T_H]) * 0.5f - 1};
}

// The pressed piece with the button's margins, relative to the button.
Rectangle GetReach(int id) {
    using P = GamePad;
    // Needs a button with a pressed piece, because C_TEX_ON is used as an index here. A positive
    // margin pushes the edge outwards and a negative one pulls it in: ID_SOFT1 with the offset -5
    // and C_L 10 starts at -15.
    const FixedArray<int, 7>& comp = P::COMPONENTS[id];
    const SheetPiece::Row& on = P::TEXTURES[comp[P::C_TEX_ON]];
    return {on[P::T_X] - comp[P::C_L], on[P::T_Y] - comp[P::C_T], on[P::T_W] + comp[P::C_R], on[P::T_H] + comp[P::C_B]};
}

// How much further than usual the back key reaches to the left and upwards on the top screen.
Int2 GetBackKeyGrowth(int padMode) {
    const Ref<FormBase> top = FormManager::GetInstance().GetTopForm();
    // Without a top form the id is -1, which matches none of the forms below and so gives no
    // growth.
    const int form = top ? top->GetId() : -1;
    // A negative growth moves the left edge 30 to the right and takes 30 off the width, in every
    // mode.
    if (form == AppData::FORMID_DEBUG) return {-30, 0};
    const bool window = form == AppData::FORMID_SUB || form == AppData::FORMID_RANK;
    return window && padMode == GamePad::MODE_OVERLAP ? Int2{10, 30} : Int2{0, 0};
}

}  // namespace

void GamePad::DrawImage(Graphics& g, float x, float y, int imgId) {
    DrawShrunk(g, x, y, imgId, 1);
}

void GamePad::DrawScaledImage(Graphics& g, float x, float y, float w, float h, int imgId) {
    const SheetPiece::Row& row = TEXTURES[imgId];
    SheetPiece::Cut(images_[row[T_IMG]], IMAGE_WIDTH[row[T_IMG]], row).Draw(g, x + row[T_X], y + row[T_Y], w, h);
}

void GamePad::DrawSoftLabelImage(Graphics& g, float x, float y, int imgId) const {
    DrawShrunk(g, x, y, imgId, GetSideViewRatio());
}

void GamePad::AddTouch(Graphics& g, float x, float y, int id, int value, bool enable) {
    // Touch areas are registered without a Graphics and so know nothing of its origin. The origin
    // is added here and set to 0 for the drawing, so that both use the same numbers.
    x += g.GetOriginX();
    y += g.GetOriginY();
    const OriginScope absolute(g, 0, 0);
    // True means that the key is dealt with, its touch area included; going on would draw and
    // register it twice.
    if (DrawSoftLabel(g, x, y, id, value, enable)) return;
    if (!enable) return DrawDisabledButton(g, x, y, id);
    DrawButton(g, x, y, id);
    AddTouch(x, y, id, value);
}

void GamePad::AddTouch(float x, float y, int id, int value) {
    // This must come before GetReach, which would index TEXTURES with -1.
    if (COMPONENTS[id][C_TEX_ON] == -1) return;
    const Rectangle reach = GetReach(id);
    // The right soft key counts as the back key only while it carries that label, so its area can
    // change from one screen to the next.
    const bool backKey = id == ID_SOFT2 && canvas_->GetSoftLabelR() == AppData::softLabels_[AppData::SOFT_MODORU];
    const Int2 growth = backKey ? GetBackKeyGrowth(mode_) : Int2{0, 0};

    // The arrows overlap, so that a touch between two presses both.
    const bool through = (id >= ID_UP && id <= ID_RIGHT) || id == ID_DIALOG || (id == ID_SKIP && mode_ == MODE_FULL);
    const Ref<TouchOption> option = New<TouchOption>();
    if (through) option->flag |= TouchOption::FLAG_THROUGH;
    if (mode_ != MODE_OVERLAP) option->flag |= TouchOption::FLAG_MIN_PRIORITY;

    // The growth is taken from the position and added to the size, so the right and lower edges
    // stay where they are.
    const Ref<TouchComponent> c =
        AddTouchComponent(id, ToInt(x + reach.left - growth[0]), ToInt(y + reach.top - growth[1]),
                          reach.Width() + growth[0], reach.Height() + growth[1], value, option);
    // The paint position is that of the button itself, without margins or growth.
    if (c) c->SetPaint(ToInt(x), ToInt(y));
}

SoftLabel GamePad::GetLabel(int id) const {
    switch (id) {
        case ID_SOFT1:
        case ID_WEB: return canvas_->GetSoftLabelL();
        case ID_SOFT2: return canvas_->GetSoftLabelR();
        case ID_SOFT3: return canvas_->GetSoftLabel(Canvas::SOFT_KEY_3);
        case ID_SOFT4: return canvas_->GetSoftLabel(Canvas::SOFT_KEY_4);
        // The single middle key stands for whichever label exists, the third before the fourth.
        // PlaceMiddleSoftKeys chooses the key code in the same order, so the two must agree.
        case ID_SOFTM: return GetLabel(GetLabel(ID_SOFT3) ? ID_SOFT3 : ID_SOFT4);
        case ID_DEBUG: return u"debug";
        case ID_SKIP: return u"skip";
        case ID_DIALOG: return u"dialog";
        case ID_HITTEST: return u"hittest";
        case ID_SLOW: return u"slow";
        // Pages count from 0 but are shown from 1: page 0 of 2 reads "1 / 2".
        case ID_OPTION: return Concat(optionPage_ + 1, u" / ", optionPageMax_);
        case ID_LAYOUT: return u"layout";
        case ID_PAUSE: return FormManager::GetInstance().IsPause() ? u"play" : u"pause";
        case ID_CAPTCHA: return u"captcha";
        case ID_HIDE: return u"hide";
        default: return std::nullopt;
    }
}

void GamePad::DrawButton(Graphics& g, float x, float y, int id) const {
    const bool partOfBackground = id >= ID_UP && id <= ID_SELECT;
    if (!partOfBackground) DrawImage(g, x, y, COMPONENTS[id][C_TEX]);
    // The pressed piece goes on top of the normal one and does not replace it.
    if (CheckFirstTouch(id)) DrawImage(g, x, y, COMPONENTS[id][C_TEX_ON]);

    if (id == ID_PAD_ON || id == ID_PAD_OFF) {
        DrawImage(g, x + (Config::DEBUG ? 10 : 27), y + 4, id == ID_PAD_ON ? TEX_PAD_ON : TEX_PAD_OFF);
    }
    if (const SoftLabel label = GetLabel(id)) DrawLabel(g, x, y, id, *label);
}

void GamePad::DrawDisabledButton(Graphics& g, float x, float y, int id) const {
    if (COMPONENTS[id][C_TEX_HIDE] == -1 || (id == ID_SOFTM && mode_ == MODE_FULL)) return;
    // The middle keys vanish without a label, while ID_SOFT1 and ID_SOFT2 still show their
    // disabled piece. A label that is present but empty does not count as absent.
    const bool absent = id >= ID_SOFT3 && id <= ID_SOFTM && !GetLabel(id);
    if (!absent) DrawImage(g, x, y, COMPONENTS[id][C_TEX_HIDE]);
}

void GamePad::DrawLabel(Graphics& g, float x, float y, int id, const String& label) const {
    const int piece = COMPONENTS[id][C_TEX];
    Float2 centre = GetLabelCentre(x, y, piece, 1);
    // The mark takes room on the left, so the text moves to the centre that DrawSiteMark returns.
    if (id == ID_WEB) centre[0] = DrawSiteMark(g, centre[0], centre[1], 1);

    // Held outside the if, so that the small font lasts until the text is drawn.
    std::optional<FontScope> smallFont;
    if (piece == TEX_SBUTTON) smallFont.emplace(g, 8);
    g.SetColor(Graphics::BLACK);
    g.DrawText(Language::TranslateSoftLabel(label), centre[0] - 30, centre[1], 60, CENTERED);
}

float GamePad::DrawSiteMark(Graphics& g, float cx, float cy, float ratio) {
    const ScopeExit restore([&g, linear = g.IsLinearFilter()] { g.LinearFilter(linear); });
    g.LinearFilter(true);
    // The two pieces take turns every 400 ms: a time of 1000 leaves 200 and shows the first, 1500
    // leaves 700 and shows the second.
    const int piece = JSystem::CurrentTimeMillis() % 800 < 400 ? TEX_TAVRO1 : TEX_TAVRO2;
    DrawShrunk(g, cx - 27 * ratio, cy - 10 * ratio, piece, ratio);
    return cx + 12 * ratio;
}

bool GamePad::DrawSoftLabel(Graphics& g, float x, float y, int id, int value, bool enable) {
    const float ratio = GetSideViewRatio();
    // False hands the key back to AddTouch, which then draws it at full size or disabled.
    if (ratio <= 0 || !IsSoftLabelID(id)) return false;
    const SoftLabel label = GetLabel(id);
    if (!label) return false;

    const FixedArray<int, 7>& comp = COMPONENTS[id];
    const Float2 at = GetShrunkPosition(x, y, comp[C_TEX], ratio);
    if (id == ID_SOFT1 || id == ID_WEB) DrawSoftLabelImage(g, at[0] - 2, at[1] - 3, TEX_SOFT1_FRAME);
    if (id == ID_SOFT2) DrawSoftLabelImage(g, at[0] - 6, at[1] - 3, TEX_SOFT2_FRAME);
    DrawSoftLabelImage(g, at[0], at[1], comp[enable ? C_TEX : C_TEX_HIDE]);
    if (!enable) return true;

    if (CheckFirstTouch(id)) {
        // The pressed piece has another size than the normal one and so loses another amount; it
        // needs a position of its own.
        const Float2 pressedAt = GetShrunkPosition(x, y, comp[C_TEX_ON], ratio);
        DrawSoftLabelImage(g, pressedAt[0], pressedAt[1], comp[C_TEX_ON]);
    }
    Float2 centre = GetLabelCentre(at[0], at[1], comp[C_TEX], ratio);
    if (id == ID_WEB) centre[0] = DrawSiteMark(g, centre[0], centre[1], ratio);
    const FontScope font(g, ToInt(ratio * g.GetFont().GetSize()));
    g.SetColor(Graphics::BLACK);
    g.DrawString(Language::TranslateSoftLabel(*label), centre[0], centre[1], CENTERED);

    // The area narrows with the key, but gains in height.
    const Rectangle reach = GetReach(id);
    // Half the height that the pressed piece loses: 47 at ratio 0.5 gives 11.75. The top goes up
    // by this and the height grows by it, which leaves the lower edge alone.
    const float rise = (1 - ratio) * TEXTURES[comp[C_TEX_ON]][T_H] * 0.5f;
    const Ref<TouchComponent> c = AddTouchComponent(id, ToInt(at[0] + reach.left), ToInt(at[1] + reach.top - rise),
                                                    ToInt(ratio * reach.Width()), ToInt(reach.Height() + rise), value);
    if (c) c->SetPaint(ToInt(at[0]), ToInt(at[1]));
    return true;
}

void GamePad::DrawWatch(Graphics& g, float x, float y) {
    if (!drawWatch_calendar) drawWatch_calendar = New<JCalendar>();
    JCalendar& calendar = *drawWatch_calendar;
    const int64_t now = JSystem::CurrentTimeMillis();
    // The calendar is set again only when the time leaves the cached minute, in either direction,
    // so a clock that is put back is noticed too.
    if (now < drawWatch_rangeMin || now >= drawWatch_rangeMax) {
        calendar.SetTimeInMillis(now);
        // Goes back to the start of the minute: at 56 seconds and 789 ms it takes off 56789.
        drawWatch_rangeMin =
            now - calendar.Get(JCalendar::SECOND) * int64_t{1000} - calendar.Get(JCalendar::MILLISECOND);
        drawWatch_rangeMax = drawWatch_rangeMin + 60000;
    }

    int hour = calendar.Get(JCalendar::HOUR_OF_DAY);
    const int minute = calendar.Get(JCalendar::MINUTE);
    // The 12-hour form counts from 0 to 11, which only Japanese readers expect.
    if (Language::Japanese()) {
        if (hour < 12) DrawImage(g, x - 81, y, TEX_AM);
        else DrawImage(g, x - 81, y + 5, TEX_PM);
        hour %= 12;
    }
    // x is the right end of the clock, and the digits are placed to its left. TEX_0 to TEX_9 must
    // stay in sequence.
    DrawImage(g, x - 61, y, TEX_0 + hour % 10);
    // The hour has no leading zero, whereas the minute below always has two digits.
    if (hour > 9) DrawImage(g, x - 70, y, TEX_0 + hour / 10);
    DrawImage(g, x - 52, y, TEX_COLON);
    DrawImage(g, x - 38, y, TEX_0 + minute % 10);
    DrawImage(g, x - 47, y, TEX_0 + minute / 10);
}

// A full battery shows as charging.
void GamePad::DrawBattery(Graphics& g, float x, float y) const {
    // The level picks one of 14 pieces: 50 gives 7, 99 gives 13, and 100 gives 14, which is
    // TEX_BATTERY_CHARGE. This relies on the order of the pieces.
    DrawImage(g, x, y, app_->IsBatteryCharging() ? TEX_BATTERY_CHARGE : TEX_BATTERY0 + app_->GetBattery() * 14 / 100);
}

void GamePad::DrawVersion(Graphics& g) {
    if (!versionVisible_ || (Config::DEBUG && FormManager::GetInstance().IsCapturing())) return;
    const String digits = Concat(AppData::APPLI_VERSION);
    g.SetColor(Graphics::WHITE);
    // The first digit is set off from the rest by a point, so 123 would read "ver 1.23".
    g.DrawString(Concat(u"ver ", digits[0], u'.', digits.Substring(1)), 277, 45, Graphics::ANCHOR_CENTER);
}
