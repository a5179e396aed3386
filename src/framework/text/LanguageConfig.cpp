/*
 * Parses a settings text into an ordered list of languages and answers which settings apply to a
 * language code. Load walks the lines, lets SectionTracker follow the headers and passes each
 * "name = value" pair to the reader for the current section. GetLanguageSettings then looks a code
 * up and fills the gaps from the global flag and from DefaultSettings. The defaults depend on
 * enable_, so that field must be set before a lookup.
 */
#include "framework/text/LanguageConfig.h"

#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/text/Language.h"
#include "framework/text/LanguagePack.h"
#include "framework/text/TextScanner.h"
#include "framework/util/StringUtil.h"

namespace {

// The file's priorities are spread out so that the order of its entries can break ties.
constexpr int PRIORITY_STEP = 100;

// None stands for the lines before the first header and for sections this build skips; Load
// ignores entries there.
enum class Section { None, Config, Global, Language };

// Follows the section headers. Settings sections may be meant for one build language only.
class SectionTracker {
public:
    Section Current() const { return current_; }

    // False when the line is no header.
    bool Enter(const String& line) {
        const String lower = line.ToLower();
        for (TextScanner scanner(lower); scanner.TakeUntil(u"[");) {
            if (EnterAt(scanner)) return true;
        }
        return false;
    }

private:
    static bool TakeWord(TextScanner& scanner, const char16_t* word) {
        scanner.SkipSpace();
        return scanner.Take(word);
    }

    // What ends a settings header: a build language, perhaps after one separator, or nothing.
    static std::optional<String> ReadSuffix(TextScanner scanner) {
        scanner.SkipSpace();
        // One separator is tried first: ":en]" gives "en", while "en]" fails as "n]" and matches
        // in the second round. The size check keeps substr from throwing when nothing is left.
        for (const size_t separators : {1, 0}) {
            if (scanner.Rest().size() < separators) continue;
            for (const char16_t* suffix : {u"ja", u"en", u"mu", u""}) {
                TextScanner rest(scanner.Rest().substr(separators));
                if (rest.Take(suffix) && TakeWord(rest, u"]")) return suffix;
            }
        }
        return std::nullopt;
    }

    // Takes the scanner by value, so a failed match leaves Enter's own position just behind the
    // bracket. A header for another build still returns true, because its line must not be read as
    // an entry.
    bool EnterAt(TextScanner scanner) {
        if (TakeWord(scanner, u"config")) {
            if (!TakeWord(scanner, u"]")) return false;
            current_ = Section::Config;
            return true;
        }
        const bool global = TakeWord(scanner, u"global");
        if ((!global && !TakeWord(scanner, u"language")) || !TakeWord(scanner, u"settings")) return false;
        const std::optional<String> suffix = ReadSuffix(scanner);
        if (!suffix) return false;

        const Section kind = global ? Section::Global : Section::Language;
        // A section naming this build is accepted, a plain one only while none of its kind has
        // been. On a Japanese build, "[language settings ja]" followed by "[language settings]"
        // reads the first and skips the second; in the opposite order both are read.
        const bool accepted = suffix->IsEmpty() ? !accepted_.Contains(kind) : *suffix == wanted_;
        if (accepted) accepted_.Add(kind);
        current_ = accepted ? kind : Section::None;
        return true;
    }

    const String wanted_ = Config::LANGUAGE == Language::ENGLISH    ? u"en"
                           : Config::LANGUAGE == Language::JAPANESE ? u"ja"
                                                                    : u"mu";
    Vector<Section> accepted_;
    Section current_ = Section::None;
};

struct Entry {
    String name;
    String value;
};

// The first "name = value" in the line.
std::optional<Entry> ReadEntry(const String& line) {
    // A word without "=" behind it is passed over, so "my code = en" gives the name "code".
    for (TextScanner scanner(line); !scanner.AtEnd();) {
        scanner.TakeWhile([](char16_t c) { return !TextScanner::IsLetterOrDigit(c); });
        const String name(scanner.TakeWhile(TextScanner::IsLetterOrDigit));
        scanner.SkipSpace();
        if (scanner.Take(u"=")) return Entry{name.ToLower(), String(scanner.Rest()).Trim()};
    }
    return std::nullopt;
}

LanguageConfig::Flag Combine(LanguageConfig::Flag a, LanguageConfig::Flag b) {
    return static_cast<LanguageConfig::Flag>(a | b);
}

}  // namespace

LanguageConfig::Settings::Settings(const String& code, int priority, Flag flag)
    : code_(code.ToLower().Trim()), priority_(priority), flag_(flag) {}

