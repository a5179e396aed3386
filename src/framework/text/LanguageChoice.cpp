// Which languages are on offer, and which of them is in use.
#include <algorithm>

#include "framework/app/Dialog.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JLocale.h"
#include "framework/compat/JThread.h"
#include "framework/compat/URLEncoder.h"
#include "framework/io/Storage.h"
#include "framework/system/AnalyticsTracker.h"
#include "framework/text/Font.h"
#include "framework/text/LanguagePack.h"
#include "framework/text/TextLayout.h"
#include "framework/text/TextScanner.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "platform/Preferences.h"

using namespace language_files;
namespace preferences = platform::preferences;

// Builds the list of languages on offer, picks one and switches to it. Init gathers the packaged
// packs, drops a stored choice that no longer holds, picks by locale if none is left, and hands
// the result to SetLanguagePack. That sets the language index first and then either activates a
// built-in language or loads a pack through ActivatePack. The preferences carry the choice, the
// locale and the address of a download from one start to the next, so the order in which they are
// checked and written matters.
LanguageConfig Language::langConfig_;
Language::Rows Language::systemLangPackFiles_;
Language::Rows Language::disableLangPackFiles_;
// Has one entry for each row of systemLangPackFiles_, in the same order.
Vector<LanguageConfig::Settings> Language::systemLangPackSettings_;
// The key is the file name in lower case; the value keeps the spelling of the format list.
std::map<String, Language::LangPackFormat> Language::langPackFormats_;
std::optional<String> Language::langPackFile_;

