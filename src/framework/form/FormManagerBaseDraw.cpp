// The screen stack's draw pass.
#include <limits>

#include "framework/ad/InterstitialAd.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/ScopeExit.h"
#include "framework/form/FormManagerBase.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/surface/SurfaceBase.h"
#include "framework/surface/SurfaceManagerBase.h"
#include "framework/util/Log.h"

namespace {

constexpr int LOADING_FONT_SIZE = 8;
constexpr int LOADING_MARK_SEB = 2;
constexpr float LOADING_MARK_SCALE = 0.13f;
// One step of 30 degrees every 100 ms makes a full turn in 1.2 seconds.
constexpr int LOADING_STEP_MILLIS = 100;
constexpr int LOADING_STEP_DEGREES = 30;

void BeginFrameStatistics() {
    if (Config::COUNT_ENABLE) {
        Config::drawImageCount_ = Config::drawStringCount_ = Config::drawShapeCount_ = 0;
        Config::drawImageArea_ = Config::drawSourceImageArea_ = 0;
    }
    // The remainder wraps the counter to 0 just before the largest int, so it does not overflow.
    Config::checkCount_ = (Config::checkCount_ + 1) % std::numeric_limits<int>::max();
}

}  // namespace

void FormManagerBase::OnDraw() {
    if (GetFormsNum() == 0) return;
    Canvas& canvas = Canvas::GetInstance();
    // The labels belong to screens that the loading picture hides while the worker runs.
    if (IsWorkerRunning()) canvas.SetSoftLabel(u"", u"", {}, {});
    PreDraw();
    BeginFrameStatistics();
    if (SurfaceManagerBase* surfaces = canvas.GetSurfaceManager()) surfaces->ClearTouchComponent();
    if (!drawskip_) Paint();

    // A screen is updated again only after it has been drawn.
    if (const Ref<FormBase> top = GetTopForm(); top && top->IsAlive()) top->formProcMode_ = FormBase::PROC_READY;
    // A request to skip painting holds for one pass only.
    drawskip_ = false;
    Drawn();
    ResourceManager::CloseJarCache();
    EmptyIfTerminating();
}

void FormManagerBase::Paint() {
    Canvas& canvas = Canvas::GetInstance();
    SurfaceManagerBase* surfaces = canvas.GetSurfaceManager();
    if (surfaces) surfaces->AdjustSurfaceLayout();
    Graphics* g = canvas.BeginPaint();
    // Without a graphics object nothing has begun, so EndPaint is not called, and surfaceChanged_
    // is kept for the next pass.
    if (!g) return;

    // Has to come before the surfaces are drawn, since Draw is called from there and reads
    // drawall_.
    if (std::exchange(surfaceChanged_, false)) drawall_ = true;
    if (surfaces) {
        surfaces->BeginTouchRegist(*g);
        surfaces->Draw(*g);
    }
    // Drawn after the surfaces, so that it lies over them.
    if (printForm_) DrawPrintForm(*g);
    if (surfaces) {
        surfaces->EndTouchRegist(*g);
        surfaces->DrawComponents(*g);
    }
    InterstitialAd::DrawLoading(*g);
    canvas.EndPaint();
    Image::UnuseExpirationImages();
}

void FormManagerBase::Draw(Graphics& g) {
    // Exceptions stop here, so Paint still reaches EndPaint, and drawall_ is cleared even after a
    // failed drawing.
    try {
        if (IsWorkerRunning()) DrawLoading(g);
        else DrawForms(g);
    } catch (const std::exception& e) {
        if (Config::PRINT) Log::Info(e);
        Swallow(e);
    }
    drawall_ = false;
}

void FormManagerBase::DrawForms(Graphics& g) {
    // The index is looked up afresh each time and a null ends the loop, so a stack that shrinks
    // while a screen draws is not overrun.
    for (int i = 0; const Ref<FormBase> form = FormOrNull(i); ++i) {
        // With three screens and drawall_ false, the top one is drawn in any case and the lower
        // two only if they are main windows.
        const bool shown = drawall_ || i == GetFormsNum() - 1 || form->CheckMainWindow();
        if (!shown || !form->IsAlive()) continue;

        const RunningForm running(*this, form);
        const bool batched = SurfaceManagerBase::IsAutoGLRender();
        if (batched) g.BeginGLRender(true);
        const ScopeExit endBatch([&] {
            if (batched) g.EndGLRender(false);
        });
        SurfaceBase::SetRegistrant(form->GetSerial());
        // The guards unwind in reverse, also when Draw throws: the registrant is reset, then the
        // batch is closed, and last the screen stops being the current one.
        const ScopeExit unstamp([] { SurfaceBase::SetRegistrant(0); });
        form->Draw(g);
    }
}

void FormManagerBase::DrawLoading(Graphics& g) {
    const int64_t now = JSystem::CurrentTimeMillis();
    // Zero means that the picture has not been drawn yet, so the first drawing gets an elapsed
    // time of 0.
    if (asyncBeginTime_ == 0) asyncBeginTime_ = now;
    if (asyncMethod_) asyncMethod_(g, now - asyncBeginTime_);
    else DrawLoadingMark(g, now - asyncBeginTime_);
}

void FormManagerBase::DrawLoadingMark(Graphics& g, int64_t elapsed) {
    const SurfaceBase* surface = SurfaceManagerBase::CurrentSurface();
    if (!surface) ThrowNullReference();
    const int width = surface->GetGameWidth();
    const int height = surface->GetGameHeight();
    g.SetColor(0, 0, 0);
    g.FillRect(0, 0, width, height);

    const FontScope font(g, LOADING_FONT_SIZE);
    const String text = u"Loading";
    const int textWidth = g.StringWidth(text);
    if (const Ref<ResourceManager>& resource = IApplication::GetCurrentApp().GetResource()) {
        // The whole-number division comes first and makes the mark jump instead of glide: 250 ms
        // is two steps, or 60 degrees.
        const auto angle = static_cast<float>(elapsed / LOADING_STEP_MILLIS * LOADING_STEP_DEGREES);
        const MatrixScope scale(g, Matrix::ScaleTemporary(LOADING_MARK_SCALE, LOADING_MARK_SCALE, 0, 0));
        const MatrixScope turn(g, Matrix::RotateTemporary(angle, 0, 0));
        // Centred over the text: with a width of 240 and a text 40 wide, the text starts at 196
        // and the mark sits at 216. Without a resource manager only the text appears.
        resource->DrawSeb(g, width - textWidth / 2 - 4, height - 20, LOADING_MARK_SEB);
    }
    g.SetColor(255, 255, 255);
    g.DrawString(text, width - textWidth - 4, height - 4, Graphics::ANCHOR_BOTTOM);
}

void FormManagerBase::DrawPrintForm(Graphics& g) {
    try {
        // The origin and clip left by the surfaces must not shift or cut this screen.
        g.SetOrigin(0, 0);
        g.ClearClip();
        printForm_->Draw(g);
    } catch (const std::exception& e) {
        Swallow(e);
    }
}
