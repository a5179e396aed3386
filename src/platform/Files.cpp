#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace platform::files {
namespace {

namespace fs = std::filesystem;

// Each write goes through a new file whose name begins so. A killed writer leaves its file behind, and the next
// writer of the folder, who holds the folder's lock, removes it: what bears the name is never written through.
constexpr std::string_view PARTIAL_PREFIX = ".partial~";
// Held by the game that uses a data folder, for as long as it runs; the system frees it however the game ends.
constexpr const char* RUNNING_NAME = "running.lock";
// Of a name too long for the file system, the characters that a message shows.
constexpr size_t NAME_SHOWN = 24;
// Bytes of a data folder's path, which leaves room for the longest path inside it that the system takes:
// "/saves/.partial~" with a process number and a count.
constexpr size_t MAX_FOLDER_PATH = PATH_MAX - 1 - 64;

// The threads of this game take turns here; the folder's lock is then only ever held by another program.
std::mutex writing;

std::string chosenDataFolder;
std::string chosenAssetFolder;
// The data folder that this game holds, and the descriptor of its lock, which stays open to the end.
std::string heldDataFolder;
int heldDataLock = -1;

[[noreturn]] void Fail(const char* action, const fs::path& path) {
    const int code = errno;
    throw std::system_error(code, std::generic_category(), std::string("cannot ") + action + " " + path.string());
}

class OpenFile {
public:
    OpenFile(fs::path path, int flags) : path_(std::move(path)), fd_(open(path_.c_str(), flags | O_CLOEXEC, 0666)) {
        if (fd_ < 0) Fail("open", path_);
    }
    // Leaves errno for the caller to see when IsOpen is false.
    OpenFile(fs::path path, int flags, std::nothrow_t /*unused*/)
        : path_(std::move(path)), fd_(open(path_.c_str(), flags | O_CLOEXEC, 0666)) {}
    ~OpenFile() {
        if (fd_ >= 0) close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // Held until the file is closed. A file system without locks goes without. Another program's lock is not
    // waited for, since the caller may be drawing frames: false says that one is held.
    bool TryLock() const {
        while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return false;
            if (errno != EINTR) return true;
        }
        return true;
    }

    bool IsOpen() const { return fd_ >= 0; }

    // Gives the descriptor up to the caller, who closes it.
    int Release() { return std::exchange(fd_, -1); }

    std::vector<uint8_t> ReadAll() const {
        std::vector<uint8_t> content;
        uint8_t piece[16384];
        while (const ssize_t count = read(fd_, piece, sizeof piece)) {
            if (count > 0) content.insert(content.end(), piece, piece + count);
            else if (errno != EINTR) Fail("read", path_);
        }
        return content;
    }

    void WriteAll(std::span<const uint8_t> content) const {
        while (!content.empty()) {
            const ssize_t count = write(fd_, content.data(), content.size());
            if (count >= 0) content = content.subspan(static_cast<size_t>(count));
            else if (errno != EINTR) Fail("write", path_);
        }
    }

    // EINVAL says that the file system has nothing to sync for this kind of file.
    void Sync() const {
        if (fsync(fd_) != 0 && errno != EINVAL) Fail("sync", path_);
    }

private:
    fs::path path_;
    int fd_ = -1;
};

OpenFile OpenFolder(const fs::path& path) {
    return {path, O_RDONLY | O_DIRECTORY};
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

std::optional<struct stat> Status(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) return status;
    if (errno != ENOENT && errno != ENOTDIR) Fail("look at", path);
    return std::nullopt;
}

std::string FullPath(const std::string& path) {
    std::string full = fs::absolute(path);
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    return full;
}

bool IsPartial(const std::string& name) {
    return name.starts_with(PARTIAL_PREFIX);
}

// The plain files directly in the folder; nothing below it is read, and links are left out.
std::vector<std::string> PlainFilesIn(const std::string& folder, bool partials) {
    std::vector<std::string> names;
    DIR* const listing = opendir(folder.c_str());
    if (!listing) {
        if (errno == ENOENT || errno == ENOTDIR || errno == EACCES) return names;
        Fail("list", folder);
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || IsPartial(name) != partials) continue;
        struct stat status {};
        if (fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)) {
            names.push_back(name);
        }
    }
    closedir(listing);
    std::ranges::sort(names);
    return names;
}

// The caller holds the folder's lock, so no other writer is half-way. Only the names go: a link's target stays.
void RemoveLeftovers(const fs::path& folder) {
    for (const std::string& name : PlainFilesIn(folder, true)) unlink((folder / name).c_str());
}

