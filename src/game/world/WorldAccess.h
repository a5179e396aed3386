// How the world's sources reach the game around them. Not for headers.
#pragma once

#include "game/main/AppData.h"
#include "game/village/UserData.h"

class Character2;

namespace world {

inline AppData& App() {
    return AppData::GetInstance();
}

inline UserData& Village() {
    return UserData::GetInstance();
}

// Starts an event unless it has run before in this game.
void ExecEventOnce(int id, const std::optional<String>& args = std::nullopt);

// The agent of an adventurer's record, or null when the adventurer is not in the village.
Ref<Character2> FindAdventurer(int charaDataId);

// Shows experience over an adventurer and counts it in after `wait` ticks.
void GrantExp(Character2& human, int wait, int exp);

// Opens the window of a cleared quest, and returns the report that follows it for the caller to open. Two random
// members of the party speak there.
Ref<SubForm> ShowQuestResult(const Ref<Quest>& quest, int reportType, int exp);

// Enter a sprite into the depth-sorted pool; the second takes it from the common resources.
void Submit(int type, int id, int depth, int img, int seb, int frame, Int2 view);
void SubmitCommon(int depth, int img, int seb, int frame, Int2 view);

// Paints a frame of a common sheet at once, from one common image.
void DrawCommon(Graphics& g, int x, int y, int seb, int img, int frame);

}  // namespace world
