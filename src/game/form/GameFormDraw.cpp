// The frame of the game screen: the zoomed picture of the world, what lies over it, and the touch areas.
#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/compat/JRuntime.h"
#include "framework/compat/JSystem.h"
#include "framework/graphics/Offscreen.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/RouteSearch.h"

namespace {

// A dragged build cursor scrolls the view from this near its edge.
constexpr int SCROLL_BAND = 24;
constexpr int WEEK_MARK_STEPS = 10;

// Only the topmost window counts, so the veil goes when a window of a type not listed here opens
// over one of these menus.
bool IsVeiledMenuOpen() {
    const Ref<SubForm> window = SubForm::GetTopWindow();
    if (!window) return false;
    switch (window->type_) {
        case SubForm::TYPE_MAIN_MENU:
        case SubForm::TYPE_ADVENTURE_MENU:
        case SubForm::TYPE_DEVELOP_MENU:
        case SubForm::TYPE_ACTION_MENU:
        case SubForm::TYPE_SETTING_MENU:
        case SubForm::TYPE_INFO_MENU:
        case SubForm::TYPE_SYSTEM_MENU:
        case SubForm::TYPE_SAVE_MENU: return true;
        default: return false;
    }
}

void DrawVeil(Graphics& g) {
    const auto& veil = GameForm::MENU_BACK;
    g.SetColor(veil[0], veil[1], veil[2], veil[3]);
    // The height goes past VIEW_H by the bottom bar's, so the strip below the view is darkened as
    // well.
    g.FillRect(GameForm::VIEW_X, GameForm::VIEW_Y, GameForm::VIEW_W, GameForm::VIEW_H + GameForm::BOTTOM_INFO_BAR);
    g.SetColor(Graphics::BLACK);
}

// A dash that steps down the clock of the top bar as the week goes by.
void DrawWeekMark(Graphics& g, int time) {
    // The clamp keeps a time outside the week from pushing the dash off the clock. With a week of
    // 100, a time of 50 gives step 5 and a dash at y 12. WEEK_SECOND must be at least
    // WEEK_MARK_STEPS, or the divisor is 0.
    const int step = std::clamp(time, 0, AppData::WEEK_SECOND) / (AppData::WEEK_SECOND / WEEK_MARK_STEPS);
    g.SetColor(Graphics::YELLOW);
    g.FillRect(GameForm::Get_drawTopBarPartsOx(GameForm::TBTYPE_TIME) + 2, 2 + 2 * step, 3, 1);
}

}  // namespace

// The view's size is taken anew each frame before anything else, because the zoom check and the
// drawing below, the panels included, work from VIEW_W and VIEW_H.
void GameForm::Draw(Graphics& g) {
    VIEW_W = view_->GetGameWidth() - VIEW_X;
    VIEW_H = view_->GetGameHeight() - VIEW_Y;
    errFunc_ = 2;
    errLine_ = 0;
    // The least zoom changes with the window's width.
    if (scale_ < GetScaleMin() || scale_ > PINCH_VALUE_MAX) SetScale(scale_);
    // An exception is logged and passed on, not swallowed. The line after the block is then
    // skipped, so errFunc_ keeps the value 2 and goes back to -1 only after a frame that was drawn
    // to its end.
    try {
        _draw(g);
    } catch (const std::exception& e) {
        Log::Info(e);
        throw;
    }
    errFunc_ = -1;
}

// What is drawn later covers what came before: the veil darkens the world, the state's panels and
// the corner panel, while the message of the bottom bar is drawn after it and stays bright.
void GameForm::_draw(Graphics& g) {
    const int64_t start = JSystem::CurrentTimeMillis();
    Draw_main(g);
    udat_->Draw_townPopular(g);
    DrawStatePanels(g);
    Draw_rightTopInfo(g, VIEW_W, VIEW_Y);
    if (IsVeiledMenuOpen()) DrawVeil(g);
    // Taken before the read-outs, so their own cost is not counted and the figure they show is
    // that of this frame.
    draw_time = JSystem::CurrentTimeMillis() - start;
    if (Config::DEBUG_CMD) DrawReadOuts(g);
    g.ClearClip();
    udat_->Draw_btmBarMsg(g);
}

