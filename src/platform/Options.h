#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/Window.h"

namespace platform {

// What the command line asks for.
struct Options {
    std::string dataFolder;  // empty for the usual one
    WindowSize size;         // empty for one that suits the desktop
    bool debug = false;

    // Nothing when --help or --version has been answered on `out`. A wrong command line throws std::runtime_error
    // with a line for the player that says what is wrong, and the usage line below it.
    static std::optional<Options> Parse(int argc, const char* const* argv, std::ostream& out);
};

}  // namespace platform
