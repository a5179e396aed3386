#pragma once

class AppData;

// What a loaded game must hold before the game plays it: the values that name a row of a table, a cell of the map, a
// step of a script, a rank, a state or a date. A save is read on trust, and one such value out of range would end the
// game at the next tick, or weeks later when it is first used.
namespace loadchecks {

// Throws UnplayableSave, naming the first value out of range.
void CheckPlayable(const AppData& game);
// Sets right in place the values that the game fixes, where nothing is lost: a battle group's turn is always as long.
void BringIntoRange(AppData& game);

}  // namespace loadchecks
