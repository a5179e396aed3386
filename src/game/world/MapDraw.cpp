// Entering the visible part of the map into the depth-sorted pool.
#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/draw/ViewArea.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// Depths relative to the top of a cell's box.
constexpr int GROUND_DEPTH = -50;
constexpr int BUILDING_DEPTH = 15;
// A greater depth lies in front. At the same view[1] and with chip.depth_ at 0, ground at -50 lies
// behind a plaza at -10, and a building at 15 covers both.
constexpr int PLAZA_DEPTH = -10;
// A fence lies this much in front of its cell's chip.
constexpr int FENCE_DEPTH = 60;

constexpr int CHIP_BOTTOM = Map::STEP_H - 1;  // the row of a cell's box on which its picture stands
constexpr int FENCE_HEIGHT = 60;
constexpr int SKY_IMG = 60;
constexpr int FOUR_CELL_PATTERN = 2;

Int2 Offset(Int2 view, Int2 offset) {
    return {view[0] + offset[0], view[1] + offset[1]};
}

// Tests the box that stands on the cell's bottom row and reaches up by the height of its picture.
// A cell below the view can therefore still show the top of a tall chip.
bool IsChipInView(Int2 view, int height) {
    const int bottom = view[1] + CHIP_BOTTOM;
    return Camera::IsInView(view[0], bottom - height, view[0] + Map::STEP_W, bottom);
}

const Image& ChipImage(int img) {
    return *App().resMapChip_->img[img];
}

// An img_ of -1 means that the picture comes from the chip's animation, so the height is that of
// the sprite shown at the cell's present frame. Without a sprite, or with a negative texture ID,
// the height is 0.
int ChipHeight(const Mapchip& cell, const MapchipData& chip) {
    if (chip.img_ == -1) {
        const auto sprite = App().resMapChip_->seb[chip.seb_]->GetSprite(cell.mapchipFrame_, 0);
        return sprite && sprite[Seb::SP_TEX_ID] >= 0 ? ChipImage(sprite[Seb::SP_TEX_ID]).GetHeight() : 0;
    }
    // SubmitFenceAndDoor runs only for a cell that has passed the view test, so a cell with a
    // fence or door is measured by the 60 of the fence and not by its chip picture.
    return cell.mapchipFence_ != -1 || cell.mapchipDoor_ != -1 ? FENCE_HEIGHT : ChipImage(chip.img_).GetHeight();
}

// Splits the building time into thirds with integer division. For a buildTime_ of 100 the stage is
// 0 up to a count of 32, 1 from 33 to 65 and 2 from 66. A buildTime_ of 1 goes straight to stage
// 2.
int BuildStage(const Tenant& site) {
    if (site.buildTime_ == 1 || site.stateCnt_ >= 2 * site.buildTime_ / 3) return 2;
    return site.stateCnt_ < site.buildTime_ / 3 ? 0 : 1;
}

void SubmitChip(const Mapchip& cell, const MapchipData& chip, int depth, Int2 view) {
    Submit(AppData::GOBJTYPE_MAPCHIP, 0, depth, chip.img_, chip.seb_, cell.mapchipFrame_, view);
}

void SubmitMarker(Int2 view) {
    // The bare view[1] as depth puts the marker in front of a ground chip, which DrawCell sets
    // back by 50, and behind a building, which it brings forward by 15.
    SubmitCommon(view[1], AppData::RESCOM_IMG_CURSOR_RECT01, AppData::RESCOM_SEB_CURSOR_RECT01, 0, view);
}

void SubmitSky(int x, int y) {
    // MAPCHIP_SPOS has entries only for cells of the map, so the position of a cell beyond it is
    // worked out here.
    const Int2 view = Camera::ConvertScreenToCamera(Map::GetCellScreenPos(x, y));
    if (!IsChipInView(view, CHIP_BOTTOM)) return;
    Submit(AppData::GOBJTYPE_MAPCHIP, 0, view[1] + GROUND_DEPTH, SKY_IMG, MapchipData::skyMapchipData->seb_, 0, view);
}

