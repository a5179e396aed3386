#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* PROCESS_FOLDER_PREFIX = "gloamvale-test-run-";

// Opens the folder and takes its lock, or -1. The lock lasts while the process or a child that it forked lives, however
// they end; a program that it starts does not take it on.
int Lock(const std::string& folder, int how) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, how) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The folder that holds every TempDir of this process and of the processes that it forks, made as the program starts.
// The process removes it as it ends; one that ends without that, killed or by _exit, leaves it to
// RemoveEndedTestFolders.
class ProcessFolder {
public:
    ProcessFolder() {
        RemoveEndedTestFolders();
        std::error_code error;
        const std::string pattern = fs::temp_directory_path(error).string() + "/" + PROCESS_FOLDER_PREFIX + "XXXXXX";
        if (error) return;
        // A folder that an ending run took away between its making and its lock is made again.
        for (int attempt = 0; attempt < 3 && lock_ < 0; ++attempt) {
            std::string path = pattern;
            if (!mkdtemp(path.data())) return;
            // As open as the temporary folder itself: a test of file permissions becomes another user, who makes
            // folders of their own in it.
            chmod(path.c_str(), 01777);
            const int fd = Lock(path, LOCK_EX);
            if (fd < 0) {
                rmdir(path.c_str());  // none that the process cannot hold is left behind
                continue;
            }
            struct stat status {};
            if (fstat(fd, &status) == 0 && status.st_nlink > 0) {
                lock_ = fd;
                path_ = path;
            } else {
                close(fd);
            }
        }
    }
    ~ProcessFolder() {
        if (lock_ < 0 || getpid() != owner_) return;
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        close(lock_);
    }
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    pid_t owner_ = getpid();
    int lock_ = -1;
    std::string path_;
};

const ProcessFolder& Folder() {
    static const ProcessFolder folder;
    return folder;
}

// Before any test forks: the children's folders go into it too.
[[maybe_unused]] const ProcessFolder& madeAtStart = Folder();

}  // namespace

int RemoveEndedTestFolders() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) return 0;
    int removed = 0;
    for (fs::directory_iterator entry(temporary, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        if (!entry->path().filename().string().starts_with(PROCESS_FOLDER_PREFIX)) continue;
        // A live process, or a child of one, holds the lock.
        const int fd = Lock(entry->path().string(), LOCK_EX | LOCK_NB);
        if (fd < 0) continue;
        std::error_code ignored;
        if (fs::remove_all(entry->path(), ignored) > 0) ++removed;
        close(fd);
    }
    return removed;
}

TempDir::TempDir() {
    if (Folder().Path().empty()) throw std::runtime_error("cannot make the process's folder in the temporary folder");
    path_ = Folder().Path() + "/XXXXXX";
    if (!mkdtemp(path_.data())) throw std::system_error(errno, std::generic_category(), path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, std::string_view content) const {
    fs::create_directories(fs::path(Path(name)).parent_path());
    std::ofstream file(Path(name), std::ios::binary);
    if (!(file << content << std::flush)) throw std::runtime_error("cannot write " + Path(name));
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + Path(name));
    return {std::istreambuf_iterator<char>(file), {}};
}

TempDataDir::TempDataDir() : previous_(platform::files::DataFolder()) {
    platform::files::SetDataFolder(Path());
}

TempDataDir::~TempDataDir() {
    platform::files::SetDataFolder(previous_);
}

TempAssetDir::TempAssetDir() : previous_(platform::files::AssetFolder()) {
    platform::files::SetAssetFolder(Path());
    ++live_;
}

TempAssetDir::~TempAssetDir() {
    platform::files::SetAssetFolder(previous_);
    --live_;
}
