#include "framework/system/LineupData.h"

#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/system/TavroBase.h"
#include "framework/util/StringUtil.h"

namespace {

enum Field { FIELD_EXPLAIN, FIELD_URL, FIELD_FILE, FIELD_PRIORITY, FIELD_RATIOS };

constexpr int NO_OWN_RATIO = -1;

}  // namespace

void LineupData::Load(int gameId, const String& src) {
    const Array<String> fields = StringUtil::Split(src, u"@");
    gameId_ = gameId;
    explain_ = fields[FIELD_EXPLAIN];
    url_ = fields[FIELD_URL];
    file_ = fields[FIELD_FILE];
    priority_ = JInteger::ParseInt(fields[FIELD_PRIORITY]);
    ratio_.Clear();
    for (const String& pair : StringUtil::Split(fields[FIELD_RATIOS], u"&")) {
        const Array<String> numbers = StringUtil::Split(pair, u",");
        ratio_.Add({JInteger::ParseInt(numbers[0]), JInteger::ParseInt(numbers[1])});
    }
    if (ratio_.IsEmpty()) throw FormatException(u"a line-up entry has no weight");
}

String LineupData::GetFileName() const {
    return Concat(u"gm", gameId_, file_, u".png");
}

bool LineupData::HasSafeFileName() const {
    return std::ranges::none_of(file_, [](char16_t c) { return c == u'/' || c == u'\\' || c == u':' || c == u'\0'; });
}

int LineupData::GetRatio() const {
    if (explain_.IsEmpty() || url_.IsEmpty() || gameId_ == Config::PID) return 0;
    if (std::ranges::count(TavroBase::GetInstance().GetAppList(true, true), gameId_, &GameAppli::Pid) == 0) return 0;
    for (int i = 1; i < ratio_.Size(); ++i) {
        if (ratio_[i][0] == Config::PID && ratio_[i][1] != NO_OWN_RATIO) return ratio_[i][1];
    }
    return std::max(0, ratio_[0][1]);
}
