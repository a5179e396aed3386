// Any bytes as the player's settings file, read as the game reads it at the start: the settings, or one line that says
// what is wrong.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = [] {
        std::string folder = std::filesystem::temp_directory_path() / "settings-fuzz-XXXXXX";
        if (!mkdtemp(folder.data())) std::abort();
        return folder + "/settings.toml";
    }();
    platform::files::Write(file, std::vector<uint8_t>(data, data + size));
    try {
        platform::Settings::Load(file);
    } catch (const std::runtime_error& refused) {
        if (std::string(refused.what()).find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
