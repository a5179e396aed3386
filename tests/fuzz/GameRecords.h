#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/compat/Types.h"

// The game, booted to its title once for a run of a fuzz target, with a data folder of its own.
class GameHarness;
GameHarness& BootedGame();

// The plain content of a record, sealed as the record store seals it, in its place in the data folder.
void PlaceRecord(int record, const uint8_t* data, size_t size);

// Takes away what a refused load set aside beside the records, so that every input finds the same folder.
void ClearSetAside();
