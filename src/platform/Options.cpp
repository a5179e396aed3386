/*
 * Turns the command line into Options in two steps: the parser collects raw texts and flags, then
 * the texts are checked and converted here. Only after that are help and version answered, so a
 * bad size is refused even beside --help. An option that was not given leaves its field in Options
 * at the default.
 */
#include "platform/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Version.h"

namespace platform {
namespace {

constexpr int MIN_SIDE = 240;
constexpr int MAX_SIDE = 8192;

std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    // The number must fill the whole text: "480px" stops early and is refused, as is a value too
    // large for an int.
    if (error != std::errc() || end != text.data() + text.size() || side < MIN_SIDE || side > MAX_SIDE) return {};
    return side;
}

std::optional<WindowSize> ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    // "480x800" splits into 480 and 800. In "480x800x2" the height would be "800x2", which
    // ParseSide refuses. Without an "x" there is no height, and so no size.
    const auto width = ParseSide(text.substr(0, cross));
    const auto height = cross == std::string_view::npos ? std::nullopt : ParseSide(text.substr(cross + 1));
    if (width && height) return WindowSize{*width, *height};
    return std::nullopt;
}

// Absolute, and without a final "/".
std::string ParseFolder(const std::string& text) {
    // A relative name is resolved against the working directory at this moment. The loop below
    // keeps one character, so "/" remains the root.
    std::string folder = std::filesystem::absolute(text).string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

// The whole line is checked before --help or --version is answered, and each fault is told in the game's words:
// the parser only sorts the words into their options.
std::optional<Options> Options::Parse(int argc, const char* const* argv, std::ostream& out) {
    CLI::App app("Gloamvale, a village-management game.", "gloamvale");
    // Removes the parser's built-in help, which would end parsing at once; --help becomes a plain
    // flag that is answered further down.
    app.set_help_flag();
    CommandLine line(app, "the game");
    std::vector<std::string> folders;
    std::vector<std::string> sizes;
    bool debug = false;
    bool help = false;
    bool version = false;
    line.AddValued("--data-dir", folders, "Keep saves in this folder instead of $XDG_DATA_HOME/gloamvale", "DIR");
    line.AddValued("--size", sizes, "Open the window at this size, such as 480x800", "WxH");
    app.add_flag("--debug", debug, "Turn on the developer's screen, keys and log");
    app.add_flag("-h,--help", help, "Print this help and exit");
    app.add_flag("--version", version, "Print the version and exit");
    line.Parse(argc, argv);

    Options options;
    options.debug = debug;
    if (!folders.empty()) {
        if (folders[0].empty()) line.Refuse("--data-dir needs the name of a folder");
        options.dataFolder = ParseFolder(folders[0]);
    }
    if (!sizes.empty()) {
        const std::optional<WindowSize> size = ParseSize(sizes[0]);
        if (!size) {
            line.Refuse("--size needs a width and a height from " + std::to_string(MIN_SIDE) + " to " +
                        std::to_string(MAX_SIDE) + ", such as 480x800");
        }
        options.size = *size;
    }
    // Help comes first, so it wins when --version is given too.
    if (help) {
        out << app.help();
        return std::nullopt;
    }
    if (version) {
        out << "gloamvale " << PROGRAM_VERSION << '\n';
        return std::nullopt;
    }
    return options;
}

}  // namespace platform