namespace {

using Row = Array<String>;

// Holds the ROW_FILES cell of an offered row, the address of a download, or an empty string when
// SetLanguagePack was saved without a file.
constexpr const char* KEY_CHOICE = "_language_pack";
constexpr const char* KEY_MATCHED = "_language_pack_match";  // 1 when some language suited the device's locale
constexpr const char* KEY_LOCALE = "_language_pack_locale";  // the device's locale at the last start
constexpr const char* KEY_LOCATION = "_language_pack_location";
constexpr const char* KEY_SHARED = "_language_pack_send";  // 1 when the player agreed to share the downloaded pack

constexpr const char16_t* TRACKING_ID = u"TV-00000000-2";

String GetPreference(const char* key) {
    return String::FromUtf8(preferences::GetString(key));
}

// KeepCustomPack runs before this for a download, so its preferences are already set when Save is
// called.
void SaveChoice(const String& file) {
    preferences::SetString(KEY_CHOICE, file.ToUtf8());
    preferences::Save();
}

void ShowDialog(int type, const String& title, const String& text) {
    Dialog dialog(type, title);
    dialog.SetText(text);
    dialog.Show();
}

// What lies between the outer quotation marks of a quoted field, or else the field.
String WithoutQuotes(const String& field) {
    const String trimmed = field.Trim();
    // The length check keeps a lone quotation mark from serving as both ends. A field without
    // quotes comes back untrimmed.
    const bool quoted = trimmed.Length() >= 2 && trimmed.StartsWith(u"\"") && trimmed.EndsWith(u"\"");
    return quoted ? trimmed.Substring(1, trimmed.Length() - 1) : field;
}

// A pack and its "(cpy)" file, which holds the texts shared with other games, make one row.
void AddPackagedPacks(const JarInflater& jar, Vector<Row>& offer) {
    std::map<String, Row> known;
    for (const String& name : jar.GetFiles()) {
        if (name.Contains(u'/') || !name.ToLower().EndsWith(u".csv")) continue;
        const Language::LanguagePackInfo info = Language::GetLanguagePackInfo(jar.GetData(name));
        const String title = info.Title.value_or(u"");
        // GetLanguagePackInfo throws when there is no code and sets the author itself, so both
        // calls of value() find something.
        Row& row = known[Concat(title, u'.', info.Code.value(), u'.', info.Author.value())];
        if (!row) {
            row = {title, name, *info.Code};
            offer.Add(row);
        } else {
            String& files = row[Language::ROW_FILES];
            // The main pack ends up first whichever the archive lists first: fr.csv and
            // fr(cpy).csv give "fr.csv,fr(cpy).csv" both ways. ReadPackagedPack depends on that
            // order. The write goes to the map's row and relies on that row sharing its cells with
            // the one in the offer.
            files = name.Contains(u"(cpy)") ? Concat(files, u',', name) : Concat(name, u',', files);
        }
    }
}

void SortOffer(const LanguageConfig& config, Vector<Row>& offer, Vector<Row>& disabled) {
    const auto settingsOf = [&](const Row& row) { return config.GetLanguageSettings(row[Language::ROW_CODE]); };
    // Highest priority first. Equal priorities keep the order of insertion, so the built-in
    // languages stay ahead of packs. The front row matters, since ChooseByLocale falls back to it.
    std::ranges::stable_sort(offer.List(), std::greater(), [&](const Row& row) { return settingsOf(row).priority_; });
    // Walking backwards keeps a removal from shifting rows that are still to be checked.
    for (int i = offer.Size() - 1; i >= 0; --i) {
        if (!settingsOf(offer[i]).Check(LanguageConfig::Disable)) continue;
        disabled.Add(offer[i]);
        offer.RemoveElementAt(i);
    }
}

// The last language of the same country, or else the last of the same tongue; null when there is neither.
Row MatchLocale(const Language::Rows& offer, const JLocale& locale) {
    const String language = locale.GetLanguage().ToLower();
    String country = locale.GetCountry().ToLower();
    // Singapore writes Chinese in simplified characters like the mainland, Hong Kong and Macau in
    // traditional ones like Taiwan, so zh_HK is matched as zh-tw.
    if (language == u"zh" && country == u"sg") country = u"cn";
    if (language == u"zh" && (country == u"hk" || country == u"mo")) country = u"tw";

    Row fullMatch;
    Row languageMatch;
    for (const Row& row : offer) {
        const String code = row[Language::ROW_CODE].ToLower();
        // For a device set to fr_CA, an offered fr-FR fails here, as "fr-fr" is not "fr-ca", but
        // still counts as the language match below.
        if (code == Concat(language, u'-', country)) fullMatch = row;
        if (LanguageOf(code) == language) languageMatch = row;
    }
    return fullMatch ? fullMatch : languageMatch;
}

bool IsPackagedName(const String& name) {
    TextScanner scanner(name);
    const auto accepts = [](char16_t c) {
        return TextScanner::IsLetterOrDigit(c) || c == u'_' || c == u'-' || c == u'(' || c == u')';
    };
    // "fr(cpy).csv" passes: the scan stops at the dot and leaves ".csv". "fr.v2.csv" leaves
    // ".v2.csv" and fails.
    return !scanner.TakeWhile(accepts).empty() && scanner.Rest() == u".csv";
}

// Whatever does not name one or two packaged files is the address of a download.
bool IsCustomPack(const String& file) {
    const Vector<String> names = SplitAt(file, u',');
    // An empty name means no pack and is not custom. The built-in names start with an asterisk and
    // would count as addresses, so SetLanguagePack has to deal with them before it asks.
    return !file.IsEmpty() && (names.Size() > 2 || !std::ranges::all_of(names.List(), IsPackagedName));
}

void ReadPackagedPack(const String& file, Bytes& data, Bytes& partialData) {
    const JarInflater jar(Require(PACK_ARCHIVE));
    const Vector<String> names = SplitAt(file, u',');
    data = jar.GetData(names[0]);
    if (!data) throw IOException(Concat(u"The language pack \"", names[0], u"\" is missing."));
    // Only the first file is required; a missing second one is passed on as null.
    if (names.Size() > 1) partialData = jar.GetData(names[1]);
}

void KeepCustomPack(const String& location, const Bytes& data) {
    int shared = preferences::GetInt(KEY_SHARED);
    // The question is put once for each new address. Loading the same address again keeps the
    // earlier answer.
    if (Language::GetCustomLanguagePackLocation() != location) {
        Dialog dialog(Dialog::TYPE_YES_NO, u"Message");
        dialog.SetText(
            u"Data downloaded.\nUpload language pack and creator's name to Tavro for sharing?\n"
            u"No personal data will be sent.");
        shared = dialog.Show() == Dialog::BUTTON_YES ? 1 : 0;
    }
    // The file comes first, so that the preferences never describe a copy that could not be written.
    Storage::Write(Storage::MEDIA_FILES, false, Language::CUSTOM_PACK_FILE, data);
    preferences::SetInt(KEY_SHARED, shared);
    preferences::SetString(KEY_LOCATION, location.ToUtf8());
}

void SendPageViews(const String& caller) {
    Log::Info(Concat(u"DispatchPageView[", caller, u']'));
    AnalyticsTracker::DispatchPageView();
}

}  // namespace

