#pragma once

#include "game/data/BaseData.h"

class Graphics;

// How one kind of map chip is drawn: one line of mapchip_main.txt. It has no state and is not saved.
class MapchipData : public BaseData {
public:
    static constexpr int FLAG_GROUND = 1;  // sorted behind whatever stands on it
    static constexpr int FLAG_SKY = 2;

    static inline Ref<MapchipData> skyMapchipData;

    MapchipData() { LinkSingletons(); }
    explicit MapchipData(const String& src) : MapchipData() { Load(src); }

    void Load(const String& src);

    // The chip's whole footprint: with its base cell at (dx, dy), or centred on (cx, cy).
    static void DrawMapchip(Graphics& g, int dx, int dy, int mapchipId, int inversion);
    static void DrawMapchip2(Graphics& g, int cx, int cy, int mapchipId, int inversion);

    int img_ = 0;  // -1 draws it straight from its sprite frame
    int seb_ = 0;
    int depth_ = 0;  // added to the sorting depth
    int tenantDataId_ = 0;
};
