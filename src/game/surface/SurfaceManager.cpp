/*
 * Creates the three surfaces once and fits them to the screen. Each layout pass first settles
 * whether adverts are shown, then takes the room left below a square view to choose the pad's
 * mode, and from that mode follow the pad's height, fullscreen and the view's place. The steps
 * share state through the surfaces and Config, so their order matters. Drawing lets the base class
 * paint the surfaces, then paints the touch effects and advances them.
 */
#include "game/surface/SurfaceManager.h"

#include <algorithm>

#include "framework/ad/AdMobView.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JThread.h"
#include "framework/io/Storage.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Property.h"
#include "game/data/DataTable.h"
#include "game/form/FormManager.h"
#include "game/main/AppData.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"
#include "game/surface/TouchEffectManager.h"
#include "game/system/TavroService.h"
#include "game/system/surface/GameBanner.h"

namespace {

constexpr int VIEW_SIDE = 240;           // game units
constexpr int AD_SIZE_IN_LANDSCAPE = 4;  // the one size of advert that is also shown on a wide screen

int ToPixels(const SurfaceBase& surface, int units) {
    // The 0.01 makes up for float error before the cut to an integer, so a product just under 480
    // still gives 480.
    return ToInt(surface.GetScaleRatio() * units / 100 + 0.01f);
}

Int2 SizeOf(const SurfaceBase& surface) {
    return {surface.GetWidth(), surface.GetHeight()};
}

// Whether the screen is wider than tall when the device is held upright.
bool IsWide(const IApplication& app) {
    return app.IsSide() ? app.GetWidth() < app.GetHeight() : app.GetWidth() > app.GetHeight();
}

int GetAdRoom(int width, int height) {
    // Adverts take room on a screen taller than wide, or on any screen when the configured size is
    // the one for landscape.
    const bool shown = Config::ADMOB_ENABLE && (height > width || Config::AD_SIZE == AD_SIZE_IN_LANDSCAPE);
    return shown ? AdMobView::GetAdHeight() : 0;
}

// Without its pictures the game still runs; the line says what to mend.
void LoadImages() {
    const String file = u"system.dat";
    try {
        JarInflater jar(Storage::Read(Storage::MEDIA_ASSETS, false, file));
        // Both loads share one try: if the view's fails, the pad's is not attempted.
        GameView::Load(jar);
        GamePad::Load(jar);
    } catch (const std::exception& e) {
        Swallow(DamagedDataFile(file, &e));
    }
}

void SwitchFullscreen(Canvas& canvas, bool fullscreen, bool firstLayout) {
    if (fullscreen == canvas.IsFullscreen()) return;
    canvas.Fullscreen(fullscreen);
    // The wait is for the first layout alone, which the caller knows by a pad that still has no
    // height; a later switch does not hold up the thread.
    if (!firstLayout) return;
    try {
        JThread::Sleep(100);  // for the new size to arrive
    } catch (const ThreadInterruptedException&) {
    }
}

}  // namespace

SurfaceManager::SurfaceManager() : wide_(IsWide(IApplication::GetCurrentApp())) {}

void SurfaceManager::Setup() {
    if (instance_) return;
    instance_ = new SurfaceManager();
    Canvas::GetInstance().SetSurfaceManager(instance_);
    LoadImages();

    view_ = &GameView::GetInstance();
    gpad_ = &GamePad::GetInstance();
    gban_ = &GameBanner::GetInstance();
    instance_->surfaceList_ = {view_, gpad_, gban_};
}

