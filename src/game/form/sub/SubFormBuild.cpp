// The catalogue of what can be built. It only chooses: placing and paying happen on the game screen.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/surface/TouchEvent.h"
#include "framework/util/Property.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubFormList.h"
#include "game/surface/GameView.h"
#include "game/surface/TouchEffect.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"

namespace {

// An entry is the id of a facility record, a TenantData::TENANTID_, or this.
constexpr int NO_ENTRY = -99;

// A facility's category_ picks its list in Init_build, and page_ picks the list that is shown, so
// a name's position here has to agree with the category numbers. UserData::isBuildNew is read by
// the same index.
constexpr FixedArray<const char16_t*, 3> TAB_NAMES = {u"設備", u"一般", u"飲食"};
constexpr int TABS = TAB_NAMES.Length();
constexpr int TAB_PITCH = 57;
constexpr int ROWS = SubForm::LIST_ROWS;
// Row drawing, row dividers, touch areas and the hand cursor all step by this pitch, which keeps
// them on one another.
constexpr int ROW_PITCH = 37;
constexpr int OPENING_FRAMES = 3;  // in which keys are not read yet

// Uses the entry as an index, so the two commands and NO_ENTRY have to be sorted out before this
// is called.
Ref<TenantData> Facility(int entry) {
    return AppData::GetInstance().tenantData_[entry];
}

String EntryName(int entry) {
    if (entry == TenantData::TENANTID_DESTRUCT) return u"撤去";
    if (entry == TenantData::TENANTID_MOVE) return u"配置替え";
    return Facility(entry)->name_;
}

int EntryCost(int entry) {
    if (entry == TenantData::TENANTID_DESTRUCT) return TenantData::COST_DESTRUCT;
    if (entry == TenantData::TENANTID_MOVE) return TenantData::COST_MOVE;
    return Facility(entry)->GetBuildCost();
}

// What is free can be had even in debt.
bool IsTooDear(int cost) {
    // Having exactly the price is enough: 300 in hand against a cost of 300 passes. A cost of 0 is
    // settled before the balance is read.
    return cost > 0 && AppData::GetInstance().save_->lngs[AppData::SAVEL_MONEY] < cost;
}

// A home is listed only while at least one is in hand; other types need no more than to be found
// and marked buildable.
bool IsListed(const TenantData& facility) {
    if (!IsFound(facility) || !facility.Check(TenantData::FLAG_BUILDABLE)) return false;
    return facility.type_ != TenantData::TYPE_MYHOME || facility.haveNum_ > 0;
}

// select_ may stand past the end of a short list, and that reads as NO_ENTRY instead of reaching
// outside the list.
int SelectedEntry(const SubForm& form) {
    const WindowList& list = form.buildList_[form.page_];
    return form.select_ < list.Size() ? list[form.select_].As<int>() : NO_ENTRY;
}

void StepTab(SubForm& form, int step) {
    // Adding TABS keeps the sum from going negative: one step left from tab 0 gives (0 - 1 + 3) %
    // 3 = 2. That covers steps down to -TABS from whichever tab is shown.
    form.page_ = (form.page_ + step + TABS) % TABS;
    // The lists differ in length, so a position in the old tab means nothing in the new one.
    form.scrollValue_ = 0;
    form.select_ = 0;
}

// The cursor also visits the empty rows under a short list.
void MoveCursor(SubForm& form) {
    // The range is the longer of list and window: a list of one entry still gives ROWS positions,
    // a list longer than the window gives its own size.
    form.StepByUpDown(form.select_, std::max(form.buildList_[form.page_].Size(), ROWS));
    if (form.canvas_->CheckKeyRepeat(Canvas::KEY_RIGHT)) {
        StepTab(form, 1);
    } else if (form.canvas_->CheckKeyRepeat(Canvas::KEY_LEFT)) {
        StepTab(form, -1);
    }
    // Comes after both kinds of movement, so the scroll is fitted to the final tab and row.
    form.ScrollToCursor();
}

// The common way out of the catalogue for demolishing, moving and building: set the mode, put the
// game form into its build state, then make it the current form.
void EnterBuildState(SubForm& form, int mode) {
    TenantData::ChangeTBMode(mode);
    form.apdat_->frmGame_->ChangeState(GameForm::STATE_BUILD);
    form.formMan_->ChangeCurrentForm(form.apdat_->frmGame_);
}

void StartDemolishing(SubForm& form) {
    EnterBuildState(form, TenantData::TBMODE_D_TENANT);
    // GameForm's table holds an index and not a text, hence the second lookup in
    // AppData::softLabels_. Demolishing keeps the build state's right label and blanks the left
    // one.
    const int rightLabel = GameForm::softLabels_[GameForm::STATE_BUILD][1];
    form.apdat_->frmGame_->SetSoftLabel(AppData::softLabels_[AppData::SOFT_NONE], AppData::softLabels_[rightLabel]);
}

// Each text has its own flag, raised as the talk opens, so a player who has seen the one for roads
// still gets the one for buildings.
void ExplainOnce(SubForm& form, int eventFlag, const String& text) {
    if (form.udat_->ChEventFlg(eventFlag)) return;
    form.udat_->OnEventFlg(eventFlag);
    form.Push(SubForm::MakeTalkForm(-1, text, String()));
}

void StartBuilding(SubForm& form, TenantData& facility) {
    const bool road = facility.type_ == TenantData::TYPE_ROAD;
    // The choice is handed over in these static fields, which are filled before the game form
    // enters its build state. The inversion left by an earlier building is reset with them.
    TenantData::tenantBuildId = facility.id_;
    TenantData::tenantBuildInversion = 0;
    EnterBuildState(form, road ? TenantData::TBMODE_B_ROAD1 : TenantData::TBMODE_B_TENANT);
    facility.new_ = false;
    form.udat_->SetIsExistBuildNew();
    if (road) {
        ExplainOnce(
            form, UserData::EVENTFLG_INITBUILD_ROAD,
            u"これから道を敷きます!!<br>敷き始めたい場所をタッチで決めると、そのままドラッグで道を伸ばせます。");
    } else {
        ExplainOnce(
            form, UserData::EVENTFLG_INITBUILD_TENANT,
            u"画面をスクロールしながら建てる場所を選びます。建物をタッチしながら動かせば細かい調整もできます。");
    }
}

// False when a refusal has opened, so that its update runs in this frame.
bool Choose(SubForm& form, int entry) {
    // An empty row does nothing. It has to be caught before the cost is asked for, since NO_ENTRY
    // would otherwise be used as an index.
    if (entry == NO_ENTRY) return true;
    // Demolishing and moving have prices too, so they are refused in the same way as a building.
    if (IsTooDear(EntryCost(entry))) {
        form.apdat_->ExecEvent(AppData::EVENT_NONE_MONEY);
        return false;
    }
    switch (entry) {
        case TenantData::TENANTID_DESTRUCT: StartDemolishing(form); break;
        case TenantData::TENANTID_MOVE: EnterBuildState(form, TenantData::TBMODE_M_TENANT1); break;
        default: StartBuilding(form, *Facility(entry)); break;
    }
    return true;
}

// Touches

void StepTabByTouch(SubForm& form, int step) {
    // The step comes first because the lookup below uses page_ to find the tab that has just been
    // opened.
    StepTab(form, step);
    const Ref<TouchComponent> tab =
        form.view_->GetComponent(GameView::ID_DLGSEL, GameView::VALUE_BUILDCATEGORY | form.page_);
    if (tab) form.view_->AddEffect(TouchEffect::ID_BUILDTAB, tab->paintX, tab->paintY, -1, tab);
}

// These two tell whether the game view still gets the event.
bool TouchArrow(SubForm& form, const TouchEvent& e) {
    // The view would press the arrow's key, and one tap would then step two tabs.
    if (e.type == TouchEvent::TYPE_DOWN) return false;
    if (e.type != TouchEvent::TYPE_CLICK) return true;
    const Ref<TouchComponent>& arrow = e.component;
    // The arrow areas carry key ids as their values; whatever is not KEYID_LEFT steps right.
    const int step = arrow->value == GameView::KEYID_LEFT ? -1 : 1;
    const int look = step < 0 ? GameView::TEX_LEFT_ARW_L : GameView::TEX_RIGHT_ARW_L;
    // The speed takes the sign of the step, so the effect moves left for the left arrow and right
    // for the other.
    form.view_->AddEffect(TouchEffect::ID_BUTTON, arrow->paintX, arrow->paintY, look, arrow)->vx_ = 10.0f * step;
    StepTabByTouch(form, step);
    return false;
}

bool TouchTab(SubForm& form, const TouchEvent& e) {
    const int tab = e.component->value & 0xFFFF;
    // TYPE_ENTER lets a finger dragged along the tabs turn them as it goes, without being lifted.
    const bool arrives = e.type == TouchEvent::TYPE_UP || e.type == TouchEvent::TYPE_ENTER;
    // The difference serves as the step: from tab 2 to tab 0 it is -2, and StepTab gives (2 - 2 +
    // 3) % 3 = 0. Touching the open tab is left out, as StepTab would throw its scroll and cursor
    // back to the top.
    if (arrives && tab != form.page_) StepTabByTouch(form, tab - form.page_);
    return false;
}

// The low 16 bits of the value hold the tab's number and the rest the kind of selection. Both id
// and kind are compared, because the id alone does not say that the area is a build tab.
bool IsTab(const TouchComponent& area) {
    return area.id == GameView::ID_DLGSEL && (area.value & ~0xFFFF) == GameView::VALUE_BUILDCATEGORY;
}

// Drawing. (x0, y0) is the panel's top-left corner.

void DrawFrame(Graphics& g, int x0, int y0) {
    g.SetColor(79, 72, 48);
    g.DrawRect(x0, y0, 175, 210);
    g.SetColor(193, 234, 94);
    g.DrawRect(x0 + 1, y0 + 1, 173, 208);
    g.SetColor(235, 241, 132);
    g.DrawLine(x0 + 2, y0 + 2, x0 + 2, y0 + 208);
}

// Shared by the drawing and the touch areas, so the two cannot drift apart. The tabs start 3, 60
// and 117 to the right of the panel's edge.
int TabLeft(int x0, int tab) {
    return x0 + 3 + TAB_PITCH * tab;
}

void DrawTab(Graphics& g, int x, int y0, int tab, bool shown) {
    g.SetColor(shown ? Graphics::GetColorOfRGB(59, 119, 0) : Graphics::GetColorOfRGB(60, 109, 0));
    g.DrawRect(x, y0 + 2, 56, 16);
    g.SetColor(shown ? Graphics::GetColorOfRGB(3, 255, 133) : Graphics::GetColorOfRGB(223, 255, 67));
    g.FillRect(x + 1, y0 + 3, 55, 15);
    const EnglishFontSize size(g, 9);
    g.SetColor(shown ? SubForm::SC_BUILD_TAB_SELECT : SubForm::SC_BUILD_TAB_NOTSELECT);
    g.DrawString(TAB_NAMES[tab], x + 28, y0 + ByLanguage(5, 6), Graphics::ANCHOR_CENTER);
    if (UserData::isBuildNew[tab]) DrawNewMark(g, x + 36, y0 + 9);
}

void DrawListBox(Graphics& g, int x0, int y0) {
    g.SetColor(232, 237, 166);
    g.DrawLine(x0 + 2, y0 + 19, x0 + 173, y0 + 19);
    g.DrawLine(x0 + 2, y0 + 21, x0 + 173, y0 + 21);
    g.SetColor(100, 135, 71);
    g.DrawLine(x0 + 2, y0 + 20, x0 + 173, y0 + 20);

    g.SetColor(235, 241, 132);
    g.DrawRect(x0 + 2, y0 + 22, 165, 186);
    g.SetColor(5, 184, 2);
    g.DrawRect(x0 + 3, y0 + 22, 163, 185);
    g.SetColor(251, 253, 249);
    g.FillRect(x0 + 4, y0 + 23, 162, 184);
    g.SetColor(5, 184, 2);
    // Starts at 1 because the box's own border closes the first row at the top; the first divider
    // lies at y0 + 59.
    for (int line = 1; line < ROWS; ++line) {
        const int y = y0 + 22 + ROW_PITCH * line;
        g.DrawLine(x0 + 4, y, x0 + 166, y);
    }
}

void DrawFacilityPicture(Graphics& g, int x0, int y, const TenantData& facility) {
    AppData& apdat = AppData::GetInstance();
    MapchipData::DrawMapchip(g, x0 + 12, y + 10, apdat.mapchipData_[facility.mapchipDataId_]->id_, 0);
    if (facility.type_ == TenantData::TYPE_MYHOME) {
        apdat.Draw_multiValue(g, x0 + 75, y + 22, facility.haveNum_, panel::DIGITS_GAIN);
    } else if (IsShopOrObject(facility) && !facility.isBuildNow) {
        DrawNewMark(g, x0 + 10, y + 23);
    } else if (facility.type_ == TenantData::TYPE_RESIDENT &&
               AnyOf(apdat.tenantData_, [](const TenantData& kind) { return kind.isResident_; })) {
        DrawCommonSheet(g, x0 + 42, y + 15, AppData::RESCOM_SEB_TENANT_RESIDENT, 0);
    }
}

void DrawEntryPicture(Graphics& g, int x0, int y, int entry) {
    g.SetColor(190, 242, 230);
    g.FillRect(x0 + 10, y, 64, 32);
    // Holds until the function returns, so the pictures drawn in the switch are cut to the 64 x 32
    // field.
    const ClipScope clip(g, x0 + 10, y, 64, 32);
    switch (entry) {
        case TenantData::TENANTID_DESTRUCT: return DrawCommonImage(g, x0 + 14, y + 3, AppData::RESCOM_IMG_DESTRUCT);
        case TenantData::TENANTID_MOVE: return DrawCommonImage(g, x0 + 11, y, AppData::RESCOM_IMG_MOVETENANT);
        default: return DrawFacilityPicture(g, x0, y, *Facility(entry));
    }
}

void DrawEntryName(Graphics& g, int x0, const ListRow& row, const String& name) {
    const EnglishFontSize size(g, 10);
    if (row.selected) {
        g.SetColor(248, 193, 108);
        // The bar is as wide as the name, so the name is measured only after the font size has
        // been set above.
        g.FillRect(x0 + 79, row.y, g.GetFont().StringWidth(name) + ByLanguage(19, 9), 15);
    }
    g.SetColor(SubForm::SC_BUILD_NAME);
    g.DrawString(name, x0 + ByLanguage(87, 83), row.y + ByLanguage(2, 3));
}

// A facility of more than one cell says how many it takes; build mode says which.
void DrawCellCount(Graphics& g, int x0, int y, int entry) {
    // The commands have no facility record to look up, so they must leave here.
    if (entry < 0) return;
    const int cells = TenantData::SETMAPCHIP_ADDRESS[Facility(entry)->mapchipPattern_][0].Length();
    if (cells <= 1) return;
    const EnglishFontSize size(g, 8);
    g.SetColor(SubForm::SC_BUILD_NAME);
    g.DrawString(MyFormBase::LT(u"<0>マス", cells), x0 + ByLanguage(87, 80), y + 21);
}

void DrawRow(Graphics& g, int x0, const ListRow& row) {
    const int entry = row.item.As<int>();
    DrawEntryPicture(g, x0, row.y, entry);
    DrawEntryName(g, x0, row, EntryName(entry));
    DrawCellCount(g, x0, row.y, entry);
    const int cost = EntryCost(entry);
    // The same test decides in Choose, so a red price is one that would be refused. The row can
    // still be selected.
    g.SetColor(IsTooDear(cost) ? SubForm::SC_BUILD_PRICE_RED : SubForm::SC_BUILD_PRICE_BRACK);
    g.DrawString(MyFormBase::YEN(u"Ｇ", cost), x0 + 164, row.y + 18, Graphics::ANCHOR_RIGHT);
}

void AddRowTouches(const SubForm& form, Graphics& g, int x0, int y0) {
    for (int line = 0; line < ROWS; ++line) {
        GameView::AddTouch(g, GameView::ID_SLIST, x0 + 2, y0 + 22 + ROW_PITCH * line, 165, ROW_PITCH,
                           GameView::VALUE_SELECT | (form.scrollValue_ + line),
                           TouchOption::Create(TouchOption::FLAG_MARKER)->Margin(10, 10, 0, 0));
    }
}

void AddTabTouches(const SubForm& form, Graphics& g, int x0, int y0) {
    for (int tab = 0; tab < TABS; ++tab) {
        GameView::AddTouch(g, GameView::ID_DLGSEL, TabLeft(x0, tab), y0 + 2, 54, 20,
                           GameView::VALUE_BUILDCATEGORY | tab, TouchOption::Create()->Margin(0, 0, 30, 0));
    }
    // Runs through 0, 1, 2, 3, five counts of frame2_ each, and moves both arrows away from the
    // panel by that much.
    const int outward = form.frame2_ % 20 / 5;
    const Ref<Seb>& arrows = CommonSheet(AppData::RESCOM_SEB_ARROW02);
    GameView::AddTouch(g, GameView::ID_ARROW, 37 - outward, y0 + 9, arrows, 3, GameView::KEYID_LEFT,
                       TouchOption::Create()->Margin(40, 5, 20, 20));
    GameView::AddTouch(g, GameView::ID_ARROW, 200 + outward, y0 + 9, arrows, 0, GameView::KEYID_RIGHT,
                       TouchOption::Create()->Margin(5, 40, 20, 20));
}

}  // namespace

