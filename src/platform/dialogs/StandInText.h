#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Dear ImGui edits 16-bit characters and would turn the rest of Unicode into U+FFFD. So while a text is being
// edited, each such character is replaced by a stand-in, and afterwards put back.
class StandInText {
public:
    std::string Hide(std::string_view text);
    std::string Reveal(std::string_view text) const;

private:
    std::vector<std::string> hidden_;  // the UTF-8 bytes behind each stand-in
};

// The characters of a UTF-8 text.
std::vector<std::string_view> SplitCharacters(std::string_view text);

}  // namespace platform