void Language::Init() {
    // An offer from an earlier call is kept, so calling Init again does not read the archive a
    // second time.
    if (!systemLangPackFiles_) BuildOffer();
    ResolveOfferSettings();

    const JLocale& locale = JLocale::GetDefault();
    if (preferences::HasKey(KEY_CHOICE) && !IsStoredChoiceValid(GetPreference(KEY_CHOICE), locale.ToString())) {
        Log::Info(Concat(u"■Language.Init dropped the stored choice [", GetPreference(KEY_CHOICE), u']'));
        preferences::DeleteKey(KEY_CHOICE);
    }
    // This must follow the check above, which compares the device's locale with the one stored at
    // the last start. Stored earlier, the two would agree and a changed device language would go
    // unnoticed.
    preferences::SetString(KEY_LOCALE, locale.ToString().ToUtf8());
    if (!preferences::HasKey(KEY_CHOICE)) ChooseByLocale(locale);

    const Bytes formats = Storage::Read(Storage::MEDIA_ASSETS, false, u"language_pack_format.txt");
    // Without the format list no pack is loaded and no index is forced here; the choice made above
    // stays in the preferences.
    if (!formats) return;
    ReadFormats(formats);
    // The fallback passes no file, which skips ChooseLanguageIndex, removes any active pack and
    // stores an empty choice.
    if (!SetLanguagePack(GetPreference(KEY_CHOICE), nullptr, false)) SetLanguagePack(std::nullopt, nullptr, true);
}

// The preferences are left alone, so a later Init still finds the stored choice.
void Language::Reset() {
    language_ = UNDECIDED;
    priorityLanguage_ = UNDECIDED;
    {
        const std::lock_guard lock(tableLock_);
        softlabelTable_ = textTable_ = builtInTextTable_ = builtInSoftlabelTable_ = nullptr;
    }
    langConfig_ = LanguageConfig();
    systemLangPackFiles_ = disableLangPackFiles_ = nullptr;
    systemLangPackSettings_ = {};
    langPackFormats_.clear();
    langPackFile_.reset();
    langPackCode_ = langPackTitle_ = langPackAuthor_ = String();
    langPackScale_ = 0;
    langPackRecords_ = nullptr;
    langPackLines_ = nullptr;
    langPackFolders_ = nullptr;
    // Scale, offset and cached layouts live outside this class and would otherwise carry over from
    // the last pack.
    Font::SetScale(100);
    Font::SetOffset(0);
    TextLayout::ClearCache();
}

void Language::BuildOffer() {
    Vector<Row> offer;
    Vector<Row> disabled;
    // A throw skips the sorting, but the rows added before it are still offered. If it came before
    // the first Add, the offer is empty, which ChooseByLocale allows for.
    try {
        std::optional<JarInflater> jar;
        if (Storage::Exists(Storage::MEDIA_ASSETS, PACK_ARCHIVE)) jar.emplace(Require(PACK_ARCHIVE));
        if (jar && jar->Exist(u"config.inf")) langConfig_.Load(jar->GetData(u"config.inf"));
        langConfig_.enable_ = jar.has_value();

        offer.Add({JAPANESE_TITLE, TAVRO_JAPANESE, JAPANESE_CODE});
        offer.Add({ENGLISH_TITLE, TAVRO_ENGLISH, ENGLISH_CODE});
        if (jar) AddPackagedPacks(*jar, offer);
        SortOffer(langConfig_, offer, disabled);
    } catch (const std::exception& e) {
        Swallow(e);
        if (Config::PRINT) {
            Log::Info(e);
            ShowDialog(Dialog::TYPE_ERROR, u"error", ExceptionMessage(e));
            JThread::Sleep(1000);
        }
    }
    systemLangPackFiles_ = Rows::CopyOf(offer);
    disableLangPackFiles_ = Rows::CopyOf(disabled);
}

void Language::ResolveOfferSettings() {
    systemLangPackSettings_.Clear();
    for (const Row& row : systemLangPackFiles_)
        systemLangPackSettings_.Add(langConfig_.GetLanguageSettings(row[ROW_CODE]));
    for (const LanguageConfig::Settings& settings : systemLangPackSettings_) {
        // One language that permits it is enough, and a flag that is already set stays set.
        langConfig_.switchable_ |= settings.Check(LanguageConfig::Switch);
        langConfig_.creatable_ |= settings.Check(LanguageConfig::Create);
    }
}

