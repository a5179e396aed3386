#include "framework/app/Dialog.h"

#include "framework/app/Canvas.h"
#include "framework/native/TavroPlugin.h"
#include "framework/text/Language.h"
#include "framework/util/StringUtil.h"

namespace {

std::optional<String> JoinCaptions(const Array<String>& captions) {
    if (!captions) return std::nullopt;
    std::optional<String> joined;
    for (const String& caption : captions) joined = joined ? Concat(*joined, u",", caption) : caption;
    return joined;
}

}  // namespace

Dialog::Dialog(int type, const String& title) : title_(Language::TranslateText(title, true)), type_(type) {}

void Dialog::SetText(const String& msg) {
    const Array<String> pieces = StringUtil::Split(msg, u"\t");
    msg_ = pieces.Length() > 0 ? Language::TranslateText(pieces[0], true).Replace(u"<br>", u"\n") : String();
    url_ = pieces.Length() > 1 ? std::optional(pieces[1]) : std::nullopt;
}

void Dialog::SetShownText(const String& msg) {
    msg_ = msg;
    url_ = std::nullopt;
}

int Dialog::Show() {
    const int answer = TavroPlugin::ShowDialog(type_, title_, msg_, JoinCaptions(cmds_), preselected_);
    if (url_ && (answer == BUTTON_OK || answer == BUTTON_YES)) Canvas::OpenBrowser(*url_);
    return answer;
}
