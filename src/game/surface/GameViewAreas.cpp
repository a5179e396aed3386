// How the game view registers touch areas, and completes them when all screens have drawn.
#include <algorithm>
#include <limits>
#include <optional>

#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JMath.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Seb.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"

// Holds the rectangle of one request while _addTouch works on it. It begins relative to the
// Graphics, may shrink to a knob, becomes absolute when the origin is added, and then takes
// margins, clipping and scale in that order before AddTouchComponent gets the result. From there
// the registered areas are changed directly: ShareOverlaps cuts them as each one arrives, and
// CompleteScrollList stretches the rows at the end of the pass. Bars, menus and dialog buttons
// affect areas registered after them, so the order in which a screen registers its areas matters.
struct GameView::Area {
    bool Has(int flag) const { return opt && (opt->flag & flag) != 0; }
    // Creates an option only when there is none. An option passed in by the caller is changed in
    // place, so the flag stays on it if the caller uses that object again.
    void Gain(int flag) {
        if (!opt) opt = TouchOption::Create();
        opt->flag |= flag;
    }

    // Moves each edge outwards by its amount; a negative amount pulls that edge in and leaves the
    // opposite one where it was.
    void Grow(int left, int right, int top, int bottom) {
        x -= left;
        y -= top;
        w += left + right;
        h += top + bottom;
    }
    void MoveTo(int newX, int newY, int newW, int newH) {
        x = newX;
        y = newY;
        w = newW;
        h = newH;
    }
    // A margin array in the option replaces the table's margins for all four sides, not just for
    // some.
    int Margin(int side) const { return opt && opt->margin ? opt->margin[side] : TOUCHPARAMS[id][side]; }
    // Each amount is at most 0, so this can only shrink the area. With x -5 and w 50 on a width of
    // 240, the left amount is -5 and the area becomes x 0, w 45.
    void ClipTo(int width, int height) {
        Grow(std::min(x, 0), std::min(width - (x + w), 0), std::min(y, 0), std::min(height - (y + h), 0));
    }
    // The distance from the origin is scaled, not the origin itself: with origin 100 and f 0.5, an
    // x of 140 becomes 120.
    void Scale(float f, Int2 origin) {
        MoveTo(origin[0] + ToInt((x - origin[0]) * f), origin[1] + ToInt((y - origin[1]) * f), ToInt(w * f),
               ToInt(h * f));
    }

    int id = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int value = 0;
    Ref<TouchOption> opt;
    // Set by DrawScrollBar relative to the Graphics. _addTouch must still add the origin and the
    // scale, since the steps that move the area do not touch it.
    std::optional<FixedArray<int, 4>> track;  // x, y, w, h of a bar's whole height, while the area is its knob
};