bool Language::IsStoredChoiceValid(const String& choice, const String& locale) {
    // Where no offered language permits switching, the stored choice is ignored and the locale
    // decides at every start.
    if (!langConfig_.switchable_) return false;
    // A built-in language that only stood in for the device's gives way to a pack that an update brings.
    if (preferences::GetInt(KEY_MATCHED) == 0 && (choice.IsEmpty() || choice.StartsWith(u"*"))) return false;
    if (GetPreference(KEY_LOCALE) != locale) return false;
    // A choice is refused when its files now belong to a disabled language. The address of a
    // download is not among those rows and stays valid.
    return std::ranges::none_of(disableLangPackFiles_, [&](const Row& row) { return row[ROW_FILES] == choice; });
}

void Language::ChooseByLocale(const JLocale& locale) {
    Row row = MatchLocale(systemLangPackFiles_, locale);
    preferences::SetInt(KEY_MATCHED, row ? 1 : 0);
    if (!row && systemLangPackFiles_.Length() > 0) row = systemLangPackFiles_[0];
    if (row) preferences::SetString(KEY_CHOICE, row[ROW_FILES].ToUtf8());
}

// A line holds a file name and two character codes in decimal: "text.txt,10,9" makes a line feed
// the line separator and a TAB the segment separator. Lines with fewer than three fields or with
// codes that do not parse are skipped, and a later line replaces an earlier one for the same name.
void Language::ReadFormats(const Bytes& bytes) {
    langPackFormats_.clear();
    for (const String& line : SplitAt(StringUtil::GetString(bytes).Replace(u"\r", u""), u'\n')) {
        const Vector<String> fields = SplitAt(line, u',');
        if (fields.Size() < 3) continue;
        const std::optional<int> lineCode = JInteger::TryParseInt(fields[1]);
        const std::optional<int> segCode = JInteger::TryParseInt(fields[2]);
        if (!lineCode || !segCode) continue;
        langPackFormats_[fields[0].ToLower()] = {fields[0], static_cast<char16_t>(*lineCode),
                                                 static_cast<char16_t>(*segCode)};
    }
}

bool Language::SetLanguagePack(const std::optional<String>& file, const Bytes& data, bool save) {
    Log::Info(Concat(u"SetLanguagePack[", file.value_or(u"null"), u']'));
    // Taken before ChooseLanguageIndex overwrites it, for putting back if the pack fails.
    const int previousLanguage = priorityLanguage_;
    if (file) ChooseLanguageIndex(*file);
    if (file == TAVRO_JAPANESE || file == TAVRO_ENGLISH) {
        ActivateBuiltIn(*file, save);
        return true;
    }

    const bool custom = file && IsCustomPack(*file);
    std::optional<String> complaint;
    try {
        if (ActivatePack(file.value_or(u""), data, save)) {
            // Set after success, so a refused pack leaves the former name in place.
            langPackFile_ = file;
            return true;
        }
    } catch (const std::exception& e) {
        Log::Info(e);
        // A dialog appears just for downloads that throw. A packaged pack that fails is logged,
        // and a lost stored copy gives false without a message.
        if (custom) complaint = ExceptionMessage(e).Trim();
    }
    // At start-up the index stays, since the fallback that follows installs English.
    if (save) priorityLanguage_ = previousLanguage;
    if (complaint)
        ShowDialog(Dialog::TYPE_INFO, u"Error", complaint->IsEmpty() ? u"An error has occurred." : *complaint);
    return false;
}

void Language::ChooseLanguageIndex(const String& file) {
    // Lifting the force first lets Japanese() and English() below answer for the configured or
    // device language.
    priorityLanguage_ = UNDECIDED;
    const bool toJapanese = file == TAVRO_JAPANESE || (file.IsEmpty() && Japanese());
    if (English() && toJapanese) priorityLanguage_ = JAPANESE;
    // This sees the index as just forced. On an English device "*Japanese" forces Japanese and
    // goes on to clear the tables, while a pack returns here with nothing forced, since English is
    // already its index. On a Japanese device a pack forces English.
    if (!Japanese()) return;
    if (toJapanese) {
        ClearSoftLabelTable();
        ClearTextTable();
    } else {
        priorityLanguage_ = ENGLISH;
        if (file == TAVRO_ENGLISH) LoadTranslateTable();
    }
}

