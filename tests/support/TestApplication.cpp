#include "support/TestApplication.h"

#include <filesystem>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JLocale.h"
#include "framework/text/Language.h"
#include "platform/Files.h"

namespace {

// The game's data less its language files. The game scrambles its archives with its own key, which a test of the
// framework does not set, and with the language files in place the start-up reads two of them.
void LinkGameDataWithoutLanguages(const TempAssetDir& folder, const std::string& packaged) {
    for (const auto& entry : std::filesystem::directory_iterator(packaged)) {
        const std::string name = entry.path().filename();
        if (!name.starts_with("language")) std::filesystem::create_symlink(entry.path(), folder.Path(name));
    }
}

}  // namespace

TestApplication::TestApplication(std::function<void()> configure, platform::WindowSize size)
    : TestHost(size), configure_(std::move(configure)) {
    if (!TempAssetDir::InUse() && std::filesystem::is_directory(platform::files::AssetFolder())) {
        const std::string packaged = platform::files::AssetFolder();
        LinkGameDataWithoutLanguages(assets_.emplace(), packaged);
    }
    // Each start-up chooses the language afresh, as a program's first would.
    JLocale::ForgetDefault();
    Language::Reset();
    Init(this);
    engine.Start(*this);
    Step();
}

TestApplication::~TestApplication() {
    engine.Finish();
    Canvas::GetInstance().SetSurfaceManager(nullptr);
}

void TestApplication::OnConfigure() {
    Config::MOBILE_EDITOR = Config::DEBUG = Config::PRINT = Config::DEBUG_SLOW = false;
    Config::LANGUAGE = 1;
    if (configure_) configure_();
}

void TestApplication::OnCreate() {
    surfaces_.GetSurfaceList().AddElement(&surface);
    Canvas::GetInstance().SetSurfaceManager(&surfaces_);
    stack.SetTargetFps(20);
    stack.ChangeCurrentForm(form);
}

void TestApplication::OnUpdate() {
    stack.Execute();
    engine.SetTargetFrameRate(stack.GetTargetFps());
}

platform::Picture TestApplication::Draw(const std::function<void(Graphics&)>& draw) {
    std::exception_ptr error;
    auto usual = std::exchange(form->onDraw, [&](Graphics& g) {
        try {
            draw(g);
        } catch (const std::exception&) {
            error = std::current_exception();
        }
    });
    Step();
    form->onDraw = std::move(usual);
    if (error) std::rethrow_exception(error);
    return window.ReadPicture();
}

void TestApplication::Surfaces::AdjustSurfaceLayout() {
    surfaceList_[0]->SetSize(Canvas::GetInstance().GetWidth(), Canvas::GetInstance().GetHeight());
}
