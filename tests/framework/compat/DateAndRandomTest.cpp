/*
 * Checks calendar fields, locales and random numbers against fixed values. Times, zone offsets and
 * seeds are passed in, and the locale comes from a stored preference, so the results do not depend
 * on the machine.
 */
#include <gmock/gmock.h>

#include "framework/compat/JCalendar.h"
#include "framework/compat/JLocale.h"
#include "framework/compat/JRandom.h"
#include "platform/Preferences.h"
#include "support/TempDir.h"

namespace {

using testing::ElementsAre;

std::vector<int> Fields(int64_t time, int offsetHours) {
    JCalendar calendar(JTimeZone(u"test", offsetHours * 3'600'000));
    calendar.SetTimeInMillis(time);
    std::vector<int> fields;
    // The numbers are those of Java's Calendar: year, month from 0, day, day of the year, weekday
    // with Sunday as 1, afternoon flag, hour of 12, hour of 24, minute, second, millisecond. Noon
    // is therefore 1, 0, 12.
    for (const int field : {1, 2, 5, 6, 7, 9, 10, 11, 12, 13, 14}) fields.push_back(calendar.Get(field));
    return fields;
}

TEST(JCalendar, GivesTheFieldsOfTheLocalTime) {
    EXPECT_THAT(Fields(0, 9), ElementsAre(1970, 0, 1, 1, 5, 0, 9, 9, 0, 0, 0));
    EXPECT_THAT(Fields(-1, -5), ElementsAre(1969, 11, 31, 365, 4, 1, 6, 18, 59, 59, 999));
    EXPECT_THAT(Fields(1'735'646'400'000, 0), ElementsAre(2024, 11, 31, 366, 3, 1, 0, 12, 0, 0, 0));
    EXPECT_THROW(JCalendar(JTimeZone(u"test", 0)).Get(3), NotSupportedException);
    EXPECT_THROW(JDate{INT64_MAX}, ArgumentOutOfRangeException);
}

TEST(JLocale, TheEmulatedLocaleReplacesTheDevices) {
    const TempDataDir data;
    platform::preferences::SetString("LANGUAGE_EMULATION", "zh-TW");
    EXPECT_EQ(JLocale::GetDefault(), JLocale::TAIWAN);
    EXPECT_EQ(JLocale::GetDefault().ToString(), u"zh-TW");
    EXPECT_EQ(JLocale::JAPANESE.ToString(), u"ja");
}

TEST(JRandom, ASeedFixesTheSequence) {
    struct Case {
        int64_t seed;
        int first;
        int64_t sumOf10000;
    };
    // Seed 2^32 has only zeros in its lower 32 bits and gives the same sequence as seed 0.
    for (const auto& [seed, first, sumOf10000] :
         {Case{0, 1976681210, 10816999604742}, Case{int64_t{1} << 32, 1976681210, 10816999604742},
          Case{-5, 327313629, 10665560026848}, Case{1'700'000'000'000, 388227494, 10773106444396}}) {
        JRandom random(seed);
        // A bounded number is the remainder of the plain one: 1976681210 gives 210.
        EXPECT_EQ(random.NextInt(1000), first % 1000);
        random.SetSeed(seed);
        int64_t sum = 0;
        for (int i = 0; i < 10'000; ++i) sum += random.NextInt();
        EXPECT_EQ(sum, sumOf10000) << seed;
    }
}

}  // namespace
