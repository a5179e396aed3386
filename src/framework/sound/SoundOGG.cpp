#include "framework/sound/SoundOGG.h"

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/util/Log.h"
#include "platform/Files.h"

namespace {

constexpr float FULL_VOLUME = 255;
constexpr std::u16string_view ASSET_FOLDER = u"Data/";
// A longer sound, such as a piece of music, is read from its file as it plays, so that it costs no memory.
constexpr int64_t LONGEST_IN_MEMORY = int64_t{256} * 1024;  // bytes

// A sound that fails is only silent.
void Report(const std::exception& e) {
    if (Config::PRINT) Log::Info(e);
    Swallow(e);
}

// Touches no shared state, so a loading thread need not wait for the UI thread.
std::shared_ptr<const platform::AudioClip> LoadClip(const String& path) {
    const String name = path.StartsWith(ASSET_FOLDER) ? path.Substring(static_cast<int>(ASSET_FOLDER.size())) : path;
    try {
        const std::optional<std::string> file = platform::files::FindAsset(name.ToUtf8() + ".ogg");
        if (!file) return nullptr;
        if (platform::files::Size(*file) > LONGEST_IN_MEMORY) {
            return std::make_shared<platform::AudioClip>(platform::AudioClip::ReadAsItPlays(*file));
        }
        auto ogg = platform::files::Read(*file);
        return ogg ? std::make_shared<platform::AudioClip>(std::move(*ogg)) : nullptr;
    } catch (const std::exception& e) {
        Report(IOException(Concat(path, u": ", ExceptionMessage(e))));
        return nullptr;
    }
}

}  // namespace

Ref<SoundOGG> SoundOGG::Load(const String& file) {
    const int dot = file.LastIndexOf(u'.');
    return New<SoundOGG>(LoadClip(dot == -1 ? file : file.Substring(0, dot)), TYPE_EFFECT, 0);
}

void SoundOGG::Play(int volume, bool mute) {
    IApplication::GetCurrentApp().RunOnUiThread([&] {
        try {
            if (state_() == PLAYING) {
                SetVolume(volume, mute);
                track_()->Rewind();
                return;
            }
            Stop();
            // Muted music does play, so that it can be heard as soon as the mute is lifted.
            if (type_ != TYPE_EFFECT || !mute) StartOnPort(volume, mute);
        } catch (const std::exception& e) {
            Report(e);
            Stop();
        }
    });
}

void SoundOGG::StartOnPort(int volume, bool mute) {
    if (loop_ != 0) priority_ = MAX_PRIORITY;
    else priority_ = type_ == TYPE_MUSIC ? NORM_PRIORITY : MIN_PRIORITY;
    SoundPlayer& player = SoundPlayer::GetInstance();
    const int port = player.GetPort(priority_);
    if (port == -1) return;

    player.SetPort(port, RefOf(*this));
    SetVolume(volume, mute);
    track_()->SetLoop(loop_ != 0);
    if (loop_ != 0) player.AddPlayingList(RefOf(*this));
    track_()->Play();
}

void SoundOGG::SetVolume(int volume, bool mute) {
    if (Config::MOBILE_EDITOR) volume /= 10;
    IApplication::GetCurrentApp().RunOnUiThread([&] {
        if (platform::AudioSource* track = track_())
            track->SetVolume(mute ? 0 : static_cast<float>(volume) / FULL_VOLUME);
    });
}

void SoundOGG::Stop() {
    const Ref<SoundBase> self = RefOf(*this);
    IApplication::GetCurrentApp().RunOnUiThread([&] {
        try {
            SoundPlayer& player = SoundPlayer::GetInstance();
            player.RemovePort(*self);
            if (loop_ != 0) player.RemovePlayingList(self);
        } catch (const std::exception& e) {
            Report(e);
        }
    });
}

void SoundOGG::Dispose() {
    const Ref<SoundBase> keepAlive = RefOf(*this);
    Stop();
    SoundBase::Dispose();
}
