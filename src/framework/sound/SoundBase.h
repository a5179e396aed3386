#pragma once

#include "framework/compat/Types.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

// A sound that the SoundPlayer can play on one of its ports.
class SoundBase : public RefTarget {
public:
    static constexpr int MAX_VOLUME_SPF = 127;

    static constexpr int EVENT_END = -1;
    static constexpr int EVENT_LOOP = -2;
    static constexpr int EVENT_PAUSE = -3;

    static constexpr int NO_DATA = 0;
    static constexpr int READY = 1;
    static constexpr int PLAYING = 2;
    static constexpr int PAUSED = 3;

    static constexpr int MIN_PRIORITY = 0;
    static constexpr int NORM_PRIORITY = 1;
    static constexpr int MAX_PRIORITY = 2;

    // The channels.
    static constexpr int TYPE_MUSIC = 0;
    static constexpr int TYPE_EFFECT = 1;

    static constexpr int LOOP_FOREVER = -1;

    SoundBase(std::shared_ptr<const platform::AudioClip> data, int type, int loop);
    virtual ~SoundBase();

    // The volume runs from 0 to 255.
    virtual void Play(int volume, bool mute) = 0;
    virtual void SetVolume(int volume, bool mute) = 0;
    virtual void Stop() = 0;
    virtual void Dispose();
    virtual int GetState() = 0;
    int GetHashCode() const;
    String ToString() const;

    void SetName(const String& name) { name_ = name; }
    void SetSoundType(int type) { type_ = type; }
    void SetLoop(int loop);
    // The sounds that have not been disposed of, oldest first.
    static Vector<SoundBase*> GetSoundList();

    String name_;
    std::shared_ptr<const platform::AudioClip> data_;
    int type_;
    int loop_;  // 0 plays once
    int priority_ = NORM_PRIORITY;

protected:
    // Null while no port holds this sound.
    platform::AudioSource* track_() const;
    int state_() const;
};
