/*
 * Checks that the desktop takes its size in pixels from the window, but measures it only in
 * Update. After Update the density is 1.6 again, in spite of the 2 set before it.
 */
#include "framework/util/DisplayMetrics.h"

#include <gtest/gtest.h>

#include "platform/Window.h"

namespace {

TEST(DisplayMetrics, ADesktopIsAPhoneOfOneDensityWithTheWindowsSize) {
    platform::Window window({480, 800});
    EXPECT_EQ(DisplayMetrics::GetDensity(), 1.6f);
    EXPECT_EQ(DisplayMetrics::GetWidthPixels(), 480);
    EXPECT_EQ(DisplayMetrics::GetHeightPixels(), 800);

    window.Resize({800, 560});
    DisplayMetrics::SetDensity(2);
    EXPECT_EQ(DisplayMetrics::GetWidthPixels(), 480) << "measured only when asked to";
    DisplayMetrics::Update();
    EXPECT_EQ(DisplayMetrics::GetDensity(), 1.6f);
    EXPECT_EQ(DisplayMetrics::GetWidthPixels(), 800);
    EXPECT_EQ(DisplayMetrics::GetHeightPixels(), 560);
}

}  // namespace
