/*
 * Finds packaged assets by name and returns their bytes. GetData tries the name, then the name
 * without its extension, and unscrambles protected top-level files once SetSecurity has asked for
 * it. Exist answers from the packaged list if one could be read, and otherwise by loading the
 * asset. GetAccessFilesList only builds the names to try.
 */
#include "framework/io/AssetReader.h"

#include <mutex>
#include <set>

#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/JString.h"
#include "framework/text/Language.h"
#include "framework/util/DisplayMetrics.h"
#include "framework/util/Encrypter.h"
#include "framework/util/StringUtil.h"
#include "platform/Files.h"

namespace {

String WithoutExtension(const String& name) {
    const int dot = name.LastIndexOf(u'.');
    return dot < 0 ? name : name.Substring(0, dot);
}

Bytes LoadAsset(const String& name) {
    const auto content = platform::files::ReadAsset(name.ToUtf8());
    return content ? Bytes::CopyOf(*content) : nullptr;
}

// Nothing, also when the asset cannot be read.
Bytes TryLoadAsset(const String& name) {
    try {
        return LoadAsset(name);
    } catch (const std::exception& e) {
        Swallow(e);
        return nullptr;
    }
}

std::set<String> LoadFileList() {
    std::set<String> names;
    try {
        const Bytes list = LoadAsset(u"filelist");
        if (!list) return names;
        for (const String& line : StringUtil::Split(JString::New(list), u"\n", true))
            names.insert(WithoutExtension(line));
    } catch (const std::exception& e) {
        Swallow(e);
    }
    return names;
}

// Nothing when there is no packaged list. The list is read once for an asset folder.
std::optional<bool> IsListed(const String& name) {
    static std::mutex lock;
    static std::string listedFolder;
    static std::set<String> filelist_;

    const std::lock_guard guard(lock);
    if (const std::string folder = platform::files::AssetFolder(); folder != listedFolder) {
        filelist_ = LoadFileList();
        // Set even when the list came back empty, so a missing list is not looked for again until
        // the folder changes.
        listedFolder = folder;
    }
    if (filelist_.empty()) return std::nullopt;
    // Listed names have lost their extension. The full name is tried too, because a listed
    // "v1.2.dat" is kept as "v1.2", which a request for "v1.2" would miss once cut to "v1".
    return filelist_.contains(name) || filelist_.contains(WithoutExtension(name));
}

bool IsProtected(const String& file) {
    if (Config::DEBUG && file == u"save.bytes") return false;
    // "a.dat" qualifies, "sub/a.dat" does not.
    return !file.Contains(u'/') && (file.EndsWith(u".dat") || file.EndsWith(u".bytes"));
}

// Each ends in "/", but for the last, which is empty.
Vector<String> LanguageFolders() {
    Vector<String> folders;
    if (const Array<String> packFolders = Language::GetLanguagePackFolders()) {
        for (const String& folder : packFolders) folders.Add(Concat(folder, u'/'));
    }
    folders.Add(Concat(Language::GetFolder(), u'/'));
    folders.Add(u"");
    return folders;
}

// The device's own class, the finer ones, the coarser ones, and last the empty folder.
Vector<String> DensityFolders() {
    // Worked out on the first call and kept for the life of the program.
    static const int dpi = AssetReader::DensityClass(DisplayMetrics::GetDensity());
    const auto& names = AssetReader::DPI_FOLDERS;
    Vector<String> folders;
    // Class 1 gives the order 1, 2, 3, 0, then the empty folder.
    for (int i = dpi; i < names.Length(); ++i) folders.Add(Concat(names[i], u'/'));
    for (int i = dpi - 1; i >= 0; --i) folders.Add(Concat(names[i], u'/'));
    folders.Add(u"");
    return folders;
}

}  // namespace

void AssetReader::SetSecurity(const Array<int64_t>& crcTable, bool encrypt) {
    crcTable_ = crcTable;
    encrypt_ = encrypt;
}

bool AssetReader::Exist(const String& file) {
    const String name = Config::ConvertExtension(file).Trim();
    const std::optional<bool> listed = IsListed(name);
    // With a list the asset itself is not touched; without one it is read whole just to see
    // whether it is there.
    return listed ? *listed : _getData(name) != nullptr;
}

Bytes AssetReader::GetData(const String& file) {
    Bytes content = _getData(file);
    // Decode works on the array itself. LoadAsset makes a new copy for each call, so no earlier
    // result is decoded twice.
    if (content && encrypt_ && IsProtected(file)) Encrypter::Decode(content);
    return content;
}

Ref<InputStream> AssetReader::GetInputStream(const String& file) {
    return Exist(file) ? New<ByteArrayInputStream>(GetData(file)) : nullptr;
}

Array<String> AssetReader::GetAccessFilesList(const String& file) {
    const String name = Config::ConvertExtension(file);
    // Without a slash LastIndexOf gives -1, so the length is 0 and the prefix empty.
    const int prefixLength = name.LastIndexOf(u'/') + 1;
    const String prefix = name.Substring(0, prefixLength);
    const String leaf = name.Substring(prefixLength);

    const Vector<String> languages = LanguageFolders();
    Vector<String> candidates;
    for (const String& density : DensityFolders()) {
        // Density is the outer loop, so the best density in the last language comes before the
        // next density in the first language.
        for (const String& language : languages) candidates.Add(Concat(prefix, density, language, leaf));
    }
    return Array<String>::CopyOf(candidates);
}

// 180 to 189 dots per inch belong to no class, and count as the first.
int AssetReader::DensityClass(float density) {
    // Rounded to the nearest whole number: a density of 1.5 gives 240, class 2.
    const int dpi = ToInt(density * 160 + 0.5f);
    if (dpi >= 250) return 3;
    if (dpi >= 190) return 2;
    return dpi >= 140 && dpi < 180 ? 1 : 0;
}

// A name that is not there, or cannot be read, is asked for once more without its extension.
Bytes AssetReader::_getData(const String& file) {
    const String name = Config::ConvertExtension(file).Trim();
    const String shortened = WithoutExtension(name);
    Bytes content = TryLoadAsset(name);
    return content || shortened == name ? content : TryLoadAsset(shortened);
}
