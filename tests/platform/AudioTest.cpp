#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// On a machine without sound the libraries behind this driver print several lines of their own.
TEST(Mixer, LooksForADeviceWithoutAWordOnStderr) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    platform::Mixer::Get().OpenDevice();
    platform::Mixer::Get().CloseDevice();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
