#pragma once

#include <unordered_map>

#include "framework/compat/String.h"

// Time-zone ids with their standard offsets from UTC in milliseconds, for builds that cannot ask the device.
std::unordered_map<String, int> CreateUtcOffsetTable();
