/*
 * Checks the mixer by the samples it gives: a tone is encoded by the external program oggenc, then
 * played once from memory and once from its file, and the two must agree exactly. Broken files
 * must be refused with a runtime_error. The tests share one mixer and the process environment, so
 * the first closes the device and selects the dummy driver before it ends.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "platform/Device.h"
#include "platform/Files.h"
#include "support/TempDir.h"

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

// What a looping clip gives over `seconds`, which reach past its end.
std::vector<float> Looped(const platform::AudioClip& clip, double seconds) {
    platform::AudioSource source;
    source.SetClip(std::make_shared<const platform::AudioClip>(clip));
    source.SetLoop(true);
    source.Play();
    // The cast cuts to whole frames before the channels are counted, so the buffer never ends
    // inside a frame.
    std::vector<float> samples(static_cast<size_t>(seconds * platform::Mixer::SAMPLE_RATE) * platform::Mixer::CHANNELS);
    platform::Mixer::Get().Mix(samples);
    return samples;
}

TEST(AudioClip, ReadFromItsFileSoundsAsFromMemory) {
    const TempDir folder;
    constexpr int RATE = 22050;
    // A quarter of a second, 22050 / 4 = 5512 samples, so the 0.6 seconds mixed below pass the
    // clip's end twice. The peak of 9000 out of 32768 is about 0.27, above the 0.2 that rules out
    // silence.
    std::vector<int16_t> pcm(RATE / 4);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(9000 * std::sin(0.05 * i));
    folder.Write("tone.raw", {reinterpret_cast<const char*>(pcm.data()), pcm.size() * sizeof(int16_t)});
    const std::string ogg = folder.Path("tone.ogg");
    platform::files::Write(ogg, [&] {
        // Raw samples carry no header, so -r, -C1 and -R22050 must match what was written above;
        // "-o -" sends the result to standard output, which RunProgram returns.
        const std::string encoded =
            platform::device::RunProgram({"oggenc", "-Q", "-r", "-C1", "-R22050", "-o", "-", folder.Path("tone.raw")});
        return std::vector<uint8_t>(encoded.begin(), encoded.end());
    }());

    const platform::AudioClip inMemory(*platform::files::Read(ogg));
    const platform::AudioClip fromFile = platform::AudioClip::ReadAsItPlays(ogg);
    EXPECT_TRUE(fromFile.Ogg().empty());
    const std::vector<float> heard = Looped(fromFile, 0.6);
    EXPECT_GT(*std::ranges::max_element(heard), 0.2f);
    EXPECT_EQ(heard, Looped(inMemory, 0.6)) << "twice round the loop";

    folder.Write("text.ogg", "not a sound");
    for (const std::string& bad : {folder.Path("text.ogg"), folder.Path("missing.ogg")}) {
        EXPECT_THROW(platform::AudioClip::ReadAsItPlays(bad), std::runtime_error) << bad;
    }

    // The decoder would search such tails for hours. The files are sparse, so they take no room on the disk.
    const std::vector<uint8_t> sound = *platform::files::Read(ogg);
    const std::tuple<const char*, bool, uintmax_t> damaged[] = {{"padded with zeros", true, 16 << 20},
                                                                {"zeros alone", false, 4 << 20},
                                                                {"larger than any sound", true, 1u << 30},
                                                                {"cut short", true, sound.size() - 1},
                                                                {"cut in its first page", true, 20}};
    for (const auto& [what, withSound, size] : damaged) {
        SCOPED_TRACE(what);
        const std::string path = folder.Path("damaged.ogg");
        platform::files::Write(path, withSound ? sound : std::vector<uint8_t>());
        // Growing a file adds zeros and shrinking cuts it, so one call makes every case.
        std::filesystem::resize_file(path, size);
        EXPECT_THROW(platform::AudioClip::ReadAsItPlays(path), std::runtime_error);
        // Only the two cut files are read into memory; the others start at 4 MiB.
        if (size < (1 << 20)) {
            EXPECT_THROW(platform::AudioClip(*platform::files::Read(path)), std::runtime_error);
        }
    }
}

}  // namespace