namespace {

using Components = Vector<Ref<TouchComponent>>;

// The args of a scroll bar.
constexpr int ARG_COUNT = 0;
constexpr int ARG_VISIBLE = 1;

constexpr int HINT_ORANGE = Graphics::GetColorOfRGB(239, 154, 22);

bool IsMenuWindow(const Ref<FormBase>& form) {
    const Ref<SubForm> window = RefCast<SubForm>(form);
    return window && window->IsMenu();
}

void RejectNegativeValue(int value) {
    Dialog dialog(Dialog::TYPE_WARNING, u"GameTouch._addTouch");
    dialog.SetText(Concat(u"valueの値が不正です(value=", value, u")"));
    dialog.Show();
    IApplication::GetCurrentApp().Terminate();
}

// The kinds of area, as bits, with which this one shares an overlap.
int CollisionMask(const TouchComponent& c) {
    // A kind shares overlaps with its like only if the table says so; the option can add other
    // kinds. For ID_LIST, which is 10, the own bit is 1 << 10.
    const int own = GameView::TOUCHPARAMS[c.id][GameView::TPARAM_COLLISION] == 1 ? 1 << c.id : 0;
    return own | (c.option ? c.option->collisionBits : 0);
}

// Makes two overlapping areas meet half-way, across the shorter side of the overlap of their rectangles as they were
// registered. An area only ever shrinks to a cut, so that in a row of three that overlap one another each keeps the
// strip nearest to it, whatever the order in which the pairs are shared.
void DivideOverlap(TouchComponent& added, const GameView::Span& a, TouchComponent& other, const GameView::Span& o) {
    // On equal positions the added area counts as the left or upper one, so the two never both
    // take the same role.
    const bool addedLeft = a.x <= o.x;
    const bool addedUpper = a.y <= o.y;
    TouchComponent& left = addedLeft ? added : other;
    TouchComponent& right = addedLeft ? other : added;
    TouchComponent& upper = addedUpper ? added : other;
    TouchComponent& lower = addedUpper ? other : added;
    const GameView::Span& leftSpan = addedLeft ? a : o;
    const GameView::Span& rightSpan = addedLeft ? o : a;
    const GameView::Span& upperSpan = addedUpper ? a : o;
    const GameView::Span& lowerSpan = addedUpper ? o : a;
    // Measured on the registered spans, not on the areas as already cut. With spans of x 0, w 50
    // and x 40, w 50, across is 10 and the cut falls at 45.
    const int across = leftSpan.x + leftSpan.w - rightSpan.x;
    const int down = upperSpan.y + upperSpan.h - lowerSpan.y;
    // Areas stacked in one column must be split by height even where their overlap is narrower
    // than it is tall, and areas in one row by width. Two identical rectangles count as a row and
    // end up side by side.
    const bool sameColumn = a.x == o.x && a.w == o.w;
    const bool sameRow = a.y == o.y && a.h == o.h;

    if (sameRow || (across < down && !sameColumn)) {
        const int cut = leftSpan.x + leftSpan.w - across / 2;
        // The cut comes from the spans but is applied to the current rectangle, and min keeps an
        // earlier, tighter cut. The outer max stops the width at 0 when that cut lies left of the
        // area.
        left.width = std::max(std::min(left.x + left.width, cut) - left.x, 0);
        // The right end is noted before x moves, so that only the left edge gives way.
        const int rightEnd = right.x + right.width;
        right.x = std::max(right.x, cut);
        right.width = std::max(rightEnd - right.x, 0);
    } else {
        const int cut = upperSpan.y + upperSpan.h - down / 2;
        upper.height = std::max(std::min(upper.y + upper.height, cut) - upper.y, 0);
        const int lowerEnd = lower.y + lower.height;
        lower.y = std::max(lower.y, cut);
        lower.height = std::max(lowerEnd - lower.y, 0);
    }
}

// The result holds references to the same areas, in their order of registration. Changing an
// element changes the registered area.
template <class Predicate>
Components Select(const Components& from, Predicate matches) {
    Components selected;
    for (const Ref<TouchComponent>& c : from) {
        if (matches(*c)) selected.AddElement(c);
    }
    return selected;
}

}  // namespace

// Without a Graphics nothing is drawn or decorated and no scale conversion takes place, but the
// kind's margins and clipping still apply.
Ref<TouchComponent> GameView::AddTouch(int id, int value, const Ref<TouchOption>& opt) {
    GameView& view = GetInstance();
    return view._addTouch(nullptr, id, 0, 0, view.GetGameWidth(), view.GetGameHeight(), value, opt);
}

Ref<TouchComponent> GameView::AddTouch(int id, const Ref<TouchOption>& opt) {
    return AddTouch(id, 0, opt);
}

Ref<TouchComponent> GameView::AddTouch(Graphics& g, int id, int x, int y, int w, int h, int value,
                                       const Ref<TouchOption>& opt) {
    return GetInstance()._addTouch(&g, id, x, y, w, h, value, opt);
}

Ref<TouchComponent> GameView::AddTouch(Graphics& g, int id, const Ref<Image>& img, int x, int y, int u, int v, int w,
                                       int h, int value, const Ref<TouchOption>& opt) {
    // Drawn before registration, so the image appears even when the screen may not take touches
    // and the result is null.
    g.DrawImage(img, x, y, u, v, w, h);
    Ref<TouchComponent> c = AddTouch(g, id, x, y, w, h, value, opt);
    if (c) c->SetPaint(x + g.GetOriginX(), y + g.GetOriginY());
    return c;
}

