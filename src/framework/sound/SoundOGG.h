#pragma once

#include "framework/sound/SoundBase.h"

// A packaged Ogg Vorbis sound. Any thread may use it; the work is done on the UI thread.
class SoundOGG : public SoundBase {
public:
    using SoundBase::SoundBase;

    // An effect that plays once, from a path such as "Data/sound/click.ogg". The extension does not matter, and a
    // missing file gives a sound without data.
    static Ref<SoundOGG> Load(const String& file);

    void Play(int volume, bool mute) override;
    void SetVolume(int volume, bool mute) override;
    void Stop() override;
    void Dispose() override;
    int GetState() override { return state_(); }

private:
    void StartOnPort(int volume, bool mute);
};
