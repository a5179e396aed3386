#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Files.h"

namespace fs = std::filesystem;

TempDir::TempDir() : path_(fs::temp_directory_path() / "gloamvale-test-XXXXXX") {
    if (!mkdtemp(path_.data())) throw std::system_error(errno, std::generic_category(), path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, std::string_view content) const {
    fs::create_directories(fs::path(Path(name)).parent_path());
    std::ofstream file(Path(name), std::ios::binary);
    if (!(file << content << std::flush)) throw std::runtime_error("cannot write " + Path(name));
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + Path(name));
    return {std::istreambuf_iterator<char>(file), {}};
}

TempDataDir::TempDataDir() : previous_(platform::files::DataFolder()) {
    platform::files::SetDataFolder(Path());
}

TempDataDir::~TempDataDir() {
    platform::files::SetDataFolder(previous_);
}

TempAssetDir::TempAssetDir() : previous_(platform::files::AssetFolder()) {
    platform::files::SetAssetFolder(Path());
    ++live_;
}

TempAssetDir::~TempAssetDir() {
    platform::files::SetAssetFolder(previous_);
    --live_;
}