Ref<TouchComponent> GameView::AddTouch(Graphics& g, int id, int x, int y, const Ref<Seb>& seb, int frame, int value,
                                       const Ref<TouchOption>& opt) {
    const Seb::Bounds bounds = seb->GetBoundingRect(frame);
    Area area{id, x + bounds[0], y + bounds[1], bounds[2], bounds[3], value, opt, {}};

    if (id == ID_DLGPAGE || id == ID_ARROW) {
        // Frames 1 and 3 point left; any other frame gets the right arrow.
        const bool left = frame == 1 || frame == 3;
        const int usual = left ? TEX_LEFT_ARW : TEX_RIGHT_ARW;
        const int pressed = left ? TEX_LEFT_ARW_L : TEX_RIGHT_ARW_L;
        const int row = GetInstance().CheckTouch(id, value) ? pressed : usual;
        const FixedArray<float, 4> r = GetImageRect(row);
        // The arrow takes the frame's centre.
        x += ToInt(bounds[0] + bounds[2] / 2 - (r[0] + r[2] * 0.5f));
        // The shift is the frame's centre less the piece's own centre. If the frame runs from 0 to
        // 20 and the piece from -4 to 8, the shift is 10 - 2 = 8, and the piece then covers 4 to
        // 16.
        y += ToInt(bounds[1] + bounds[3] / 2 - (r[1] + r[3] * 0.5f));
        DrawImage(g, x, y, row);
        area.MoveTo(ToInt(x + r[0]), ToInt(y + r[1]), ToInt(r[2]), ToInt(r[3]));
        // ID_ARROW has no margins in TOUCHPARAMS, so its reach is added here, with the larger part
        // on the side to which it points. ID_DLGPAGE gets its reach from the table.
        if (id == ID_ARROW) area.Grow(left ? 30 : 10, left ? 10 : 30, 10, 10);
    }

    Ref<TouchComponent> c = AddTouch(g, id, area.x, area.y, area.w, area.h, value, opt);
    // Replaces the paint position that _addTouch set from the bounds: here it is the drawing
    // position, including any shift of the arrow.
    if (c) c->SetPaint(x + g.GetOriginX(), y + g.GetOriginY(), frame);
    return c;
}

// Edges that merely touch count as a hit. For DivideOverlap that is an overlap of 0, which puts
// the cut on the common edge and changes nothing.
bool GameView::CheckHitRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    return x1 + w1 >= x2 && x2 + w2 >= x1 && y2 + h2 >= y1 && y1 + h1 >= y2;
}

Ref<TouchComponent> GameView::_addTouch(Graphics* g, int id, int x, int y, int w, int h, int value,
                                        Ref<TouchOption> opt) {
    Area area{id, x, y, w, h, value, std::move(opt), {}};
    if (id == ID_DLGCMD) area.Gain(TouchOption::FLAG_SAME_ID);
    // Comes before the checks that return null, so that a screen under another still shows its
    // knobs and signs. It also comes before the origin is added, because the Graphics applies its
    // origin itself.
    if (g) DrawAids(*g, area);
    if (!IsDrawingFormTouchable() || area.Has(TouchOption::FLAG_CANCEL_COMPONENT)) return nullptr;
    if (value < 0 && Config::PRINT) {
        RejectNegativeValue(value);
        return nullptr;
    }

    const Int2 origin = g ? Int2{g->GetOriginX(), g->GetOriginY()} : Int2{0, 0};
    area.x += origin[0];
    area.y += origin[1];
    // Hints must be drawn before the margins are added, or they would cover the wider touch area
    // instead of the visible one.
    if (g && area.opt) Decorate(*g, area, origin);
    if (!registTouch()) return nullptr;

    // Taken before the margins, so the component remembers the visible corner and not that of the
    // enlarged area.
    const Int2 paint = {area.x, area.y};
    area.Grow(area.Margin(TPARAM_LEFT), area.Margin(TPARAM_RIGHT), area.Margin(TPARAM_TOP), area.Margin(TPARAM_BOTTOM));
    AdjustByKind(area);

    // The overlaps are shared as the areas lie before the surface's edges cut them: areas that the edge cuts to one
    // line still meet half-way between their middles.
    Area unclipped = area;
    // The scale is in percent. Without a Graphics the coordinates count as the view's own, so the
    // conversion below is skipped.
    const float scale = g ? g->GetScale() : scaleRatio_;
    if (TOUCHPARAMS[id][TPARAM_SCREEN] == 1 && !area.Has(TouchOption::FLAG_CANCEL_SCREEN_LIMIT)) {
        // Gives the surface size in the units of the Graphics: a width_ of 480 at scale 200 is
        // 240. The small addition keeps a quotient that falls just short of a whole number from
        // being cut to the one below.
        area.ClipTo(ToInt(width_ * 100 / scale + 0.01f), ToInt(height_ * 100 / scale + 0.01f));
    }
    if (scale != scaleRatio_) {
        // Converts from the units of the Graphics to those of the view: at scale 150 against a
        // scaleRatio_ of 100, a width of 40 becomes 60. It must follow the clipping, whose limits
        // are in the units of the Graphics.
        area.Scale(scale / scaleRatio_, origin);
        unclipped.Scale(scale / scaleRatio_, origin);
    }

    Ref<TouchComponent> c = AddTouchComponent(id, area.x, area.y, area.w, area.h, value, area.opt);
    c->SetPaint(paint[0], paint[1]);
    ShareOverlaps(*c, {unclipped.x, unclipped.y, unclipped.w, unclipped.h});
    if (area.track) {
        Area track{
            id, (*area.track)[0] + origin[0], (*area.track)[1] + origin[1], (*area.track)[2], (*area.track)[3], 0, {},
            {}};
        if (scale != scaleRatio_) track.Scale(scale / scaleRatio_, origin);
        barTracks_.AddElement({c, {track.x, track.y, track.w, track.h}});
    }
    return c;
}

