// The picture of the world, which is rendered off screen at its own scale, and the zoom at which the screen shows it.
#include <algorithm>

#include "framework/compat/ScopeExit.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "framework/util/Graph.h"
#include "game/form/GameForm.h"
#include "game/surface/GameView.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/WorldAccess.h"

namespace {

// The least zoom in per cent, in a view that is 240 wide and in a wider one.
constexpr int NARROW_SCALE_MIN = 60;
constexpr int WIDE_SCALE_MIN = 75;

// The arrows around a dragged build cursor show for so many frames, and fade for as many more.
constexpr int DRAG_HINT_FRAMES = 20;
constexpr Table<int, 4, 2> DRAG_HINT_OFFSETS = {{90, -15}, {90, 45}, {-30, 45}, {-32, -22}};

// Leaves g's colour at the sky's. The early return matters to RepaintScrolledStrips, which asks
// for four strips although at least two of them are zero wide or zero high.
void FillWithSky(Graphics& g, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    g.SetColor(128, 210, 255);
    g.FillRect(x, y, width, height);
}

// Moves what stays in view by the camera's step, and draws the strips that this uncovers.
void RepaintScrolledStrips(Graphics& g, int dx, int dy) {
    const int x = GameForm::VIEW_X;
    const int y = GameForm::VIEW_Y;
    const int width = GameForm::VIEW_W;
    const int height = GameForm::VIEW_H;
    // The horizontal step is negated and the vertical one is not, because a rising camera y moves
    // the picture down. With dx = 8 and dy = -3 the pixels go 8 left and 3 up, which bares 8
    // columns at the right and 3 rows at the bottom: top 0, right 8, bottom 3, left 0.
    g.CopyArea(x, y, width, height, -dx, dy);

    const int top = std::max(dy, 0);
    const int right = std::max(dx, 0);
    const int bottom = std::max(-dy, 0);
    const int left = std::max(-dx, 0);
    FillWithSky(g, x, y, width, top);
    FillWithSky(g, width - right, y, right, height);
    FillWithSky(g, x, y + height - bottom, width, bottom);
    FillWithSky(g, x, y, left, height);
    world::App().map_->Draw_copyArea(g, {top, right, bottom, left});
}

}  // namespace

// Converts the screen's width to the world's own scale, so a smaller zoom gives a larger number.
// With VIEW_X at 0, a view 240 wide at 60 per cent spans 240 * 100 / 60 = 400.
int GameForm::GetGameWidth() const {
    return Div((GameView::GetInstance().GetGameWidth() - VIEW_X) * 100, scale_);
}

int GameForm::GetGameHeight() const {
    return Div((GameView::GetInstance().GetGameHeight() - VIEW_Y) * 100, scale_);
}

int GameForm::GetScaleMin() const {
    return GameView::GetInstance().GetGameWidth() <= 240 ? NARROW_SCALE_MIN : WIDE_SCALE_MIN;
}

FixedArray<int, 2> GameForm::GetScaleRange() const {
    return {GetScaleMin(), GetScaleMax()};
}

// The comparison comes after the clamp, so asking for more zoom when the limit is already reached
// costs no redraw. A real change alters how much of the world fits, and flg_allDraw makes the next
// UpdateOffscreen draw the whole map.
void GameForm::SetScale(int scale) {
    const FixedArray<int, 2> range = GetScaleRange();
    scale = std::clamp(scale, range[0], range[1]);
    if (scale == scale_) return;
    scale_ = scale;
    flg_allDraw = true;
}

// Rectangles that merely touch an edge of the view count as inside. The answer depends on the
// VIEW_W and VIEW_H of the moment, which RenderGameScreen and UpdateOffscreen set from the zoom.
bool GameForm::IsInDrawScreen(int left, int top, int w, int h) {
    return left + w >= VIEW_X && left <= VIEW_X + VIEW_W && top + h >= VIEW_Y && top <= VIEW_Y + VIEW_H;
}

