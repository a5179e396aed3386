#include "framework/util/Log.h"

#include <cstdio>

#include "framework/cfg/Config.h"

namespace {

String WithoutSuffix(const String& name, const String& suffix) {
    return name.EndsWith(suffix) ? name.Substring(0, name.Length() - suffix.Length()) : name;
}

String Report(const String& line) {
    if (Log::listener_) Log::listener_->OnRecvLog(line);
    return line;
}

}  // namespace

String Log::Info(const String& text) {
    if (Config::PRINT) DebugLog(text);
    return text;
}

String Log::Info(const String& text, const std::exception& t) {
    String line = Info(GetThrowableLog(text, t));
    Info(t);
    return line;
}

String Log::Info(const std::exception& t) {
    Info(ExceptionText(t));
    return {};
}

String Log::Error(const String& text) {
    return Report(Info(text));
}

String Log::Error(const String& text, const std::exception& t) {
    return Report(Info(text, t));
}

String Log::Error(const std::exception& t) {
    const String line = Info(GetThrowableName(t));
    Info(t);
    return Report(line);
}

void Log::DebugLog(const String& text) {
    std::fprintf(stderr, "%s\n", text.ToUtf8().c_str());
}

String Log::GetThrowableLog(const std::optional<String>& text, const std::exception& t) {
    return text ? Concat(GetThrowableName(t), u':', *text) : GetThrowableName(t);
}

String Log::GetThrowableName(const std::exception& t) {
    const String name = ExceptionTypeName(t);
    return WithoutSuffix(WithoutSuffix(name.Substring(name.LastIndexOf(u':') + 1), u"Exception"), u"Error");
}