// The kinds that the view draws itself. A bar's area shrinks to its knob.
void GameView::DrawAids(Graphics& g, Area& a) {
    switch (a.id) {
        case ID_VSCROLLBAR:
        case ID_VSCROLLBAR2:
        case ID_VSCROLLBAR3: return DrawScrollBar(g, a);
        case ID_TRACKBAR: return DrawTrackBar(g, a);
        // The plus sits 15 in from the left edge and the minus 15 in from the right, both at half
        // height; the area stays as it is. For x 100 and w 40 that is 115 and 125.
        case ID_PLUS: return DrawImage(g, a.x + 15, a.y + a.h / 2, CheckTouch(a.id, a.value) ? TEX_PLUS_L : TEX_PLUS);
        case ID_MINUS:
            return DrawImage(g, a.x + a.w - 15, a.y + a.h / 2, CheckTouch(a.id, a.value) ? TEX_MINUS_L : TEX_MINUS);
    }
}

// The option must be present with a row count and a visible count in its args, since both are read
// without a check.
void GameView::DrawScrollBar(Graphics& g, Area& a) {
    a.track = {a.x, a.y, a.w, a.h};
    const int count = a.opt->args[ARG_COUNT];
    const int visible = a.opt->args[ARG_VISIBLE];
    const bool dragged = CheckFirstTouch(a.id, a.value) && count > visible;
    if (dragged) ClearMarker();
    // AdjustByKind reads this for each ID_SLIST row, so a bar must be registered before the rows
    // that it is to widen.
    addScrollMargin_ = a.Has(TouchOption::FLAG_SCROLL_BAR_ADD_MARGIN);
    // An undrawn bar keeps its whole height as its area, and so does a drawn one that gets no
    // knob.
    if (a.id == ID_VSCROLLBAR3) return;

    const int style = a.id == ID_VSCROLLBAR2 ? 1 : 0;
    const auto knob = DrawVerticalScroll(g, a.x, a.y, a.w, a.h, Get(a.value), count - 1, visible, dragged, style);
    if (!knob) return;
    const int knobHeight = (*knob)[1];
    if (!dragged) return a.MoveTo(a.x, (*knob)[0], 5, knobHeight);

    a.Gain(TouchOption::FLAG_CANCEL_SCREEN_LIMIT | TouchOption::FLAG_MAX_PRIORITY);
    if (visible == 1) {
        // The origin is added here because _addTouch shifts only the area and the track, not what
        // is stored in the option.
        a.opt->dragCell = {a.x + g.GetOriginX(), a.y + g.GetOriginY(), a.w, a.h, 0, count};
    } else {
        // How far the knob travels for one row: with h 200, a knob of 40, 30 rows and 10 visible,
        // 160 / 20 = 8 units. The divisor cannot be 0, because a drag requires count > visible.
        const float rowStep = static_cast<float>(a.h - knobHeight) / static_cast<float>(count - visible);
        a.opt->dragGridH = rowStep > 0 ? rowStep : 1;
    }
    // The finger may stray far from the bar.
    a.MoveTo(a.x - 30, -1000, 125, 2000);
}