bool SubForm::Init_build() {
    buildList_ = Array<WindowList>(TABS);
    for (const Ref<TenantData>& facility : apdat_->tenantData_) {
        // Entries keep the order of tenantData_ within their tab.
        if (IsListed(*facility)) buildList_[facility->category_].AddElement(facility->id_);
    }
    WindowList& first = buildList_[TenantData::CATEGORY_TENANT];
    // The commands go in behind the first facility, at positions 1 and 2, so the cursor does not
    // open on demolition. In an empty list they take positions 0 and 1.
    const int afterFirstEntry = std::min(1, first.Size());
    first.InsertElementAt(TenantData::TENANTID_DESTRUCT, afterFirstEntry);
    if (udat_->ChEventFlg(UserData::EVENTFLG_TENANTMOVE)) {
        first.InsertElementAt(TenantData::TENANTID_MOVE, afterFirstEntry + 1);
    }
    udat_->Update_residentFlg(false);
    // Needs the finished lists, as it asks which entry the cursor stands on.
    UpdateSoftKeyBuildWIndow(SelectedEntry(*this));
    return true;
}

// Accepts the commands and NO_ENTRY as well: a negative id looks up no record and gets no info
// label.
void SubForm::UpdateSoftKeyBuildWIndow(int tenantDataId) {
    const Ref<TenantData> facility = tenantDataId >= 0 ? Facility(tenantDataId) : nullptr;
    const bool hasInfo = facility && (IsShopOrObject(*facility) || facility->type_ == TenantData::TYPE_RESIDENT);
    SetSoftLabel(AppData::softLabels_[hasInfo ? AppData::SOFT_INFO : AppData::SOFT_NONE],
                 AppData::softLabels_[AppData::SOFT_MODORU]);
}

