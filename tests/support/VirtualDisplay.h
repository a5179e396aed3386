#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// An X server of the test's own. Windows that are opened while it lives appear on it.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Runs xdotool, which presses real keys and buttons, and returns its output.
    std::string Do(std::vector<std::string> arguments) const;

private:
    pid_t server_ = 0;
};