void Language::ActivateBuiltIn(const String& file, bool save) {
    if (save) SaveChoice(file);
    const bool japanese = file == TAVRO_JAPANESE;
    langPackFile_ = file;
    langPackCode_ = japanese ? JAPANESE_CODE : ENGLISH_CODE;
    langPackTitle_ = japanese ? JAPANESE_TITLE : ENGLISH_TITLE;
    langPackAuthor_ = MAKER;
    langPackScale_ = -1;

    AnalyticsTracker::TrackPageView(true, TRACKING_ID, {file});
    if (save) SendPageViews(u"SetLanguagePack    MultiType");
    LoadLanguagePack(nullptr, nullptr);
}

// False when the stored copy of a downloaded pack is gone; every other failure throws.
bool Language::ActivatePack(const String& file, Bytes data, bool save) {
    const bool custom = IsCustomPack(file);
    Bytes partialData;
    // Bytes from the caller win. Otherwise a download comes from its stored copy and a packaged
    // name from the archive; an empty name leaves data null, which makes the load remove the
    // active pack.
    if (!data && custom) {
        data = Storage::Read(Storage::MEDIA_FILES, false, CUSTOM_PACK_FILE);
        if (!data) return false;
    } else if (!data && !file.IsEmpty()) {
        ReadPackagedPack(file, data, partialData);
    }

    // Created before the load and committed at the very end, so a throw in between, such as a
    // failed write of the download, leaves it uncommitted.
    PackRollback rollback;
    LoadLanguagePack(data, partialData);
    if (!custom) {
        langPackTitle_ = GetTitle(langPackCode_).value_or(langPackTitle_);
        langPackAuthor_ = MAKER;
    }
    // Before SaveChoice, so that a copy that could not be written is not stored as the choice.
    if (save && custom) KeepCustomPack(file, data);
    if (save) SaveChoice(file);

    // The address and the author are sent only with the player's consent; otherwise the language
    // code is all.
    if (custom && preferences::GetInt(KEY_SHARED) == 1) {
        AnalyticsTracker::TrackPageView(true, TRACKING_ID, {langPackCode_, langPackAuthor_, URLEncoder::Encode(file)});
    } else {
        AnalyticsTracker::TrackPageView(true, TRACKING_ID, {langPackCode_});
    }
    if (save) SendPageViews(u"SetLanguagePack");
    rollback.Commit();
    return true;
}

Language::LanguagePackInfo Language::GetLanguagePackInfo(const Bytes& data) {
    LanguagePackInfo info;
    if (!data) return info;

    // Pairs are replaced before single carriage returns; the other way round a pair would become
    // two breaks, and the empty line between them would end the header.
    const String text = DecodeUtf8(data).Replace(u"\r\n", u"\n").Replace(u"\r", u"\n");
    for (TextScanner scanner(text); !scanner.AtEnd();) {
        TextScanner line(scanner.TakeLine());
        const auto firstField = line.TakeUntil(u",");
        // The header ends at the first line that has no comma or does not start with @, so the
        // texts that follow are not scanned.
        if (!firstField) break;
        const String key = WithoutQuotes(String(*firstField)).Trim().ToLower();
        const String value = WithoutQuotes(String(line.Rest()));
        if (!key.StartsWith(u"@")) break;

        if (key == u"@title") info.Title = value;
        if (key == u"@language") info.Code = CleanCode(value);
        if (key == u"@scale") info.Scale = value;
        if (key == u"@appli") info.Appli = value;
        if (key == u"@version") {
            // "Ver 1.20b" gives 1.20. A value without digits or dots leaves Version unset.
            const String number = FirstRunOf(value, [](char16_t c) { return TextScanner::IsDigit(c) || c == u'.'; });
            if (!number.IsEmpty()) info.Version = number;
        }
    }
    if (!info.Code) throw FormatException(u"The language pack has no @language line.");
    if (const std::optional<String> title = GetTitle(*info.Code)) info.Title = title;
    // Whatever "@author" says.
    info.Author = MAKER;
    return info;
}

LanguageConfig::Settings Language::GetSettings() {
    return langConfig_.GetLanguageSettings(GetLanguageCode());
}

// Asks about the current language, whereas switchable_ tells whether some language on offer
// permits it.
bool Language::IsLanguageSwitch() {
    return GetSettings().Check(LanguageConfig::Switch);
}

bool Language::IsLanguageCreate() {
    return GetSettings().Check(LanguageConfig::Create);
}

// Null until a download has been kept, which makes KeepCustomPack ask about sharing the first
// time.
std::optional<String> Language::GetCustomLanguagePackLocation() {
    if (!preferences::HasKey(KEY_LOCATION)) return std::nullopt;
    return GetPreference(KEY_LOCATION);
}
