// Where the game screen shows the map, which the camera, the world and the panels over it measure by. GameForm
// inherits it.
#pragma once

struct ViewArea {
    // The map view. Its size is in world pixels while the world is rendered, and in view pixels while the screen draws.
    static constexpr int VIEW_X = 0;
    static constexpr int VIEW_Y = 23;
    inline static int VIEW_W = 240;
    inline static int VIEW_H = 240 - VIEW_Y;
};
