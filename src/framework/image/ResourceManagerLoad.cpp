// From the lines of the index files to numbered images, animations and sounds.
#include <algorithm>
#include <map>

#include "framework/cfg/Config.h"
#include "framework/image/ImageAtlasManager.h"
#include "framework/image/ResourceIndex.h"
#include "framework/image/ResourceManager.h"
#include "framework/native/UiCall.h"
#include "framework/sound/SoundBase.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"

namespace {

// One object that cannot be made leaves its place empty, and the load goes on.
template <class Create>
void TryCreate(const char16_t* failure, const String& file, Create create) {
    try {
        create();
    } catch (const std::exception& e) {
        const String message = Concat(failure, file);
        Log::Error(message, e);
        Swallow(Exception(Concat(message, u" (", ExceptionText(e), u")")));
    }
}

}  // namespace

// One load of one archive.
class ResourceManager::Loader {
public:
    Loader(ResourceManager& manager, JarInflater& jar) : manager_(manager), jar_(jar) {}

    void Run();

private:
    void SplitLines();
    void Renumber();
    bool CreateObject(int index);
    void CreateImage(int line, const String& text);
    Ref<Image> MakeImage(const ImageEntry& entry) const;
    Bytes ReadFile(const String& file) const;
    void CreateSeb(int line, const String& text);
    void CreateSound(int line, const String& text);
    void LoadOptimizeTables();
    void FillAtlases();
    // The shift binds tighter than the mask. With bits 5, images and sounds get names (5 >> 0 and
    // 5 >> 2 are odd) and animations do not (5 >> 1 is 2).
    bool RecordsNames(int kind) const { return (manager_.recordNameBits_ >> kind & 1) != 0; }

    ResourceManager& manager_;
    JarInflater& jar_;
    FixedArray<IndexFile, LIST_FILE.Length()> indexes_;
    std::map<String, int> firstSebLine_;  // by file name
};

void ResourceManager::LoadStart(JarInflater& jar, int /*m3dVer*/) {
    Loader(*this, jar).Run();
    // Set last, since Run and CheckFileEffective read it to tell a first load from a second. If a
    // first Run throws, it stays false and the next LoadReady starts over.
    loaded_ = true;
}

// On a first load objects are made in line order and then moved to their numbers, so that the two
// later steps see final positions. On a second load the lists are in number order already, and an
// index into them is the number itself.
void ResourceManager::Loader::Run() {
    if (!manager_.loaded_) SplitLines();
    StartAsyncTask(YieldTime(), [this](int index) { return CreateObject(index); });
    if (!manager_.loaded_) Renumber();
    LoadOptimizeTables();
    FillAtlases();
}

// Until Renumber, entries and objects lie in the order of their lines.
void ResourceManager::Loader::SplitLines() {
    for (int kind = 0; kind < indexes_.Length(); ++kind) {
        indexes_[kind] = IndexFile::Parse(manager_.list_[kind]);
        manager_.list_[kind] = indexes_[kind].entries;
    }
    // Sized by lines, not by numbers, so that two lines with one number do not collide before
    // Renumber. The other four kinds have entries but no objects.
    manager_.img = Array<Ref<Image>>(manager_.list_[RES_IMAGE].Length());
    manager_.seb = Array<Ref<Seb>>(manager_.list_[RES_SEB].Length());
    manager_.sound = Array<Ref<SoundBase>>(manager_.list_[RES_SOUND].Length());
}

void ResourceManager::Loader::Renumber() {
    for (int kind = 0; kind < indexes_.Length(); ++kind) {
        manager_.list_[kind] = indexes_[kind].ByNumber(manager_.list_[kind]);
    }
    manager_.img = indexes_[RES_IMAGE].ByNumber(manager_.img);
    manager_.seb = indexes_[RES_SEB].ByNumber(manager_.seb);
    manager_.sound = indexes_[RES_SOUND].ByNumber(manager_.sound);
}

// `index` counts through the lines of images, animations and sounds.
bool ResourceManager::Loader::CreateObject(int index) {
    // With 3 images and 2 animations, index 4 passes the images as 4 - 3 = 1 and means the second
    // animation, while index 5 becomes 2, then 0, the first sound. A skipped line also returns
    // true, because false would end the whole task.
    for (const int kind : {RES_IMAGE, RES_SEB, RES_SOUND}) {
        const Array<String>& lines = manager_.list_[kind];
        if (index >= lines.Length()) {
            index -= lines.Length();
            continue;
        }
        if (!manager_.CheckFileEffective(lines[index])) return true;
        if (kind == RES_IMAGE) CreateImage(index, lines[index]);
        else if (kind == RES_SEB) CreateSeb(index, lines[index]);
        else CreateSound(index, lines[index]);
        return true;
    }
    return false;
}

