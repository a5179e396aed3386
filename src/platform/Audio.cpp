#include "platform/Audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr int DEVICE_BUFFER_FRAMES = 1024;
constexpr size_t CHUNK_SAMPLES = 2048;
// An hour of music at a high quality; no sound of the game comes near it.
constexpr int64_t LARGEST_SOUND = 64 << 20;  // bytes
// An Ogg page: "OggS", the version 0, flags, positions and numbers, and the count of its segments' lengths.
constexpr size_t PAGE_HEADER = 27;
constexpr size_t PAGE_SEGMENTS_AT = 26;
constexpr std::array<uint8_t, 5> PAGE_MARK = {'O', 'g', 'g', 'S', 0};

// An Ogg Vorbis stream, read from the memory of a clip that outlives it or from the clip's file.
class OggFile {
public:
    explicit OggFile(const AudioClip& clip) : bytes_(clip.Ogg()) {
        if (!clip.Path().empty()) {
            file_.reset(std::fopen(clip.Path().c_str(), "rbe"));
            if (!file_) throw std::runtime_error("the sound " + clip.Path() + " cannot be read");
        }
        RequireWholePages();
        if (ov_open_callbacks(this, &ogg_, nullptr, 0, {Read, Seek, nullptr, Tell}) != 0) {
            throw std::runtime_error("the sound is not an Ogg Vorbis file");
        }
    }
    ~OggFile() { ov_clear(&ogg_); }
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    OggVorbis_File* Get() { return &ogg_; }

private:
    // The decoder looks for the last page backwards from the end, in a time that grows with the square of what
    // follows that page: a sound cut or padded with a gigabyte of zeros would hold it for hours. So the file must be
    // a run of whole pages to its end, which takes one short read for each page.
    void RequireWholePages() {
        if (Seek(this, 0, SEEK_END) != 0) throw std::runtime_error("the sound cannot be read");
        const int64_t size = Tell(this);
        if (size > LARGEST_SOUND) throw std::runtime_error("the sound is larger than any that the game plays");
        int64_t page = 0;
        while (page < size) {
            std::array<uint8_t, PAGE_HEADER + 255> header{};
            const bool found = Seek(this, page, SEEK_SET) == 0 && Read(header.data(), PAGE_HEADER, 1, this) == 1 &&
                               std::equal(PAGE_MARK.begin(), PAGE_MARK.end(), header.begin());
            const size_t segments = header[PAGE_SEGMENTS_AT];
            if (!found || (segments > 0 && Read(header.data() + PAGE_HEADER, segments, 1, this) != 1)) {
                throw std::runtime_error("the sound is not an Ogg Vorbis file: no page begins at byte " +
                                         std::to_string(page));
            }
            page += static_cast<int64_t>(PAGE_HEADER + segments);
            for (size_t i = 0; i < segments; ++i) page += header[PAGE_HEADER + i];
        }
        if (page != size || Seek(this, 0, SEEK_SET) != 0) throw std::runtime_error("the sound is cut short");
    }

    static size_t Read(void* target, size_t size, size_t count, void* source) {
        auto& self = *static_cast<OggFile*>(source);
        if (self.file_) return std::fread(target, size, count, self.file_.get());
        count = std::min(count, (self.bytes_.size() - self.position_) / size);
        std::copy_n(self.bytes_.data() + self.position_, size * count, static_cast<uint8_t*>(target));
        self.position_ += size * count;
        return count;
    }

    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<OggFile*>(source);
        if (self.file_) return fseeko(self.file_.get(), offset, whence);
        if (whence == SEEK_CUR) offset += static_cast<ogg_int64_t>(self.position_);
        if (whence == SEEK_END) offset += std::ssize(self.bytes_);
        if (offset < 0 || offset > std::ssize(self.bytes_)) return -1;
        self.position_ = static_cast<size_t>(offset);
        return 0;
    }

    static long Tell(void* source) {
        auto& self = *static_cast<OggFile*>(source);
        return self.file_ ? static_cast<long>(ftello(self.file_.get())) : static_cast<long>(self.position_);
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    std::unique_ptr<FILE, decltype(&std::fclose)> file_{nullptr, std::fclose};
    OggVorbis_File ogg_{};
};

