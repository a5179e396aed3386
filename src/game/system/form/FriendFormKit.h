#pragma once

// Shorthand for the sources that draw the friend windows.

#include "framework/graphics/Graphics.h"
#include "game/system/form/FriendForm.h"

constexpr int Rgb(int r, int g, int b) {
    return Graphics::GetColorOfRGB(r, g, b);
}

// As the two arguments of a text.
inline String HoursAndMinutes(int minutes) {
    return Concat(minutes / 60, u"\t", minutes % 60);
}
