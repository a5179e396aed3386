/*
 * Defines the fixed locales and finds the default one. GetDefault asks the preference, then the
 * device, and publishes the answer through an atomic pointer, so that later calls need no lock.
 * ForgetDefault clears the pointer alone; the answers stay in their list, and references handed
 * out earlier remain valid.
 */
#include "framework/compat/JLocale.h"

#include <atomic>
#include <list>
#include <mutex>

#include "framework/native/JavaPlugin.h"
#include "framework/util/StringUtil.h"
#include "platform/Preferences.h"

const JLocale JLocale::CANADA(u"en", u"CA");
const JLocale JLocale::CANADA_FRENCH(u"fr", u"CA");
const JLocale JLocale::CHINA(u"zh", u"CN");
const JLocale JLocale::CHINESE(u"zh", u"");
const JLocale JLocale::ENGLISH(u"en", u"");
const JLocale JLocale::FRANCE(u"fr", u"FR");
const JLocale JLocale::FRENCH(u"fr", u"");
const JLocale JLocale::GERMAN(u"de", u"");
const JLocale JLocale::GERMANY(u"de", u"DE");
const JLocale JLocale::ITALIAN(u"it", u"");
const JLocale JLocale::ITALY(u"it", u"IT");
const JLocale JLocale::JAPAN(u"ja", u"JP");
const JLocale JLocale::JAPANESE(u"ja", u"");
const JLocale JLocale::KOREA(u"ko", u"KR");
const JLocale JLocale::KOREAN(u"ko", u"");
const JLocale JLocale::PRC(u"zh", u"CN");
const JLocale JLocale::ROOT(u"", u"");
const JLocale JLocale::SIMPLIFIED_CHINESE(u"zh", u"CN");
const JLocale JLocale::TAIWAN(u"zh", u"TW");
const JLocale JLocale::TRADITIONAL_CHINESE(u"zh", u"TW");
const JLocale JLocale::UK(u"en", u"GB");
const JLocale JLocale::US(u"en", u"US");

namespace {

JLocale FindDefaultLocale() {
    const String emulated = String::FromUtf8(platform::preferences::GetString("LANGUAGE_EMULATION"));
    if (!emulated.IsEmpty()) {
        const Array<String> parts = StringUtil::Split(emulated, u"-");
        // "en-GB" gives "en" and "GB"; "fr" has a single part and gets an empty country.
        return {parts[0], parts.Length() > 1 ? parts[1] : String()};
    }
    const auto device = JavaPlugin::GetDefaultLocale();
    return {device[0], device[1]};
}

std::atomic<const JLocale*> defaultLocale = nullptr;
std::mutex keptLock;

// Every answer stays, since a caller may hold on to it.
std::list<JLocale>& KeptAnswers() {
    // Never destroyed, so a reference from GetDefault holds even while static objects are torn
    // down at exit.
    static auto* kept = new std::list<JLocale>;
    return *kept;
}

}  // namespace

// No lock is held while asking: a worker waits there for the UI thread, which may be asking too.
const JLocale& JLocale::GetDefault() {
    if (const JLocale* known = defaultLocale) return *known;
    const JLocale found = FindDefaultLocale();
    const std::lock_guard lock(keptLock);
    // Looks again under the lock, since two threads may both have found nothing and asked. The
    // first to get here keeps its answer; the other drops its own and returns the kept one.
    if (!defaultLocale) defaultLocale = &KeptAnswers().emplace_back(found);
    return *defaultLocale;
}

void JLocale::ForgetDefault() {
    defaultLocale = nullptr;
}

String JLocale::ToString() const {
    return country_.IsEmpty() ? language_ : Concat(language_, u'-', country_);
}