void SurfaceManager::AdjustSurfaceLayout() {
    // Without a form there is nothing to lay out yet, and the surfaces keep their sizes.
    if (FormManager::GetInstance().GetFormsNum() == 0) return;
    const IApplication& app = IApplication::GetCurrentApp();
    Canvas& canvas = Canvas::GetInstance();
    // The old sizes are taken before anything is resized; the end of this method compares them
    // with the new ones.
    const Int2 oldPadSize = SizeOf(*gpad_);
    const Int2 oldViewSize = SizeOf(*view_);
    // Must come before GetAdRoom, which reads the ADMOB_ENABLE that this call may change.
    UpdateAdMobView();
    if (!canvas.IsGetStatusBarHeight()) canvas.GetStatusBarHeight();
    if (!canvas.IsGetStatusBarPosition()) canvas.GetStatusBarPosition();

    // When the orientation differs from the one at Setup, the sides are swapped back: a screen
    // that was tall then and now reports 1920 by 1080 is measured as 1080 by 1920.
    const bool turned = IsWide(app) != wide_;
    const int width = turned ? app.GetHeight() : app.GetWidth();
    int height = turned ? app.GetWidth() : app.GetHeight();
    height -= GetAdRoom(width, height);

    view_->SetScaleRatio(app.GetScaleRatio(false));
    gpad_->SetScaleRatio(GamePad::GetAutoScaleRatio());
    const int side = ToPixels(*view_, VIEW_SIDE);
    // The mode has to be set before GetPadHeight and PlaceView, which both read it from the pad.
    gpad_->SetMode(ChoosePadMode(height - side));
    const int padHeight = GetPadHeight(height - side);
    SwitchFullscreen(canvas, gpad_->GetMode() == GamePad::MODE_OVERLAP, oldPadSize[1] == 0);

    // Read after the fullscreen switch, which can change the canvas size.
    const int canvasWidth = canvas.GetWidth2();
    const int canvasHeight = canvas.GetHeight2() - GetAdRoom(width, height);
    PlaceView(side, canvasWidth, canvasHeight, padHeight);
    gpad_->SetSize(canvasWidth, canvasHeight);
    gpad_->SetLocation(0, 0);
    gban_->SetSize(width, AdMobView::GetAdHeight());
    gban_->SetLocation(0, canvasHeight);

    TouchEffectManager& effects = TouchEffectManager::GetInstance();
    // Effects still running on a surface were placed for its old size, so they are dropped when
    // that size changes.
    if (SizeOf(*gpad_) != oldPadSize) effects.RemoveSurface(*gpad_);
    if (SizeOf(*view_) != oldViewSize) effects.RemoveSurface(*view_);
}

int SurfaceManager::ChoosePadMode(int room) {
    if (room < ToPixels(*gpad_, GamePad::SIZE_PLAIN_MIN)) return GamePad::MODE_OVERLAP;
    if (room < ToPixels(*gpad_, GamePad::SIZE_FULL)) return GamePad::MODE_PLAIN;
    // There is no system save when reading it has failed, and the error must still be shown.
    const Ref<Property>& system = AppData::GetInstance().sysSave_;
    // The player's wish for the full pad counts only here, once the room is known to be enough for
    // it.
    const bool wantsFull = system && system->ints[AppData::SYSSAVEI_PADMODE] == GamePad::MODE_FULL;
    return wantsFull ? GamePad::MODE_FULL : GamePad::MODE_PLAIN;
}

int SurfaceManager::GetPadHeight(int room) {
    switch (gpad_->GetMode()) {
        case GamePad::MODE_FULL: return ToPixels(*gpad_, GamePad::SIZE_FULL);
        case GamePad::MODE_PLAIN:
            // The plain pad takes what the status bar leaves of the room, up to its own full
            // height: with 300 of room, a bar of 50 and a pad of 200 it gets 200, with 220 of room
            // it gets 170.
            return std::min(room - Canvas::GetInstance().GetStatusBarHeight(), ToPixels(*gpad_, GamePad::SIZE_PLAIN));
        default: return 0;
    }
}

// The view stands centred on the pad's band, or fills the canvas when there is none.
void SurfaceManager::PlaceView(int side, int canvasWidth, int canvasHeight, int padHeight) const {
    if (gpad_->GetMode() == GamePad::MODE_OVERLAP) {
        view_->SetSize(canvasWidth, canvasHeight);
        view_->SetLocation(0, 0);
        return;
    }
    const int bottom = canvasHeight - padHeight;
    // A limit of 0 means none, and the view then reaches from the top of the canvas down to the
    // pad.
    const int limit = layoutMode_ ? ToPixels(*view_, IApplication::GetCurrentApp().GetViewport()[1]) : 0;
    const int height = limit > 0 ? std::min(limit, bottom) : bottom;
    view_->SetSize(side, height);
    // A view shortened by the limit keeps its lower edge on the pad's band: with bottom = 1500 and
    // height = 1200 it starts at 300.
    view_->SetLocation((canvasWidth - side) / 2, bottom - height);
}

void SurfaceManager::UpdateAdMobView() {
    // Until the service is ready the configured value stands. After that, adverts are off in the
    // mobile editor and during a capture.
    if (TavroService::GetInstance().IsInit()) {
        Config::ADMOB_ENABLE = !Config::MOBILE_EDITOR && !FormManager::GetInstance().IsCapturing();
    }
    Canvas::GetInstance().UpdateAdMobView();
    GamePad::SIZE_PLAIN = 65;
}

void SurfaceManager::Draw(Graphics& g) {
    SurfaceManagerBase::Draw(g);
    TouchEffectManager& effects = TouchEffectManager::GetInstance();
    effects.Draw(g);
    effects.Frame();
}

void SurfaceManager::DrawComponents(Graphics& g) {
    // The touch areas are drawn only while the pad's option is on and a finger is on the pad or
    // the view.
    if (gpad_->visibleTouchRange_ && (gpad_->IsTouch() || view_->IsTouch())) SurfaceManagerBase::DrawComponents(g);
}
