// What the model asks of the game screen, so that it includes none of the screen's headers. GameForm implements it,
// and GameScreen() gives the one that AppData::frmGame_ holds.
#pragma once

class GameScreenLink {
public:
    virtual ~GameScreenLink() = default;

    virtual void UpdateEnemyAppearData() = 0;  // marks again the cells where monsters appear
    virtual void SetAllDraw() = 0;             // redraws the whole map in the next frame

    // A rush of arrivals: counts it down by one tick, false when none is on; and whether one is on or forced.
    virtual bool TakeManyAppearHumanTick() = 0;
    virtual bool IsManyAppearHuman() const = 0;

    // The two ends of a timed route search, for the developer figures. They need no screen.
    static void StartRouteTimer();
    static void EndRouteTimer();
};

// The game screen. Throws like any null reference before it is made.
GameScreenLink& GameScreen();
