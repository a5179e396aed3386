// Service addresses and their scrambled queries.
#include "framework/cfg/Config.h"
#include "framework/compat/JString.h"
#include "framework/compat/StringEx.h"
#include "framework/compat/URLDecoder.h"
#include "framework/compat/URLEncoder.h"
#include "framework/native/TavroPlugin.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "framework/util/Base64.h"
#include "framework/util/Encrypter.h"
#include "framework/util/MD5.h"
#include "framework/util/SecureString.h"
#include "framework/util/StringUtil.h"
#include "platform/Settings.h"

namespace {

constexpr int DEFAULT_LOG_LEVEL = 222;
constexpr FixedArray<const char16_t*, 4> PLATFORM_SEGMENTS = {u"docomo", u"softbank", u"android", u"android"};

// The text before and after the character at `position`; all of it comes before when that is -1.
std::pair<String, String> CutAt(const String& text, int position) {
    if (position < 0) return {text, {}};
    return {text.Substring(0, position), text.Substring(position + 1)};
}

String PlatformSegment() {
    const bool known = Config::APPLI_TYPE >= 0 && Config::APPLI_TYPE < PLATFORM_SEGMENTS.Length();
    return known ? PLATFORM_SEGMENTS[Config::APPLI_TYPE] : u"";
}

String ScriptName(const String& cgi) {
    int end = cgi.IndexOf(u".php");
    if (end < 0) end = cgi.IndexOf(u".cgi");
    if (end < 0) return cgi;
    const String path = cgi.Substring(0, end);
    return path.Substring(path.LastIndexOf(u'/') + 1);
}

// Its own inverse.
Bytes Scramble(const Bytes& data) {
    Encrypter::Encode(data, Bytes::CopyOf(platform::Settings::Current().queryKey));
    return data;
}

String ScrambledQuery(const String& query) {
    const String text = Base64::Encode(Scramble(StringEx::GetBytes(query)));
    return Concat(u"&_1=", URLEncoder::Encode(text), u"&_2=", MD5::GetValue(StringEx::GetBytes(text)));
}

String Unscrambled(const String& url) {
    const String key = u"_1=";
    const int start = url.IndexOf(key);
    if (start < 0) return url;
    int end = url.IndexOf(u'&', start);
    if (end < 0) end = url.Length();
    const Bytes scrambled = Base64::Decode(URLDecoder::Decode(url.Substring(start + key.Length(), end)));
    if (!scrambled) throw FormatException(u"the scrambled query is not Base64");
    return Concat(url.Substring(0, start), JString::New(Scramble(scrambled)), url.Substring(end));
}

}  // namespace

String TavroBase::MakeQuery(const String& query, const std::optional<String>& param) {
    if (!param || param->IsEmpty()) return {};
    return Concat(query.StartsWith(u"&") ? u"" : u"&", query, query.EndsWith(u"=") ? u"" : u"=",
                  URLEncoder::Encode(param->Replace(u"\b", u""), u"UTF-8"));
}

String TavroBase::MakeQuery(const String& query, int param) {
    return MakeQuery(query, Concat(param));
}

String TavroBase::GetCommonServer() {
    const platform::Settings& settings = platform::Settings::Current();
    return String::FromUtf8(Config::DEBUG ? settings.debugCommonServer : settings.commonServer);
}

String TavroBase::MakeUrl(const String& cgi, const Bytes& send) {
    const bool isFullAddress = cgi.StartsWith(u"http://") || cgi.StartsWith(u"https://");
    const String base = cgi.Substring(0, isFullAddress ? cgi.LastIndexOf(u'/') + 1 : 0);
    const String call = cgi.Substring(base.Length());
    const auto [script, parameters] = CutAt(call, call.Contains(u'?') ? call.IndexOf(u'?') : call.IndexOf(u'&'));
    const String query = AddCommonQuery(parameters.IsEmpty() ? u"" : Concat(u"&", parameters));
    const String request = Concat(script, u"?", query.Substring(1));

    String url = base + request;
    if (const String common = GetCommonServer(); common.IsEmpty() || !base.Contains(common)) {
        if (!host_) throw IOException(u"the settings name no service host");
        url = Proc_changeUrl(Concat(host_->Get(), PlatformSegment(), u"/gm", Config::PID, u"/cgi/", request), request);
    }
    HttpObject::RefusePlaceholder(url);

    const auto [address, clearQuery] = CutAt(url, url.IndexOf(u'?'));
    String tail = clearQuery.IsEmpty() ? u"" : ScrambledQuery(clearQuery);
    if (send) tail += Concat(u"&_3=", MD5::GetValue(send));
    tail += MakeClearTail(request);
    return Concat(address, u"?", tail.Substring(1));
}

String TavroBase::AddCommonQuery(String query) const {
    const std::pair<String, String> common[] = {
        {u"pid=", Concat(Config::PID)},
        {u"ver=", Concat(appliVersion_)},
        {u"userid=", GetUserId()},
        {u"pkg=", TavroPlugin::GetPackageName()},
    };
    for (const auto& [key, value] : common) {
        if (!query.Contains(Concat(u"&", key))) query += MakeQuery(key, value);
    }
    return StringUtil::Replace(query, u"&&", u"&");
}

String TavroBase::MakeClearTail(const String& cgi) const {
    const auto level = cgiLogLevel_.find(ScriptName(cgi));
    return Concat(u"&hl=", Language::Japanese() ? u"ja" : u"en", u"&log=",
                  level == cgiLogLevel_.end() ? DEFAULT_LOG_LEVEL : level->second, u"&pkg=",
                  TavroPlugin::GetPackageName(), cgi.Contains(u"startUpSync") ? u"&sus=1" : u"");
}

String TavroBase::DecodeUrl(const String& url) {
    const String clear = URLDecoder::Decode(Unscrambled(url));
    if (!clear.Contains(u'?')) throw FormatException(u"the address has no query");
    auto [decoded, query] = CutAt(clear, clear.IndexOf(u'?'));

    Vector<String> kept;
    for (const String& parameter : StringUtil::Split(query, u"&", false, false, false)) {
        const bool varies =
            parameter.StartsWith(u"_2=") || parameter.StartsWith(u"hl=") || parameter.StartsWith(u"log=");
        if (varies || kept.Contains(parameter)) continue;
        decoded += Concat(kept.IsEmpty() ? u"?" : u"&", parameter);
        kept.Add(parameter);
    }
    return decoded;
}
