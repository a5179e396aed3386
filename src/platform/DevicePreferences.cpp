#include "platform/DevicePreferences.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/Files.h"

namespace platform::device_preferences {
namespace {

std::string Folder() {
    return files::DataFolder() + "/saves";
}

bool IsPlain(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// Everything else is percent-encoded, so that no key can leave the folder.
std::string FileName(const std::string& key) {
    std::string name;
    for (const char c : key) {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", static_cast<uint8_t>(c));
        if (IsPlain(c)) name += c;
        else name += escape;
    }
    return name;
}

std::string KeyOf(const std::string& name) {
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        auto byte = static_cast<uint8_t>(name[i]);
        if (byte == '%' && i + 2 < name.size()) {
            std::from_chars(name.data() + i + 1, name.data() + i + 3, byte, 16);
            i += 2;
        }
        key += static_cast<char>(byte);
    }
    return key;
}

std::string PathOf(const std::string& key) {
    return Folder() + "/" + FileName(key);
}

// The game writes no links, so one in the folder would only lead the game to read a file outside it. A folder, a named
// pipe or a device holds no value either, and is no missing one: its name is taken.
void RefuseAllButFiles(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
    if (S_ISLNK(status.st_mode))
        throw std::system_error(ELOOP, std::generic_category(), "cannot read the link " + path);
    if (S_ISDIR(status.st_mode)) {
        throw std::system_error(EISDIR, std::generic_category(),
                                "a folder stands where the save " + path + " should be");
    }
    throw std::system_error(EINVAL, std::generic_category(), "cannot read " + path + ", which is no plain file");
}

}  // namespace

void RequireFolder() {
    const std::string folder = Folder();
    try {
        files::CreateFolders(folder);
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::file_exists) {
            throw std::runtime_error(folder +
                                     " is not a folder, and the game keeps its saves in a folder of that name; move "
                                     "it away, or choose another folder with --data-dir");
        }
        throw std::runtime_error("cannot create the folder for the saves " + folder + " (" + error.code().message() +
                                 "); make the data folder writable, or choose another with --data-dir");
    }
}

bool Exists(const std::string& key) {
    return files::IsFile(PathOf(key));
}

std::optional<std::vector<uint8_t>> Get(const std::string& key) {
    const std::string path = PathOf(key);
    RefuseAllButFiles(path);
    return files::Read(path);
}

int64_t Size(const std::string& key) {
    const std::string path = PathOf(key);
    RefuseAllButFiles(path);
    return files::Size(path);
}

void Put(const std::string& key, std::span<const uint8_t> value) {
    files::Write(PathOf(key), value);
}

void Remove(const std::string& key) {
    files::RemoveFile(PathOf(key));
}

bool Rename(const std::string& from, const std::string& to) {
    return files::Rename(PathOf(from), PathOf(to));
}

std::string Location(const std::string& key) {
    return PathOf(key);
}

// A file that no key names, such as the player's "0001.bak", is left out, and no folder below is read.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const std::string& name : files::ListHere(Folder())) {
        if (std::string key = KeyOf(name); FileName(key) == name) keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace platform::device_preferences
