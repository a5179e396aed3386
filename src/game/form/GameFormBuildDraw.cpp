// The build cursor and its previews, drawn into the picture of the world.
#include <algorithm>
#include <cstdlib>

#include "framework/graphics/GraphicsScopes.h"
#include "framework/util/Graph.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/form/BuildPlan.h"
#include "game/form/GameForm.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"

namespace {

// Frames of the sheet of cell markers.
constexpr int MARKER_DEMOLISH = 0;
constexpr int MARKER_PLAN = 1;
constexpr int MARKER_PLAN_REFUSED = 2;
constexpr int MARKER_ROAD = 7;
constexpr int MARKER_DEMOLISH_GLOW = 8;

constexpr int BLINK_TICKS = 20;
constexpr int GLOW_FRAMES = 20;

// The sheet goes out by reference straight from the pack's table, so it is looked up again on each
// call and nothing here holds on to it.
const Ref<Seb>& MarkerSheet() {
    return AppData::GetInstance().resCom2_->seb[AppData::RESCOM2_SEB_FRAME];
}

void DrawMarker(Graphics& g, Int2 view, int frame) {
    const Ref<Image>& image = AppData::GetInstance().resCom2_->img[AppData::RESCOM2_IMG_FRAME];
    AppData::DrawSeb(g, view[0], view[1], MarkerSheet(), image, frame);
}

void DrawCursor(Graphics& g, Int2 view) {
    DrawCommonFrame(g, view[0], view[1], AppData::RESCOM_SEB_CURSOR_RECT00, AppData::RESCOM_IMG_CURSOR_RECT00, 0);
}

// The table is indexed by row and then column, so address[1] comes before address[0]. No bounds
// are checked here; PlaceOnCell, DrawPlanCells and Draw_buildSelectEffect test Map::InMap before
// they call it.
Int2 ViewPosition(Int2 address) {
    return Camera::ConvertScreenToCamera(Map::MAPCHIP_SPOS[address[1]][address[0]]);
}

}  // namespace

// Off the map it returns false and leaves buildTenant_cpos at the last cell that was on it, so a
// caller must look at the result before drawing there.
bool GameForm::PlaceOnCell(Int2 address) {
    if (!Map::InMap(address)) return false;
    buildTenant_cpos = ViewPosition(address);
    return true;
}

void GameForm::Draw_buildObj(Graphics& g) {
    const Int2 cursor = Camera::camera_address;
    switch (TenantData::tenantBuildMode) {
        case TenantData::TBMODE_B_TENANT:
        case TenantData::TBMODE_M_TENANT2:
            if (!PlaceOnCell(cursor)) break;
            DrawPlanCells(g);
            // The order is the order of paint: plan cells lie under the cursor, and the facility's
            // picture comes over both.
            DrawCursor(g, buildTenant_cpos);
            Draw_buildSelectEffect(g, cursor[0], cursor[1]);
            // With 20 ticks to a blink, the picture shows while stateCnt_ % 20 is 0 to 9 and is
            // gone from 10 to 19. The break leaves only the switch, so effect_pos is still set
            // below.
            if (stateCnt_ % BLINK_TICKS >= BLINK_TICKS / 2) break;
            MapchipData::DrawMapchip(g, buildTenant_cpos[0], buildTenant_cpos[1],
                                     apdat_->tenantData_[TenantData::tenantBuildId]->mapchipDataId_,
                                     TenantData::tenantBuildInversion);
            break;
        case TenantData::TBMODE_B_ROAD1:
        case TenantData::TBMODE_M_TENANT1:
            if (PlaceOnCell(cursor)) DrawCursor(g, buildTenant_cpos);
            Draw_buildSelectEffect(g, cursor[0], cursor[1]);
            break;
        case TenantData::TBMODE_B_ROAD2:
            DrawRoadPlan(g);
            // DrawRoadPlan moves buildTenant_cpos from cell to cell, so the position has to be set
            // back to the cursor's cell after it, both for this frame and for effect_pos.
            if (PlaceOnCell(cursor)) DrawCursor(g, buildTenant_cpos);
            break;
        case TenantData::TBMODE_D_ROAD2:
            // The line is drawn only for a cursor on the map, and before the fallthrough, so that
            // the demolition marker lands on top of it.
            if (Map::InMap(cursor)) TenantData::Draw_roadDestructLine(g, cursor);
            [[fallthrough]];
        case TenantData::TBMODE_D_TENANT:
        case TenantData::TBMODE_D_ROAD1:
            if (PlaceOnCell(cursor)) DrawMarker(g, buildTenant_cpos, MARKER_DEMOLISH);
            break;
        default: break;
    }
    TenantData::effect_pos = buildTenant_cpos;
}