bool SubForm::Update_build() {
    // The map shows around the panel.
    formMan_->DrawAllForms();
    // Draw_build does the counting, so the wait is measured in drawn frames.
    if (frame_ < OPENING_FRAMES) return true;

    const int before = SelectedEntry(*this);
    MoveCursor(*this);
    // Read again after the cursor has moved, so a key pressed in this frame acts on the row now
    // selected.
    const int entry = SelectedEntry(*this);
    // Going from one empty row to another leaves the entry the same, and the labels are left
    // alone.
    if (entry != before) UpdateSoftKeyBuildWIndow(entry);

    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return Choose(*this, entry);
    if (IsBackPushed()) return Pop();
    if (apdat_->IsPushSoftLabel(AppData::SOFT_INFO) && entry >= 0) return Push(MakeTenantPreview(Facility(entry)));
    return true;
}

bool SubForm::OnTouchEvent(TouchEvent& e) {
    // The handler belongs to the whole class, so other kinds of sub form and touches outside every
    // area go straight on to the game view.
    if (type_ != TYPE_BUILD || !e.component) return true;
    bool passOn = true;
    if (e.component->id == GameView::ID_ARROW) passOn = TouchArrow(*this, e);
    if (IsTab(*e.component)) passOn = TouchTab(*this, e);
    // Update_build notices only changes made by its own cursor step, so a tab turned by touch has
    // to refresh the labels here.
    UpdateSoftKeyBuildWIndow(SelectedEntry(*this));
    return passOn;
}

