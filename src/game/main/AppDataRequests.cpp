// Scores, rankings and downloadable data.
#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/compat/ScopeExit.h"
#include "framework/io/Http.h"
#include "framework/io/RecordStore.h"
#include "framework/util/BitUtil.h"
#include "framework/util/Property.h"
#include "game/data/EventData.h"
#include "game/main/AppData.h"

namespace {

using Value = std::optional<String>;

// The version is joined with an ampersand, as the parameters after it are, which presumes that the
// configured address has already opened its query.
String WithVersion(const String& script) {
    return Concat(script, u"&ver=", AppData::APPLI_VERSION);
}

// While the settings name no service, the name of a script or a file would be taken for a host.
String RequireHost(String url) {
    // A bare name such as 12.dat has no scheme, so it ends here as an IOException before a
    // connection is tried.
    if (!url.Contains(u"://")) throw IOException(u"the settings name no address for this service");
    return url;
}

// The whole reply, whether or not it says "OK".
Bytes Fetch(const String& url) {
    return Http::Connect(RequireHost(url), nullptr, false);
}

}  // namespace

// A missing value drops the name along with it. Without `s`, a score is sent with &m= and &r=
// alone; a value that is present but empty still sends its name.
String AppData::MakeQuery(const String& query, const Value& param) {
    return param ? query + *param : String();
}

String AppData::CgiGetScoreURL(const Value& m) {
    return WithVersion(Config::URL_GET_SCORE) + MakeQuery(u"&m=", m);
}

Bytes AppData::CgiGetScore(const Value& m) {
    return Fetch(CgiGetScoreURL(m));
}

String AppData::CgiRegistScoreURL(const Value& m, const Value& s, const Value& r) {
    return WithVersion(Config::URL_REGIST_SCORE) + MakeQuery(u"&m=", m) + MakeQuery(u"&s=", s) + MakeQuery(u"&r=", r);
}

Bytes AppData::CgiRegistScore(const Value& m, const Value& s, const Value& r) {
    return Fetch(CgiRegistScoreURL(m, s, r));
}

String AppData::CgiRankingURL(const Value& m, const Value& r, const Value& p) {
    return WithVersion(Config::URL_RANKING) + MakeQuery(u"&m=", m) + MakeQuery(u"&r=", r) + MakeQuery(u"&p=", p);
}

Bytes AppData::CgiRanking(const Value& m, const Value& r, const Value& p) {
    return Fetch(CgiRankingURL(m, r, p));
}

String AppData::GetCgiUrl(int cgiId) {
    return URL_CGI + CGI[cgiId];
}

// With the directory a and the file 12 the path ends in a/12.dat; without a directory the file
// follows URL_DATA directly. The last argument sets the reply limit for archives, which the score
// requests leave at its default.
Array<Bytes> AppData::PhpDlFile(const Value& dir, const String& file) {
    const String folder = dir ? *dir + u"/" : String();
    return Http::Connect(RequireHost(Concat(Config::URL_DATA, folder, file, u".dat")), nullptr, false, true,
                         HttpObject::MAX_REPLY_DATA_ARCHIVE);
}

// The address is checked before the parameters are joined on, so that nothing in them can pass for
// its scheme.
void AppData::Post(const String& url, const String& file, const String& index, const String& date, const Bytes& data) {
    Http::Connect(Concat(RequireHost(url), u"&file=", file, u"&index=", index, u"&date=(", date, u")"), data, true);
}

String AppData::GetHttpErrorText() {
    const String text = Http::GetErrorText();
    return text.IsEmpty() ? u"通信を許可し電波状況<br>を確認して下さい" : text;
}

void AppData::ResourceReDownload() {
    int& flags = sysSave_->ints[SYSSAVEI_FLAG];
    flags = BitUtil::Off(flags, SYSSAVE_FLAG_RES_DOWNLOADED);
    sysSave_->ints[SYSSAVEI_DLCNT] = 0;

    // Declared before the removal, so that the cleared flag and count are stored even if removing
    // the records throws.
    const ScopeExit save([this] { SaveSystem(); });
    RecordStore(RS_RESOURCE).RemoveAllRecord();
}

// Turns a list in any order into a table indexed by id. Ids 1 and 3 give a length of 4 with 0 and
// 2 unset; an empty list gives one unset entry. Ids must not be negative, and of two equal ones
// the later stays.
Array<Ref<EventData>> AppData::AdjustDataList(const Array<Ref<EventData>>& list, int id) {
    if (id != DATA_EVENT) throw ArgumentException(Concat(u"no data list has the kind ", id));

    int highestId = 0;
    for (const Ref<EventData>& event : list) highestId = std::max(highestId, event->id_);
    const Array<Ref<EventData>> byId(highestId + 1);
    for (const Ref<EventData>& event : list) byId[event->id_] = event;
    return byId;
}
