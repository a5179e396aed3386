#include "support/SharedState.h"

#include <tuple>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JLocale.h"
#include "framework/image/Image.h"
#include "framework/io/AssetReader.h"
#include "framework/io/Http.h"
#include "framework/native/TavroPlugin.h"
#include "framework/text/Language.h"
#include "framework/util/Encrypter.h"
#include "platform/Gpu.h"
#include "platform/Settings.h"

namespace {

// Every setting but the two atomic counters, which are restored apart. A field added to Config belongs here too.
auto ConfigFields() {
    using C = Config;
    return std::tie(
        C::APPLI_TYPE, C::BUILD_TYPE, C::DEBUG, C::PTW, C::MOBILE_EDITOR, C::LANGUAGE, C::POST_MARK,
        C::USE_HEAP_STORAGE, C::USE_MEMORY, C::USE_MEXA_UNIT1, C::NUMPADCONTROL, C::ICLOUD, C::FULLSCREEN,
        C::LANDSCAPE_GAME, C::LOCALIZE_FONT_SCALE, C::LOWDEPTH_TEST, C::FAST_BRIGHTNESS, C::checkVRAM_result,
        C::ADMOB_ENABLE, C::AD_UNIT_ID, C::AD_SIZE, C::PRINT, C::COUNT_ENABLE, C::USE_UNUSE_CHECK, C::TRACE_URL,
        C::DEBUG_UID, C::UID, C::DEBUG_CMD, C::DEBUG_CMD_DEV, C::DEBUG_SEND_SC, C::DEBUG_SLOW, C::DEBUG_FAST,
        C::DEBUG_MONEYUP, C::SHOW_DEBUG, C::SHOW_FPS, C::SHOW_MEM, C::SHOW_GUIDEPOINT, C::MUTE_SE, C::FPS_UNLIMITED,
        C::drawImageCount_, C::drawStringCount_, C::drawShapeCount_, C::drawImageArea_, C::drawSourceImageArea_, C::PID,
        C::PID_NAME, C::APPLI_NAME, C::OUTPUT_CSV_NAME, C::CGI_COMMON_QUERY, C::URL_RANKING, C::URL_REGIST_SCORE,
        C::URL_GET_SCORE, C::URL_DATA, C::URL_SITE, C::URL_VERSIONUP, C::URL_SP, C::URL_PACKAGE, C::URL_PHP);
}

auto ImageBudget() {
    return std::tie(Image::asyncImageTime_, Image::copeOutOfMemoryEnable_, Image::sourceImageMaxCount_,
                    Image::sourceImageMaxPixels_, Image::sourceImageValidateFrames_);
}

// The values that a tuple of references stands for.
template <class... Fields>
std::tuple<std::decay_t<Fields>...> Values(const std::tuple<Fields&...>& fields) {
    return fields;
}

}  // namespace

struct SharedStateRestorer::Start {
    decltype(Values(ConfigFields())) config = Values(ConfigFields());
    int createImageArea = Config::createImageArea_;
    int checkCount = Config::checkCount_;
    decltype(Values(ImageBudget())) imageBudget = Values(ImageBudget());
    bool retry = Http::IsRetryEnable();
    platform::Settings settings = platform::Settings::Current();
};

SharedStateRestorer::SharedStateRestorer() : start_(std::make_unique<Start>()) {}

SharedStateRestorer::~SharedStateRestorer() = default;

void SharedStateRestorer::OnTestEnd(const testing::TestInfo&) {
    // The addresses of a loopback server that is gone would take the next test's requests.
    platform::Settings::Current() = start_->settings;
    ConfigFields() = start_->config;
    Config::createImageArea_ = start_->createImageArea;
    Config::checkCount_ = start_->checkCount;
    ImageBudget() = start_->imageBudget;
    Image::ForgetExpiryList();
    Http::SetRetryEnable(start_->retry);

    // The language is chosen afresh, for the locale of the next test's data folder.
    JLocale::ForgetDefault();
    Language::Reset();

    // As a program that has read no saves: packaged files as they are, and a key that changes nothing.
    AssetReader::SetSecurity(nullptr, false);
    Encrypter::SetEncryptionKey(Bytes(1));

    // The canvas outlives the applications, and the next one asks the window afresh for its size.
    if (Canvas* canvas = Canvas::GetInstance(false)) canvas->SetAspectRatio();
    TavroPlugin::ResetResolution();
    if (!platform::gpu::IsRasterising()) platform::gpu::SetRasterising(true);
}