void GameView::DrawTrackBar(Graphics& g, Area& a) {
    const int grooveY = a.y + (a.h - 4) / 2;
    g.SetColor(30, 30, 30);
    g.FillRect(a.x + 1, grooveY, a.w - 2, 4);
    // The two middle lines reach one unit further at each end, which rounds the groove.
    g.FillRect(a.x, grooveY + 1, a.w, 2);

    const int cells = a.opt->dragCell[4];
    // Value 0 puts the knob at the left end. With w 102 and 11 cells a step is 10, so value 3 lies
    // 30 to the right.
    const int knobX = a.x + Div(a.w - 2, cells - 1) * Get(a.value);
    DrawImage(g, knobX, grooveY + 2, TEX_TRACK_BAR);
    a.MoveTo(knobX - 15, a.y, 32, a.h);
}

// Only the top screen takes touches, and a menu under another menu.
bool GameView::IsDrawingFormTouchable() const {
    const Ref<FormBase> drawing = formMan_->GetCurrentForm();
    const Ref<FormBase> top = formMan_->GetTopForm();
    return drawing == top || (IsMenuWindow(drawing) && IsMenuWindow(top));
}

// `a` is in absolute coordinates here, while a rectangle in its args is still relative to `origin`.
void GameView::Decorate(Graphics& g, const Area& a, Int2 origin) {
    // The rectangle already contains the origin, which would otherwise be applied twice.
    const OriginScope absolute(g, 0, 0);
    const ColorScope color(g);
    const auto fill = [&] {
        const Array<int>& r = a.opt->args;
        if (r) g.FillRect(r[0] + origin[0], r[1] + origin[1], r[2], r[3]);
        else g.FillRect(a.x, a.y, a.w, a.h);
    };

    // The marker is queued rather than drawn, so what the screens draw later in the pass does not
    // cover it. It is left out during a touch.
    if (a.Has(TouchOption::FLAG_MARKER) && CheckMarker(a.id, a.value) && !IsTouch()) {
        AddDelayPaintBuffer(g, {PAINT_MARKER, a.x, a.y, a.w, a.h});
    }
    // Glows until the choice is made: an area of value 0x20003 stops when Get returns 3 for it. An
    // area of value 0 has no choice to compare and keeps glowing.
    if (a.Has(TouchOption::FLAG_TOUCH_F_RECT) && (a.value == 0 || Get(a.value) != LowHalf(a.value))) {
        g.SetColor(HINT_ORANGE);
        // The angle runs from 0 to 176 degrees over 45 passes, so the strength climbs from 0 to 95
        // near the middle and falls back to 6 before it starts again.
        g.SetRenderMode(Graphics::OP_ADD, ToInt(JMath::Sin(JMath::ToRadians(loopFrame_ % 45 * 4)) * 96));
        fill();
        g.SetRenderMode();
    }
    if (a.Has(TouchOption::FLAG_TOUCH_RECT)) {
        // Alternates between 0 and 1 every 12 passes, which makes the frame beat.
        const int inset = loopFrame_ / 12 % 2;
        g.SetColor(HINT_ORANGE);
        g.DrawRect(a.x + inset, a.y + inset, a.w - 2 * inset, a.h - 2 * inset);
    }
    if (a.Has(TouchOption::FLAG_TOUCH_LIGHT) && CheckTouch(a.id, a.value)) {
        g.SetColor(Graphics::WHITE);
        const RenderModeScope light(g, Graphics::OP_ADD, 64, 255);
        fill();
    }
}

