// The list of our applications: packaged, or downloaded when that one is newer.
#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JLong.h"
#include "framework/io/Storage.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "framework/util/Encrypter.h"
#include "framework/util/Log.h"
#include "framework/util/StreamUtil.h"
#include "framework/util/StringUtil.h"

namespace {

enum Column {
    COLUMN_PID = 0,
    COLUMN_LANGUAGE = 1,
    COLUMN_NAME = 2,
    COLUMN_AND_PKG = 10,
    COLUMN_AND_PRICE = 11,
    COLUMN_AND_DATE = 12,
    COLUMN_IOS_ID = 20,
    COLUMN_IOS_PRICE = 21,
    COLUMN_IOS_DATE = 22,
    COLUMN_IOS_PKG = 23,
    COLUMN_COUNT = 50,
};

// For each column, its position in a line; -1 when the header does not name it.
using Positions = FixedArray<int, COLUMN_COUNT>;

Positions ParseHeader(const String& line) {
    Positions positions;
    positions.Fill(-1);
    const Array<String> columns = StringUtil::Split(line, u",");
    for (int i = 0; i < columns.Length(); ++i) positions[JInteger::ParseInt(columns[i])] = i;
    return positions;
}

int ParseDate(const String& text) {
    const int64_t date = JLong::ParseLong(text);
    return date < GameAppli::NOT_RELEASED ? 0 : static_cast<int>(date);
}

// The values stand as they are written, so a number with blanks around it is no number.
const String& Bare(const String& value) {
    if (value.Trim() != value) throw FormatException(Concat(u'"', value, u"\" has blanks around its number"));
    return value;
}

GameAppli ParseApp(const String& line, const Positions& positions) {
    if (line.IsEmpty()) throw FormatException(u"empty line in the app list");
    // Only the language is trimmed.
    const Array<String> values = StringUtil::Split(line, u",", false, false, false);
    const auto text = [&](Column column) { return positions[column] < 0 ? String() : values[positions[column]]; };
    const auto number = [&](Column column) {
        return positions[column] < 0 ? 0 : JInteger::ParseInt(Bare(text(column)));
    };
    const auto date = [&](Column column) { return positions[column] < 0 ? 0 : ParseDate(Bare(text(column))); };
    return {.Pid = number(COLUMN_PID),
            .Language = text(COLUMN_LANGUAGE).ToLower().Trim(),
            .Name = text(COLUMN_NAME),
            .AndPkg = text(COLUMN_AND_PKG),
            .AndPrice = number(COLUMN_AND_PRICE),
            .AndDate = date(COLUMN_AND_DATE),
            .IOSPkg = text(COLUMN_IOS_PKG),
            .IOSId = text(COLUMN_IOS_ID),
            .IOSPrice = number(COLUMN_IOS_PRICE),
            .IOSDate = date(COLUMN_IOS_DATE)};
}

bool SuitsLanguage(const GameAppli& app) {
    if (app.Language.IsEmpty()) return true;
    if (Language::Japanese()) return app.Language == u"ja";
    return !Language::English() || app.Language == u"en";
}

bool IsReleasedHere(const GameAppli& app) {
    if (Config::APPLI_TYPE == Config::APPLI_TYPE_ANDROID) return app.IsReleaseAndroid();
    return Config::APPLI_TYPE != Config::APPLI_TYPE_IOS || app.IsReleaseIOS();
}

}  // namespace

Array<GameAppli> TavroBase::LoadAppList(const Bytes& data, int& date) {
    date = -1;
    if (data.Length() == 0) return Array<GameAppli>(0);
    ByteArrayInputStream stream(data);
    date = StreamUtil::ReadInt(stream);
    const Array<String> lines = StringUtil::Split(StreamUtil::ReadString(stream), u"\n", false, false, false);
    const Positions positions = ParseHeader(lines[0]);
    const Array<GameAppli> apps(lines.Length() - 1);
    for (int i = 0; i < apps.Length(); ++i) apps[i] = ParseApp(lines[i + 1], positions);
    return apps;
}

void TavroBase::LoadAppList() {
    AdoptAppList(Storage::MEDIA_ASSETS, u"applist.txt", false);
    AdoptAppList(Storage::MEDIA_FILES, u"app/list.bin", true);
}

void TavroBase::AdoptAppList(int media, const String& name, bool scrambled) {
    try {
        const Bytes data = Storage::Read(media, true, name);
        if (!data) return;
        if (scrambled) Encrypter::Decode(data);
        int date = -1;
        const Array<GameAppli> apps = LoadAppList(data, date);
        if (date <= appListDate_) return;
        appList_ = apps;
        appListDate_ = date;
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

Array<GameAppli> TavroBase::GetAppList(bool languageOnly, bool releaseOnly) {
    if (appList_.Length() == 0) LoadAppList();
    Vector<GameAppli> kept;
    for (const GameAppli& app : appList_) {
        if ((!languageOnly || SuitsLanguage(app)) && (!releaseOnly || IsReleasedHere(app))) kept.Add(app);
    }
    return Array<GameAppli>::CopyOf(kept);
}
