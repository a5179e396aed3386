// The settings window. Every change takes effect at once, through the touch values of MyFormBase.
#include "framework/app/IApplication.h"
#include "framework/util/Property.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"

namespace {

// Shows the settings as rows and changes them by key or touch. The option numbers index all the
// tables below, and select_ holds the chosen row. What is stored can differ from the position on
// screen, so ShownChoice translates one way and StoredValue the other, for drawing, key handling
// and touch areas alike. Update_config moves the row first, then the choice, and saves only when
// the window is left.
constexpr int CONFIG_QUALITY = 0;
constexpr int CONFIG_SPEED = 1;
constexpr int CONFIG_BGM = 2;
constexpr int CONFIG_SE = 3;
constexpr int CONFIG_ORIENTATION = 4;
constexpr int CONFIG_COUNT = 5;

// This table and the ones below run in option order, as do the highlight widths at the end of the
// file. A new option needs an entry in each of them.
constexpr FixedArray<const char16_t*, CONFIG_COUNT> CONFIG_NAMES = {u"画面", u"ｽﾋﾟｰﾄﾞ", u"BGM", u"効果音", u"画面回転"};
// The entries of the two volume rows are not read, because DrawOption sends those rows to
// DrawVolume.
constexpr Table<const char16_t*, CONFIG_COUNT, 2> CONFIG_VALUE_NAMES = {
    {u"描画優先", u"速度優先"}, {u"高速", u"普通"}, {u"", u""}, {u"", u""}, {u"自動", u"固定"}};
constexpr FixedArray CONFIG_VALUES = {GameView::VALUE_QUALITY, GameView::VALUE_GAMESPEED, GameView::VALUE_BGM_VOLUME,
                                      GameView::VALUE_SE_VOLUME, GameView::VALUE_ORIENTATION};
// Where this is set, the first choice is stored as 1 and the second as 0.
constexpr FixedArray CONFIG_VALUE_REVERSE = {true, true, false, false, false};
// These are numbers of choices, not highest values: a count of 2 allows choices 0 and 1, and the
// volumes run from 0 to 5.
constexpr FixedArray CONFIG_VALUE_MAX = {2, 2, 6, 6, 2};

constexpr int ORIENTATION_AUTO = -1;
constexpr int HIGHLIGHT = Graphics::GetColorOfRGB(159, 189, 255);
constexpr int ROW_HEIGHT = 24;

int ShownChoice(SubForm& form, int option) {
    const int stored = form.GetTouchValue(CONFIG_VALUES[option], 0);
    // Any stored value other than the automatic one counts as fixed, whichever orientation it
    // names.
    if (option == CONFIG_ORIENTATION) return stored == ORIENTATION_AUTO ? 0 : 1;
    // For a reversed option a stored 1 gives 2 % 2 = 0, the first choice, and a stored 0 gives 1.
    return CONFIG_VALUE_REVERSE[option] ? (stored + 1) % 2 : stored;
}

// The inverse of ShownChoice; a change to one needs the matching change in the other.
int StoredValue(const SubForm& form, int option, int choice) {
    // Fixing the screen stores the orientation it has at that moment.
    if (option == CONFIG_ORIENTATION) return choice == 0 ? ORIENTATION_AUTO : form.app_->GetOrientation();
    return CONFIG_VALUE_REVERSE[option] ? (choice + 1) % 2 : choice;
}

// The fast speed is a reward for finishing a game.
bool IsLocked(const SubForm& form, int option) {
    return option == CONFIG_SPEED && form.apdat_->sysSave_->ints[AppData::SYSSAVEI_OPEN_HIGHSPEED] == 0;
}

// Place of one option in the box, handed down through the drawing functions. left and right are
// the edges of the box, and y is the top of the text.
struct OptionRow {
    int option;
    int left;
    int right;
    int y;

