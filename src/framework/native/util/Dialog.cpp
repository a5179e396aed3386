/*
 * Runs the editor's dialog program and turns its printed output into a list of optional texts. The
 * call goes to the UI thread, passes the position and the arguments on the command line, and waits
 * for the output. That output is split at blanks, and the fields are then stripped of quotes and
 * URL-decoded one by one. A lone NUL character means "no answer", both for the whole output and
 * for a single field.
 */
#include "framework/native/util/Dialog.h"

#include "framework/cfg/Config.h"
#include "framework/compat/JString.h"
#include "framework/compat/URLDecoder.h"
#include "framework/native/UiCall.h"
#include "framework/util/StringUtil.h"
#include "platform/Device.h"
#include "platform/Window.h"

namespace native {
namespace {

constexpr const char* PROGRAM = "MobileDialogs.exe";
constexpr int PIXELS_BELOW_CENTRE = 80;

// Differs from an empty text, which is a valid answer, for instance from an input box left blank.
bool IsNoAnswer(const String& text) {
    return text.Length() == 1 && text[0] == u'\0';
}

// Strips the quotes before the NUL check, so a quoted NUL counts as absent too. The field "a%20b"
// in quotes gives "a b", and a pair of quotes with nothing inside gives an empty text.
std::optional<String> DecodeField(const String& field) {
    int begin = 0;
    int end = field.Length();
    while (begin < end && field[begin] == u'"') ++begin;
    while (begin < end && field[end - 1] == u'"') --end;
    const String text = field.Substring(begin, end);
    if (IsNoAnswer(text)) return std::nullopt;
    // URL decoding would turn a plus into a blank; rewritten as %2B, "1+1" comes back as "1+1".
    return URLDecoder::Decode(text.Replace(u"+", u"%2B"));  // here a plus is no blank
}

StringList DecodeAnswer(const std::string& output) {
    const String text = JString::New(Bytes::CopyOf(output), u"Shift_JIS");
    if (IsNoAnswer(text)) return nullptr;
    // Splitting comes before decoding, so a blank inside an answer, sent as %20, does not break
    // its field in two.
    const Array<String> fields = ::StringUtil::Split(text, u" ", false, false, false);
    const StringList answer(fields.Length());
    for (int i = 0; i < fields.Length(); ++i) answer[i] = DecodeField(fields[i]);
    return answer;
}

}  // namespace

StringList Dialog::ShowMobileDialog(const Vector<String>& args) {
    return OnUiThread([&]() -> StringList {
        if (!Config::MOBILE_EDITOR || !platform::Window::Exists()) return nullptr;
        const platform::Window& window = platform::Window::Current();
        // A window of 1280 by 720 gives "640,440".
        const String position = Concat(window.Width() / 2, u",", window.Height() / 2 + PIXELS_BELOW_CENTRE);
        // Arguments are passed as separate list elements, with the position first and the kind of
        // dialog second.
        std::vector<std::string> command = {PROGRAM, position.ToUtf8()};
        for (const String& argument : args) command.push_back(argument.ToUtf8());
        return DecodeAnswer(platform::device::RunProgram(command));
    });
}

}  // namespace native
