/*
 * Runs an Xvfb server as a child process, points DISPLAY and SDL at it through the environment,
 * and ends it in the destructor.
 */
#include "support/VirtualDisplay.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "platform/Device.h"

VirtualDisplay::VirtualDisplay(int width, int height) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("no pipe");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string report = std::to_string(channel[1]);
    server_ = fork();
    if (server_ == 0) {
        // A test that crashes leaves no server behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", report.c_str(), "-screen", "0", screen.c_str(), "-noreset", nullptr);
        _exit(EXIT_FAILURE);
    }
    // While this copy stayed open, the read below would never see the end of the pipe if the
    // server died without reporting.
    close(channel[1]);

    // The server picks a free number, and reports it once it is ready.
    std::string display = ":";
    // A report of "99" and a newline gives ":99"; a pipe that closes before any digit leaves ":"
    // alone.
    for (char digit = 0; read(channel[0], &digit, 1) == 1 && digit != '\n';) display += digit;
    close(channel[0]);
    if (display == ":") throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

VirtualDisplay::~VirtualDisplay() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kill(server_, SIGTERM);
    // Reaps the child, so that no zombie stays behind.
    waitpid(server_, nullptr, 0);
}

std::string VirtualDisplay::Do(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    return platform::device::RunProgram(arguments);
}