// Every cell that a facility's plan takes is marked on the ground, also while its picture blinks off, and a cell that
// would refuse it is marked so.
void GameForm::DrawPlanCells(Graphics& g) {
    const BuildPlan plan(Camera::camera_address, TenantData::tenantBuildInversion);
    for (const Int2& cell : plan.Cells()) {
        // A cursor on the map can still have a plan that hangs over the edge. Such cells are left
        // out before ViewPosition would index its table with them.
        if (!Map::InMap(cell)) continue;
        DrawMarker(g, ViewPosition(cell), RefusesPlanCell(cell) ? MARKER_PLAN_REFUSED : MARKER_PLAN);
    }
}

// A road runs straight from its first cell, along the axis on which the cursor is further away.
void GameForm::DrawRoadPlan(Graphics& g) {
    const Int2 first = TenantData::firstSelectAddress;
    const Int2 cursor = Camera::camera_address;
    // Axis 0 is x and 1 is y, and a tie goes to y. From (3, 5) to a cursor at (7, 6) the distances
    // are 4 and 1, so the road runs along x through (3, 5) to (7, 5).
    const int axis = std::abs(first[1] - cursor[1]) < std::abs(first[0] - cursor[0]) ? 0 : 1;

    Int2 cell = first;
    const int last = std::max(first[axis], cursor[axis]);
    // Running from the smaller to the larger coordinate, both included, lets one loop serve a
    // cursor on either side of the first cell. The other coordinate stays that of the first cell.
    for (cell[axis] = std::min(first[axis], cursor[axis]); cell[axis] <= last; ++cell[axis]) {
        // PlaceOnCell must come first: it keeps CellAt from being asked about a cell off the map,
        // and it sets the position at which the marker is drawn. Cells with a tenant get no
        // marker.
        if (PlaceOnCell(cell) && Map::CellAt(cell).state_ != Mapchip::STATE_TENANT) {
            DrawMarker(g, buildTenant_cpos, MARKER_ROAD);
        }
    }
    // The glow sits where the road would end, which is the cursor moved onto the road's line and
    // not always the cursor's own cell.
    buildEffectAddress = first;
    buildEffectAddress[axis] = cursor[axis];
    Draw_buildSelectEffect(g, buildEffectAddress[0], buildEffectAddress[1]);
}

// The cells that a demolition from TenantData::firstSelectAddress would clear of road, whether they hold road or not.
void TenantData::Draw_roadDestructLine(Graphics& g, Int2 address_end) {
    for (const Int2& address : RoadLineCells(firstSelectAddress, address_end)) {
        DrawMarker(g, ViewPosition(address), MARKER_ROAD);
    }
    const Int2 last = RoadLineEnd(firstSelectAddress, address_end);
    apdat_->frmGame_->Draw_buildSelectEffect(g, last[0], last[1]);
}

// A copy of the cursor that grows and fades, over and over.
void GameForm::Draw_buildSelectEffect(Graphics& g, int xi, int yi) {
    if (!Map::InMap(xi, yi)) return;
    // One condition picks both sheet and frame, since the glow's frame number belongs to the sheet
    // of markers and 0 to that of the cursor.
    const bool demolishing = TenantData::IsDemolishing();
    const Ref<Seb>& sheet = demolishing ? MarkerSheet() : CommonSheet(AppData::RESCOM_SEB_CURSOR_RECT00);
    const int frame = demolishing ? MARKER_DEMOLISH_GLOW : 0;
    const Seb::Sprite sprite = sheet->GetSprite(frame, 0);

    // The age runs from 0 to 19 and starts again when frame_ % 20 is 6; at frame_ 0 it is 14. The
    // scale thus climbs from 1.1 to 1.48 and drops back.
    const int age = (frame_ % GLOW_FRAMES + 14) % GLOW_FRAMES;
    const float scale = static_cast<float>(age) * 0.02f + 1.1f;
    const int width = ToInt(scale * static_cast<float>(sprite[Seb::SP_W]));
    const int height = ToInt(scale * static_cast<float>(sprite[Seb::SP_H]));
    const Int2 view = ViewPosition({xi, yi});
    // The strength falls from 128 towards 0 as the age grows. The scope has a name so that it
    // lasts until the picture below is drawn.
    const RenderModeScope glow(g, Graphics::OP_ADD, Graph::Easing(128, 0, GLOW_FRAMES, age, 0));
    // Half the growth is taken off the position to keep the copy centred: a sprite 20 wide drawn
    // 26 wide starts 3 further left.
    AppData::DrawSebScale(g, view[0] + (sprite[Seb::SP_W] - width) / 2, view[1] + (sprite[Seb::SP_H] - height) / 2,
                          sheet, frame, width, height);
}
