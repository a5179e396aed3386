#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Named byte blocks, one file of the data folder for each; the saves live here. A change is on the disk, whole, when
// its call returns. Any text but the empty one is a key. A failure throws std::system_error.
namespace platform::device_preferences {

// Creates the folder of the values. When that cannot be, as when a file bears its name, throws std::runtime_error
// with a line for the player.
void RequireFolder();

bool Exists(const std::string& key);
// Get and Size refuse a link in a value's place with ELOOP, and a named pipe or a device with EINVAL.
std::optional<std::vector<uint8_t>> Get(const std::string& key);
// The length of the value without reading it, -1 when there is none.
int64_t Size(const std::string& key);
void Put(const std::string& key, std::span<const uint8_t> value);
void Remove(const std::string& key);
// False when the new key is taken already.
bool Rename(const std::string& from, const std::string& to);
// The file that holds the key, for a message to the player.
std::string Location(const std::string& key);
std::vector<std::string> Keys();

}  // namespace platform::device_preferences