void GameForm::Draw_main(Graphics& g) {
    Camera::SetDrawCenter(VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    // A part of the offscreen picture, GetGameWidth() by GetGameHeight() in size, is stretched to
    // fill the view; the ratio of the two sizes is the zoom.
    g.DrawScaledImage(offGameScreen_->GetImage(), VIEW_X, VIEW_Y, VIEW_W, VIEW_H, VIEW_X, VIEW_Y, GetGameWidth(),
                      GetGameHeight());
    // The clip holds the edge bars and arrows inside the view. It has to be cleared again before
    // the bars and the week mark, which are not confined to the view.
    g.SetClip(VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    if (IsDraggingBuildCursor()) {
        // The counter goes up once per drawn frame of a drag, so drawing changes state here and a
        // second call in one frame would count twice.
        ++touchBuildDragFrame_;
        DrawEdgeArrows(g);
    }
    g.ClearClip();
    udat_->DungeonBar_draw(g);
    AddTouchAreas(g);
    if (apdat_->camera) apdat_->camera->DrawCursor(g);
    UpdateOffscreenTopBar(g);
    DrawWeekMark(g, apdat_->save_->ints[AppData::SAVEI_TIME]);
}

// The flag alone is not enough: the game must also be in the build state and the first touch must
// still be on the camera's area.
bool GameForm::IsDraggingBuildCursor() const {
    return state_ == STATE_BUILD && touchBuildDrag_ && view_->CheckFirstTouch(GameView::ID_CAMERA);
}

// Shows towards which edges the view scrolls.
void GameForm::DrawEdgeArrows(Graphics& g) const {
    ResourceManager& pack = *apdat_->resCom2_;
    const int width = VIEW_W;
    const int height = VIEW_H - BOTTOM_INFO_BAR;
    // Each bar is given a length only along its own edge, and its arrow goes to the middle of that
    // edge.
    const auto drawEdge = [&](int frame, int x, int y, bool horizontal) {
        AppData::DrawSebScale(g, x, y, pack.seb[AppData::RESCOM2_SEB_TOUCH_SCR_BAR], frame, horizontal ? width : -1,
                              horizontal ? -1 : height);
        pack.DrawSeb(g, horizontal ? x + width / 2 : x, horizontal ? y : y + height / 2,
                     AppData::RESCOM2_SEB_TOUCH_SCR_ARW, frame);
    };
    // The four tests are independent, so a finger in a corner lights two edges. The lower edge is
    // that of the height without the bottom bar: with 300 left and VIEW_Y at 20, the band starts
    // below y 296.
    if (view_->lastTouchY < VIEW_Y + SCROLL_BAND) drawEdge(0, VIEW_X, VIEW_Y, true);
    if (view_->lastTouchX > VIEW_X + width - SCROLL_BAND) drawEdge(1, VIEW_X + width, VIEW_Y, false);
    if (view_->lastTouchY > VIEW_Y + height - SCROLL_BAND) drawEdge(2, VIEW_X, VIEW_Y + height, true);
    if (view_->lastTouchX < VIEW_X + SCROLL_BAND) drawEdge(3, VIEW_X, VIEW_Y, false);
}

void GameForm::AddTouchAreas(Graphics& g) const {
    if (view_->CheckFirstTouch(GameView::ID_CAMERA)) {
        // A drag keeps its area wherever the finger goes.
        const int flags = TouchOption::FLAG_TOP_PRIORITY | TouchOption::FLAG_CANCEL_SCREEN_LIMIT;
        GameView::AddTouch(g, GameView::ID_CAMERA, -1000, -1000, 2000, 2000, 0, TouchOption::Drag(1, 1)->Flag(flags));
    } else {
        GameView::AddTouch(g, GameView::ID_CAMERA, VIEW_X, VIEW_Y, VIEW_W, VIEW_H, 0, TouchOption::Drag(1, 1));
    }
    // The top bar opens the menu.
    if (state_ == STATE_MAIN) {
        // The area begins 200 above the screen and is VIEW_Y + 210 high, so it ends at VIEW_Y + 10
        // and a touch slightly below the bar still opens the menu.
        GameView::AddTouch(g, GameView::ID_KEYCLICK, VIEW_X, -200, VIEW_W, VIEW_Y + 210, GameView::KEYID_SOFT2,
                           TouchOption::Create(TouchOption::FLAG_CANCEL_SCREEN_LIMIT));
    }
}

void GameForm::DrawStatePanels(Graphics& g) {
    const int helpY = VIEW_Y + VIEW_H - BOTTOM_INFO_BAR;
    switch (state_) {
        case STATE_MAIN:
            // Popups wait while another form is on top, but the month window is drawn in this
            // state regardless, and it brings its own touch area for as long as it is displayed.
            if (IsTopFormMain()) apdat_->DrawPopupMessage(g, udat_->GetOyBtmBar(UserData::BTMBAR_TYPE_POPUP));
            udat_->DrawMonthWindow(g);
            if (udat_->monthWindowState_ != UserData::MWSTATE_NOTDISP) GameView::AddTouch(GameView::ID_DLGCMD);
            break;
        case STATE_BUILD: apdat_->Draw_helpMessage(g, TenantData::tbmode_helpMsg, helpY, true); break;
        // The fallthrough gives both dungeon states the same help line; only the selection draws
        // the quest's panel first. questIndex_ must point into questList_ here.
        case STATE_DUNGEON_SELECT: Draw_dungeonInfo(g, questList_.ElementAt(questIndex_), 0); [[fallthrough]];
        case STATE_DUNGEON_MOVE: apdat_->Draw_helpMessage(g, u"クエストを選択してください", helpY, true); break;
        default: break;
    }
}

void GameForm::DrawReadOuts(Graphics& g) const {
    const auto show = [&](int64_t value, int x, int y) {
        apdat_->DrawNumImage(g, AppData::RESCOM_SEB_NUMBER01, u"", value, u"", x, y);
    };
    // The frame rate and the two timings need this second switch besides their own; the other
    // read-outs depend on their own alone.
    const bool timings = UserData::DEBUG_DISPFPS == 1;
    if (SHOW_FPS == 1 && timings) show(formMan_->GetFps(), 5, 25);
    if (SHOW_MEMORY == 1) {
        show(JRuntime::GetRuntime().FreeMemory() / 1024, 10, 195);
        show(JRuntime::GetRuntime().TotalMemory() / 1024, 10, 210);
    }
    if (SHOW_ROUTETIME == 1) show(RouteSearch::cal_procTime, 10, 195);
    if (SHOW_PROCTIME == 1) show(RouteSearch::calTime, 10, 195);
    if (SHOW_PDTIME == 1 && timings) {
        show(proc_time, 5, 40);
        show(draw_time, 5, 55);
    }
    if (SHOW_DRAWNUM == 1) show(Config::drawImageCount_, 5, 70);
}