// A name that nothing bears, created with the file, so that no link or folder that was there is written through.
// The caller holds `writing`.
fs::path CreatePartial(const fs::path& folder, const std::string& target, std::optional<OpenFile>& file) {
    static unsigned counter = 0;
    for (;;) {
        const fs::path path =
            folder / (std::string(PARTIAL_PREFIX) + std::to_string(getpid()) + "-" + std::to_string(++counter));
        file.emplace(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, std::nothrow);
        if (file->IsOpen()) return path;
        if (errno != EEXIST) {
            throw std::system_error(errno, std::generic_category(), "cannot write " + target);
        }
    }
}

// Which limit an absolute path of ENAMETOOLONG breaks: the whole path's, or that of one of its names.
std::string WhyTooLong(const std::string& path) {
    if (path.size() > MAX_FOLDER_PATH) {
        return std::to_string(path.size()) + " bytes, where the game takes " + std::to_string(MAX_FOLDER_PATH);
    }
    for (const fs::path& part : fs::path(path)) {
        const std::string name = part.string();
        if (name.size() <= NAME_MAX) continue;
        return "its name \"" + name.substr(0, NAME_SHOWN) + "…\" has " + std::to_string(name.size()) +
               " bytes, where the system takes " + std::to_string(NAME_MAX);
    }
    return std::generic_category().message(ENAMETOOLONG);
}

std::string FindAssetFolder() {
    std::error_code ignored;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    const fs::path beside = programFolder / "Data";
    const fs::path installed = programFolder.parent_path() / "share/gloamvale/Data";
    return !fs::is_directory(beside, ignored) && fs::is_directory(installed, ignored) ? installed : beside;
}

}  // namespace

std::optional<std::string> FileInTheWay(const std::string& path) {
    fs::path passed = "/";
    for (const fs::path& part : fs::path(path).relative_path()) {
        passed /= part;
        struct stat status {};
        // A link that leads nowhere is in the way too.
        if (stat(passed.c_str(), &status) != 0) {
            return lstat(passed.c_str(), &status) == 0 ? std::optional(passed.string()) : std::nullopt;
        }
        if (!S_ISDIR(status.st_mode)) return passed.string();
    }
    return std::nullopt;
}

std::optional<std::string> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return std::nullopt;
    return home;
}

// Not the user database's home instead of HOME's: a game that was started without one must not write elsewhere
// than the player expects.
std::string DataFolder() {
    if (!chosenDataFolder.empty()) return chosenDataFolder;
    // The XDG rules call a relative value invalid.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return fs::path(dataHome) / "gloamvale";
    if (const std::optional<std::string> home = HomeFolder()) return fs::path(*home) / ".local/share/gloamvale";
    throw std::runtime_error(
        "HOME names no folder, so there is none for the saves; set HOME or XDG_DATA_HOME, "
        "or choose a folder with --data-dir");
}

void SetDataFolder(const std::string& path) {
    chosenDataFolder = path.empty() ? path : FullPath(path);
}

void RequireDataFolder() {
    const std::string folder = DataFolder();
    try {
        if (folder.size() > MAX_FOLDER_PATH) throw std::system_error(ENAMETOOLONG, std::generic_category(), folder);
        CreateFolders(folder);
        if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0) Fail("write", folder);
    } catch (const std::system_error& error) {
        const int code = error.code().value();
        if (code == ENAMETOOLONG) {
            throw std::runtime_error("the path of the data folder is too long: " + WhyTooLong(folder) +
                                     "; choose a shorter one with --data-dir");
        }
        if (const std::optional<std::string> file = FileInTheWay(folder); file && (code == EEXIST || code == ENOTDIR)) {
            throw std::runtime_error(*file + " is not a folder, and the game keeps its saves " +
                                     (*file == folder ? "in a folder of that name" : "in " + folder + " inside it") +
                                     "; move it away, or choose another folder with --data-dir");
        }
        throw std::runtime_error("cannot write to the data folder " + folder + " (" + error.code().message() +
                                 "); make it writable, or choose another with --data-dir");
    }
    HoldDataFolder(folder);
}