// `a` has its margins.
void GameView::AdjustByKind(Area& a) const {
    switch (a.id) {
        case ID_MAINMENU:
            // Takes back the right margin just added, so a main menu under another menu does not
            // reach out towards it.
            if (formMan_->GetCurrentForm() != formMan_->GetTopForm()) a.Grow(0, -a.Margin(TPARAM_RIGHT), 0, 0);
            break;
        case ID_SUBMENU:
            // Works only if the main menu's areas were registered before those of the submenu.
            if (GetComponentId(ID_MAINMENU)) a.Grow(-a.Margin(TPARAM_LEFT), 0, 0, 0);
            break;
        case ID_SLIST:
            if (addScrollMargin_) a.Grow(0, 120, 0, 0);
            break;
        case ID_VSCROLLBAR:
        case ID_VSCROLLBAR2:
        case ID_VSCROLLBAR3:
            // A held bar must win over whatever the finger strays across, while an idle knob gets
            // 20 more above and below to be easier to hit.
            if (CheckFirstTouch(a.id, a.value)) a.Gain(TouchOption::FLAG_TOP_PRIORITY);
            else a.Grow(0, 0, 20, 20);
            break;
        case ID_VSCROLLBTN:
            // It stops short of the buttons that it would cover.
            for (const Ref<TouchComponent>& c : components_) {
                if (c->id != ID_DLGCMD && c->id != ID_DLGSEL) continue;
                if (!CheckHitRect(a.x, a.y, a.w, a.h, c->x, c->y, c->width, c->height)) continue;
                // Low half 1 is the button below the list and ends where the dialog button begins:
                // y 200 against a button at 230 leaves h 30. Low half 0 is the one above; its top
                // moves down to the dialog button's lower edge and its own lower edge stays.
                if (LowHalf(a.value) == 1) a.h = c->y - a.y;
                else if (LowHalf(a.value) == 0) a.Grow(0, 0, a.y - (c->y + c->height), 0);
            }
            break;
        case ID_TRACKBAR:
            if (!CheckFirstTouch(a.id, a.value)) break;
            a.Gain(TouchOption::FLAG_TOP_PRIORITY);
            // While the knob is held the whole view follows the finger, so the drag does not end
            // when it leaves the bar.
            a.MoveTo(0, 0, GetGameWidth(), GetGameHeight());
            break;
    }
}

void GameView::ShareOverlaps(TouchComponent& added, const Span& addedSpan) {
    for (const Ref<TouchComponent>& other : components_) {
        // Areas of different priority keep their full overlap.
        if (other == &added || other->GetPriority() != added.GetPriority()) continue;
        // It is enough that one of the two names the other's kind.
        const bool collide = (CollisionMask(*other) & 1 << added.id) || (CollisionMask(added) & 1 << other->id);
        if (!collide) continue;
        const Span otherSpan = RegisteredSpan(*other);
        if (CheckHitRect(addedSpan.x, addedSpan.y, addedSpan.w, addedSpan.h, otherSpan.x, otherSpan.y, otherSpan.w,
                         otherSpan.h)) {
            DivideOverlap(added, addedSpan, *other, otherSpan);
        }
    }
    // Recorded after the loop, so each pair is shared once, when its later area arrives.
    sharedSpans_.AddElement({&added, addedSpan});
}

// The last entry wins: an area of an earlier pass may have come back under the same object.
GameView::Span GameView::RegisteredSpan(const TouchComponent& c) const {
    for (int i = sharedSpans_.Size() - 1; i >= 0; --i) {
        if (sharedSpans_[i].area == &c) return sharedSpans_[i].span;
    }
    // Areas added directly through AddTouchComponent have no entry, so their current rectangle
    // stands in.
    return {c.x, c.y, c.width, c.height};
}

void GameView::BeginTouchRegist(Graphics& g) {
    barTracks_.List().clear();
    // The entries hold plain pointers, which keep no area alive, so they are dropped before a new
    // pass.
    sharedSpans_.List().clear();
    SurfaceBase::BeginTouchRegist(g);
}

