/*
 * Wraps the parser so that each fault ends in one exception that carries the usage line. Options
 * are added first, which also records where their values will land; Parse then runs the parser,
 * looks through the words it left over and counts the values of each recorded option.
 */
#include "platform/CommandLine.h"

#include <CLI/CLI.hpp>
#include <stdexcept>
#include <string_view>

namespace platform {
namespace {

constexpr const char* END_OF_OPTIONS = "--";

std::string Quoted(const std::vector<std::string>& words) {
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "\"" : ", \"") + word + "\"";
    return list;
}

// The words that no option took, in the order given. After "--" even a word that looks like an option is one of them.
std::string StrayWords(const std::vector<std::string>& remaining, const std::string& who) {
    std::vector<std::string> words;
    bool ended = false;
    for (const std::string& word : remaining) {
        if (word == END_OF_OPTIONS && !ended) {
            ended = true;
            continue;
        }
        // Before the "--" a leading dash means a mistyped option, which is reported at once, ahead
        // of any plain words collected so far.
        if (!ended && word.starts_with('-')) return "there is no option " + word;
        words.push_back(word);
    }
    if (words.empty()) return "";
    return "unexpected " + Quoted(words) + ": " + who + " takes only the options below";
}

}  // namespace

CommandLine::CommandLine(CLI::App& app, std::string who) : app_(app), who_(std::move(who)) {
    app_.allow_extras();
}

CLI::Option* CommandLine::AddValued(const std::string& name, std::vector<std::string>& values,
                                    const std::string& description, const char* valueName) {
    // Only the address is kept, so the caller's vector must stay in place until Parse has
    // returned.
    valued_.emplace_back(name, &values);
    // Taking all values keeps a repeated option from failing in the parser, and leaves both values
    // for Parse to count.
    return app_.add_option(name, values, description)
        ->option_text(valueName)
        ->expected(0, 1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// The parser is shown only the words before "--": after an option's value it would take "--" for the end of that value
// alone, and read on.
void CommandLine::Parse(int argc, const char* const* argv) {
    // Starts past the program's name, and ends at argc when there is no "--".
    int end = 1;
    while (end < argc && std::string_view(argv[end]) != END_OF_OPTIONS) ++end;
    try {
        app_.parse(end, argv);
    } catch (const CLI::ParseError& error) {
        Refuse(std::string("the command line cannot be read: ") + error.what());
    }
    std::vector<std::string> remaining = app_.remaining();
    // The "--" itself is put back too, since StrayWords needs it to tell the two kinds of word
    // apart. For "--size 5x5 -- -x" the parser sees only the first two words, and "-x" is then
    // refused as an unexpected word and not as an unknown option.
    remaining.insert(remaining.end(), argv + end, argv + argc);
    if (const std::string stray = StrayWords(remaining, who_); !stray.empty()) Refuse(stray);
    for (const auto& [name, values] : valued_) {
        if (values->size() > 1) Refuse(name + " is given " + std::to_string(values->size()) + " times");
    }
}

void CommandLine::Refuse(const std::string& fault) const {
    throw std::runtime_error(fault + "\n" + UsageLine());
}

std::string CommandLine::UsageLine() const {
    std::string line = "Usage: " + app_.get_name();
    for (const CLI::Option* option : app_.get_options()) {
        const std::string value = option->get_option_text();
        // Every option needs a long name, since front() has nothing to return from an empty list.
        // An option without a value text shows as its bare name in brackets.
        line += " [--" + option->get_lnames().front() + (value.empty() ? "" : " " + value) + "]";
    }
    return line;
}

}  // namespace platform
