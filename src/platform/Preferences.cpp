#include "platform/Preferences.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/Files.h"
#include "platform/TomlText.h"

namespace platform::preferences {
namespace {

struct Store {
    std::string path;
    toml::table values;
    bool changed = false;
    // The file is there but could not be read: what it holds is unknown, so it is never written over.
    bool unread = false;
};

std::mutex lock;

constexpr int MAX_ASIDE_TRIES = 1000;  // taken names passed over for one damaged file
// The preferences are a few short texts and numbers: a larger file is damaged, and is not read into memory.
constexpr int64_t MAX_FILE_SIZE = 1 << 20;

void SayUnread(const std::string& why) {
    std::fprintf(stderr,
                 "gloamvale: the preferences could not be read (%s); the game starts on the defaults, "
                 "and keeps this run's choices out of that file\n",
                 why.c_str());
}

// "preferences.toml.damaged", then "-2" and on: each damaged file stays, since every one may be a look at choices
// that the player made. One that cannot be kept aside stays where it is, and is not written over either.
void KeepDamaged(const std::string& path, const std::string& fault, bool& unread) {
    try {
        for (int number = 1; number <= MAX_ASIDE_TRIES; ++number) {
            const std::string kept = path + ".damaged" + (number == 1 ? "" : "-" + std::to_string(number));
            if (!files::Rename(path, kept)) continue;
            std::fprintf(stderr, "gloamvale: the preferences are damaged (%s) and start afresh; see %s\n",
                         fault.c_str(), kept.c_str());
            return;
        }
        SayUnread(path + " is damaged, and no name beside it was free to keep it under");
    } catch (const std::system_error& error) {
        SayUnread(std::string(error.what()) + "; the file is damaged, and stays where it is");
    }
    unread = true;
}

// What lies at the name, be it a folder, a link that leads nowhere or another kind of file, is not the game's to
// replace unless it is a file that reads.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, bool& unread) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 && errno == ENOENT) return std::nullopt;
    try {
        if (files::Size(path) > MAX_FILE_SIZE) {
            KeepDamaged(path, "far too large for a few choices", unread);
            return std::nullopt;
        }
        if (files::IsFile(path)) return files::Read(path);
        SayUnread(path + (files::IsFolder(path) ? " is a folder" : " is not a file"));
    } catch (const std::system_error& error) {
        SayUnread(error.what());
    }
    unread = true;
    return std::nullopt;
}

// A damaged file costs only a few choices, so the game starts without them and the file is kept for a look. One that
// cannot be read may be whole: the game starts without it too, and leaves it as it is.
toml::table Load(const std::string& path, bool& unread) {
    const std::optional<std::vector<uint8_t>> content = ReadFile(path, unread);
    if (!content) return {};
    try {
        return ParseToml(std::string(content->begin(), content->end()));
    } catch (const toml::parse_error& error) {
        KeepDamaged(path, "line " + std::to_string(error.source().begin.line) + ": " + std::string(error.description()),
                    unread);
        return {};
    }
}

// The store of the present data folder. The caller holds the lock.
Store& CurrentStore() {
    static auto* store = new Store;
    const std::string path = files::DataFolder() + "/preferences.toml";
    if (store->path != path) {
        *store = Store{};
        store->path = path;
        store->values = Load(path, store->unread);
    }
    return *store;
}

template <class T>
T Get(const std::string& key, const T& fallback) {
    const std::lock_guard guard(lock);
    return CurrentStore().values[key].value_exact<T>().value_or(fallback);
}

template <class T>
void Set(const std::string& key, const T& value) {
    const std::lock_guard guard(lock);
    Store& store = CurrentStore();
    if (store.values[key].value_exact<T>() == value) return;
    store.values.insert_or_assign(key, value);
    store.changed = true;
}

}  // namespace

bool HasKey(const std::string& key) {
    const std::lock_guard guard(lock);
    return CurrentStore().values.contains(key);
}

std::string GetString(const std::string& key, const std::string& fallback) {
    return Get(key, fallback);
}

int GetInt(const std::string& key, int fallback) {
    return static_cast<int>(Get<int64_t>(key, fallback));
}

void SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void SetInt(const std::string& key, int value) {
    Set<int64_t>(key, value);
}

void DeleteKey(const std::string& key) {
    const std::lock_guard guard(lock);
    Store& store = CurrentStore();
    if (store.values.erase(key) > 0) store.changed = true;
}

void Save() {
    const std::lock_guard guard(lock);
    Store& store = CurrentStore();
    if (!store.changed || store.unread) return;
    // Only plain quoted strings keep every line break and tab as it is.
    std::ostringstream stream;
    stream << toml::toml_formatter(store.values, toml::format_flags::allow_unicode_strings) << '\n';
    const std::string text = stream.str();
    files::Write(store.path, std::vector<uint8_t>(text.begin(), text.end()));
    store.changed = false;
}

}  // namespace platform::preferences
