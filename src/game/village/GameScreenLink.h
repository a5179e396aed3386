// What the model tells the game screen, so that it includes none of the screen's headers. GameForm implements it,
// and GameScreen() gives the one that AppData::frmGame_ holds.
#pragma once

class GameScreenLink {
public:
    virtual ~GameScreenLink() = default;

    virtual void SetAllDraw() = 0;  // redraws the whole map in the next frame
};

// The game screen. Throws like any null reference before it is made.
GameScreenLink& GameScreen();