void SubmitFenceAndDoor(const Mapchip& cell, int chipDepth, Int2 view) {
    if (const int piece = cell.mapchipFence_; piece != -1) {
        // The size index of the town is added to the first animation ID, so the fence animations
        // must have consecutive IDs in the order of the town sizes.
        SubmitCommon(chipDepth + FENCE_DEPTH, AppData::RESCOM_IMG_FENCE01,
                     AppData::RESCOM_SEB_FENCE010 + UserData::townAddressIndex, Mapchip::FENCE_FRAME[piece],
                     Offset(view, Mapchip::FENCE_OFF[piece]));
    }
    if (const int piece = cell.mapchipDoor_; piece != -1) {
        const Int2 door = Offset(view, Mapchip::DOOR_OFF[piece]);
        // A door is sorted by its own shifted row and not by the depth of its chip. Two pieces
        // share a frame, 4 and 5 both giving 2, while each has its own entry in DOOR_OFF.
        SubmitCommon(door[1], AppData::RESCOM_IMG_DOOR00, AppData::RESCOM_SEB_DOOR00, piece / 2, door);
    }
}

// Covers the seam where the cells of a wide road meet.
void SubmitPlaza(const Mapchip& cell) {
    // MarkWideRoads sets the two flags, so it must have run since the roads last changed.
    if (!(cell.is4Ground_ || cell.is4GroundEntrance_) || cell.mapchipDataId_ == -1) return;
    const Int2 view = Camera::ConvertScreenToCamera(Map::MAPCHIP_SPOS[cell.address_[1]][cell.address_[0]]);
    const Image& road = ChipImage(App().mapchipData_[cell.mapchipDataId_]->img_);
    const int left = view[0] + 14;
    const int bottom = view[1] + 50;
    if (!Camera::IsInView(left, bottom - road.GetHeight(), left + road.GetWidth(), bottom)) return;

    // Away from row 0, a cell in row MAPCHIP_HNUM - 1 can carry both flags. is4Ground_ then
    // decides both the image and its offset.
    const int img = cell.is4Ground_ ? AppData::RESCOM_IMG_ROAD4BLOCK00 : AppData::RESCOM_IMG_ROAD4BLOCK01;
    const Int2 offset = cell.is4Ground_ ? Int2{14, 21} : Int2{20, 19};
    Submit(AppData::GOBJTYPE_COM2_IMG, 0, view[1] + PLAZA_DEPTH, img, 0, 0, Offset(view, offset));
}

// Whether a chip meets one of the strips along the view's top, right, bottom and left edge. A strip is tried only when
// the scroll exposed it, and its own edge replaces the view's on that side.
bool MeetsStrip(Int2 view, const Image& image, ArrayView<int> strips) {
    const int left = view[0];
    const int right = left + image.GetWidth();
    const int bottom = view[1] + CHIP_BOTTOM;
    const int top = bottom - image.GetHeight();
    const int viewRight = ViewArea::VIEW_X + ViewArea::VIEW_W;
    const int viewBottom = ViewArea::VIEW_Y + ViewArea::VIEW_H;
    // The ranges are closed: a chip whose right edge equals stripLeft still meets the strip.
    const auto meets = [&](int stripLeft, int stripTop, int stripRight, int stripBottom) {
        return right >= stripLeft && left <= stripRight && bottom >= stripTop && top <= stripBottom;
    };
    // The order is top, right, bottom, left. With strips[0] at 8 the first test covers the rows
    // from VIEW_Y to VIEW_Y + 8 over the width of the view.
    return (strips[0] != 0 && meets(ViewArea::VIEW_X, ViewArea::VIEW_Y, viewRight, ViewArea::VIEW_Y + strips[0])) ||
           (strips[1] != 0 && meets(ViewArea::VIEW_W - strips[1], ViewArea::VIEW_Y, ViewArea::VIEW_W, viewBottom)) ||
           (strips[2] != 0 && meets(ViewArea::VIEW_X, viewBottom - strips[2], viewRight, viewBottom)) ||
           (strips[3] != 0 && meets(ViewArea::VIEW_X, ViewArea::VIEW_Y, ViewArea::VIEW_X + strips[3], viewBottom));
}

