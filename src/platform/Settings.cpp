#include "platform/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/WebAddress.h"

namespace platform {
namespace {

constexpr std::string_view SECTION = "services";
constexpr size_t QUERY_KEY_BYTES = 3;

enum class Form { Folder, Host, Prefix, QueryKey };

struct Entry {
    std::string_view name;
    std::string Settings::*field;
    Form form;
};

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
    if (entry->form == Form::QueryKey) {
        if (value.size() != QUERY_KEY_BYTES) Refuse(path, node.source(), "'" + name + "' must be 3 bytes long");
    } else if (!value.empty()) {
        if (!IsWebAddress(value)) Refuse(path, node.source(), "'" + name + "' must begin with http:// or https://");
        if (entry->form == Form::Folder && !value.ends_with('/')) value.push_back('/');
        if (entry->form == Form::Host && value.ends_with('/')) value.pop_back();
    }
    settings.*entry->field = value;
}

toml::table Parse(const std::string& path) {
    try {
        return toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        Refuse(path, e.source(), std::string(e.description()));
    }
}

}  // namespace

Settings& Settings::Current() {
    static Settings* const current = new Settings;
    return *current;
}

std::string Settings::DefaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder = config && config[0] == '/' ? config : std::string(home ? home : "") + "/.config";
    return folder + "/gloamvale/settings.toml";
}

Settings Settings::Load(const std::string& path) {
    Settings settings;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return settings;
    if (std::filesystem::is_directory(path, ignored)) Refuse(path, {}, "this is a folder");

    const toml::table file = Parse(path);
    for (const auto& [section, content] : file) {
        if (section != SECTION || !content.is_table()) {
            Refuse(path, content.source(), "'" + std::string(section) + "' is unknown: settings go under [services]");
        }
        for (const auto& [name, node] : *content.as_table()) ReadEntry(path, std::string(name), node, settings);
    }
    return settings;
}

}  // namespace platform