    int SelectValue() const { return GameView::VALUE_SELECT | option; }
    // With rows 24 apart the touch areas meet without overlapping: text at 100 gives an area from
    // 94 to 118, where the next row's begins.
    int TouchTop() const { return y - 6; }
};

void DrawVolume(Graphics& g, SubForm& form, const OptionRow& row) {
    g.DrawString(ShownChoice(form, row.option), row.left + 63, row.y, Graphics::ANCHOR_RIGHT);

    // A tap on minus or plus selects the row and acts as the left or right key, so Update_config
    // makes the change just as it does for a real key.
    const auto pressing = [](int key) { return TouchOption::Create()->ExtendValues(GameView::VALUE_KEY | key); };
    GameView::AddTouch(g, GameView::ID_MINUS, row.left + 40, row.TouchTop(), 55, ROW_HEIGHT, row.SelectValue(),
                       pressing(GameView::KEYID_LEFT));
    GameView::AddTouch(g, GameView::ID_PLUS, row.right - 35, row.TouchTop(), 240, ROW_HEIGHT, row.SelectValue(),
                       pressing(GameView::KEYID_RIGHT));

    const int barLeft = row.left + 100;
    // The bar keeps 5 pixels clear of both neighbours: minus ends at left + 95 and the bar starts
    // at left + 100, while it ends at right - 40 and plus starts at right - 35.
    const int barWidth = row.right - row.left - 140;
    const Ref<TouchOption> drag =
        TouchOption::Drag(barLeft + g.GetOriginX(), g.GetOriginY(), barWidth, 0, CONFIG_VALUE_MAX[row.option], 0);
    GameView::AddTouch(g, GameView::ID_TRACKBAR, barLeft, row.TouchTop(), barWidth, ROW_HEIGHT,
                       CONFIG_VALUES[row.option],
                       drag->Flag(TouchOption::FLAG_MAX_PRIORITY)->ExtendValues(row.SelectValue()));
}

void DrawChoice(Graphics& g, SubForm& form, const OptionRow& row, int choice) {
    const Int2 cell = AppData::GetEvenlyDivisionArea(row.left + 75, row.right - 15, 2, choice, 2);
    const int center = cell[0] + (cell[1] - cell[0]) / 2;
    // Only the first choice, the fast speed, can be locked.
    const bool locked = choice == 0 && IsLocked(form, row.option);
    if (choice == ShownChoice(form, row.option)) {
        g.SetColor(HIGHLIGHT);
        g.FillRect(center - 27, row.y - 1, 54, 14);
    }
    g.SetColor(locked ? Graphics::GRAY : SubForm::SC_PLAIN_TEXT);
    g.DrawString(MyFormBase::LT(CONFIG_VALUE_NAMES[row.option][choice]), center, row.y, Graphics::ANCHOR_CENTER);

    const int left = choice == 0 ? row.left + 40 : cell[0] - 2;
    // The first area begins where the one over the option's name ends and stops 2 past its cell.
    // With row.left 30 and a cell ending at 100 it runs from 70 to 102. The second reaches far
    // beyond the box.
    const int width = choice == 0 ? cell[1] - row.left - 38 : 240;
    // A locked choice changes nothing, but a click on it chooses its row, whose note says when it opens.
    if (locked) {
        GameView::AddTouch(g, GameView::ID_KEYDOWN, left, row.TouchTop(), width, ROW_HEIGHT, row.SelectValue());
        return;
    }
    GameView::AddTouch(g, GameView::ID_KEYDOWN, left, row.TouchTop(), width, ROW_HEIGHT,
                       MyFormBase::Tv(CONFIG_VALUES[row.option], StoredValue(form, row.option, choice)),
                       TouchOption::Create()->ExtendValues(row.SelectValue()));
}

void DrawOption(Graphics& g, SubForm& form, const OptionRow& row, int highlightWidth) {
    if (row.option == form.select_) {
        g.SetColor(HIGHLIGHT);
        g.FillRect(row.left + 9, row.y - 1, highlightWidth, 14);
    }
    GameView::AddTouch(g, GameView::ID_KEYDOWN, -120, row.TouchTop(), row.left + 160, ROW_HEIGHT, row.SelectValue());
    g.SetColor(SubForm::SC_PLAIN_TEXT);
    g.DrawString(MyFormBase::LT(CONFIG_NAMES[row.option]), row.left + 10, row.y);

    if (row.option == CONFIG_BGM || row.option == CONFIG_SE) return DrawVolume(g, form, row);
    for (int choice = 0; choice < 2; ++choice) DrawChoice(g, form, row, choice);
}

void DrawHelp(Graphics& g, int option, int x, int y) {
    const auto draw = [&](const String& first, const String& second, int secondColor = SubForm::SC_PLAIN_TEXT) {
        g.SetColor(SubForm::SC_PLAIN_TEXT);
        g.DrawString(first, x, y);
        g.SetColor(secondColor);
        g.DrawString(second, x, y + 18);
    };
    constexpr int WARNING = Graphics::GetColorOfRGB(200, 0, 0);
    switch (option) {
        case CONFIG_QUALITY: return draw(u"速度優先にすると一部の演出や", u"表示が削除されます");
        case CONFIG_SPEED: return draw(u"ゲームの動作速度を変更します", u"ｹﾞｰﾑをｸﾘｱすると変更できます", WARNING);
        case CONFIG_ORIENTATION: return draw(u"本体の向きに合わせて", u"画面を回転するか設定します");
        default: return draw(u"ゲーム中のボリュームを", u"設定します");
    }
}

void DrawConfig(Graphics& g, SubForm& form, ArrayView<int> highlightWidths) {
    const MyFormBase::WindowEdges edges =
        form.DrawWindow2(g, 210, 186, MyFormBase::LT(u"設定"), 4, 4, 39, 0, MyFormBase::WNDFLAG_BOX, 0);
    const int left = edges[MyFormBase::WNDRET_BOX_LEFT];
    for (int option = 0; option < CONFIG_COUNT; ++option) {
        const int y = edges[MyFormBase::WNDRET_BOX_TOP] + 10 + ROW_HEIGHT * option;
        DrawOption(g, form, {option, left, edges[MyFormBase::WNDRET_BOX_RIGHT], y}, highlightWidths[option]);
    }
    DrawHelp(g, form.select_, left + 15, MyFormBase::GetBoxFooterY(edges[MyFormBase::WNDRET_BOX_BOTTOM]));
}

}  // namespace

bool SubForm::Update_config() {
    StepByUpDown(select_, CONFIG_COUNT);

    const int shown = ShownChoice(*this, select_);
    int choice = shown;
    // A locked option keeps the choice shown, so the comparison below finds no change and nothing
    // is stored.
    if (!IsLocked(*this, select_)) StepByLeftRight(choice, CONFIG_VALUE_MAX[select_]);
    // Storing only real changes also keeps a fixed orientation from being replaced by the current
    // one on every update.
    if (choice != shown) SetTouchValue(CONFIG_VALUES[select_], StoredValue(*this, select_, choice));

    if (!IsBackPushed()) return true;
    // Changes already apply while the window is open; they are saved here, once, on the way out.
    apdat_->SaveSystem();
    if (En()) apdat_->frmGame_->SetAllDraw();
    return Pop();
}

void SubForm::DrawConfig_jp(Graphics& g) {
    DrawConfig(g, *this, {38, 38, 56, 56, 50});
}

void SubForm::DrawConfig_en(Graphics& g) {
    DrawConfig(g, *this, {56, 56, 56, 56, 56});
}
