#pragma once

#include <optional>
#include <string>

namespace platform {

// The player's optional settings file. Every address is empty by default, so the game contacts nobody
// unless it is told to. An address that is set begins with "http://" or "https://".
struct Settings {
    std::string serviceHost;        // login, time, counters, line-up and friends; ends in "/"
    std::string commonServer;       // language packs; ends in "/"
    std::string debugCommonServer;  // the same for debug runs
    std::string packageBase;        // scores and support; the product number is appended to it
    std::string portal;             // the web site that the browser opens; ends in "/"
    std::string analyticsHost;      // receives page views; no trailing "/"
    std::string queryKey = "gvl";   // three bytes, shared with the servers

    // The settings in force. They are assigned at start-up, before any other thread runs.
    static Settings& Current();

    // $XDG_CONFIG_HOME/gloamvale/settings.toml, or $HOME/.config/gloamvale/settings.toml; none without either.
    static std::optional<std::string> DefaultPath();

    // A missing file gives the defaults. A wrong one, or anything but a plain file, throws std::runtime_error with
    // one line that names the file, the fault and the remedy.
    static Settings Load(const std::string& path);
};

}  // namespace platform
