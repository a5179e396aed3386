#include "platform/Preferences.h"

#include <toml++/toml.h>

#include <cstdio>
#include <mutex>
#include <sstream>

#include "platform/Files.h"

namespace platform::preferences {
namespace {

struct Store {
    std::string path;
    toml::table values;
    bool changed = false;
};

std::mutex lock;

// A damaged file costs only a few choices, so the game starts without them and the file is kept for a look.
toml::table Load(const std::string& path) {
    const auto content = files::Read(path);
    if (!content) return {};
    try {
        return toml::parse(std::string(content->begin(), content->end()));
    } catch (const toml::parse_error&) {
        const std::string kept = path + ".damaged";
        std::fprintf(stderr, "gloamvale: the preferences are damaged and start afresh; see %s\n", kept.c_str());
        std::rename(path.c_str(), kept.c_str());
        return {};
    }
}

// The store of the present data folder. The caller holds the lock.
Store& CurrentStore() {
    static auto* store = new Store;
    const std::string path = files::DataFolder() + "/preferences.toml";
    if (store->path != path) *store = {path, Load(path)};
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
    if (!store.changed) return;
    // Only plain quoted strings keep every line break and tab as it is.
    std::ostringstream stream;
    stream << toml::toml_formatter(store.values, toml::format_flags::allow_unicode_strings) << '\n';
    const std::string text = stream.str();
    files::Write(store.path, std::vector<uint8_t>(text.begin(), text.end()));
    store.changed = false;
}

}  // namespace platform::preferences
