// The list of the village's adventurers, from which the player looks one up or chooses who gets a present.
#include "game/data/CharacterData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/world/WorldAccess.h"

namespace {

// Serves two lists with one update and one draw method, told apart by type_: one opens an
// adventurer's information, the other the choice of a present. Each has a table of pages, and a
// page is a pair of functions, one for the column heads and one for the columns of a row. The Init
// methods fill ary1, the keys move select_ and page_, and Draw_infoMemberList looks up the page
// and runs its functions. Opening a row or going back clears the new marks of the whole list.
constexpr int ROW_HEIGHT = 18;
constexpr int CENTER = Graphics::ANCHOR_CENTER;

// The columns of one page. `y` is the top of the row.
struct Page {
    // Plain function pointers, so a page's lambdas must capture nothing. The heads are drawn once
    // a frame and the columns once for each visible row, so their x positions have to be kept in
    // step by hand.
    void (*drawHeads)(Graphics& g);
    void (*drawColumns)(Graphics& g, const CharacterData& adventurer, int y);
};

// MERIT_PAGE and SPENDING_PAGE share these columns and differ in two positions; the money stays at
// 212 on both.
void DrawYearColumns(Graphics& g, const CharacterData& adventurer, int y, int contributionX, int pointsX) {
    const auto& year = adventurer.year_record_;
    panel::DrawNumber(g, contributionX, y + 4, adventurer.contribute_, panel::DIGITS_GAIN);
    panel::DrawNumber(g, pointsX, y + 4, year[CharacterData::YEARRECORD_TOWNPOINT], AppData::RESCOM_SEB_NUMBER13);
    AppData::GetInstance().Draw_money(g, 212, y + 4, year[CharacterData::YEARRECORD_MONEY], panel::DIGITS_PLAIN);
}

constexpr Page LEVEL_PAGE = {
    [](Graphics& g) {
        DrawColumnHead(g, u"名前", 30);
        DrawLevelIcon(g, 133, 70);
        DrawCommonFrame(g, 179, 72, AppData::RESCOM_SEB_WND_EXP, AppData::RESCOM_IMG_WND_EXP, 0);
    },
    [](Graphics& g, const CharacterData& adventurer, int y) {
        DrawLabel(g, adventurer.GetName(), 48, y + 3);
        DrawLevel(g, 147, y + 3, adventurer.GetLv());
        DrawExpBar(g, 164, y + 7, adventurer, 42, 0);
    },
};

constexpr Page MOOD_PAGE = {
    [](Graphics& g) {
        DrawColumnHead(g, u"満足", 67, CENTER);
        DrawColumnHead(g, u"がんばり", 115, CENTER);
        DrawColumnHead(g, u"装備", 172, CENTER);
    },
    [](Graphics& g, const CharacterData& adventurer, int y) {
        panel::DrawNumber(g, 80, y + 4, adventurer.niconicoValue_, panel::DIGITS_GAIN);
        panel::DrawNumber(g, 119, y + 4, adventurer.putUp_, panel::DIGITS_GAIN);
        DrawWornIcons(g, 141, y, adventurer);
    },
};

constexpr Page BATTLE_PAGE = {
    [](Graphics& g) { DrawBattleParamHeads(g, SubForm::En() ? 48 : 53); },
    [](Graphics& g, const CharacterData& adventurer, int y) { DrawBattleParamColumns(g, adventurer, y + 4); },
};

constexpr Page MERIT_PAGE = {
    [](Graphics& g) {
        const EnglishFontSize size(g, 10);
        const int y = ByLanguage(69, 70);
        DrawLabel(g, u"貢献", ByLanguage(82, 78), y, CENTER);
        DrawTownPointIcon(g, ByLanguage(116, 114), 67);
        DrawLabel(g, u"獲得", ByLanguage(136, 132), y);
        DrawLabel(g, u"消費", ByLanguage(196, 199), y, CENTER);
    },
    [](Graphics& g, const CharacterData& adventurer, int y) {
        constexpr int POINTS_FRAME = 13;
        // The frame drawn below starts one pixel to the right of this 83, so the two move
        // together.
        DrawYearColumns(g, adventurer, y, 83, 152);
        DrawCommonFrame(g, 84, y + ByLanguage(3, 5), AppData::RESCOM_SEB_NUMBER06, AppData::RESCOM_IMG_NUMBER06,
                        POINTS_FRAME);
    },
};

constexpr Page EQUIPMENT_PAGE = {
    [](Graphics& g) {
        DrawColumnHead(g, u"名前", 30);
        DrawColumnHead(g, u"装備", 172, CENTER);
    },
    [](Graphics& g, const CharacterData& adventurer, int y) {
        DrawLabel(g, adventurer.GetName(), 48, y + 3);
        DrawWornIcons(g, 141, y, adventurer);
    },
};

constexpr Page HOME_PAGE = {
    [](Graphics& g) {
        const EnglishFontSize size(g, 10);
        const int y = ByLanguage(69, 71);
        DrawLevelIcon(g, 54, 70);
        DrawLabel(g, u"住居", 88, y);
        DrawLabel(g, u"満足", ByLanguage(140, 142), y, CENTER);
        DrawLabel(g, u"がんばり", 187, y, CENTER);
    },
    [](Graphics& g, const CharacterData& adventurer, int y) {
        DrawLevel(g, 67, y + 3, adventurer.GetLv());
        if (HasHome(adventurer)) SubForm::Draw_icon(g, 91, y + 1, SubForm::ICON_TENANTINFO, HOME_ICON_INDEX);
        panel::DrawNumber(g, 151, y + 4, adventurer.niconicoValue_, panel::DIGITS_GAIN);
        panel::DrawNumber(g, 193, y + 4, adventurer.putUp_, panel::DIGITS_GAIN);
    },
};

constexpr Page SPENDING_PAGE = {
    [](Graphics& g) {
        DrawColumnHead(g, u"貢献", 109, CENTER);
        DrawTownPointIcon(g, 138, 67);
        DrawColumnHead(g, u"消費", 196, CENTER);
    },
    [](Graphics& g, const CharacterData& adventurer, int y) { DrawYearColumns(g, adventurer, y, 102, 154); },
};

// page_ indexes these tables directly, so the order here is the order of the pages.
constexpr FixedArray<Page, 4> INFO_PAGES = {LEVEL_PAGE, MOOD_PAGE, BATTLE_PAGE, MERIT_PAGE};
constexpr FixedArray<Page, 4> PRESENT_PAGES = {EQUIPMENT_PAGE, HOME_PAGE, BATTLE_PAGE, SPENDING_PAGE};

bool IsForPresent(const SubForm& form) {
    return form.type_ == SubForm::TYPE_MEMBER_PRESENT;
}

// The keys do not lead to the last page of the present list.
int PageCount(const SubForm& form) {
    // With four entries in its table the present list counts 3 pages: page_ runs from 0 to 2 and
    // the title from 1/3 to 3/3.
    return IsForPresent(form) ? PRESENT_PAGES.Length() - 1 : INFO_PAGES.Length();
}

// Changes the adventurers themselves and not the list, so the marks do not return when the list is
// built again.
void ClearNewMarks(const WindowList& adventurers) {
    for (const WindowItem& entry : adventurers) entry.As<CharacterData>()->new_ = false;
}

// Needs a list that is not empty, which Update_infoMemberList checks. The marks of all rows go,
// not just that of the chosen one.
bool OpenSelected(SubForm& form) {
    const Ref<CharacterData> adventurer = form.ary1[form.select_].As<CharacterData>();
    ClearNewMarks(form.ary1);
    if (!IsForPresent(form)) return OpenAdventurerInfo(form, adventurer, SubForm::CHARAINFO_CHASE_OK);
    const Ref<SubForm> presents = New<SubForm>(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT);
    // Set before the push, so the new window already knows who is to get the present.
    presents->charaData_ = adventurer;
    return form.Push(presents);
}

void DrawRow(Graphics& g, const ListRow& row, const Page& page) {
    const Ref<CharacterData> adventurer = row.item.As<CharacterData>();
    // The bar goes first because the rest of the row is drawn over it.
    DrawRowBar(g, row, ROW_HEIGHT);
    AddRowTouch(g, row, 3, 0, 231, ROW_HEIGHT);
    DrawLowPortrait(g, 29, row.y + 1, adventurer);
    if (adventurer->new_) DrawNewMark(g, 10, row.y + 5);
    DrawRowHand(g, row, 21, 11);
    page.drawColumns(g, *adventurer, row.y);
}

}  // namespace

