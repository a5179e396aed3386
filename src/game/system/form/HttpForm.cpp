/*
 * Puts a form on the stack for as long as a request takes. Init starts the worker, Run fills
 * resultData_ there and publishes the end through threadState_, and Update polls that state on the
 * screen thread. Once it sees an end, it pops the form and either shows the error or calls the
 * result method.
 */
#include "game/system/form/HttpForm.h"

#include "framework/app/IApplication.h"
#include "framework/compat/JThread.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "framework/io/Http.h"
#include "framework/io/RequestFailure.h"
#include "framework/util/Log.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"

namespace {

// Animations of the framework's resources.
constexpr int SEB_BACKING = 1;
constexpr int SEB_SPINNER = 2;

// Everything is drawn at half size, but the turn is set after the backing, so only the spinner
// rotates. It moves on by 30 every second frame: frame 5 gives 5 / 2 * 30 = 60.
void DrawSpinner(Graphics& g, ResourceManager& resources, int x, int y, int frames) {
    const MatrixScope half(g, Matrix::ScaleTemporary(0.5f, 0.5f, 0, 0));
    resources.DrawSeb(g, x, y, SEB_BACKING);
    const MatrixScope turned(g, Matrix::RotateTemporary(frames / 2 * 30, 0, 0));
    resources.DrawSeb(g, x, y, SEB_SPINNER);
}

}  // namespace

std::optional<String> HttpForm::ResultData::Get(const String& key) const {
    return HasKey(key) ? std::optional(data_.at(key)) : std::nullopt;
}

HttpForm::HttpForm(HttpMethod connectMethod, HttpMethod resultMethod)
    : MyFormBase(FORMID_HTTP), connectMethod_(std::move(connectMethod)), resultMethod_(std::move(resultMethod)) {}

bool HttpForm::Init() {
    MyFormBase::Init();
    // Set before the worker starts, which later writes its end state to the same field.
    threadState_ = THSTATE_RUN;
    resultData_ = {};
    thread_ = New<JThread>([self = RefOf(*this)] { self->Run(); });
    thread_->Start();
    SetSoftLabel(u"", u"");
    return true;
}

// Without a connect method the request counts as succeeded.
void HttpForm::Run() {
    try {
        if (connectMethod_) connectMethod_(*this, resultData_);
        resultData_.Succeed = true;
    } catch (const std::exception& e) {
        Log::Info(e);
        IgnoreRequestFailure(e);
        // Without a service address no request was made, and the client has no text.
        const String text = Http::PopErrorText();
        resultData_.Error = text.IsEmpty() ? ExceptionMessage(e) : text;
        resultData_.Exception = std::current_exception();
    }
    threadState_ = resultData_.Succeed ? THSTATE_SUCCESS : THSTATE_FAILURE;
}

bool HttpForm::Update() {
    MyFormBase::Update();
    if (threadState_ == THSTATE_NONE || threadState_ == THSTATE_RUN) return true;

    // Makes sure the outcome is handled once, and ends the drawing of the mark.
    threadState_ = THSTATE_NONE;
    thread_ = nullptr;
    if (!resultData_.Succeed) Log::Info(resultData_.Error);
    // Popped first, so that a dialog or a form from the result method lands on top of the opener.
    Pop();
    // With ProcessError set, the result method hears only of successes; otherwise it has to check
    // Succeed itself.
    if (!resultData_.Succeed && ProcessError) Push(SubForm::MakeDialog(resultData_.Error));
    else if (resultMethod_) resultMethod_(*this, resultData_);
    return true;
}

void HttpForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    if (threadState_ != THSTATE_NONE) DrawConnect(g);
}

void HttpForm::DrawConnect(Graphics& g) {
    try {
        const IApplication& app = IApplication::GetCurrentApp();
        const int x = GameView::GetInstance().GetGameWidth() / 2;
        const int y = GameView::GetInstance().GetGameHeight() / 2;
        const OriginScope origin(g, 0, 0);
        DrawSpinner(g, *app.GetResource(), x, y, app.GetTotalFrames());

        const FontScope font(g, 10);
        const String label = u"Transmission";
        g.SetColor(Graphics::WHITE);
        // The dots cycle from none to three, one more every four frames: frame 13 gives 13 / 4 % 4
        // = 3. Only the bare label is measured, so the text doesn't shift as they grow.
        g.DrawString(label + String(app.GetTotalFrames() / 4 % 4, u'.'), x - g.StringWidth(label) / 2 - 7, y - 42);
    } catch (const std::exception& e) {
        Swallow(e);
    }
}
