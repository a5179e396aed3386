/*
 * Runs the game's own settings, composes the service addresses from them and the platform
 * settings, and maps file extensions to the packaged ones. Init copies PID, APPLI_NAME and
 * CGI_COMMON_QUERY into the addresses, so Create has to come first; a later change to those fields
 * does not reach the URL_ fields.
 */
#include "framework/cfg/Config.h"

#include "framework/text/Language.h"
#include "framework/util/StringUtil.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

namespace {

void EmulateBuildLanguage() {
    const std::string build = platform::preferences::GetString("BUILD_EMULATION");
    if (build == "mu") Config::LANGUAGE = -1;
    else if (build == "ja") Config::LANGUAGE = 0;
    else if (build == "en") Config::LANGUAGE = 1;
}

// Empty without a base, so that a request fails at once instead of going somewhere unintended.
template <class... Pieces>
String Address(const std::string& base, const Pieces&... pieces) {
    return base.empty() ? String() : Concat(String::FromUtf8(base), pieces...);
}

}  // namespace

void Config::Create(const std::function<void()>& config) {
    if (!config) return;
    const int appliType = APPLI_TYPE;
    config();
    APPLI_TYPE = appliType;
    // Comes after the game's callback, so an emulated language replaces the game's LANGUAGE; any
    // other string leaves it alone.
    if (MOBILE_EDITOR) EmulateBuildLanguage();
}

void Config::Init(const std::optional<String>& /*sourceUrl*/) {
    const platform::Settings& settings = platform::Settings::Current();
    URL_PACKAGE = Address(settings.packageBase, PID, u'/', APPLI_NAME, u".jar");

    // Keeps everything up to the last slash: with PID 25 the folder is the package base followed
    // by 25/. An empty package address gives an empty folder, which leaves the addresses built on
    // it empty too.
    const std::string folder = URL_PACKAGE.Substring(0, URL_PACKAGE.LastIndexOf(u'/') + 1).ToUtf8();
    const String query = Concat(CGI_COMMON_QUERY, u"&pid=", PID);
    URL_RANKING = Address(folder, u"ranking.php?", query);
    URL_REGIST_SCORE = Address(folder, u"regist_score.php?", query);
    URL_GET_SCORE = Address(folder, u"get_score.php?", query);
    URL_DATA = Address(folder, u"903/");
    URL_SP = Address(folder, u"save.php?", query);
    URL_PHP = Address(folder, u"php/");
    // Has a base of its own, so it can be set while the others are empty.
    URL_SITE = Address(settings.portal, BUILD_TYPE == 1 ? u"amazon/" : u"", Language::Japanese() ? u"" : u"en/",
                       u"?pid=", PID, u"&from=on50");
}

String Config::ConvertExtension(const String& file) {
    if (APPLI_TYPE < APPLI_TYPE_FEATURE_PHONE || APPLI_TYPE > APPLI_TYPE_IOS) return file;
    // A name ending in .mld becomes .spf on a feature phone and .ogg on Android and iOS.
    const String sound = APPLI_TYPE == APPLI_TYPE_FEATURE_PHONE ? u".spf" : u".ogg";
    return StringUtil::Replace(StringUtil::Replace(file, u".gif", u".png"), u".mld", sound);
}
