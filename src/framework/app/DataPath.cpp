#include "framework/app/DataPath.h"

#include <algorithm>
#include <filesystem>

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/util/Log.h"
#include "platform/Files.h"

namespace files = platform::files;

namespace {

String ProductFolder() {
    return String::FromUtf8(files::DataFolder() + "/" + platform::Engine::PRODUCT_NAME);
}

bool HasSubfolder(const String& path) {
    std::error_code missing;
    return std::ranges::any_of(std::filesystem::directory_iterator(path.ToUtf8(), missing),
                               [](const std::filesystem::directory_entry& entry) { return entry.is_directory(); });
}

// Returns the folder that holds the files afterwards.
String MoveData(const String& from, const String& to) {
    try {
        IApplication::CopyDirectory(from, to);
    } catch (const std::exception& e) {
        Log::Info(u"移行に失敗しました。" + ExceptionText(e));
        Swallow(e);
        if (files::IsFolder(to.ToUtf8())) files::RemoveFolder(to.ToUtf8());
        return from;
    }
    // From here on the copy is the only whole one, so it stays whatever happens to the old folder.
    try {
        files::RemoveFolder(from.ToUtf8());
    } catch (const std::exception& e) {
        Swallow(e);
    }
    return to;
}

String ChooseIosDataPath() {
    const String backedUp = ProductFolder();
    const String local = String::FromUtf8(platform::Engine::CacheFolder()).Replace(u"Caches", u"Application Support");
    String chosen = Config::ICLOUD ? backedUp : local;
    const String other = Config::ICLOUD ? local : backedUp;
    if (HasSubfolder(other) && !HasSubfolder(chosen)) chosen = MoveData(other, chosen);
    Log::Info(u"[DataPath] " + chosen);
    return chosen;
}

}  // namespace

String ChooseDataPath(platform::Host host) {
    if (Config::MOBILE_EDITOR) return ProductFolder();
    if (host == platform::Host::IPhone) return ChooseIosDataPath();
    const String path = String::FromUtf8(files::DataFolder());
    if (host == platform::Host::Windows) Log::Info(u"DataPath[Windows] " + path);
    return path;
}

void IApplication::CopyDirectory(const String& src, const String& dst) {
    using std::filesystem::copy_options;
    if (!files::IsFolder(src.ToUtf8())) return;
    files::CreateFolders(dst.ToUtf8());
    std::filesystem::copy(src.ToUtf8(), dst.ToUtf8(), copy_options::recursive | copy_options::overwrite_existing);
}
