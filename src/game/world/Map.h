#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/util/Vector3D.h"
#include "game/world/EvaGrid.h"

class Graphics;
class InputStream;
class Mapchip;
class OutputStream;
class Tenant;
class TenantData;

// The village map: it builds the cells (AppData::mapchip_) from the map file, keeps the town's fence, gate and road
// joins in order, rates the battlefield, and draws and saves the cells.
class Map {
public:
    // Two corners, {{x0, y0}, {x1, y1}}, with x0 < x1 and y0 > y1.
    using Rect = Table<int, 2, 2>;

    // A cell's size in pixels.
    static constexpr int STEP_W = 60;
    static constexpr int STEP_H = 30;

    // A fighter's influence, paired with GameUtil::DIRECT_RECT2, and how an opponent damps it, paired with DIRECT_RECT.
    static constexpr int DE1 = 100;
    static constexpr int DE2 = 50;
    static constexpr int DE3 = 30;
    static constexpr float DH1 = 0.8f;
    static constexpr float DH2 = 0.9f;
    static constexpr float DH3 = 0.95f;
    static constexpr FixedArray<int, 25> DEF_ADD_ENEMY = {
        DE3, DE3, DE3, DE3, DE3,  //
        DE3, DE2, DE2, DE2, DE3,  //
        DE3, DE2, DE1, DE2, DE3,  //
        DE3, DE2, DE2, DE2, DE3,  //
        DE3, DE3, DE3, DE3, DE3,
    };
    static constexpr FixedArray<float, 9> DEF_MULTI_HUMAN = {
        DH3, DH2, DH3,  //
        DH2, DH1, DH2,  //
        DH3, DH2, DH3,
    };
    static constexpr int DEF_INIT = 0;

    // A road's frame by its join mask.
    static constexpr FixedArray<int, 16> CONVERT_MRC = {0, 13, 15, 3, 14, 11, 5, 7, 12, 9, 1, 10, 4, 8, 6, 2};
    // Pixel offsets of the builder by build stage, and of the quarters of the influence overlay.
    static constexpr Table<int, 3, 2> BACHARA_OFF = {{13, 12}, {42, 6}, {15, -2}};
    static constexpr Table<int, 4, 2> temp_off = {{30, 0}, {45, 7}, {30, 15}, {15, 7}};

    static constexpr FixedArray<const char16_t*, 2> LOAD_FILENAME = {u"game", u"test1"};
    static inline int loadFileIndex = 0;

    // These belong to the loaded map file, not to a game.
    static inline int MAPCHIP_WNUM = 0;
    static inline int MAPCHIP_HNUM = 0;
    static inline int MAPCHIP_WNUM2 = 0;  // in half cells
    static inline int MAPCHIP_HNUM2 = 0;
    static inline Array<Array<Int2>> MAPCHIP_SPOS;         // [y][x]: the cell's screen position
    static inline Vector<FixedArray<int, 3>> doorPosList;  // x, y, door piece; the first places the gate
    static inline Array<Rect> TOWN_ADDRESS;                // smallest first
    static inline Array<Rect> MONSTERAPPEAR_ADDRESS;

    // Overlay switches.
    static inline int DISP_ENEMYAREA = 0;
    static inline int DISP_EVA = 0;  // 1 shows mapEva_, 2 mapEva_enemy
    static inline int DISP_BUILDAREA = 1;

    // The cells in view, {x min, y max, x max, y min}, and the view's corners as screen positions and as cells.
    static inline FixedArray<int, 4> DISP_RECT;
    static inline Table<int, 4, 2> DISP_RECT_SPOS;
    static inline Table<int, 4, 2> DISP_RECT_ADDRESS;

    // Stores a new map in AppData::map_ and loads the packaged map file into it.
    // Throws IOException that names the packaged file when it cannot be read; the map is then as far as it got.
    static void CreateMap();
    static String PackagedFileName();  // the archive that holds the map, as the player finds it
    // False when the map file could not be read whole.
    bool LoadMap(const Bytes& source);
    // Lets go of the cells, which their facilities would otherwise keep alive.
    static void DropGrid();

    // The cell of the game's grid; throws off the map.
    static Mapchip& CellAt(int xi, int yi);
    static Mapchip& CellAt(Int2 address) { return CellAt(address[0], address[1]); }
    // The town's present rectangle; the fence runs on its border.
    static const Rect& TownRect();

