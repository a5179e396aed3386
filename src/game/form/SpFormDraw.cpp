// The support screen's window: the list of commands, or the progress of a transfer.
#include "framework/graphics/GraphicsScopes.h"
#include "game/form/SpForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"

namespace {

constexpr int WINDOW_WIDTH = 220;
constexpr int SIDE_SPACE = 6;
constexpr int TOP_SPACE = 6;
constexpr int BOTTOM_SPACE = 21;
constexpr int ROW_HEIGHT = 16;
// The highlight covers y - 2 to y + 13, the separator sits at y + 15 and the next highlight starts
// at y + 17, so a smaller pitch would run them together.
constexpr int ROW_PITCH = 19;
constexpr int INK = Graphics::GetColorOfRGB(30, 30, 30);
constexpr int CENTRED = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int RIGHT_ALIGNED = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;

// Stands in for the edges that DrawWindow2 returns, in the same order. A height of 200 gives top
// 35 and bottom 220, with a box from 41 to 199 and from 16 to 224 across.
MyFormBase::WindowEdges EdgesWithoutFrame(int height) {
    const int top = 135 - height / 2;
    const int left = 10;
    const int right = left + WINDOW_WIDTH;
    const int bottom = top + height - 15;
    return {top, right, bottom, left, top + TOP_SPACE, right - SIDE_SPACE, bottom - BOTTOM_SPACE, left + SIDE_SPACE};
}

void DrawDetail(Graphics& g, const String& text, int x, int y, int anchor) {
    const EnglishFontSize size(g, 10);
    g.DrawString(text, x, MyFormBase::Jp() ? y : y + 1, anchor);
}

}  // namespace

void SpForm::Draw(Graphics& g) {
    // Centres a 240 by 240 area, in which the fixed coordinates below are meant; a game width of
    // 320 shifts them by 40.
    const OriginScope origin(g, (view_->GetGameWidth() - 240) / 2, (view_->GetGameHeight() - 240) / 2);
    _draw(g);
}

void SpForm::_draw(Graphics& g) {
    // While another form is on top, neither the window nor the touch areas of its rows are added.
    if (!apdat_->IsTopForm(RefOf(*this))) return;
    const WindowEdges edges = DrawFrame(g);
    if (state_ == STATE_MAIN) DrawList(g, edges);
    else DrawProgress(g, edges);
}

MyFormBase::WindowEdges SpForm::DrawFrame(Graphics& g) {
    int height = 48;
    for (const Command& command : commands_) height += command.IsSlot() ? 35 : 19;
    try {
        return DrawWindow2(g, WINDOW_WIDTH, height, u"セーブデータの送信", SIDE_SPACE, TOP_SPACE, BOTTOM_SPACE, 0,
                           WNDFLAG_BOX, 0);
    } catch (const std::exception& e) {
        // Expected after a boot that failed before it loaded the pictures.
        if (apdat_->resCom_) Swallow(e);
        return EdgesWithoutFrame(height);
    }
}

void SpForm::DrawList(Graphics& g, const WindowEdges& edges) const {
    const int left = edges[WNDRET_BOX_LEFT];
    const int right = edges[WNDRET_BOX_RIGHT];
    for (int i = 0; i < commands_.Size(); ++i) {
        const int y = edges[WNDRET_BOX_TOP] + 6 + i * ROW_PITCH;
        if (i == select_) {
            g.SetColor(200, 200, 255);
            g.FillRect(left + 4, y - 2, right - left - 8, ROW_HEIGHT);
        }
        // The area matches the highlight and carries the row's index. Disabled rows get one too.
        GameView::AddTouch(g, GameView::ID_DLGSEL, left + 4, y - 2, right - left - 8, ROW_HEIGHT,
                           Tv(GameView::VALUE_SELECT, i), TouchOption::Create()->Margin(0, 0, 10, 10));
        DrawCommand(g, commands_[i], edges, y);
        if (i < commands_.Size() - 1) {
            g.SetColor(206, 187, 153);
            g.DrawLine(left + 2, y + 15, right - 3, y + 15);
        }
    }
    g.SetColor(60, 100, 200);
    g.DrawString(u"送る内容を選んでください", 120, GetBoxFooterY(edges[WNDRET_BOX_BOTTOM]), CENTRED);
}

void SpForm::DrawCommand(Graphics& g, const Command& command, const WindowEdges& edges, int y) {
    const int left = edges[WNDRET_BOX_LEFT];
    const int right = edges[WNDRET_BOX_RIGHT];
    g.SetColor(command.enabled ? INK : Graphics::GRAY);
    if (En()) {
        const EnglishFontSize size(g, 9);
        g.DrawString(command.label, left + 13, y + 1);
    } else {
        g.DrawString(command.label, left + 30, y);
    }
    // Rounds up to whole units: 1 and 1024 bytes show 1k, 1025 show 2k.
    if (command.size != -1) DrawDetail(g, Concat((command.size + 1023) / 1024, u"k"), right - 10, y, RIGHT_ALIGNED);
    if (command.IsSlot()) {
        const int nameLeft = left + (En() ? 92 : 90);
        // Centred in the space that ends 34 before the right edge, which leaves room for the size.
        DrawDetail(g, command.village, nameLeft + (right - 34 - nameLeft) / 2, y, CENTRED);
    }
}

void SpForm::DrawProgress(Graphics& g, const WindowEdges& edges) const {
    const int y = edges[WNDRET_BOX_TOP] + (edges[WNDRET_BOX_BOTTOM] - edges[WNDRET_BOX_TOP] - 28) / 2;
    const String text = LT(state_ == STATE_SEND ? u"データの送信中" : u"データの受信中");
    const int halfWidth = g.StringWidth(text) / 2;
    // Frames 1 to 4 of each 16 give no dot, 5 to 8 one, 9 to 12 two, 13 to 15 three. Frame 0 gives
    // -1 / 4, which truncates to 0, so the count is not negative.
    const int dots = (frame_ % 16 - 1) / 4;
    // Read once, because the worker may set it between the zero test and the division. It is 0
    // until the steps are prepared.
    const int steps = taskMax_;

    g.SetColor(INK);
    // The start depends on the text without its dots, so the line stays still as they come and go.
    g.DrawString(text + String(dots, u'.'), 105 - halfWidth, y);
    g.DrawString(Concat(steps == 0 ? 0 : taskDone_ * 100 / steps, u"%"), 124 + halfWidth, y);
    g.DrawString(u"電源キーを押さないでください。", 120, y + 16, CENTRED);
}
