// The life cycle of a resource manager. ResourceManagerLoad.cpp turns the index files into objects.
#include "framework/image/ResourceManager.h"

#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/native/UiCall.h"
#include "framework/sound/SoundOGG.h"
#include "framework/util/JarInflater.h"
#include "framework/util/StringUtil.h"

namespace {

constexpr int DISPOSE_SLICE_MILLIS = 200;

// Marks an entry that a first load skips and a second load fills, as CheckFileEffective decides.
bool IsShared(const String& line) {
    return line.StartsWith(u"../") || line.StartsWith(u"..\\");
}

template <class T>
void DisposeAll(const Array<Ref<T>>& objects) {
    // Even an empty slice would cost a worker a frame of waiting.
    if (!objects || objects.Length() == 0) return;
    // Capturing by reference works because StartAsyncTask returns after the last slice, not
    // before.
    ResourceManager::StartAsyncTask(DISPOSE_SLICE_MILLIS, [&](int index) {
        if (index >= objects.Length()) return false;
        if (objects[index]) objects[index]->Dispose();
        return true;
    });
}

}  // namespace

ResourceManager::ResourceManager(const ListName& imgList, const ListName& sebList, const ListName& sndList,
                                 const ListName& figList, const ListName& actList, const ListName& texList,
                                 const ListName& grpList) {
    const FixedArray names{&imgList, &sebList, &sndList, &figList, &actList, &texList, &grpList};
    // An absent name falls back to the default, while a given but empty one stays empty and makes
    // LoadReady skip that kind.
    for (int kind = 0; kind < names.Length(); ++kind) listFile_[kind] = names[kind]->value_or(LIST_FILE[kind]);
    _init();
}

void ResourceManager::_init(bool keepFileList) {
    img = Array<Ref<Image>>(0);
    seb = Array<Ref<Seb>>(0);
    sound = Array<Ref<SoundBase>>(0);
    if (!keepFileList) list_.Fill(Array<String>(0));
    loaded_ = false;
}

void ResourceManager::Load(const Bytes& data, int m3dVer) {
    JarInflater jar(data);
    Load(jar, m3dVer);
}

void ResourceManager::Load(const String& directory, int m3dVer) {
    // Cuts at the last dot, so "data.jar" opens "data".
    const int dot = directory.LastIndexOf(u'.');
    JarInflater jar(dot == -1 ? directory : directory.Substring(0, dot));
    Load(jar, m3dVer);
}

void ResourceManager::Load(JarInflater& jar, int m3dVer) {
    LoadReady(jar);
    LoadStart(jar, m3dVer);
}

void ResourceManager::LoadReady(JarInflater& jar) {
    // On a second load the objects and the renumbered lists of the first must survive, because
    // LoadStart fills in entries among them.
    if (loaded_) return;
    Dispose();
    directory_ = jar.GetDirectory().IsEmpty() ? String() : Concat(u"Data/", jar.GetDirectory());
    for (int kind = 0; kind < listFile_.Length(); ++kind) {
        const Array<String> lines =
            listFile_[kind].IsEmpty() ? nullptr : StringUtil::LoadStringArray(jar, listFile_[kind]);
        if (!lines) continue;
        for (String& line : lines) line = line.Trim();
        list_[kind] = lines;
    }
}

void ResourceManager::Dispose(bool keepFileList) {
    // The arrays must still hold their objects here; _init drops them afterwards.
    DisposeAll(sound);
    DisposeAll(seb);
    DisposeAll(img);
    _init(keepFileList);
}

ResourceManager& ResourceManager::SetRecordNameBits(int bits) {
    recordNameBits_ = bits;
    return *this;
}

void ResourceManager::DrawSeb(Graphics& g, float x, float y, int sebNo) {
    seb[sebNo]->Draw(g, x, y, img, -1);
}

void ResourceManager::DrawSeb(Graphics& g, float x, float y, int sebNo, int frame) {
    Seb& animation = *seb[sebNo];
    // Without the check a length of 0 would divide by zero. Frame 13 of a 10-frame animation draws
    // frame 3.
    if (animation.GetMaxFrame() > 0) animation.DrawFrame(g, x, y, img, frame % animation.GetMaxFrame(), -1);
}

bool ResourceManager::CheckFileEffective(const String& file) const {
    // Until the first load is finished this accepts plain entries, afterwards the shared ones.
    // Empty ones are refused both times.
    return !file.IsEmpty() && IsShared(file) == loaded_;
}

String ResourceManager::GetFileName(const String& file) {
    if (!IsShared(file)) return file.Trim();
    // "../sub/sky.png,bin" becomes "sky.png,bin", with the options still attached for the entry
    // parser.
    return file.Substring(std::max(file.LastIndexOf(u'\\'), file.LastIndexOf(u'/')) + 1).Trim();
}

Ref<Image> ResourceManager::LoadImage(const Bytes& src, Image::Format format, Image::Filter filterMode) {
    return Image::Load(src, format, filterMode);
}

Ref<Seb> ResourceManager::LoadSeb(const Bytes& src) {
    return New<Seb>(src);
}

Ref<SoundBase> ResourceManager::LoadSound(const String& file, int format) {
    return format == SOUND_OGG ? SoundOGG::Load(Config::ConvertExtension(file)) : nullptr;
}

// The index lives outside the slices, so each slice resumes where the one before it stopped. Time
// is checked after an item, so a slice can overrun: with a limit of 200 and items of 90
// milliseconds it ends after the third, at 270. True from a slice asks for another; false means
// the method reported the end.
void ResourceManager::StartAsyncTask(int64_t yieldTime, const AsyncProcessMethod& method) {
    int index = 0;
    const auto runSlice = [&] {
        const int64_t start = JSystem::CurrentTimeMillis();
        while (method(index)) {
            ++index;
            if (JSystem::CurrentTimeMillis() - start >= yieldTime) return true;
        }
        return false;
    };
    for (bool workLeft = true; workLeft;) workLeft = OnUiThread(runSlice);
}
