/*
 * Keeps the state that sounds share and lists each sound from construction until it is disposed of
 * or destroyed. Playback itself sits in SoundPlayer, which is asked for the sound's audio source
 * each time, so no pointer to a port is kept here.
 */
#include "framework/sound/SoundBase.h"

#include <mutex>

#include "framework/app/IApplication.h"
#include "framework/sound/SoundPlayer.h"

namespace {

// Loading threads add to it. It is never destroyed, because static sounds may outlive it otherwise.
struct SoundRegistry {
    std::mutex lock;
    Vector<SoundBase*> soundList_;
};

SoundRegistry& Registry() {
    static SoundRegistry& registry = *new SoundRegistry;
    return registry;
}

void Unregister(SoundBase* sound) {
    const std::lock_guard lock(Registry().lock);
    Registry().soundList_.RemoveElement(sound);
}

}  // namespace

SoundBase::SoundBase(std::shared_ptr<const platform::AudioClip> data, int type, int loop)
    : data_(std::move(data)), type_(type), loop_(loop) {
    const std::lock_guard lock(Registry().lock);
    Registry().soundList_.AddElement(this);
}

SoundBase::~SoundBase() {
    // After Dispose this is the second removal of the same sound.
    Unregister(this);
}

Vector<SoundBase*> SoundBase::GetSoundList() {
    const std::lock_guard lock(Registry().lock);
    // Returns a copy made under the lock, so a caller can walk it while other threads add sounds.
    // The pointers do not keep the sounds alive.
    return Registry().soundList_;
}

void SoundBase::Dispose() {
    if (data_) IApplication::GetCurrentApp().RunOnUiThread([this] { data_.reset(); });
    type_ = TYPE_MUSIC;
    Unregister(this);
}

int SoundBase::GetHashCode() const {
    return static_cast<int>(reinterpret_cast<uintptr_t>(this));
}

String SoundBase::ToString() const {
    return Concat(u"[", name_, u"] ", u"SoundBase");
}

void SoundBase::SetLoop(int loop) {
    loop_ = loop;
    if (platform::AudioSource* track = track_()) track->SetLoop(loop == LOOP_FOREVER);
}

platform::AudioSource* SoundBase::track_() const {
    return SoundPlayer::GetInstance().GetAudioSource(*this);
}

int SoundBase::state_() const {
    // Having no data comes first; a sound that has data but no port counts as PAUSED, never READY.
    if (!data_) return NO_DATA;
    const platform::AudioSource* track = track_();
    return track && track->IsPlaying() ? PLAYING : PAUSED;
}
