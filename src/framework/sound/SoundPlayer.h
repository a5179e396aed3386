#pragma once

#include <atomic>
#include <mutex>

#include "framework/compat/Types.h"
#include "framework/sound/SoundBase.h"
#include "platform/Audio.h"

// Four playback ports, and a volume and a mute flag for each of the two channels, music and effects.
class SoundPlayer {
public:
    static SoundPlayer& GetInstance();

    void Play(const Ref<SoundBase>& s);
    // Looping sounds follow at once; the others keep the volume that they started with.
    void SetVolume(int type, int volume);
    void SetMute(int type, bool mute);
    void ReflectVolumeAndMute();
    // Only a flag: sounds go on.
    void Suspend() { suspend2_ = true; }
    void Resume() { suspend2_ = false; }
    bool IsSilentMode() const { return false; }
    void UpdateOtherAudioPlay() {}

    // A free port, else one whose sound has at most this priority, else -1.
    int GetPort(int priority);
    // Null when no port holds the sound.
    platform::AudioSource* GetAudioSource(const SoundBase& sound);
    void SetPort(int port, const Ref<SoundBase>& sound);
    void RemovePort(int port);
    void RemovePort(const SoundBase& sound);
    void AddPlayingList(const Ref<SoundBase>& sb);
    void RemovePlayingList(const Ref<SoundBase>& sb) { playingList_.RemoveElement(sb); }

    FixedArray<int, 2> volume_ = {SoundBase::MAX_VOLUME_SPF, SoundBase::MAX_VOLUME_SPF};
    FixedArray<bool, 2> mute_;

private:
    struct Port {
        platform::AudioSource component;
        Ref<SoundBase> sound;
    };

    SoundPlayer() = default;
    void ApplyChannel(int type);

    FixedArray<int, 2> masterVolume_ = {1, 1};
    Vector<Ref<SoundBase>> playingList_;  // the looping sounds
    std::mutex portLock_;                 // only the UI thread changes the ports, but any thread may look a sound up
    Array<Port> port_ = Array<Port>(4);
    std::atomic<bool> suspend2_ = false;
    bool isSilentMode_ = false;
};
