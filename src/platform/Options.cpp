#include "platform/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "platform/Version.h"

namespace platform {
namespace {

constexpr int MIN_SIDE = 240;
constexpr int MAX_SIDE = 8192;

std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (error != std::errc() || end != text.data() + text.size() || side < MIN_SIDE || side > MAX_SIDE) return {};
    return side;
}

WindowSize ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    const auto width = ParseSide(text.substr(0, cross));
    const auto height = cross == std::string_view::npos ? std::nullopt : ParseSide(text.substr(cross + 1));
    if (width && height) return {*width, *height};
    throw CLI::ValidationError("--size", "give a width and a height from " + std::to_string(MIN_SIDE) + " to " +
                                             std::to_string(MAX_SIDE) + ", such as 480x800");
}

// Absolute, and without a final "/".
std::string ParseFolder(const std::string& text) {
    if (text.empty()) throw CLI::ValidationError("--data-dir", "give the name of a folder");
    std::string folder = std::filesystem::absolute(text).string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::optional<Options> Options::Parse(int argc, const char* const* argv, std::ostream& out) {
    Options options;
    CLI::App app("Gloamvale, a village-management game.", "gloamvale");
    app.set_version_flag("--version", std::string("gloamvale ") + PROGRAM_VERSION, "Print the version and exit");
    app.add_option_function<std::string>(
           "--data-dir", [&](const std::string& text) { options.dataFolder = ParseFolder(text); },
           "Keep saves in this folder instead of $XDG_DATA_HOME/gloamvale")
        ->option_text("DIR");
    app.add_option_function<std::string>(
           "--size", [&](const std::string& text) { options.size = ParseSize(text); },
           "Open the window at this size, such as 480x800")
        ->option_text("WxH");
    app.add_flag("--debug", options.debug, "Turn on the developer's screen, keys and log");

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        app.exit(request, out);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error(std::string(error.what()) + "; see gloamvale --help");
    }
    return options;
}

}  // namespace platform
