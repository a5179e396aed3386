// Where the unseen camera-move windows stop the camera.
#pragma once

#include "framework/compat/Types.h"

// The camera's point, on the map's screen, from which a figure whose feet stand at `point` is seen clear of the talk's
// window, which stays in the middle of the view.
Int2 ClearOfTheTalk(Int2 point);

// Whether a figure whose feet stand at `point` is seen whole from where the camera stands, below the top bar, above the
// bar at the foot of the view and off the talk's window.
bool InSightClearOfTheTalk(Int2 point);
