/*
 * Shares a fixed set of ports among the sounds and applies the volume and mute of each channel.
 * Play passes the channel's values to the sound, which in turn asks GetPort for a place, fills it
 * with SetPort and, if it loops, joins the playing list. Later volume changes reach only the
 * sounds in that list.
 */
#include "framework/sound/SoundPlayer.h"

#include "framework/app/IApplication.h"

SoundPlayer& SoundPlayer::GetInstance() {
    // Never destroyed, so sounds that are torn down at exit can still reach it.
    static SoundPlayer& instance = *new SoundPlayer;
    return instance;
}

void SoundPlayer::Play(const Ref<SoundBase>& s) {
    if (!isSilentMode_) s->Play(volume_[s->type_] * masterVolume_[s->type_], mute_[s->type_]);
}

void SoundPlayer::SetVolume(int type, int volume) {
    IApplication::GetCurrentApp().RunOnUiThread([&] {
        volume_[type] = volume;
        ApplyChannel(type);
    });
}

void SoundPlayer::SetMute(int type, bool mute) {
    IApplication::GetCurrentApp().RunOnUiThread([&] {
        mute_[type] = mute;
        ApplyChannel(type);
    });
}

void SoundPlayer::ReflectVolumeAndMute() {
    IApplication::GetCurrentApp().RunOnUiThread([this] {
        ApplyChannel(SoundBase::TYPE_MUSIC);
        ApplyChannel(SoundBase::TYPE_EFFECT);
    });
}

void SoundPlayer::ApplyChannel(int type) {
    for (const Ref<SoundBase>& sound : playingList_) {
        if (sound->type_ == type) sound->SetVolume(volume_[type] * masterVolume_[type], mute_[type]);
    }
}

int SoundPlayer::GetPort(int priority) {
    for (int i = 0; i < port_.Length(); ++i) {
        // A port whose sound has ended is freed here, not when the sound ends. RemovePort takes
        // portLock_, which is not recursive, so this method must not hold it.
        if (port_[i].sound && !port_[i].component.IsPlaying()) RemovePort(i);
    }
    for (int i = 0; i < port_.Length(); ++i) {
        if (!port_[i].sound) return i;
    }
    // Each port holds a sound by now. The lowest priority gives way first: a request with priority
    // 1 takes a port of priority 0, else one of 1, but never one of 2.
    for (int p = SoundBase::MIN_PRIORITY; p <= priority; ++p) {
        for (int i = 0; i < port_.Length(); ++i) {
            if (port_[i].sound->priority_ == p) return i;
        }
    }
    return -1;
}

platform::AudioSource* SoundPlayer::GetAudioSource(const SoundBase& sound) {
    const std::lock_guard lock(portLock_);
    for (Port& port : port_) {
        if (port.sound == &sound) return &port.component;
    }
    return nullptr;
}

void SoundPlayer::SetPort(int port, const Ref<SoundBase>& sound) {
    const std::lock_guard lock(portLock_);
    // Clip and owner change under one lock, so a lookup from another thread never finds a
    // half-changed port.
    port_[port].component.SetClip(sound ? sound->data_ : nullptr);
    port_[port].sound = sound;
}

void SoundPlayer::RemovePort(int port) {
    SetPort(port, nullptr);
}

void SoundPlayer::RemovePort(const SoundBase& sound) {
    for (int i = 0; i < port_.Length(); ++i) {
        if (port_[i].sound == &sound) RemovePort(i);
    }
}

void SoundPlayer::AddPlayingList(const Ref<SoundBase>& sb) {
    if (!playingList_.Contains(sb)) playingList_.AddElement(sb);
}
