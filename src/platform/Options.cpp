#include "platform/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/Version.h"

namespace platform {
namespace {

constexpr int MIN_SIDE = 240;
constexpr int MAX_SIDE = 8192;
constexpr const char* END_OF_OPTIONS = "--";

std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (error != std::errc() || end != text.data() + text.size() || side < MIN_SIDE || side > MAX_SIDE) return {};
    return side;
}

std::optional<WindowSize> ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    const auto width = ParseSide(text.substr(0, cross));
    const auto height = cross == std::string_view::npos ? std::nullopt : ParseSide(text.substr(cross + 1));
    if (width && height) return WindowSize{*width, *height};
    return std::nullopt;
}

// Absolute, and without a final "/".
std::string ParseFolder(const std::string& text) {
    std::string folder = std::filesystem::absolute(text).string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// "--data-dir DIR --size WxH": each option as the help shows it.
std::string UsageLine(const CLI::App& app) {
    std::string line = "Usage: " + app.get_name();
    for (const CLI::Option* option : app.get_options()) {
        const std::string value = option->get_option_text();
        line += " [--" + option->get_lnames().front() + (value.empty() ? "" : " " + value) + "]";
    }
    return line;
}

std::string Quoted(const std::vector<std::string>& words) {
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "\"" : ", \"") + word + "\"";
    return list;
}

// The words that no option took, in the order given. After "--" even a word that looks like an option is one of them.
std::string StrayWords(const std::vector<std::string>& remaining) {
    std::vector<std::string> words;
    bool ended = false;
    for (const std::string& word : remaining) {
        if (word == END_OF_OPTIONS && !ended) {
            ended = true;
            continue;
        }
        if (!ended && word.starts_with('-')) return "there is no option " + word;
        words.push_back(word);
    }
    if (words.empty()) return "";
    return "unexpected " + Quoted(words) + ": the game takes only the options below";
}

}  // namespace

// The whole line is checked before --help or --version is answered, and each fault is told in the game's words:
// the parser only sorts the words into their options.
std::optional<Options> Options::Parse(int argc, const char* const* argv, std::ostream& out) {
    CLI::App app("Gloamvale, a village-management game.", "gloamvale");
    app.set_help_flag();
    app.allow_extras();
    // A value is taken only when it follows its option, so that a missing one leaves the next option be, and an
    // option given twice keeps both values, to be refused below.
    const auto valued = [](CLI::Option* option, const char* valueName) {
        return option->option_text(valueName)->expected(0, 1)->allow_extra_args(false)->multi_option_policy(
            CLI::MultiOptionPolicy::TakeAll);
    };
    std::vector<std::string> folders;
    std::vector<std::string> sizes;
    bool debug = false;
    bool help = false;
    bool version = false;
    valued(app.add_option("--data-dir", folders, "Keep saves in this folder instead of $XDG_DATA_HOME/gloamvale"),
           "DIR");
    valued(app.add_option("--size", sizes, "Open the window at this size, such as 480x800"), "WxH");
    app.add_flag("--debug", debug, "Turn on the developer's screen, keys and log");
    app.add_flag("-h,--help", help, "Print this help and exit");
    app.add_flag("--version", version, "Print the version and exit");

    const auto refuse = [&](const std::string& fault) { throw std::runtime_error(fault + "\n" + UsageLine(app)); };
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        refuse(std::string("the command line cannot be read: ") + error.what());
    }
    if (const std::string stray = StrayWords(app.remaining()); !stray.empty()) refuse(stray);
    for (const auto& [name, values] : {std::pair{"--data-dir", &folders}, std::pair{"--size", &sizes}}) {
        if (values->size() > 1) refuse(std::string(name) + " is given " + std::to_string(values->size()) + " times");
    }

    Options options;
    options.debug = debug;
    if (!folders.empty()) {
        if (folders[0].empty()) refuse("--data-dir needs the name of a folder");
        options.dataFolder = ParseFolder(folders[0]);
    }
    if (!sizes.empty()) {
        const std::optional<WindowSize> size = ParseSize(sizes[0]);
        if (!size) {
            refuse("--size needs a width and a height from " + std::to_string(MIN_SIDE) + " to " +
                   std::to_string(MAX_SIDE) + ", such as 480x800");
        }
        options.size = *size;
    }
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
