#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace platform {

// An Ogg Vorbis sound. It stays compressed and is decoded as it plays, from memory or, for a long one such as music,
// from its file, which then costs no memory.
class AudioClip {
public:
    // Both throw std::runtime_error when the sound is not Ogg Vorbis or the file cannot be read.
    explicit AudioClip(std::vector<uint8_t> ogg);
    static AudioClip ReadAsItPlays(std::string path);

    // Empty for a clip that is read as it plays.
    const std::vector<uint8_t>& Ogg() const { return ogg_; }
    // Empty for a clip in memory.
    const std::string& Path() const { return path_; }

private:
    AudioClip() = default;

    std::vector<uint8_t> ogg_;
    std::string path_;
};

class AudioSource;

// Adds up the audio sources. Until a device is open, nothing advances unless Mix is called.
class Mixer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    static Mixer& Get();

    // False when there is no sound device.
    bool OpenDevice();
    void CloseDevice();
    bool HasDevice() const { return device_ != 0; }

    // Fills `samples` with the next stretch of sound, left and right in turn, from -1 to 1.
    void Mix(std::span<float> samples);
    // Lets time pass unheard, so that sounds still end when there is no device.
    void Skip(int64_t millis);

private:
    friend class AudioSource;

    std::mutex mutex_;  // guards the sources against the device's thread
    std::vector<AudioSource*> sources_;
    uint32_t device_ = 0;
};

// Plays one clip at a time through the mixer.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();

    // Stops what is playing. Null clears the clip.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // From the beginning. Without a clip nothing plays.
    void Play();
    void Stop();
    void Rewind();
    bool IsPlaying() const;

    void SetLoop(bool loop);
    bool IsLooping() const { return loop_; }
    // From 0 to 1.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

private:
    friend class Mixer;
    class Decoder;

    void AddTo(std::span<float> samples);
    void Skip(int64_t millis);

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<Decoder> decoder_;  // null unless playing
    float volume_ = 1;
    bool loop_ = false;
};

}  // namespace platform
