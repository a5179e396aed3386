#include "platform/dialogs/StandInText.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// Stand-ins are the three-byte characters with this first byte, U+A000 to U+AFFF. Real characters of that range
// get a stand-in too, so that nothing is mistaken for one. The private-use area will not do: ImGui filters it out.
constexpr char STAND_IN_LEAD = '\xEA';
constexpr size_t STAND_IN_COUNT = 0x1000;
constexpr std::string_view REPLACEMENT = "\uFFFD";

bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

std::optional<size_t> StandInIndex(std::string_view character) {
    if (character.size() != 3 || character[0] != STAND_IN_LEAD) return std::nullopt;
    return (character[1] & 0x3F) << 6 | (character[2] & 0x3F);
}

std::string StandIn(size_t index) {
    return {STAND_IN_LEAD, static_cast<char>(0x80 | index >> 6), static_cast<char>(0x80 | (index & 0x3F))};
}

}  // namespace

std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        size_t size = 1;
        while (size < text.size() && IsContinuation(text[size])) ++size;
        characters.push_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return characters;
}

std::string StandInText::Hide(std::string_view text) {
    std::string result;
    for (const std::string_view character : SplitCharacters(text)) {
        if (character.size() < 4 && !StandInIndex(character)) {
            result += character;
            continue;
        }
        const size_t index = std::ranges::find(hidden_, character) - hidden_.begin();
        if (index == STAND_IN_COUNT) {
            result += REPLACEMENT;
            continue;
        }
        if (index == hidden_.size()) hidden_.emplace_back(character);
        result += StandIn(index);
    }
    return result;
}

std::string StandInText::Reveal(std::string_view text) const {
    std::string result;
    for (const std::string_view character : SplitCharacters(text)) {
        const std::optional<size_t> index = StandInIndex(character);
        result += index && *index < hidden_.size() ? std::string_view(hidden_[*index]) : character;
    }
    return result;
}

}  // namespace platform
