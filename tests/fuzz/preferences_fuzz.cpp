// Any bytes as the preferences file of the data folder, read as the game reads it at the start, and written again
// after a change: what the game writes must read back.
#include <stdlib.h>
#include <toml++/toml.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Preferences.h"

namespace {

namespace files = platform::files;
namespace preferences = platform::preferences;

std::string NewFolder() {
    std::string name = std::filesystem::temp_directory_path() / "preferences-fuzz-XXXXXX";
    if (!mkdtemp(name.data())) std::abort();
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two folders in turn, since the preferences are read again only when the data folder changes.
    static const std::string folders[2] = {NewFolder(), NewFolder()};
    static int turn = 0;
    turn = 1 - turn;
    const std::string& folder = folders[turn];
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    files::Write(folder + "/preferences.toml", std::vector<uint8_t>(data, data + size));
    files::SetDataFolder(folder);
    preferences::GetString("name");
    preferences::SetString("fuzz", "written");
    preferences::Save();
    // Whether the file was read or set aside as damaged, the one written now reads, with the change.
    const std::vector<uint8_t> written = files::Read(folder + "/preferences.toml").value();
    try {
        const toml::table table = toml::parse(std::string(written.begin(), written.end()));
        if (table["fuzz"].value_or(std::string()) != "written") std::abort();
    } catch (const toml::parse_error&) {
        std::abort();
    }
    return 0;
}
