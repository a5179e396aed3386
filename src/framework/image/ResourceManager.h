#pragma once

#include <functional>

#include "framework/compat/Types.h"
#include "framework/image/Image.h"
#include "framework/image/Seb.h"

class Graphics;
class JarInflater;
class SoundBase;

// The images, sprite animations and sounds of one archive, numbered by its index files. Any thread may load or dispose
// one; the work runs on the UI thread in slices. Always make one with New, since its animations refer back to it.
class ResourceManager : public RefTarget {
public:
    static constexpr int RES_IMAGE = 0;
    static constexpr int RES_SEB = 1;
    static constexpr int RES_SOUND = 2;
    static constexpr int RES_FIGURE = 3;
    static constexpr int RES_ACT_TABLE = 4;
    static constexpr int RES_TEXTURE = 5;
    static constexpr int RES_GROUP = 6;
    static constexpr FixedArray<const char16_t*, 7> LIST_FILE{u"img.inf", u"seb.inf", u"snd.inf", u"fig.inf",
                                                              u"act.inf", u"tex.inf", u"grp.inf"};

    static constexpr int SOUND_MLD = 0;
    static constexpr int SOUND_MMF = 1;
    static constexpr int SOUND_SPF = 2;
    static constexpr int SOUND_MIDI = 3;
    static constexpr int SOUND_WAVE = 4;
    static constexpr int SOUND_JET = 5;
    static constexpr int SOUND_OGG = 6;
    static constexpr FixedArray<const char16_t*, 7> SOUND_EXT{u"mld", u"mmf", u"spf", u"mid", u"wav", u"jet", u"ogg"};

    // Handles one index; false when the index lies past the end of the work.
    using AsyncProcessMethod = std::function<bool(int index)>;
    // An index file's name; absent for the default one.
    using ListName = std::optional<String>;

    explicit ResourceManager(const ListName& imgList = {}, const ListName& sebList = {}, const ListName& sndList = {},
                             const ListName& figList = {}, const ListName& actList = {}, const ListName& texList = {},
                             const ListName& grpList = {});

    // A second load fills only the entries that begin with "../". `m3dVer` is ignored.
    void Load(const Bytes& data, int m3dVer = 3);
    void Load(const String& directory, int m3dVer = 3);
    void Load(JarInflater& jar, int m3dVer = 3);
    void LoadReady(JarInflater& jar);
    void LoadStart(JarInflater& jar, int m3dVer);
    void Dispose(bool keepFileList = false);
    // Which objects get their file's name: bit 0 images, bit 1 animations, bit 2 sounds.
    ResourceManager& SetRecordNameBits(int bits);

    // All layers of an animation, at its own frame or at `frame` modulo its length.
    void DrawSeb(Graphics& g, float x, float y, int sebNo);
    void DrawSeb(Graphics& g, float x, float y, int sebNo, int frame);

    bool CheckFileEffective(const String& file) const;
    static String GetFileName(const String& file);
    static Ref<Image> LoadImage(const Bytes& src, Image::Format format, Image::Filter filterMode);
    static Ref<Seb> LoadSeb(const Bytes& src);
    // Null for any format but SOUND_OGG.
    static Ref<SoundBase> LoadSound(const String& file, int format);
    static void StartAsyncTask(int64_t yieldTime, const AsyncProcessMethod& method);
    static int YieldTime() { return yieldTime_; }

    // The archive in a record, kept open until CloseJarCache.
    static Ref<JarInflater> OpenJarCache(int rsId, int rcId);
    static void CloseJarCache();

    // Entries may be null.
    Array<Ref<Image>> img;
    Array<Ref<Seb>> seb;
    Array<Ref<SoundBase>> sound;
    FixedArray<Array<String>, 7> list_;  // the entries of each index file, by number
    int rsId_ = -1;                      // the record that holds the archive, if one does
    int rcId_ = -1;

private:
    class Loader;

    static constexpr int yieldTime_ = 150;  // milliseconds

    void _init(bool keepFileList = false);

    FixedArray<String, 7> listFile_;
    String directory_;
    bool loaded_ = false;
    int recordNameBits_ = 255;
};
