/*
 * Measures what the sound player puts into the mixer by frequency instead of comparing samples.
 * Tone encodes a sine to Ogg and loads it, a test plays it, Mix pulls the result out of the mixer,
 * and LevelOf tells how loud one frequency is in it. Sounds of different pitch can thus be told
 * apart while they play together. The player and the mixer are shared by the tests, so TearDown
 * must undo what a test left in the player.
 */
#include "framework/sound/SoundPlayer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <thread>

#include "framework/sound/SoundOGG.h"
#include "platform/Device.h"
#include "support/Patience.h"
#include "support/TestApplication.h"

using platform::Mixer;

namespace {

constexpr double TONE_AMPLITUDE = 0.5;
// A tone played at the starting volume is scaled by 127/255, so 0.5 comes out at about 0.249.
constexpr double DEFAULT_LEVEL = TONE_AMPLITUDE * 127 / 255;
constexpr double TOLERANCE = 0.02;

std::vector<float> Mix(double seconds) {
    // Rounded down to whole frames before the channels are counted, so the buffer never ends
    // inside a frame.
    std::vector<float> samples(static_cast<size_t>(seconds * Mixer::SAMPLE_RATE) * Mixer::CHANNELS);
    Mixer::Get().Mix(samples);
    return samples;
}

// The amplitude of one frequency in the left channel.
double LevelOf(int hertz, const std::vector<float>& samples) {
    const size_t frames = samples.size() / Mixer::CHANNELS;
    std::complex<double> sum;
    for (size_t i = 0; i < frames; ++i) {
        // One term of a Fourier sum. A sine of amplitude A adds up to about A * frames / 2, which
        // the return value turns back into A. The windows used here hold whole cycles, such as 88
        // of 440 Hz and 200 of 1000 Hz in 0.2 seconds, so one tone does not leak into the level of
        // another.
        sum +=
            1.0 * samples[i * Mixer::CHANNELS] * std::polar(1.0, 2 * std::numbers::pi * hertz * i / Mixer::SAMPLE_RATE);
    }
    return 2 * std::abs(sum) / frames;
}

class SoundPlayerTest : public testing::Test {
protected:
    // Half a second of mono sine at another rate than the mixer's.
    Ref<SoundBase> Tone(int hertz) {
        constexpr int RATE = 22050;
        std::vector<int16_t> pcm(RATE / 2);
        for (size_t i = 0; i < pcm.size(); ++i) {
            pcm[i] = static_cast<int16_t>(32767 * TONE_AMPLITUDE * std::sin(2 * std::numbers::pi * hertz * i / RATE));
        }
        assets.Write("tone.raw", {reinterpret_cast<const char*>(pcm.data()), pcm.size() * sizeof(int16_t)});
        // The encoder gets headerless samples, so rate and channel count must be passed to match
        // the array above. The Ogg data comes back through standard output. Later calls overwrite
        // both files, so only one tone is on disk at a time.
        assets.Write("sound/tone.ogg", platform::device::RunProgram({"oggenc", "-Q", "-r", "-C1", "-R22050", "-q6",
                                                                     "-o", "-", assets.Path("tone.raw")}));
        const Ref<SoundBase> sound = SoundOGG::Load(u"Data/sound/tone.mld");
        made_.push_back(sound);
        return sound;
    }

    // The player outlives the test: it lets go of the test's sounds and gets back the volumes and mute flags it
    // starts with.
    void TearDown() override {
        // A looping sound would otherwise go on into the next test, as it has no end of its own.
        for (const Ref<SoundBase>& sound : made_) {
            player.RemovePort(*sound);
            player.RemovePlayingList(sound);
        }
        player.volume_ = {SoundBase::MAX_VOLUME_SPF, SoundBase::MAX_VOLUME_SPF};
        player.mute_ = {false, false};
    }

    Ref<SoundBase> Music(int hertz) {
        const Ref<SoundBase> sound = Tone(hertz);
        sound->SetSoundType(SoundBase::TYPE_MUSIC);
        sound->SetLoop(SoundBase::LOOP_FOREVER);
        return sound;
    }

