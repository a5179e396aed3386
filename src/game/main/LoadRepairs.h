#pragma once

// What puts the world in order after a game save has been read.
namespace repairs {

// Rebuilds as much as can be inferred when the saved facilities did not match those of the saved map.
void AfterFacilityError();
// Removes what cannot be: overlapping facilities, dungeon quests without a dungeon, and a selected quest that has no
// party or no dungeon.
void AfterEveryLoad();

}  // namespace repairs
