#pragma once

#include <string>

// Small named texts and numbers that outlast a run, in one file of the data folder. Any thread may use them.
namespace platform::preferences {

bool HasKey(const std::string& key);
// The fallback also answers for a value of the other type.
std::string GetString(const std::string& key, const std::string& fallback = "");
int GetInt(const std::string& key, int fallback = 0);

void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, int value);
void DeleteKey(const std::string& key);

// Writes the changes made so far, if there are any. Throws std::system_error when it cannot. A file that could not
// be read at the start is never written over: the changes then last only for the run.
void Save();

}  // namespace platform::preferences