void SubForm::Draw_build(Graphics& g) {
    // Stops at OPENING_FRAMES, which is the value at which Update_build begins to read keys.
    frame_ = std::min(frame_ + 1, OPENING_FRAMES);
    // The panel is centred in the game's view, and the origin is taken off because drawing is
    // relative to it.
    const int x0 = (GameForm::VIEW_X + GameForm::VIEW_W) / 2 - 87 - g.GetOriginX();
    const int y0 = (GameForm::VIEW_Y + GameForm::VIEW_H) / 2 - 104 - g.GetOriginY();
    const WindowList& list = buildList_[page_];

    DrawFrame(g, x0, y0);
    for (int tab = 0; tab < TABS; ++tab) DrawTab(g, TabLeft(x0, tab), y0, tab, tab == page_);
    DrawListBox(g, x0, y0);
    // A row begins 3 below its divider: the first picture fills y0 + 25 to y0 + 57, just short of
    // the next divider at y0 + 59.
    for (const ListRow& row : VisibleRows(*this, list, {.top = y0 + 25, .pitch = ROW_PITCH})) DrawRow(g, x0, row);
    AddRowTouches(*this, g, x0, y0);

    g.SetColor(235, 241, 132);
    for (const int x : {x0 + 169, x0 + 168}) g.DrawLine(x, y0 + 21, x, y0 + 208);
    AppData::DrawVerticalScroll2(g, x0 + 170, y0 + 21, 4, 189, scrollValue_, list.Size() - 1, ROWS);
    AddTabTouches(*this, g, x0, y0);
    // The cursor's row is counted from the top of the window: with select_ 6 and a scroll of 4 the
    // hand stands two rows down, at y0 + 107.
    Draw_handCursor(g, x0 + 71, y0 + 33 + ROW_PITCH * (select_ - scrollValue_));
}