void GameView::EndTouchRegist(Graphics& g) {
    // Runs before the marking check and the base class's own ending, while the list of areas can
    // still be completed.
    CompleteScrollList();
    const auto takesMarks = [](const Ref<TouchComponent>& c) { return c->Check(TouchOption::FLAG_MARKER); };
    if (std::ranges::any_of(components_.List(), takesMarks)) {
        AddTouchComponent(ID_UNMARKER, 0, 0, GetGameWidth(), GetGameHeight(), 0,
                          TouchOption::Create(TouchOption::FLAG_THROUGH));
    }
    DrawDelayedPaints(g);
    // Advances once per pass, so all hints drawn in one pass share the same phase.
    loopFrame_ = MyFormBase::NextCount(loopFrame_);
    SurfaceBase::EndTouchRegist(g);
}

// What needs the whole list and its bar: the reach of the outer rows, scrolling by drag, and the room of an idle bar.
void GameView::CompleteScrollList() {
    const Components rows = Select(components_, [](const TouchComponent& c) { return c.id == ID_SLIST; });
    // ID_VSCROLLBAR2 is left out, so a list with that bar gets neither scroll buttons nor the
    // widening below.
    const Components bars =
        Select(components_, [](const TouchComponent& c) { return c.id == ID_VSCROLLBAR || c.id == ID_VSCROLLBAR3; });
    const Ref<TouchComponent> bar = bars.IsEmpty() ? nullptr : bars.LastElement();

    if (!rows.IsEmpty()) {
        const auto index = [](const Ref<TouchComponent>& c) { return LowHalf(c->value); };
        const TouchComponent& first = **std::ranges::min_element(rows.List(), {}, index);
        const TouchComponent& last = **std::ranges::max_element(rows.List(), {}, index);
        // A list may have several columns.
        const Components topRows = Select(rows, [&](const TouchComponent& c) { return c.y == first.y; });
        // Both selections must be complete before any row is stretched, because first and last
        // refer to the live areas. In a list of one row, that row is in both and grows by 10 at
        // each end.
        const Components bottomRows =
            Select(rows, [&](const TouchComponent& c) { return c.y + c.height == last.y + last.height; });
        for (const Ref<TouchComponent>& row : topRows) {
            row->y -= 10;
            row->height += 10;
        }
        for (const Ref<TouchComponent>& row : bottomRows) row->height += 10;
        if (bar) AddScrollButtons(*bar, topRows, bottomRows);
    }

    // With nothing to scroll the bar steps back: it takes the lowest priority and moves 20 to the
    // right, and the rows take up that room.
    if (bar && bar->option->args[ARG_COUNT] <= bar->option->args[ARG_VISIBLE]) {
        bar->option->flag |= TouchOption::FLAG_MIN_PRIORITY;
        bar->x += 20;
        for (const Ref<TouchComponent>& row : rows) row->width += 20;
    }
}

// A button appears beyond an outer row while that row is touched, and stays for as long as it is held itself.
void GameView::AddScrollButtons(const TouchComponent& bar, const Components& topRows, const Components& bottomRows) {
    // The extremes over all outer rows make a button span every column: columns from 20 to 120 and
    // 120 to 220 give x 20 and a width of 200.
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (const Components* rows : {&topRows, &bottomRows}) {
        for (const Ref<TouchComponent>& row : *rows) {
            left = std::min(left, row->x);
            right = std::max(right, row->x + row->width);
        }
    }

    // The buttons share one option with a copy of the bar's args, so changing their array leaves
    // the bar's own alone.
    const Ref<TouchOption> option = TouchOption::Create(bar.option->args.Clone());
    const auto offer = [&](const Components& rows, int value, int y, int height) {
        const auto touched = [&](const Ref<TouchComponent>& row) { return CheckTouch(ID_SLIST, row->value); };
        if (CheckTouch(ID_VSCROLLBTN, value) || std::ranges::any_of(rows.List(), touched)) {
            AddTouchComponent(ID_VSCROLLBTN, left, y, right - left, height, value, option);
        }
    };
    // Neither list can be empty here, because the caller found a first and a last row and each
    // matches its own selection. The upper button fills the space from the view's top to the rows.
    offer(topRows, bar.value, 0, topRows[0]->y);
    // The 1 in the low half tells the lower button from the upper one, which relies on the bar's
    // own value having a low half of 0.
    offer(bottomRows, bar.value | 1, bottomRows[0]->y + bottomRows[0]->height, 240);
}