void SubmitExposedGround(const Mapchip& cell, ArrayView<int> strips) {
    if (cell.mapchipDataId_ == -1) return;
    const MapchipData& chip = *App().mapchipData_[cell.mapchipDataId_];
    if (!chip.Check(MapchipData::FLAG_GROUND)) return;

    Int2 view = Camera::ConvertScreenToCamera(Map::MAPCHIP_SPOS[cell.address_[1]][cell.address_[0]]);
    // Shifts the row by the distance between the bottom edges of the view area and of the camera's
    // draw view. The shift is 0 when the two edges coincide.
    view[1] += ViewArea::VIEW_Y + ViewArea::VIEW_H - Camera::DRAW_VIEW_Y - Camera::DRAW_VIEW_H;
    if (!MeetsStrip(view, ChipImage(chip.img_), strips)) return;

    // Only ground chips get this far, so the depth goes without the GROUND_DEPTH that sets them
    // behind buildings in DrawCell.
    SubmitChip(cell, chip, view[1], view);
    if (cell.Check(Mapchip::FLG_BUILDABLE) && Map::DISP_BUILDAREA == 1) SubmitMarker(view);
    if (cell.Check(Mapchip::FLG_ENEMYAREA) && Map::DISP_ENEMYAREA == 1) SubmitMarker(view);
}

}  // namespace

void Map::SetDispRectAddress() {
    const Int2 half = Camera::GetHalfViewSize();
    const int left = ToInt(Camera::pos.x_) - half[0];
    const int right = ToInt(Camera::pos.x_) + half[0];
    const int top = ToInt(Camera::pos.y_) + half[1];
    const int bottom = ToInt(Camera::pos.y_) - half[1];
    // Screen positions count rows upwards, so the top is the greater y. The corners run clockwise
    // from the top left.
    DISP_RECT_SPOS = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < DISP_RECT_SPOS.Length(); ++i) {
        DISP_RECT_ADDRESS[i] = Camera::ConvertScreenToAddress(DISP_RECT_SPOS[i]);
    }
    const auto& corners = DISP_RECT_ADDRESS;
    // The order is first column, highest row, last column, lowest row, each taken from a different
    // corner. The loops include both ends, and the -1 adds one more row at the low end. The result
    // may reach beyond the map: Draw tests each cell with IsInMap, and Draw_copyArea clamps the
    // bounds.
    DISP_RECT = {corners[0][0], corners[1][1], corners[2][0], corners[3][1] - 1};
}

void Map::Draw(Graphics& g) {
    SetDispRectAddress();
    for (int y = DISP_RECT[1]; y >= DISP_RECT[3]; --y) {
        for (int x = DISP_RECT[0]; x <= DISP_RECT[2]; ++x) {
            if (IsInMap(x, y)) DrawCell(g, x, y);
            else SubmitSky(x, y);
        }
    }
    // This pass walks the whole map and not DISP_RECT, as SubmitPlaza makes its own view test with
    // the size of the road picture.
    for (int y = MAPCHIP_HNUM - 1; y >= 0; --y) {
        for (const Ref<Mapchip>& cell : App().mapchip_[y]) SubmitPlaza(*cell);
    }
}

void Map::DrawCell(Graphics& g, int x, int y) {
    const Mapchip& cell = CellAt(x, y);
    if (cell.mapchipDataId_ == -1) return;
    const MapchipData& chip = *App().mapchipData_[cell.mapchipDataId_];
    const Int2 view = Camera::ConvertScreenToCamera(MAPCHIP_SPOS[y][x]);
    if (!IsChipInView(view, ChipHeight(cell, chip))) return;

    // At a view[1] of 100 and a chip.depth_ of 0, a ground chip gets 50 and a building 115. The
    // fence on that ground chip then comes to 110.
    const int depth = view[1] + (chip.Check(MapchipData::FLAG_GROUND) ? GROUND_DEPTH : BUILDING_DEPTH) + chip.depth_;
    // While a facility is being built, the picture of its stage takes the place of the chip, and
    // the builder goes one step in front of it. The stage is added to the first image and
    // animation IDs, so these must be consecutive.
    if (const Ref<Tenant>& site = cell.tenant_; site && site->state_ == Tenant::STATE_BUILD) {
        const int stage = BuildStage(*site);
        SubmitCommon(depth, AppData::RESCOM_IMG_BUILDANIME00 + stage, AppData::RESCOM_SEB_BUILDANIME00 + stage, 0,
                     view);
        DrawBuildAnimeChara(g, view[0], view[1], depth + 1, site, site->GetTenantData(), stage, cell.address_);
    } else {
        SubmitChip(cell, chip, depth, view);
    }
    SubmitFenceAndDoor(cell, depth, view);

    // A cell with both flags is judged as buildable alone: with DISP_BUILDAREA at 0 and
    // DISP_ENEMYAREA at 1 it stays unmarked.
    const bool isMarked = cell.Check(Mapchip::FLG_BUILDABLE)
                              ? DISP_BUILDAREA == 1
                              : cell.Check(Mapchip::FLG_ENEMYAREA) && DISP_ENEMYAREA == 1;
    if (!isMarked) return;
    SubmitMarker(view);
    if (DISP_EVA != 0) DrawEvaQuarters(x, y, view);
}

