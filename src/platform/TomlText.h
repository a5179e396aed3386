#pragma once

#include <toml++/toml.h>

#include <string>
#include <string_view>

// Reads the game's TOML files. The parser's own test for white space beyond ASCII is undefined for most letters of the
// Latin, Greek and Cyrillic alphabets, for the first kana and for others, so a text that holds a letter beyond ASCII
// where white space may stand is refused before the parser sees it. TOML allows such letters only inside quotes and
// comments, so no valid file is lost: a name in quotes reads as it is.
namespace platform {

// Throws toml::parse_error, with the line and column of the letter for one that stands outside quotes.
toml::table ParseToml(std::string_view text, const std::string& path = {});

}  // namespace platform
