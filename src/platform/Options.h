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

    // Nothing when --help or --version has been answered on `out`. A wrong option throws std::runtime_error with one
    // line for the player.
    static std::optional<Options> Parse(int argc, const char* const* argv, std::ostream& out);
};

}  // namespace platform
