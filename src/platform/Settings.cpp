/*
 * Reads the player's TOML settings, checks them and turns them into a Settings value. Load takes
 * the whole file into memory, parses it and hands each entry under [services] to ReadEntry, which
 * finds the name in a table of fields and brings the value into the form that the table asks for.
 * A fault on the way throws, so a caller gets either a complete value or an exception. Load does
 * not touch Current: putting its result in force is left to the caller.
 */
#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/Files.h"
#include "platform/TomlText.h"
#include "platform/WebAddress.h"

namespace platform {
namespace {

constexpr std::string_view SECTION = "services";
constexpr size_t QUERY_KEY_BYTES = 3;
constexpr ssize_t LARGEST_FILE = ssize_t{64} * 1024;  // bytes; a full file takes a few hundred

// Must be made only from a descriptor that open has returned, and not copied, since each copy
// would close it again.
struct ScopeClose {
    int fd;
    ~ScopeClose() { close(fd); }
};

// Folder gains a final slash if it lacks one, Host loses it, Prefix stays as written because text
// is appended to it, and QueryKey is checked by length alone.
enum class Form { Folder, Host, Prefix, QueryKey };

struct Entry {
    std::string_view name;
    std::string Settings::*field;
    Form form;
};

// A new setting needs only a row here: ReadEntry and the list of names in its error message both
// walk this table.
constexpr Entry ENTRIES[] = {
    {"host", &Settings::serviceHost, Form::Folder},
    {"common", &Settings::commonServer, Form::Folder},
    {"common_debug", &Settings::debugCommonServer, Form::Folder},
    {"package_base", &Settings::packageBase, Form::Prefix},
    {"portal", &Settings::portal, Form::Folder},
    {"analytics", &Settings::analyticsHost, Form::Host},
    {"query_key", &Settings::queryKey, Form::QueryKey},
};

[[noreturn]] void Refuse(const std::string& path, const toml::source_region& where, const std::string& fault) {
    const std::string line = where.begin.line > 0 ? ":" + std::to_string(where.begin.line) : "";
    throw std::runtime_error(path + line + ": " + fault + "; correct the file or remove it");
}

std::string KnownNames() {
    std::string names;
    for (const Entry& entry : ENTRIES) names.append(names.empty() ? "" : ", ").append(entry.name);
    return names;
}

void ReadEntry(const std::string& path, const std::string& name, const toml::node& node, Settings& settings) {
    const Entry* entry = std::ranges::find(ENTRIES, name, &Entry::name);
    if (entry == std::end(ENTRIES)) {
        Refuse(path, node.source(), "unknown setting '" + name + "' (known are " + KnownNames() + ")");
    }
    if (!node.is_string()) Refuse(path, node.source(), "'" + name + "' must be a text in quotes");

    std::string value = node.as_string()->get();
    // The key is no address, so it skips the address check. An empty one is refused, as 0 bytes
    // are not 3, whereas an empty address is accepted and stays empty.
    if (entry->form == Form::QueryKey) {
        if (value.size() != QUERY_KEY_BYTES) Refuse(path, node.source(), "'" + name + "' must be 3 bytes long");
    } else if (!value.empty()) {
        if (!IsWebAddress(value)) Refuse(path, node.source(), "'" + name + "' must begin with http:// or https://");
        if (entry->form == Form::Folder && !value.ends_with('/')) value.push_back('/');
        if (entry->form == Form::Host && value.ends_with('/')) value.pop_back();
    }
    // Reached only by a value that has passed its checks, since Refuse does not return.
    settings.*entry->field = value;
}

// Opened without waiting, so that a named pipe or a device in its place cannot hold the start; none when absent.
std::optional<std::string> ReadFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Kept at once, because later calls may overwrite errno before the message is built.
    const int failure = fd < 0 ? errno : 0;
    if (failure == ENOTDIR) {
        // No settings can be there, and the player who put them there would not know why they are not read.
        if (const std::optional<std::string> file = files::FileInTheWay(path)) {
            throw std::runtime_error(path + ": " + *file +
                                     " is not a folder, and the settings file lies inside it; move it away, or set "
                                     "XDG_CONFIG_HOME to a folder");
        }
    }
    if (failure == ENOENT || failure == ENOTDIR) return std::nullopt;
    // The file may exist but be closed to the player, as with EACCES. That is reported, since
    // falling back to the defaults would hide it.
    if (fd < 0) Refuse(path, {}, std::string("cannot be read: ") + std::strerror(failure));
    const ScopeClose closing{fd};
    struct stat status {};
    if (fstat(fd, &status) != 0) Refuse(path, {}, std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(status.st_mode)) Refuse(path, {}, "this is a folder");
    if (!S_ISREG(status.st_mode)) Refuse(path, {}, "this is not a plain file");
    // Turns a huge file away before any of it is read. Exactly 65536 bytes still pass.
    if (status.st_size > LARGEST_FILE) Refuse(path, {}, "this is far too large for a settings file");

    std::string content;
    char piece[4096];
    while (const ssize_t count = read(fd, piece, sizeof piece)) {
        // A signal interrupted the read before any byte came, so it is tried again. The loop ends
        // when read gives 0, the end of the file.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Refuse(path, {}, std::string("cannot be read: ") + std::strerror(errno));
        content.append(piece, static_cast<size_t>(count));
        // Checked again while reading, because the file can grow after fstat. At most one piece of
        // 4096 bytes is held beyond the limit.
        if (std::ssize(content) > LARGEST_FILE) Refuse(path, {}, "this is far too large for a settings file");
    }
    return content;
}

toml::table Parse(const std::string& content, const std::string& path) {
    try {
        return ParseToml(content, path);
    } catch (const toml::parse_error& e) {
        // Gives a syntax error the same shape as the other faults, with its line. Nothing needs to
        // be returned after it, as Refuse is noreturn.
        Refuse(path, e.source(), std::string(e.description()));
    }
}

}  // namespace

Settings& Settings::Current() {
    // Never deleted, so the reference stays valid for code that still runs while static objects
    // are destroyed at exit.
    static Settings* const current = new Settings;
    return *current;
}

std::optional<std::string> Settings::DefaultPath() {
    constexpr const char* FILE = "/gloamvale/settings.toml";
    // The XDG rules call a relative value invalid.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + FILE;
    // Also taken when XDG_CONFIG_HOME is set but empty or relative.
    if (const std::optional<std::string> home = files::HomeFolder()) return *home + "/.config" + FILE;
    return std::nullopt;
}

Settings Settings::Load(const std::string& path) {
    Settings settings;
    const std::optional<std::string> content = ReadFile(path);
    if (!content) return settings;

    const toml::table file = Parse(*content, path);
    for (const auto& [section, content] : file) {
        // Refuses a key written above the [services] header as well: there "host" is itself a
        // top-level name and not a table. An empty file has no sections and gives the defaults.
        if (section != SECTION || !content.is_table()) {
            Refuse(path, content.source(), "'" + std::string(section) + "' is unknown: settings go under [services]");
        }
        for (const auto& [name, node] : *content.as_table()) ReadEntry(path, std::string(name), node, settings);
    }
    return settings;
}

}  // namespace platform