// Sound libraries write their complaints to stderr when a machine has no sound device, and a missing device only
// means that the game is silent. So stderr goes nowhere while one is looked for.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere == -1) return;
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ != -1) dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietStderr() {
        if (saved_ == -1) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

AudioClip::AudioClip(std::vector<uint8_t> ogg) : ogg_(std::move(ogg)) {
    const OggFile check(*this);
}

AudioClip AudioClip::ReadAsItPlays(std::string path) {
    AudioClip clip;
    clip.path_ = std::move(path);
    const OggFile check(clip);
    return clip;
}

// Gives a clip's samples at the mixer's rate and channel count.
class AudioSource::Decoder {
public:
    explicit Decoder(const AudioClip& clip) : ogg_(clip) {
        const vorbis_info& info = *ov_info(ogg_.Get(), -1);
        rate_ = info.rate;
        length_ = ov_pcm_total(ogg_.Get(), -1);
        converter_.reset(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info.channels), static_cast<int>(rate_),
                                            AUDIO_F32SYS, Mixer::CHANNELS, Mixer::SAMPLE_RATE));
        if (!converter_) throw std::runtime_error(std::string("the sound cannot be played: ") + SDL_GetError());
    }

    // Fewer samples than asked for means that the clip has ended.
    size_t Read(std::span<float> samples, bool loop) {
        if (skipTo_ >= 0) SeekTo(skipTo_);
        const int wanted = static_cast<int>(samples.size_bytes());
        while (!drained_ && SDL_AudioStreamAvailable(converter_.get()) < wanted) DecodeMore(loop);
        return std::max(0, SDL_AudioStreamGet(converter_.get(), samples.data(), wanted)) / sizeof(float);
    }

    // Costs nothing until the next Read. False when the clip has ended.
    bool Skip(int64_t millis, bool loop) {
        skipTo_ = (skipTo_ >= 0 ? skipTo_ : ov_pcm_tell(ogg_.Get())) + millis * rate_ / 1000;
        if (loop && length_ > 0) skipTo_ %= length_;
        return skipTo_ < length_;
    }

    void SeekTo(int64_t frame) {
        drained_ = ov_pcm_seek(ogg_.Get(), frame) != 0;
        skipTo_ = -1;
        SDL_AudioStreamClear(converter_.get());
    }

private:
    void DecodeMore(bool loop) {
        std::array<char, 4096> pcm;
        const long size = ov_read(ogg_.Get(), pcm.data(), pcm.size(), SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, nullptr);
        if (size == OV_HOLE) return;
        if (size > 0 && SDL_AudioStreamPut(converter_.get(), pcm.data(), static_cast<int>(size)) == 0) {
            decodedAny_ = true;
            return;
        }
        // A lap that gave nothing would give nothing for ever.
        if (size == 0 && loop && std::exchange(decodedAny_, false) && ov_pcm_seek(ogg_.Get(), 0) == 0) return;
        SDL_AudioStreamFlush(converter_.get());
        drained_ = true;
    }

    OggFile ogg_;
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> converter_{nullptr, SDL_FreeAudioStream};
    int64_t rate_ = 0;
    int64_t length_ = 0;   // in frames
    int64_t skipTo_ = -1;  // a frame to seek to before the next read
    bool decodedAny_ = true;
    bool drained_ = false;
};

Mixer& Mixer::Get() {
    static Mixer& mixer = *new Mixer;
    return mixer;
}

bool Mixer::OpenDevice() {
    if (HasDevice()) return true;
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

    SDL_AudioSpec format{};
    format.freq = SAMPLE_RATE;
    format.format = AUDIO_F32SYS;
    format.channels = CHANNELS;
    format.samples = DEVICE_BUFFER_FRAMES;
    format.callback = [](void*, Uint8* stream, int size) {
        Get().Mix({reinterpret_cast<float*>(stream), size / sizeof(float)});
    };
    device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (HasDevice()) SDL_PauseAudioDevice(device_, 0);
    else SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return HasDevice();
}

void Mixer::CloseDevice() {
    if (!HasDevice()) return;
    SDL_CloseAudioDevice(std::exchange(device_, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Mix(std::span<float> samples) {
    std::ranges::fill(samples, 0.0f);
    const std::lock_guard lock(mutex_);
    for (AudioSource* source : sources_) source->AddTo(samples);
    for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
}

void Mixer::Skip(int64_t millis) {
    const std::lock_guard lock(mutex_);
    for (AudioSource* source : sources_) source->Skip(millis);
}

AudioSource::AudioSource() {
    const std::lock_guard lock(Mixer::Get().mutex_);
    Mixer::Get().sources_.push_back(this);
}

AudioSource::~AudioSource() {
    const std::lock_guard lock(Mixer::Get().mutex_);
    std::erase(Mixer::Get().sources_, this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    std::unique_ptr<Decoder> decoder = clip_ ? std::make_unique<Decoder>(*clip_) : nullptr;
    const std::lock_guard lock(Mixer::Get().mutex_);
    decoder_.swap(decoder);
}

void AudioSource::Stop() {
    const std::lock_guard lock(Mixer::Get().mutex_);
    decoder_.reset();
}

void AudioSource::Rewind() {
    const std::lock_guard lock(Mixer::Get().mutex_);
    if (decoder_) decoder_->SeekTo(0);
}

bool AudioSource::IsPlaying() const {
    const std::lock_guard lock(Mixer::Get().mutex_);
    return decoder_ != nullptr;
}

void AudioSource::SetLoop(bool loop) {
    const std::lock_guard lock(Mixer::Get().mutex_);
    loop_ = loop;
}

void AudioSource::SetVolume(float volume) {
    const std::lock_guard lock(Mixer::Get().mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::AddTo(std::span<float> samples) {
    std::array<float, CHUNK_SAMPLES> chunk;
    while (decoder_ && !samples.empty()) {
        const size_t wanted = std::min(samples.size(), chunk.size());
        const size_t count = decoder_->Read({chunk.data(), wanted}, loop_);
        for (size_t i = 0; i < count; ++i) samples[i] += chunk[i] * volume_;
        samples = samples.subspan(count);
        if (count < wanted) decoder_.reset();
    }
}

void AudioSource::Skip(int64_t millis) {
    if (decoder_ && !decoder_->Skip(millis, loop_)) decoder_.reset();
}

}  // namespace platform
