// Maps to search routes on, and the plainest search as a yardstick. None of it needs a running game.
#pragma once

#include <initializer_list>
#include <string_view>

#include "game/world/Mapchip.h"

// The first string is row 0. '=' is road, '.' plain, 'E' an entrance, 'S' a shop, '#' fence and ' ' nothing.
MapchipGrid GridFromPicture(std::initializer_list<std::string_view> rows);

// Mostly plain and road, with obstacles and shops strewn in.
MapchipGrid RandomGrid(int width, int height, int seed);

// Finds each next cell by scanning the whole open list. The start cell has cost 0 and all others are unreached.
void SearchByFullScan(const MapchipGrid& grid, Vector<Mapchip*>& nodeList, int limitCost);