// The picture is large enough for the least zoom, so zooming never resizes it.
void GameForm::GameScreenLayout(int& width, int& height, Image::Format& format, Image::Filter& filterMode) {
    // The division drops its remainder, and the extra pixel makes up for it: 250 * 100 / 60 is
    // 416, so the picture is 417 wide.
    width = view_->GetGameWidth() * 100 / NARROW_SCALE_MIN + 1;
    height = view_->GetGameHeight() * 100 / NARROW_SCALE_MIN + 1;
    format = Image::Format::ARGB32;
    filterMode = Image::Filter::Point;
}

bool GameForm::StaticRender(Graphics&, Offscreen&) {
    apdat_->ClearZSortObjects();
    return true;
}

bool GameForm::RenderGameScreen(Graphics& g, Offscreen&) {
    // The size must be set first, since the camera's centre and the clip are taken from it.
    VIEW_W = GetGameWidth();
    VIEW_H = GetGameHeight();
    Camera::SetDrawCenter(VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    g.SetClip(VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    const ScopeExit unclip([&g] { g.ClearClip(); });

    apdat_->ClearZSortObjects();
    apdat_->map_->Draw(g);
    udat_->Draw(g);
    if (state_ == STATE_USER) UserData::Draw_userPlayerMode(g, stateCnt_);
    apdat_->DrawZSortObjects(g);
    udat_->Draw_afterZSort(g);
    apdat_->DrawEffect(g);

    if (state_ == STATE_BUILD) Draw_buildObj(g);
    if (state_ == STATE_MAIN || state_ == STATE_BUILD) Camera::GetInstance().Draw_cameraPos(g);
    // The map check has to come before the call, because DrawDragHint uses the address as an index
    // into MAPCHIP_SPOS.
    if (IsDraggingBuildCursor() && Map::InMap(Camera::camera_address)) DrawDragHint(g);
    return true;
}

void GameForm::DrawDragHint(Graphics& g) const {
    // Zero or less means full strength. At drag frame 30 the value is 10, half way through the
    // fade; once alpha is below 1 nothing is drawn.
    const int fading = touchBuildDragFrame_ - DRAG_HINT_FRAMES;
    const int alpha = fading <= 0 ? 255 : Graph::Easing(255, 0, DRAG_HINT_FRAMES, fading, 0);
    if (alpha < 1) return;

    const RenderModeScope glow(g, Graphics::OP_ADD, alpha);
    const Int2 address = Camera::camera_address;
    const Int2 cell = Camera::ConvertScreenToCamera(Map::MAPCHIP_SPOS[address[1]][address[0]]);
    for (int frame = 0; frame < DRAG_HINT_OFFSETS.Length(); ++frame) {
        const Int2 offset = DRAG_HINT_OFFSETS[frame];
        apdat_->resCom2_->DrawSeb(g, cell[0] + offset[0], cell[1] + offset[1], AppData::RESCOM2_SEB_TOUCH_ARROW, frame);
    }
}

void GameForm::UpdateOffscreen(Graphics& g) {
    const bool moved = Camera::pos != Camera::old_pos;
    // The exchange stands on the left so that it runs on every call and clears the request. Behind
    // the || it would be skipped after a move that already forces a full draw, and the flag would
    // cause another one later.
    const bool everything = std::exchange(flg_allDraw, false) || (moved && DISP_COPAREA != 1);
    const Vector3D before = std::exchange(Camera::old_pos, Camera::pos);

    // Takes its copies before the two sizes are overwritten below. It is declared ahead of the
    // clip scope, so on leaving, g's clip is undone first and the old view size returns after it,
    // even when drawing throws.
    const ScopeExit restoreView([width = VIEW_W, height = VIEW_H] {
        VIEW_W = width;
        VIEW_H = height;
        Seb::ClearClip();
    });
    VIEW_W = GetGameWidth();
    VIEW_H = GetGameHeight();
    const ClipScope clip(g, VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    Seb::SetClip(VIEW_X, VIEW_Y, VIEW_W, VIEW_H);

    apdat_->ClearZSortObjects();
    FillWithSky(g, VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    if (everything) apdat_->map_->Draw(g);
    else RepaintScrolledStrips(g, ToInt(Camera::pos.x_ - before.x_), ToInt(Camera::pos.y_ - before.y_));
    apdat_->DrawZSortObjects(g);
}