    // Declared before the application, so the directory exists first and is removed after the
    // application is gone.
    TempAssetDir assets;
    TestApplication app;
    SoundPlayer& player = SoundPlayer::GetInstance();
    std::vector<Ref<SoundBase>> made_;
};

TEST_F(SoundPlayerTest, MixesMusicAndEffectsAtTheirChannelsVolumes) {
    const auto music = Music(440), effect = Tone(1000);
    player.Play(music);
    player.Play(effect);
    auto heard = Mix(0.2);
    EXPECT_NEAR(LevelOf(440, heard), DEFAULT_LEVEL, TOLERANCE);
    EXPECT_NEAR(LevelOf(1000, heard), DEFAULT_LEVEL, TOLERANCE);
    EXPECT_NEAR(LevelOf(700, heard), 0, TOLERANCE);

    // The music is already playing and still rises from 0.249 to 0.5, while the effect stays at
    // the level it was started with.
    player.SetVolume(SoundBase::TYPE_MUSIC, 255);
    player.SetVolume(SoundBase::TYPE_EFFECT, 0);
    heard = Mix(0.2);
    EXPECT_NEAR(LevelOf(440, heard), TONE_AMPLITUDE, TOLERANCE);
    EXPECT_NEAR(LevelOf(1000, heard), DEFAULT_LEVEL, TOLERANCE) << "an effect keeps its volume";

    // Thrown away: 0.4 seconds have been mixed so far, and this carries the half-second effect
    // past its end. The next two seconds then hold music alone, across several seams of its loop.
    Mix(0.2);
    heard = Mix(2);
    EXPECT_NEAR(LevelOf(440, heard), TONE_AMPLITUDE, TOLERANCE) << "a gap in the loop would shift the phase";
    EXPECT_NEAR(LevelOf(1000, heard), 0, TOLERANCE);
    EXPECT_EQ(effect->GetState(), SoundBase::PAUSED);
}

TEST_F(SoundPlayerTest, MutedMusicRunsOnAndMutedEffectsAreDropped) {
    const auto music = Music(440), effect = Tone(1000);
    player.SetMute(SoundBase::TYPE_MUSIC, true);
    player.SetMute(SoundBase::TYPE_EFFECT, true);
    player.Play(music);
    player.Play(effect);
    // The effect is refused at once, whereas the music keeps running in silence and is heard again
    // below without another Play.
    EXPECT_EQ(effect->GetState(), SoundBase::PAUSED);
    EXPECT_THAT(Mix(0.1), testing::Each(0.0f));

    player.SetMute(SoundBase::TYPE_MUSIC, false);
    EXPECT_NEAR(LevelOf(440, Mix(0.2)), DEFAULT_LEVEL, TOLERANCE);
    music->Dispose();
    EXPECT_EQ(music->GetState(), SoundBase::NO_DATA);
    EXPECT_THAT(Mix(0.1), testing::Each(0.0f));
}

TEST_F(SoundPlayerTest, AFifthSoundTakesThePortOfAnEffectButNeverOfMusic) {
    const std::vector<Ref<SoundBase>> sounds = {Music(200), Tone(300), Tone(400), Tone(500), Tone(600)};
    for (const auto& sound : sounds) player.Play(sound);
    std::string playing;
    for (const auto& sound : sounds) playing += sound->GetState() == SoundBase::PLAYING ? '#' : '.';
    // Four sounds can play at once. The fifth takes over from the 300 Hz effect, the earliest one,
    // though the music at index 0 is older still.
    EXPECT_EQ(playing, "#.###");
}

TEST_F(SoundPlayerTest, SoundsEndInTimeWithoutADeviceAndRestartWhenPlayedAgain) {
    const auto effect = Tone(1000);
    player.Play(effect);
    app.Step(8);
    player.Play(effect);
    app.Step(8);
    // Twelve steps outlast the tone and eight do not. Sixteen steps after the first Play it can
    // only still be running because the second Play started it afresh.
    EXPECT_EQ(effect->GetState(), SoundBase::PLAYING);
    app.Step(4);
    EXPECT_EQ(effect->GetState(), SoundBase::PAUSED);
}

TEST_F(SoundPlayerTest, TheDeviceHearsTheMixToTheEndOfTheSound) {
    // This driver hands what the device plays to a file.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", assets.Path("heard.raw").c_str(), 1);
    const auto effect = Tone(1000);
    player.Play(effect);
    EXPECT_EQ(effect->GetState(), SoundBase::PLAYING);
    ASSERT_TRUE(Mixer::Get().OpenDevice());
    // The device pulls the mix at its own pace, so the end of the sound has to be waited for.
    PollUntil([&] { return effect->GetState() != SoundBase::PLAYING; }, std::chrono::milliseconds(10));
    EXPECT_EQ(effect->GetState(), SoundBase::PAUSED);
    Mixer::Get().CloseDevice();
    // The variable holds for the whole process, so later tests need the dummy driver back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::string bytes = assets.Read("heard.raw");
    std::vector<float> heard(bytes.size() / sizeof(float));
    std::memcpy(heard.data(), bytes.data(), heard.size() * sizeof(float));
    // The device may have started with a moment of silence.
    const auto start = std::ranges::find_if(heard, [](float sample) { return sample != 0; }) - heard.begin();
    // An index into interleaved samples, not frames. 0.4 seconds stay well inside the half-second
    // tone.
    const auto toneEnd = start + static_cast<std::ptrdiff_t>(0.4 * Mixer::SAMPLE_RATE * Mixer::CHANNELS);
    // Also stops the test when nothing was heard: start is then the end of the data, and the
    // ranges below would run past it.
    ASSERT_LT(toneEnd, std::ssize(heard));
    EXPECT_NEAR(LevelOf(1000, {heard.begin() + start, heard.begin() + toneEnd}), DEFAULT_LEVEL, TOLERANCE);
    EXPECT_NEAR(LevelOf(700, {heard.begin() + start, heard.begin() + toneEnd}), 0, TOLERANCE);
}

TEST_F(SoundPlayerTest, MissingAndDamagedFilesAreSilent) {
    // Begins with the four letters that open an Ogg page, so the damage shows only after them.
    assets.Write("sound/bad.ogg", "OggS, but no more");
    for (const String file : {u"Data/sound/none.ogg", u"Data/sound/bad.ogg"}) {
        const auto sound = SoundOGG::Load(file);
        player.Play(sound);
        EXPECT_EQ(sound->GetState(), SoundBase::NO_DATA);
    }
    // Only the damaged file leaves an error; the missing one is passed over without a word.
    EXPECT_THAT(TakeSwallowedErrors(), testing::ElementsAre(testing::HasSubstr("sound/bad")));
}

}  // namespace