bool SubForm::Init_infoMemberList() {
    ary1 = KnownAdventurers();
    // MERIT_PAGE prints contribute_, so this runs before anything is drawn.
    CharacterData::SetContributeParam();
    return true;
}

bool SubForm::Init_memberPresent() {
    ary1 = KnownAdventurers();
    world::ExecEventOnce(AppData::EVENT_FIRST_PRESENT);
    return true;
}

bool SubForm::Update_infoMemberList() {
    MoveListCursor(*this, ary1);
    StepByLeftRight(page_, PageCount(*this));
    // An empty list has no row at select_, so the press does nothing.
    if (IsDecidePushed()) return ary1.IsEmpty() ? true : OpenSelected(*this);
    if (!IsBackPushed()) return true;
    // Leaving without a choice clears the marks as well: having opened the list is enough.
    ClearNewMarks(ary1);
    return Pop();
}

void SubForm::Draw_infoMemberList(Graphics& g) {
    // Both tables need the same length, since the choice between them must have a single type.
    const Page& page = (IsForPresent(*this) ? PRESENT_PAGES : INFO_PAGES)[page_];
    // The tab separates the values for the two placeholders: page_ 0 of 4 gives 1/4.
    DrawPagedListWindow(*this, g, LT(u"冒険者リスト <0>/<1>", Concat(page_ + 1, u'\t', PageCount(*this))));
    page.drawHeads(g);
    for (const ListRow& row : VisibleRows(*this, ary1, {.top = 94})) DrawRow(g, row, page);
    DrawScrollBar(*this, g, ary1);
    // The present list has a prompt in place of the number of adventurers.
    if (IsForPresent(*this)) return DrawCenteredLabel(g, u"冒険者を選択してください", 200);
    g.SetColor(SC_WINDOW_BLACK);
    g.DrawString2(LT(u"現在 <co=0064FF><0></co> 名の冒険者が訪れます", ary1.Size()), 120, 200, CENTER);
}
