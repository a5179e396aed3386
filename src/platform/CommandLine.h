#pragma once

#include <string>
#include <utility>
#include <vector>

namespace CLI {  // NOLINT(readability-identifier-naming): the parser library names it so
class App;
class Option;
}  // namespace CLI

namespace platform {

// The checks of a command line that the game and its tools share. The parser only sorts the words into their options;
// each fault is told here in plain words, with the usage line below it.
class CommandLine {
public:
    // `who` names the program as a fault speaks of it: "the game".
    CommandLine(CLI::App& app, std::string who);

    // An option that takes its value only when it follows it, so that a missing one leaves the next option be, and
    // that keeps every value given, so that one given twice is refused.
    CLI::Option* AddValued(const std::string& name, std::vector<std::string>& values, const std::string& description,
                           const char* valueName);
    // Refuses the words that no option took and a valued option given more than once, in the order they were added.
    void Parse(int argc, const char* const* argv);
    // Throws std::runtime_error with `fault` and the usage line below it.
    [[noreturn]] void Refuse(const std::string& fault) const;
    // "Usage: gloamvale [--data-dir DIR] [--size WxH]": each option as the help shows it.
    std::string UsageLine() const;

private:
    CLI::App& app_;
    std::string who_;
    std::vector<std::pair<std::string, const std::vector<std::string>*>> valued_;
};

}  // namespace platform
