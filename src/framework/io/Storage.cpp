/*
 * Gives files in a folder, packaged assets and an in-memory heap the same operations. A handle
 * from Open knows its medium and folder, and each method branches on the medium. Names go through
 * Config::ConvertExtension before they are looked up or stored. File operations run inside Access,
 * so that a refusal by the system reaches callers as NotPermitException. The heap's two lists are
 * shared by all handles and guarded by heapLock.
 */
#include "framework/io/Storage.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <system_error>

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/io/AssetReader.h"
#include "framework/util/NotPermitException.h"
#include "platform/Files.h"

namespace files = platform::files;

namespace {

// Names and arrays lie at equal positions. The arrays are the callers' own, not copies.
std::recursive_mutex heapLock;
Vector<String> heapName_;
Vector<Bytes> heapData_;

String WithFinalSlash(const String& path) {
    return path.EndsWith(u"/") ? path : Concat(path, u'/');
}

// ".../data/<package>/files" becomes "data/data/<package>"; a path of another form stays.
String AndroidDataFolder(const String& dataPath) {
    const String before = u"data/";
    const int start = dataPath.LastIndexOf(before);
    const int end = dataPath.LastIndexOf(u"/files");
    // The second test also covers a missing "/files", whose index is -1. In "/a/data/p.q/files"
    // the package starts at 3 + 5 = 8 and ends at 11, which gives "data/data/p.q".
    if (start < 0 || end < start + before.Length()) return dataPath;
    return Concat(u"data/data/", dataPath.Substring(start + before.Length(), end));
}

String ApplicationDataFolder() {
    String path = IApplication::HasCurrentApp() ? IApplication::GetCurrentApp().GetDataPath() : String();
    // Used when there is no current application or when it reports an empty path.
    if (path.IsEmpty()) path = String::FromUtf8(files::DataFolder());
    // The slash is added last, since AndroidDataFolder may return a path without one and GetFolder
    // appends its folder name directly.
    return WithFinalSlash(platform::Engine::GetHost() == platform::Host::Android ? AndroidDataFolder(path) : path);
}

// A final slash is how callers say that they mean a folder: Write then creates it, and Exists and
// Delete treat it as one.
bool NamesFolder(const std::string& path) {
    return path.ends_with('/');
}

bool IsRefusal(const std::error_code& code) {
    return code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
           code == std::errc::read_only_file_system;
}

// Runs a file operation, and turns a refusal into the exception that the game explains to the player.
template <class Operation>
auto Access(Operation operation) {
    try {
        // Returns whatever the operation returns, nothing included, which is why methods without a
        // result can also write `return Access(...)`.
        return operation();
    } catch (const std::system_error& error) {
        // Any other error, such as a full disk, goes on unchanged. A refusal keeps the original
        // exception as its cause.
        if (!IsRefusal(error.code())) throw;
        throw NotPermitException(NotPermitException::PermissionType::Storage, ExceptionMessage(error),
                                 std::current_exception());
    }
}

Bytes ReadFile(const std::string& path) {
    const auto content = files::Read(path);
    // No content becomes null, while content of length 0 stays an empty array, so callers can tell
    // the two apart.
    return content ? Bytes::CopyOf(*content) : nullptr;
}

void WriteFile(const std::string& path, const Bytes& data) {
    // For a folder the data is ignored. For a file, null data writes an empty one.
    if (NamesFolder(path)) files::CreateFolders(path);
    else files::Write(path, data ? std::span(data.begin(), data.end()) : std::span<uint8_t>());
}

Array<String> ListFiles(const String& folder) {
    Vector<String> names;
    for (const std::string& name : files::List(folder.ToUtf8())) names.Add(String::FromUtf8(name));
    return Array<String>::CopyOf(names);
}

}  // namespace

Storage::Storage(String folder, int media, bool security)
    : folder_(std::move(folder)), media_(media), security_(security) {}

void Storage::Setup(int access, int share, const String& root) {
    access_ = access;
    share_ = share;
    root_ = WithFinalSlash(root);
}

Ref<Storage> Storage::Open(int media, bool security) {
    // Relies on MEDIA_FILES and MEDIA_RECORDS being the lowest and highest medium. A value outside
    // gives null, which the static shortcuts below dereference at once, so they need a valid
    // medium.
    if (media < MEDIA_FILES || media > MEDIA_RECORDS) return nullptr;
    if (media == MEDIA_HEAP && !Config::USE_HEAP_STORAGE) throw IOException(u"media not found");
    return New<Storage>(GetFolder(media), media, security);
}

String Storage::GetFolder(int media) {
    switch (media) {
        case MEDIA_FILES: return Concat(ApplicationDataFolder(), u"files");
        case MEDIA_RECORDS: return Concat(ApplicationDataFolder(), u"rs");
        // Media without a folder get an empty text, which PathOf refuses to build a path from.
        default: return {};
    }
}

