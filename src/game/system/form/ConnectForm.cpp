/*
 * Runs a waiting screen in two ways: as a form on the stack that pops itself once close_ is set,
 * or through DrawConnect, which drives one shared form from inside another screen's drawing. Both
 * paths go through Init, Draw and Update, and share the static close_ and frame_.
 */
#include "game/system/form/ConnectForm.h"

#include <climits>

#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Log.h"
#include "game/surface/GameView.h"
#include "game/system/form/PackagedResources.h"

namespace {

// Never destroyed: pictures must not outlive the GL context in a static destructor.
struct Shared {
    Ref<ConnectForm> form_;
    Ref<ResourceManager> resConnect_;
};

Shared& shared = *new Shared;

}  // namespace

bool ConnectForm::Init() {
    MyFormBase::Init();
    if (!shared.resConnect_) shared.resConnect_ = LoadPackagedResources(u"connect.dat");
    frame_ = 0;
    // The flag is static, so a value left from an earlier wait would close this form at its first
    // Update.
    close_ = false;
    SetSoftLabel(u"", u"");
    return true;
}

bool ConnectForm::Update() {
    MyFormBase::Update();
    frame_ = (frame_ + 1) % INT_MAX;
    if (close_) return Pop();
    // Only a frame's pause: an interruption ends it early and is no error.
    try {
        JThread::Yield();
        JThread::Sleep(50);
    } catch (const ThreadInterruptedException&) {
    }
    return true;
}

void ConnectForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    g.SetOrigin((view_->GetGameWidth() - 240) / 2, (view_->GetGameHeight() - 240) / 2 + 13);
    // Resets the origin even if the drawing throws, so that later drawing is not shifted.
    const ScopeExit screenOrigin([&g] { g.SetOrigin(0, 0); });
    _draw(g);
}

void ConnectForm::_draw(Graphics& /*g*/) {
    Log::Info(u"ConnectForm._draw()");
}

void ConnectForm::DrawConnect(Graphics& g) {
    try {
        // The shared form is never pushed, so nothing else here would initialise it.
        if (!shared.form_) {
            shared.form_ = New<ConnectForm>();
            shared.form_->Init();
        }
        shared.form_->Draw(g);
        shared.form_->Update();
    } catch (const std::exception& e) {
        Swallow(e);
    }
}
