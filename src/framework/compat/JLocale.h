#pragma once

#include "framework/compat/Types.h"

// A language and a country, such as "en" and "GB". Either may be empty.
class JLocale {
public:
    static const JLocale CANADA, CANADA_FRENCH, CHINA, CHINESE, ENGLISH, FRANCE, FRENCH, GERMAN, GERMANY, ITALIAN,
        ITALY, JAPAN, JAPANESE, KOREA, KOREAN, PRC, ROOT, SIMPLIFIED_CHINESE, TAIWAN, TRADITIONAL_CHINESE, UK, US;

    JLocale() = default;
    JLocale(String language, String country) : language_(std::move(language)), country_(std::move(country)) {}

    // The device's locale, or the one in the preference "LANGUAGE_EMULATION". The first answer is kept.
    static const JLocale& GetDefault();
    // The next GetDefault asks again; for the tests of the framework, which share a process.
    static void ForgetDefault();

    const String& GetLanguage() const { return language_; }
    const String& GetCountry() const { return country_; }
    // "en-GB", or "en" without a country.
    String ToString() const;

    bool Equals(const JLocale& other) const { return *this == other; }
    bool operator==(const JLocale&) const = default;

private:
    String language_;
    String country_;
};
