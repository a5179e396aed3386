#include "framework/system/NotifyManager.h"

#include <gtest/gtest.h>

#include "platform/Preferences.h"
#include "support/TempDir.h"

namespace {

// The values are the device's, so the blanks in them are part of what it sent.
TEST(NotifyManager, ValuesComeBackAfterARestartAsTheyWereKept) {
    const TempDataDir data;
    platform::preferences::SetString("_notification_data", " a \n\n   \n\tb\t\n");
    const auto expectKept = [](const NotifyManager& manager) {
        ASSERT_EQ(manager.GetValuesNum(), 3);
        EXPECT_EQ(manager.GetValue(0), u" a ");
        EXPECT_EQ(manager.GetValue(1), u"   ");
        EXPECT_EQ(manager.GetValue(2), u"\tb\t");
    };
    NotifyManager first;
    expectKept(first);
    first.SaveValues();
    EXPECT_EQ(platform::preferences::GetString("_notification_data"), " a \n   \n\tb\t");
    expectKept(NotifyManager());
}

}  // namespace
