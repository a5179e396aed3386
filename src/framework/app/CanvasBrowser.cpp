// Opening an address in the player's browser.
#include <regex>

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/form/FormManagerBase.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "framework/util/Log.h"
#include "platform/Device.h"
#include "platform/Settings.h"

namespace {

// The first iOS edition of a package, preferring one in the player's language.
std::optional<GameAppli> FindIosEdition(const String& package) {
    const String wanted = package.ToLower();
    std::optional<GameAppli> fallback;
    for (const GameAppli& app : TavroBase::GetInstance().GetAppList(false, false)) {
        if (app.IOSId.IsEmpty() || (app.AndPkg.ToLower() != wanted && app.IOSPkg.ToLower() != wanted)) continue;
        if ((app.Language == u"ja") == Language::Japanese()) return app;
        if (!fallback) fallback = app;
    }
    return fallback;
}

// Turns an Android store link into the iOS store's page; other addresses stay. Nothing when a debug build has
// reported an unknown package instead.
std::optional<String> ToIosStoreLink(const String& url) {
    const std::string address = url.ToUtf8();
    std::smatch match;
    if (!std::regex_search(address, match, std::regex(R"(market://details\?id=([\w.]+))"))) return url;

    const String package = String::FromUtf8(match.str(1));
    const std::optional<GameAppli> app = FindIosEdition(package);
    if (!app && Config::DEBUG) {
        Dialog dialog(Dialog::TYPE_ERROR, u"OpenBrowser");
        dialog.SetText(Concat(u"ﾊﾟｯｹｰｼﾞ「", package,
                              u"」からAppleIdへの変換に失敗しました。\n共有DBに登録されているか確認してください。"));
        dialog.Show();
        return std::nullopt;
    }
    // The portal forwards these paths to the store.
    String host = String::FromUtf8(platform::Settings::Current().portal);
    if (host.EndsWith(u"/")) host = host.Substring(0, host.Length() - 1);
    return Concat(host, app && app->Language == u"ja" ? u"/jp/app/id" : u"/app/id", app ? app->IOSId : String(),
                  u"?mt=8");
}

String WithLanguageKey(const String& url) {
    const String key = Concat(url.Contains(u'?') ? u"&" : u"?", u"_lh=", Language::GetLanguageCode());
    const int fragment = url.Contains(u'#') ? url.LastIndexOf(u'#') : url.Length();
    return Concat(url.Substring(0, fragment), key, url.Substring(fragment));
}

}  // namespace

bool Canvas::OpenBrowser(const String& url) {
    try {
        const std::optional<String> address = Config::APPLI_TYPE == Config::APPLI_TYPE_IOS ? ToIosStoreLink(url) : url;
        if (!address) return false;

        IApplication& app = IApplication::GetCurrentApp();
        const bool opened = app.RunOnUiThread([&] {
            FormManagerBase::ProcessEvent(AppEventType::Browser, {*address});
            lastOpenBrowserFrame_ = app.GetTotalFrames();
            return platform::device::OpenLink(WithLanguageKey(*address).ToUtf8());
        });
        if (opened) return true;
    } catch (const std::exception& e) {
        Swallow(e);
    }
    if (Config::PRINT) Log::Info(u"ブラウザの起動に失敗しました。" + url);
    return false;
}