    // Strictly inside the fence.
    static bool IsInTown(int xi, int yi);
    static bool IsInTown(Int2 address) { return IsInTown(address[0], address[1]); }
    // Inside or on the fence.
    static bool IsInTownFence(int xi, int yi);
    static bool IsInTownFence(Int2 address) { return IsInTownFence(address[0], address[1]); }
    static bool IsInMap(int xi, int yi) { return 0 <= xi && xi < MAPCHIP_WNUM && 0 <= yi && yi < MAPCHIP_HNUM; }
    static bool IsInMap(Int2 address) { return IsInMap(address[0], address[1]); }
    // As IsInMap, but measured on the grid itself.
    static bool InMap(int xi, int yi);
    static bool InMap(Int2 address) { return InMap(address[0], address[1]); }
    // Whether a road of this record joins the cell. Cells off the map count as joined.
    static bool ChCommtonTenantData(int e_x, int e_y, int tenantDataId);
    // The plain cells among the eight around `centre`, in the order of GameUtil::DIRECT_RECT.
    static Vector<Int2> GetPlainNeighbours(Int2 centre, bool outsideTownOnly);

    // The top left corner of the cell's box on the screen, also for a cell off the map.
    static constexpr Int2 GetCellScreenPos(int xi, int yi) {
        return {(xi + yi) * (STEP_W / 2), (yi - xi + 1) * (STEP_H / 2)};
    }
    // The centre of a cell or of a half cell, at the given height.
    static Vector3D GetGlobalPosFromAddress(int xi, int yi, float height = 0);
    static Vector3D GetGlobalPosFromAddress(Int2 address, float height = 0);
    static Vector3D GetGlobalPosFromAddress2(int xi, int yi, float height = 0);
    // A random ground point 10 to 89 units inside the cell: x is drawn first, then z.
    static Vector3D GetRandomPosInCell(Int2 address);
    static Vector3D ChangeScreenToGlobal(int sx, int sy);

    static void SetTownExtend(int townAddressIndex);
    static void SetNestTownExtend();
    // Rebuilds entrances and gate for the present rectangle, and sends home the adventurers whom it has swallowed.
    void SpreadTown();
    // Every change of the map ends with these two, in this order.
    void UpdateMapchipId();
    void Update_roadCompretion();

    void Update_mapEva();
    static void Cal_evaCoatAdd(EvaGrid& grid, int cx, int cy, ArrayView<int> values, ArrayView<Int2> offsets);
    static void Cal_evaCoatMulti(EvaGrid& grid, int cx, int cy, ArrayView<float> factors, ArrayView<Int2> offsets);

    // These enter their sprites into AppData's depth-sorted pool.
    void SetDispRectAddress();
    void Draw(Graphics& g);
    // `draw_rect` holds the sizes of the strips that a scroll has exposed: top, right, bottom, left.
    void Draw_copyArea(Graphics& g, ArrayView<int> draw_rect);
    // `frame` is the build stage, 0 to 2.
    void DrawBuildAnimeChara(Graphics& g, int dx, int dy, int depth, const Ref<Tenant>& tenant,
                             const Ref<TenantData>& tenantData, int frame, Int2 address);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    // Where a facility that the last read save names at `saved` stands now: a save of an earlier version holds the
    // scenery outside the town where that version's map file put it, and the reading moves it to today's place.
    Int2 TodaysPlace(Int2 saved) const;

    Array<Int2> appearPoint_;  // where adventurers come and go; at least two, the first being the entrance
    // The reach of the fighting monsters, and that of the fighting adventurers, made anew each tick. Nests keep the
    // grids of the tick when they last looked, so a tick never writes into grids that someone holds.
    std::shared_ptr<const EvaGrid> mapEva_;
    std::shared_ptr<const EvaGrid> mapEva_enemy;
    Array<Bytes> mapPlainValue_;  // [y][x]: the frame that a cell shows as plain ground

private:
    void ReadMapFile(InputStream& is);
    std::shared_ptr<EvaGrid> UnheldEvaGrid();
    static void BuildCellContent(const Mapchip& cell, int inversion);
    void FitTownToRect();
    void MoveSceneryToTodaysPlaces();
    void DrawCell(Graphics& g, int x, int y);
    void DrawEvaQuarters(int x, int y, Int2 view) const;

    std::vector<std::shared_ptr<EvaGrid>> evaGrids_;  // every grid made for mapEva_ and mapEva_enemy, held or not
    std::vector<uint8_t> cellClosed_;                 // for Update_mapEva

    struct Placement {
        int tenantDataId;
        Int2 address;
    };
    struct Move {
        Int2 from;
        Int2 to;
    };
    std::vector<Placement> sceneryPlaces_;  // the facilities outside the town that the map file puts, the gate aside
    std::vector<Move> sceneryMoves_;        // what the last read save had elsewhere
};
