/*
 * Draws a chip's footprint cell by cell, from the offset and frame tables of the facility that the
 * chip names. Both entry points look up the chip by id and end in DrawFootprint; one is given the
 * base cell's position, the other a centre that it first shifts to the base cell.
 */
#include "game/data/MapchipData.h"

#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "game/data/RecordLine.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"

namespace {

// From the centre of a footprint to its base cell, by pattern.
constexpr Table<int, 3, 2> BASE_FROM_CENTRE{{-30, 0}, {-45, 7}, {-30, 15}};
// A straight piece of road, by inversion.
constexpr FixedArray<int, 2> STRAIGHT_ROAD_FRAME{11, 1};

const TenantData& FacilityOf(const MapchipData& chip) {
    return *BaseData::apdat_->tenantData_[chip.tenantDataId_];
}

// `fixedFrame` takes the place of the footprint's own frames.
void DrawFootprint(Graphics& g, const MapchipData& chip, int baseX, int baseY, int inversion,
                   std::optional<int> fixedFrame = std::nullopt) {
    const ResourceManager& pack = *BaseData::apdat_->resMapChip_;
    const int pattern = FacilityOf(chip).mapchipPattern_;
    const Array<Int2>& offsets = TenantData::SETMAPCHIP_ADDRESS[pattern][inversion];
    // Cells are drawn in table order, so a later one covers an earlier one where they overlap.
    for (int i = 0; i < offsets.Length(); ++i) {
        // The first index adds both steps, the second adds STEP_X but subtracts STEP_Y: offset
        // {-1, 1} moves by 0 and -2 * STEP_Y.
        const int x = baseX + (offsets[i][0] + offsets[i][1]) * AppData::STEP_X;
        const int y = baseY + (offsets[i][0] - offsets[i][1]) * AppData::STEP_Y;
        const int frame = fixedFrame.value_or(TenantData::SETPATTERN_MAPCHIP[pattern][inversion][i]);
        pack.seb[chip.seb_]->DrawFrame(g, x, y, pack.img, frame, -1);
    }
}

}  // namespace

void MapchipData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    img_ = line.NextInt();
    seb_ = line.NextInt();
    depth_ = line.NextInt();
    tenantDataId_ = line.NextInt();
    flag_ = line.NextInt();
}

void MapchipData::DrawMapchip(Graphics& g, int dx, int dy, int mapchipId, int inversion) {
    const MapchipData& chip = *apdat_->mapchipData_[mapchipId];
    const bool isRoad = FacilityOf(chip).type_ == TenantData::TYPE_ROAD;
    DrawFootprint(g, chip, dx, dy, inversion, isRoad ? std::optional(STRAIGHT_ROAD_FRAME[inversion]) : std::nullopt);
}

// Unlike DrawMapchip, this gives a road the frames of its pattern, not the straight piece.
void MapchipData::DrawMapchip2(Graphics& g, int cx, int cy, int mapchipId, int inversion) {
    const MapchipData& chip = *apdat_->mapchipData_[mapchipId];
    const Int2 base = BASE_FROM_CENTRE[FacilityOf(chip).mapchipPattern_];
    DrawFootprint(g, chip, cx + base[0], cy + base[1], inversion);
}