void ResourceManager::Loader::CreateImage(int line, const String& text) {
    const ImageEntry entry = ImageEntry::Parse(GetFileName(text));
    if (entry.hasUnknownOption && Config::PRINT) {
        Log::Info(
            Concat(u"ｲﾒｰｼﾞのｵﾌﾟｼｮﾝが[bin][res][pt][bi][tri][24][32][565][4444][*.pal][q][@]のどれにも当てはまりません:",
                   text));
    }
    TryCreate(u"loadImageに失敗:", entry.file, [&] {
        // What an earlier archive supplied stays when this one lacks the file.
        if (const Ref<Image> made = MakeImage(entry)) manager_.img[line] = made;
        // The settings go to whatever image stands at this line, whether new or kept.
        Image& image = *manager_.img[line];
        image.SetStandardResolution(entry.standardSize[0], entry.standardSize[1]);
        if (entry.bin) image.useBin_ = true;
        image.imageAtlasId_ = entry.atlasId;
        image.renderQueue_ = entry.renderQueue;
        if (RecordsNames(RES_IMAGE)) image.SetName(entry.file);
    });
}

// Null when the archive lacks the file.
Ref<Image> ResourceManager::Loader::MakeImage(const ImageEntry& entry) const {
    // The source is chosen in order: an archive in the record store, then the packaged files, then
    // bytes read here. "sky.png,res" takes the second way, but "sky.png,res,bin" takes the third.
    if (manager_.rsId_ != -1) {
        return New<Image>(manager_.rsId_, manager_.rcId_, entry.file, entry.paletteFile, entry.format, entry.filter);
    }
    if (entry.res && !entry.bin) {
        return New<Image>(jar_.GetDirectory() + entry.file, entry.paletteFile, entry.format, entry.filter);
    }
    const Bytes bytes = ReadFile(entry.file);
    if (!bytes) return nullptr;
    // The palette must be in the bytes before an image is made from them.
    if (entry.paletteFile) Image::OverwritePaletteData(bytes, ReadFile(*entry.paletteFile));
    return entry.bin ? New<Image>(bytes, entry.format, entry.filter) : LoadImage(bytes, entry.format, entry.filter);
}

Bytes ResourceManager::Loader::ReadFile(const String& file) const {
    // A second archive may hold just some of the shared files, so there a missing one gives null
    // instead of a request to GetData.
    return manager_.loaded_ && !jar_.Exist(file) ? nullptr : jar_.GetData(file);
}

void ResourceManager::Loader::CreateSeb(int line, const String& text) {
    const SebEntry entry = SebEntry::Parse(GetFileName(text));
    const int firstLine = firstSebLine_.try_emplace(entry.file, line).first->second;
    TryCreate(u"loadSebに失敗:", entry.file, [&] {
        const Ref<Seb> first = firstLine == line ? nullptr : manager_.seb[firstLine];
        const Ref<Seb> animation = first ? New<Seb>(*first) : LoadSeb(jar_.GetData(entry.file));
        if (RecordsNames(RES_SEB)) animation->SetName(entry.file);
        // The manager owns its animations, so a strong reference back would keep both alive.
        animation->manager_ = RefOf(manager_);
        animation->Reverse(entry.reverseU, entry.reverseV);
        if (entry.cacheSize > 0) animation->SetCacheSize(entry.cacheSize);
        // Stored last, so a failure above leaves the place as it was.
        manager_.seb[line] = animation;
    });
}

void ResourceManager::Loader::CreateSound(int line, const String& text) {
    const String name = Config::ConvertExtension(text.ToLower());
    const auto extension = std::ranges::find_if(SOUND_EXT, [&](const char16_t* end) { return name.EndsWith(end); });
    if (extension == SOUND_EXT.end()) return;
    TryCreate(u"loadSoundに失敗:", name, [&] {
        // The position in SOUND_EXT serves as the format, so that array must keep the order of the
        // SOUND_ constants: "ogg" is at 6, which is SOUND_OGG.
        manager_.sound[line] = LoadSound(manager_.directory_ + name, static_cast<int>(extension - SOUND_EXT.begin()));
        if (RecordsNames(RES_SOUND)) manager_.sound[line]->SetName(name);
    });
}

void ResourceManager::Loader::LoadOptimizeTables() {
    const Array<Ref<Image>>& images = manager_.img;
    for (int number = 0; number < images.Length(); ++number) {
        if (!images[number]) continue;
        // Needs the final order, because name and image are paired by number and LoadOptimize
        // receives the whole array.
        const String file = Image::GetOptionFile(GetFileName(manager_.list_[RES_IMAGE][number]));
        if (jar_.Exist(file)) images[number]->LoadOptimize(jar_.GetData(file), images);
    }
}

void ResourceManager::Loader::FillAtlases() {
    std::map<int, Vector<Ref<Image>>> groups;
    for (const Ref<Image>& image : manager_.img) {
        // An id of -1 means no atlas. After a second load the groups again include the images of
        // the first.
        if (image && image->imageAtlasId_ != -1) groups[image->imageAtlasId_].Add(image);
    }
    if (groups.empty()) return;
    OnUiThread([&] {
        for (const auto& [id, images] : groups) {
            ImageAtlasManager::GetInstance().ImageToAtlas(id, 1, -1, Array<Ref<Image>>::CopyOf(images), std::nullopt);
        }
    });
}