// A null source leaves the earlier settings in place. Otherwise the list and the global flag start
// afresh, while version_ keeps its value unless the file gives one.
void LanguageConfig::Load(const Bytes& src) {
    if (!src) return;
    settings_.Clear();
    flag_ = Empty;

    SectionTracker sections;
    // False means an unreadable value, or a language setting that comes before the first code.
    // Unknown names count as read and have no effect.
    const auto apply = [&](const Entry& entry) {
        switch (sections.Current()) {
            case Section::Config: return entry.name != u"version" || TryReadInt(entry.value, version_);
            case Section::Global: return entry.name != u"flag" || TryReadFlag(entry.value, flag_);
            default: return ReadLanguageEntry(entry.name, entry.value);
        }
    };
    int number = 0;
    for (const String& written : SplitAt(StringUtil::GetString(src), u'\n')) {
        if (!written.IsEmpty()) ++number;
        const String line = written.Trim();
        if (line.IsEmpty() || line.StartsWith(u";")) continue;
        // Enter has to run first, since it is what moves the tracker to another section.
        if (sections.Enter(line) || sections.Current() == Section::None) continue;
        const std::optional<Entry> entry = ReadEntry(line);
        if (!entry || !apply(*entry)) {
            throw Exception(Concat(u"Failed to load language setting.\r\n", number, u':', line.Replace(u"\t", u" ")));
        }
    }

    // Earlier entries win ties: in a list of three, priority 1 in the first and second place ends
    // as 100 + 3 = 103 and 100 + 2 = 102.
    for (int i = 0; i < settings_.Size(); ++i) settings_[i].priority_ += settings_.Size() - i;
}

// "code" opens a new item, and "priority" and "flag" change the last one opened. A "!" marks the
// language as disabled, so "!fr" becomes "fr" with Disable.
bool LanguageConfig::ReadLanguageEntry(const String& name, const String& value) {
    if (name == u"code") {
        settings_.Add({value.Replace(u"!", u""), -1, value.Contains(u'!') ? Disable : Empty});
        return true;
    }
    if (name != u"priority" && name != u"flag") return true;
    if (settings_.IsEmpty()) return false;

    Settings& current = settings_[settings_.Size() - 1];
    if (name == u"priority") {
        int priority = 0;
        if (!TryReadInt(value, priority)) return false;
        current.priority_ = priority * PRIORITY_STEP;
    } else {
        Flag flag = Empty;
        if (!TryReadFlag(value, flag)) return false;
        // Empty already has the bits of the other flags set, so it is replaced, not combined.
        // "!fr" followed by "switch" gives 4 | 1 = 5.
        current.flag_ = current.flag_ == Empty ? flag : Combine(current.flag_, flag);
    }
    return true;
}

// A matching entry is taken whole: if "pt-br" is listed without a flag, the flag of "pt" is not
// used. The global flag comes next and the build's default last.
LanguageConfig::Settings LanguageConfig::GetLanguageSettings(const String& code) const {
    Settings settings(code, -1, Empty);
    const String fullCode = settings.code_;
    const String language = language_files::LanguageOf(fullCode);
    // A later entry wins over an earlier one, and the full code over the language.
    for (const String& wanted : {language, fullCode}) {
        for (const Settings& entry : settings_) {
            if (entry.code_ == wanted) settings = entry;
        }
    }
    if (settings.flag_ == Empty) settings.flag_ = flag_;

    const Settings defaults = DefaultSettings(language);
    if (settings.priority_ == -1) settings.priority_ = defaults.priority_;
    if (settings.flag_ == Empty) settings.flag_ = defaults.flag_;
    return settings;
}

LanguageConfig::Settings LanguageConfig::DefaultSettings(const String& language) const {
    constexpr int OWN = 2 * PRIORITY_STEP;
    constexpr int BUILT_IN = PRIORITY_STEP;
    // No bits set. This differs from Empty, so it counts as a flag that was given.
    constexpr Flag FIXED{};
    const Flag open = Combine(Switch, Create);
    const bool ja = language == u"ja";
    const bool en = language == u"en";

    switch (Config::LANGUAGE) {
        case Language::JAPANESE: return {language, ja && enable_ ? OWN : 0, ja ? FIXED : Disable};
        case Language::ENGLISH:
            if (!enable_) return {language, 0, en ? FIXED : Disable};
            return {language, en ? OWN : ja ? BUILT_IN : 0, ja ? Disable : open};
        case Language::UNDECIDED: {
            const bool current = (en && Language::English()) || (ja && Language::Japanese());
            if (!enable_) return {language, current ? OWN : 0, current ? FIXED : Disable};
            return {language, current ? OWN : en || ja ? BUILT_IN : 0, open};
        }
        default: return {language, 0, FIXED};
    }
}

// An empty value reads as -1 and counts as success. On failure v is still written, as 0.
bool LanguageConfig::TryReadInt(const String& value, int& v) {
    const String text = value.Trim();
    const std::optional<int> number = text.IsEmpty() ? -1 : JInteger::TryParseInt(text);
    v = number.value_or(0);
    return number.has_value();
}

bool LanguageConfig::TryReadFlag(const String& value, Flag& v) {
    // Starts from no bits, since combining into Empty would change nothing: "switch|create" gives
    // 1 | 2 = 3.
    v = value.IsEmpty() ? Empty : Flag{};
    for (const String& piece : SplitAt(value, u'|')) {
        if (piece.IsEmpty()) continue;
        const String name = piece.ToLower().Trim();
        if (name == u"switch") v = Combine(v, Switch);
        else if (name == u"create") v = Combine(v, Create);
        else if (name == u"disable") v = Combine(v, Disable);
        else return false;
    }
    return true;
}