Bytes Storage::Read(int media, bool security, const String& filename) {
    return Open(media, security)->Read(filename);
}

void Storage::Write(int media, bool security, const String& filename, const Bytes& data) {
    Open(media, security)->Write(filename, data);
}

bool Storage::Exists(int media, const String& filename) {
    return Open(media, false)->Exists(filename);
}

Bytes Storage::Read(const String& filename) const {
    if (IsFileSystem()) return Access([&] { return ReadFile(PathOf(filename)); });
    if (media_ == MEDIA_ASSETS) return AssetReader::GetData(Config::ConvertExtension(filename));

    const std::lock_guard guard(heapLock);
    const int index = _SearchHeapFile(filename);
    // Hands out the stored array itself, so a change made by one holder is seen by the others. A
    // medium that is not the heap gives index -1 and therefore null.
    return index >= 0 ? heapData_[index] : nullptr;
}

void Storage::Write(const String& filename, const Bytes& data) const {
    if (IsFileSystem()) return Access([&] { WriteFile(PathOf(filename), data); });
    // Writes to the assets are dropped without an error.
    if (!IsHeap()) return;

    // Held over both the search and the addition; otherwise two threads writing the same new name
    // could each add an entry.
    const std::lock_guard guard(heapLock);
    if (const int index = _SearchHeapFile(filename); index >= 0) {
        heapData_[index] = data;
    } else {
        // Stored in converted form because _SearchHeapFile converts the name it looks for; an
        // unconverted entry might never be found again.
        heapName_.Add(Config::ConvertExtension(filename));
        heapData_.Add(data);
    }
}

bool Storage::Exists(const String& filename) const {
    if (media_ == MEDIA_ASSETS) return AssetReader::Exist(Config::ConvertExtension(filename));
    if (!IsFileSystem()) return _SearchHeapFile(filename) >= 0;

    const std::string path = PathOf(filename);
    // "x/" asks for a folder and "x" for a file, so a folder does not count under its plain name.
    return Access([&] { return NamesFolder(path) ? files::IsFolder(path) : files::IsFile(path); });
}

void Storage::Delete(const String& filename) const {
    if (IsFileSystem()) {
        const std::string path = PathOf(filename);
        return Access([&] { NamesFolder(path) ? files::RemoveFolder(path) : files::RemoveFile(path); });
    }
    const std::lock_guard guard(heapLock);
    if (const int index = _SearchHeapFile(filename); index >= 0) {
        // Both lists lose the same index under one lock, or every later name would point to
        // another entry's data.
        heapName_.RemoveElementAt(index);
        heapData_.RemoveElementAt(index);
    }
}

bool Storage::Rename(const String& from, const String& to) const {
    if (!IsFileSystem()) throw IOException(u"this medium cannot rename");
    return Access([&] { return files::Rename(PathOf(from), PathOf(to)); });
}

int Storage::GetSize(const String& filename) const {
    if (IsFileSystem()) {
        // Capped before the cast, so a file of 3 GB reports the largest int instead of a negative
        // number, which would read as absent.
        return Access([&] { return static_cast<int>(std::min<int64_t>(files::Size(PathOf(filename)), INT_MAX)); });
    }
    // Other media have to fetch the whole content to learn its length.
    const Bytes content = Read(filename);
    return content ? content.Length() : -1;
}

Array<String> Storage::GetFiles() const {
    if (IsFileSystem()) return Access([&] { return ListFiles(folder_); });
    const std::lock_guard guard(heapLock);
    // A copy, so callers can loop over it while the heap changes. Assets cannot be listed and give
    // null, not an empty array.
    return IsHeap() ? Array<String>::CopyOf(heapName_) : nullptr;
}

int Storage::_SearchHeapFile(const String& filename) const {
    // Callers that use the index hold this lock already, since the index is only good until the
    // lists change. Taking it a second time works because the mutex is recursive.
    const std::lock_guard guard(heapLock);
    return IsHeap() ? heapName_.IndexOf(Config::ConvertExtension(filename)) : -1;
}

bool Storage::IsHeap() const {
    return media_ == MEDIA_HEAP && Config::USE_HEAP_STORAGE;
}

std::string Storage::PathOf(const String& filename) const {
    const String name = Config::ConvertExtension(filename);
    // A name with a colon is taken as a complete path and bypasses the folder. Otherwise "a/b" in
    // the folder "x/rs" becomes "x/rs/a/b".
    if (name.Contains(u':')) return name.ToUtf8();
    // Without a folder the name would start at the root of the file system.
    if (folder_.IsEmpty()) throw IOException(u"the storage is closed");
    return Concat(folder_, u'/', name).ToUtf8();
}