// Two games on one folder would each write the list of saves as they knew it, and hide the other's games. A lock is
// taken as well on a file opened only for reading, such as one that a run with sudo left to root, or a folder.
void HoldDataFolder(const std::string& folder) {
    if (folder == heldDataFolder) return;
    const fs::path path = fs::path(folder) / RUNNING_NAME;
    std::optional<OpenFile> lock;
    lock.emplace(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, std::nothrow);
    if (!lock->IsOpen()) {
        const int writing = errno;
        lock.emplace(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, std::nothrow);
        if (!lock->IsOpen()) {
            // The reason to name is the first one, unless the file is there and refused reading too.
            const int reason = errno == ENOENT ? writing : errno;
            throw std::runtime_error("cannot take the lock " + path.string() + " (" +
                                     std::generic_category().message(reason) +
                                     "); remove that file, or choose another folder with --data-dir");
        }
    }
    if (!lock->TryLock()) {
        throw DataFolderHeld("another copy of the game is running on the data folder " + folder +
                             "; close it first, or choose another folder with --data-dir");
    }
    if (heldDataLock >= 0) close(heldDataLock);
    heldDataLock = lock->Release();
    heldDataFolder = folder;
}

std::string AssetFolder() {
    static const std::string found = FindAssetFolder();
    return chosenAssetFolder.empty() ? found : chosenAssetFolder;
}

void SetAssetFolder(const std::string& path) {
    chosenAssetFolder = path.empty() ? path : FullPath(path);
}

void RequireAssetFolder() {
    std::error_code ignored;
    if (fs::is_directory(AssetFolder(), ignored)) return;
    throw std::runtime_error("the game's data is missing from " + AssetFolder() +
                             "; build it with scripts/play, or install the game again");
}

std::optional<std::vector<uint8_t>> ReadAsset(const std::string& name) {
    const std::optional<std::string> path = FindAsset(name);
    return path ? Read(*path) : std::nullopt;
}

std::optional<std::string> FindAsset(const std::string& name) {
    for (const char* extension : {"", ".bytes", ".txt"}) {
        if (std::string path = AssetFolder() + "/" + name + extension; IsFile(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Read(const std::string& path) {
    if (!IsFile(path)) return std::nullopt;
    return OpenFile(path, O_RDONLY).ReadAll();
}

void Write(const std::string& path, std::span<const uint8_t> content) {
    const fs::path folderPath = FolderOf(path);
    CreateFolders(folderPath);
    const std::scoped_lock turn(writing);
    const OpenFile folder = OpenFolder(folderPath);
    if (!folder.TryLock()) {
        throw std::system_error(EWOULDBLOCK, std::generic_category(),
                                "cannot write " + path + ": another program holds the folder locked");
    }
    RemoveLeftovers(folderPath);
    std::optional<OpenFile> partial;
    const fs::path partialPath = CreatePartial(folderPath, path, partial);
    try {
        partial->WriteAll(content);
        partial->Sync();
    } catch (const std::system_error& error) {
        unlink(partialPath.c_str());
        throw std::system_error(error.code(), "cannot write " + path);
    }
    if (rename(partialPath.c_str(), path.c_str()) != 0) {
        const int code = errno;
        unlink(partialPath.c_str());
        throw std::system_error(code, std::generic_category(), "cannot replace " + path);
    }
    folder.Sync();
}

bool IsFile(const std::string& path) {
    return Size(path) >= 0;
}

bool IsFolder(const std::string& path) {
    const auto status = Status(path);
    return status && S_ISDIR(status->st_mode);
}

int64_t Size(const std::string& path) {
    const auto status = Status(path);
    return status && S_ISREG(status->st_mode) ? status->st_size : -1;
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> names;
    if (!IsFolder(folder)) return names;
    // Links are not followed, and a folder that may not be read is passed over.
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied)) {
        if (entry.symlink_status().type() == fs::file_type::regular && !IsPartial(entry.path().filename())) {
            names.push_back(entry.path().lexically_relative(folder));
        }
    }
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> ListHere(const std::string& folder) {
    return PlainFilesIn(folder, false);
}

// Each new folder is synced into its parent, or a power cut could take a first save away with it.
void CreateFolders(const std::string& path) {
    if (IsFolder(path)) return;
    const fs::path parent = FolderOf(FullPath(path));
    CreateFolders(parent);
    if (mkdir(path.c_str(), 0777) != 0) {
        if (errno != EEXIST) Fail("create the folder", path);
        if (IsFolder(path)) return;  // another thread or program made it meanwhile
        throw std::system_error(EEXIST, std::generic_category(),
                                "cannot create the folder " + path + ": a file of that name is in the way");
    }
    OpenFolder(parent).Sync();
}

void RemoveFile(const std::string& path) {
    if (!IsFile(path)) return;
    if (unlink(path.c_str()) != 0) Fail("remove", path);
    OpenFolder(FolderOf(path)).Sync();
}

bool Rename(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return false;
        Fail("rename", from);
    }
    OpenFolder(FolderOf(to)).Sync();
    return true;
}

void RemoveFolder(const std::string& path) {
    if (IsFolder(path)) fs::remove_all(path);
}

}  // namespace platform::files
