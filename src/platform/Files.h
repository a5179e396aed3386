#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Whole files, and the two folders that the game uses. A failure throws std::system_error that names the path;
// a file that does not exist is no failure.
namespace platform::files {

// Where saves and preferences lie, without a final "/": $XDG_DATA_HOME/gloamvale, or $HOME/.local/share/gloamvale,
// unless another was set. With none of them, throws std::runtime_error with a line for the player.
std::string DataFolder();
void SetDataFolder(const std::string& path);
// Creates the data folder and holds it for this game, as HoldDataFolder does. When nothing can be written there,
// throws std::runtime_error with a line for the player.
void RequireDataFolder();
// Another game holds the data folder.
struct DataFolderHeld : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// One data folder is one game: throws DataFolderHeld, with a line for the player, while another game holds it. The
// hold ends with the program, however it ends, or when another folder is held.
void HoldDataFolder(const std::string& folder);

// Of the folders that the absolute `path` passes through, itself included, the first that is there and is no folder.
std::optional<std::string> FileInTheWay(const std::string& path);

// $HOME, unless it is unset, empty or relative: then there is no home to speak of.
std::optional<std::string> HomeFolder();

// The packaged Data folder, without a final "/": beside the program, or in ../share/gloamvale once installed.
std::string AssetFolder();
void SetAssetFolder(const std::string& path);
// When the folder is missing, throws std::runtime_error with a line for the player.
void RequireAssetFolder();

// The packaged file of that name, which may lie there with ".bytes" or ".txt" added.
std::optional<std::vector<uint8_t>> ReadAsset(const std::string& name);
// Where ReadAsset finds it.
std::optional<std::string> FindAsset(const std::string& name);

std::optional<std::vector<uint8_t>> Read(const std::string& path);
// Creates missing folders, and returns once the content is on the disk. Whatever happens meanwhile, the file holds
// its old content or the new one. The content goes through a new file of its own, which a failure names. While
// another program holds the folder locked, throws at once with EWOULDBLOCK.
void Write(const std::string& path, std::span<const uint8_t> content);

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
// -1 when there is no such file.
int64_t Size(const std::string& path);
// Every plain file in and below the folder, relative to it and sorted; links are neither listed nor followed. The
// leftovers of cut-off writes are not listed.
std::vector<std::string> List(const std::string& folder);
// Only the plain files directly in the folder, sorted: no folder below it is read. Links and leftovers are not
// listed either.
std::vector<std::string> ListHere(const std::string& folder);

void CreateFolders(const std::string& path);
void RemoveFile(const std::string& path);
// Gives a file, or a link as it is, another name in its folder; false when that name is taken.
bool Rename(const std::string& from, const std::string& to);
// With everything in it.
void RemoveFolder(const std::string& path);

}  // namespace platform::files