void Map::DrawEvaQuarters(int x, int y, Int2 view) const {
    // A DISP_EVA of 1 shows the influence of the monsters, and any other value that gets here
    // shows that of the humans.
    const EvaGrid& grid = DISP_EVA == 1 ? *mapEva_ : *mapEva_enemy;
    for (int c = 0; c < GameUtil::BLOCK_4.Length(); ++c) {
        // A cell covers two columns and two rows of the grid. For cell (3, 2) these are columns 6
        // and 7 and rows 4 and 5, and the offsets of BLOCK_4 are counted from column 6, row 5.
        const int value = grid[2 * y + 1 + GameUtil::BLOCK_4[c][1]][2 * x + GameUtil::BLOCK_4[c][0]];
        // The colour runs from full blue at 0 to full red at 100.
        const int red = GameUtil::RateConvert(value, 0, 100, 0, 255, true);
        Submit(AppData::GOBJTYPE_MAPCHIP_COLOR, Graphics::GetColorOfRGB(red, 0, 255 - red), view[1], 0, 0, 0,
               Offset(view, temp_off[c]));
    }
}

void Map::DrawBuildAnimeChara(Graphics&, int dx, int dy, int depth, const Ref<Tenant>& tenant,
                              const Ref<TenantData>& tenantData, int frame, Int2 address) {
    constexpr FixedArray SWING_TIME = {6, 8, 22, 23};
    constexpr FixedArray SWING_FRAME = {2, 1, 0, 1};
    constexpr int REST_TIME = 30;     // the builder stands still for the last ticks
    constexpr int TURNED_FRAMES = 3;  // at stage 1 it works from the other side
    // DrawCell comes here for each visible cell of the site, so a facility of four cells would get
    // several builders if cells other than the base drew one.
    if (tenantData->mapchipPattern_ == FOUR_CELL_PATTERN && address != tenant->baseAddress_) return;

    // The swing follows the village's clock and not the age of the site, so builders at different
    // sites move in step. The step also indexes SWING_FRAME, so the two tables must stay equally
    // long.
    const int step = GameUtil::GetTimeStep(SWING_TIME, Village().frame_ % GameUtil::GetLast(SWING_TIME));
    // With a buildTime_ of 100 the builder rests from a count of 70. A site of 30 ticks or fewer
    // shows the resting pose from count 0.
    const int pose = tenant->stateCnt_ >= tenant->buildTime_ - REST_TIME ? 0 : SWING_FRAME[step];
    SubmitCommon(depth, AppData::RESCOM_IMG_BUILDANIME_CHARA, AppData::RESCOM_SEB_BUILDANIME_CHARA,
                 frame == 1 ? pose + TURNED_FRAMES : pose, Offset({dx, dy}, BACHARA_OFF[frame]));
}

void Map::Draw_copyArea(Graphics&, ArrayView<int> draw_rect) {
    SetDispRectAddress();
    for (int i = 0; i < DISP_RECT.Length(); ++i) {
        // Even entries are columns and odd ones rows. The loop below calls CellAt without asking
        // IsInMap, so the bounds must lie within the map.
        DISP_RECT[i] = GameUtil::Clamp(DISP_RECT[i], 0, (i % 2 == 0 ? MAPCHIP_WNUM : MAPCHIP_HNUM) - 1);
    }
    for (int y = DISP_RECT[1]; y >= DISP_RECT[3]; --y) {
        for (int x = DISP_RECT[0]; x <= DISP_RECT[2]; ++x) SubmitExposedGround(CellAt(x, y), draw_rect);
    }
}
