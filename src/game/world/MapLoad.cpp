// Building the cells from the map file, and from the map's section of a save.
#include <algorithm>
#include <cstdlib>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/io/RecordStore.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "game/data/DataTable.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/RouteSearch.h"
#include "game/world/SaveFields.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// The file's rows run opposite to the map's.
Int2 ReadFileAddress(InputStream& is) {
    const Int2 stored = ReadPair(is);
    // MAPCHIP_HNUM must already belong to this map, so MakeGrid has to run first. With 40 rows,
    // stored row 0 becomes 39 and stored row 39 becomes 0.
    return {stored[0], Map::MAPCHIP_HNUM - 1 - stored[1]};
}

Array<Map::Rect> ReadRects(InputStream& is) {
    Array<Map::Rect> rects(StreamUtil::ReadShort(is));
    for (Map::Rect& rect : rects) {
        for (Int2& corner : rect) corner = ReadFileAddress(is);
    }
    return rects;
}

void MakeGrid(int width, int height) {
    Map::MAPCHIP_WNUM = width;
    Map::MAPCHIP_HNUM = height;
    Map::MAPCHIP_WNUM2 = 2 * width;
    Map::MAPCHIP_HNUM2 = 2 * height;

    // The old cells have to be let go through DropGrid before mapchip_ is overwritten, since it
    // cuts their links to the tenants.
    Map::DropGrid();
    App().mapchip_ = NewArray2<Ref<Mapchip>>(height, width);
    Map::MAPCHIP_SPOS = NewArray2<Int2>(height, width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            App().mapchip_[y][x] = New<Mapchip>(x, y);
            Map::MAPCHIP_SPOS[y][x] = Map::GetCellScreenPos(x, y);
        }
    }
}

// A facility is recorded once, on its base cell; the rest of its footprint passes for plain ground.
void WriteCell(OutputStream& os, const Mapchip& cell) {
    // For a facility of four cells, the base writes its own chip and the tenant's inversion, and
    // the other three write the plain chip with frame 0. When the save is read, the base alone
    // then brings the facility back.
    const bool isBase = cell.tenant_ && cell.tenant_->baseAddress_ == cell.address_;
    const bool isCovered = cell.tenant_ && !isBase;
    StreamUtil::WriteShort(os, isCovered ? TenantData::tenantData_plain->mapchipDataId_ : cell.mapchipDataId_);
    StreamUtil::WriteShort(os, isCovered ? 0 : cell.mapchipFrame_);
    StreamUtil::WriteShort(os, isBase ? cell.tenant_->inversion_ : cell.mapchipInversion_);
    // The low 16 bits of the flags are kept and sign-extended: 0x00018001 is written as
    // 0xFFFF8001. A flag above bit 15 does not survive a save.
    StreamUtil::WriteInt(os, static_cast<int16_t>(cell.flag_));
}

void ReadCell(InputStream& stream, Mapchip& cell) {
    // The order and widths of the fields must match WriteCell, as the stream has no marks between
    // cells.
    const int mapchipDataId = StreamUtil::ReadShort(stream);
    const int known = App().mapchipData_.Length();
    // The ID later serves as an index into mapchipData_, so a value outside the table stops the
    // reading before it is stored. This includes -1, which elsewhere stands for a cell without a
    // chip.
    if (!IsIndexOf(mapchipDataId, known)) ThrowIndexOutOfRange(mapchipDataId, known);
    cell.mapchipDataId_ = mapchipDataId;
    cell.mapchipFrame_ = StreamUtil::ReadShort(stream);
    cell.mapchipInversion_ = StreamUtil::ReadShort(stream);
    cell.flag_ = StreamUtil::ReadInt(stream);
}

// Scenery stands outside the town and is no one's to build: the map file alone puts it. The town puts the gate, and
// quests put their dungeons where they will.
bool IsScenery(const TenantData& kind) {
    return kind.Check(TenantData::FLAG_OUTTOWN) && kind.type_ != TenantData::TYPE_ENTRANCE2 &&
           kind.type_ != TenantData::TYPE_DUNGEON;
}

bool IsFreeGround(Int2 address, const Array<Int2>& footprint) {
    return std::ranges::all_of(footprint, [&](Int2 offset) {
        const Int2 cell = {address[0] + offset[0], address[1] + offset[1]};
        // IsInMap has to come first, because CellAt below needs an address on the map.
        if (!Map::IsInMap(cell[0], cell[1]) || Map::IsInTownFence(cell[0], cell[1])) return false;
        const Mapchip& ground = Map::CellAt(cell);
        // Back objects count as free; the caller takes them down before it builds.
        return !ground.tenant_ && (ground.state_ == Mapchip::STATE_PLAIN || ground.state_ == Mapchip::STATE_BACKOBJ);
    });
}

int Distance(Int2 a, Int2 b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]);
}

}  // namespace

String Map::PackagedFileName() {
    return Concat(AppData::RSFILENAMESS[AppData::RS_RESOURCE][AppData::RSRES_MAP], u".dat");
}

void Map::CreateMap() {
    const String file = PackagedFileName();
    bool whole = false;
    try {
        const JarInflater archive(RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_MAP));
        const Ref<Map> map = New<Map>();
        App().map_ = map;
        // Damage shows in two ways: the archive throws, or LoadMap catches an error itself and
        // returns false. Both end as DamagedDataFile, but only the first carries its cause.
        whole = map->LoadMap(archive.GetData(Concat(LOAD_FILENAME[loadFileIndex], u".gmap")));
    } catch (const std::exception& e) {
        throw DamagedDataFile(file, &e);
    }
    if (!whole) throw DamagedDataFile(file);
}

void Map::DropGrid() {
    if (!App().mapchip_) return;
    // Cells refer to their tenants and tenants to their cells through mapchips_. Clearing one side
    // breaks the circle before the grid is released.
    ForEachCell(App().mapchip_, [](Mapchip& cell) { cell.tenant_ = nullptr; });
    App().mapchip_ = nullptr;
}

bool Map::LoadMap(const Bytes& source) {
    // BuildCellContent appends to this list and RebuildGate takes its first entry, so a door left
    // from an earlier map would decide where the gate goes.
    doorPosList.RemoveAllElements();
    Village().tenantList_.RemoveAllElements();
    bool whole = true;
    try {
        ByteArrayInputStream is(source);
        ReadMapFile(is);
        for (int y = MAPCHIP_HNUM - 1; y >= 0; --y) {
            for (const Ref<Mapchip>& cell : App().mapchip_[y]) BuildCellContent(*cell, 0);
        }
        // The places are noted before SpreadTown can remove scenery that lies within the town.
        // MoveSceneryToTodaysPlaces later compares a save with them.
        sceneryPlaces_.clear();
        for (const Ref<Tenant>& tenant : Village().tenantList_) {
            if (IsScenery(*tenant->GetTenantData())) {
                sceneryPlaces_.push_back({tenant->tenantDataId_, tenant->baseAddress_});
            }
        }
    } catch (const std::exception& e) {
        Log::Info(e);
        // The error is only noted here. The steps below still run, and the caller learns of it
        // from the result.
        whole = false;
    }

    TenantData::UpdateTenantAroundBonus(false);
    // Keeps the ground frames of the map file, cut to 8 bits. This must come before
    // UpdateMapchipId, which sets the frame of bare ground to 0; Update_roadCompretion then
    // restores it from here.
    mapPlainValue_ = NewArray2<uint8_t>(MAPCHIP_HNUM, MAPCHIP_WNUM);
    ForEachCell(App().mapchip_, [this](const Mapchip& cell) {
        mapPlainValue_[cell.address_[1]][cell.address_[0]] = static_cast<uint8_t>(cell.mapchipFrame_);
    });
    UpdateMapchipId();
    Update_roadCompretion();
    SpreadTown();
    evaGrids_.clear();
    // Both sides start with the same blank grid of half cells. It must exist before Update_mapEva
    // runs, because UnheldEvaGrid takes its size from mapEva_.
    mapEva_ = mapEva_enemy = std::make_shared<const EvaGrid>(MAPCHIP_HNUM2, MAPCHIP_WNUM2);
    TenantData::UpdateTenantAroundBonus(false);
    RouteSearch::GetInstance().SetTenantRoute();
    return whole;
}

void Map::ReadMapFile(InputStream& is) {
    const Int2 size = ReadPair(is);
    // Everything after the size depends on this call: it creates the cells that are filled next
    // and sets the MAPCHIP_HNUM that ReadFileAddress uses to turn rows round.
    MakeGrid(size[0], size[1]);
    for (int y = MAPCHIP_HNUM - 1; y >= 0; --y) {
        for (const Ref<Mapchip>& cell : App().mapchip_[y]) {
            cell->mapchipDataId_ = StreamUtil::ReadShort(is);
            cell->mapchipFrame_ = StreamUtil::ReadShort(is);
        }
    }
    TOWN_ADDRESS = ReadRects(is);
    MONSTERAPPEAR_ADDRESS = ReadRects(is);
    appearPoint_ = Array<Int2>(StreamUtil::ReadShort(is));
    for (Int2& point : appearPoint_) point = ReadFileAddress(is);
}

// Builds what the cell's chip stands for.
void Map::BuildCellContent(const Mapchip& cell, int inversion) {
    // A cell without a chip, a chip without a tenant ID and an ID without data each leave the cell
    // as it is.
    if (cell.mapchipDataId_ == -1) return;
    const int tenantDataId = App().mapchipData_[cell.mapchipDataId_]->tenantDataId_;
    if (tenantDataId == -1) return;
    const Ref<TenantData> data = App().tenantData_[tenantDataId];
    if (!data) return;

    const Int2 address = cell.address_;
    switch (data->type_) {
        case TenantData::TYPE_DUNGEON:
        case TenantData::TYPE_MAPOBJ:
        case TenantData::TYPE_TENANT:
        case TenantData::TYPE_ENTRANCE1:
        case TenantData::TYPE_GIMMICK:
        case TenantData::TYPE_ITEMCOLLECT:
        case TenantData::TYPE_MYHOME:
        // Of the cases here, only this one uses the inversion. It is 0 when the map file is loaded
        // and the saved mapchipInversion_ when a save is.
        case TenantData::TYPE_RESIDENT: TenantData::Build(address, data->id_, inversion, false, false); break;
        case TenantData::TYPE_ENTRANCE2:
            TenantData::Build(address, data->id_, 0, false, false);
            CellAt(address).SetDoorData(data->mapchipIndex_);
            doorPosList.AddElement({address[0], address[1], data->mapchipIndex_});
            break;
        case TenantData::TYPE_ROAD:
        case TenantData::TYPE_PLAIN:
        case TenantData::TYPE_SEA:
            TenantData::BuildRoadFirstSelect(address);
            TenantData::BuildRoad(address, data->id_, false, true);
            break;
        case TenantData::TYPE_BACK: TenantData::BuildBackObj(address, data->id_, false); break;
        default: break;
    }
}

void Map::Serialize(OutputStream& os) const {
    ForEachCell(App().mapchip_, [&](const Mapchip& cell) { WriteCell(os, cell); });
}

void Map::Deserialize(InputStream& stream) {
    const Vector<Ref<Tenant>>& tenants = Village().tenantList_;
    // The list is the village's own and loses entries as tenants are destroyed. Going from the end
    // keeps the lower indices valid.
    for (int i = tenants.Size() - 1; i >= 0; --i) TenantData::DestructTenant(tenants.ElementAt(i)->baseAddress_, false);
    ForEachCell(App().mapchip_, [](Mapchip& cell) {
        if (cell.state_ == Mapchip::STATE_ROAD) cell.DestructRoad();
    });

    // The records of the whole map are read before anything is built, since a facility covers
    // cells whose records may come later in the stream.
    ForEachCell(App().mapchip_, [&](Mapchip& cell) { ReadCell(stream, cell); });
    ForEachCell(App().mapchip_, [](const Mapchip& cell) { BuildCellContent(cell, cell.mapchipInversion_); });
    // Moving scenery changes the state of cells, from which the next two calls derive chips,
    // frames and fences, so it has to come before them.
    MoveSceneryToTodaysPlaces();
    UpdateMapchipId();
    Update_roadCompretion();
    // The town has not grown, so those who were saved in its gate stay on their way.
    FitTownToRect();
}

// Each piece of scenery that stands where today's map file has none of its kind goes to the nearest free place of its
// kind that the file gives and the save leaves open, so that a piece which a later map moved, out of a row that the
// walls now take for instance, comes along. A piece that the save has lost, say to the town growing over it, is not
// put back, and one with no place left stays where it was.
void Map::MoveSceneryToTodaysPlaces() {
    sceneryMoves_.clear();
    // A copy, because places are struck off as they are taken, while sceneryPlaces_ has to serve
    // for the next save too.
    std::vector<Placement> open = sceneryPlaces_;
    std::vector<Ref<Tenant>> strays;
    // The strays are collected first and moved afterwards. By then each piece that already stands
    // in a listed place has claimed it, and the moves can change tenantList_ without disturbing
    // this loop.
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        if (!IsScenery(*tenant->GetTenantData())) continue;
        const auto place = std::ranges::find_if(open, [&](const Placement& p) {
            return p.tenantDataId == tenant->tenantDataId_ && p.address == tenant->baseAddress_;
        });
        if (place == open.end()) strays.push_back(tenant);
        else open.erase(place);
    }
    for (const Ref<Tenant>& stray : strays) {
        const TenantData& kind = *stray->GetTenantData();
        const Array<Int2>& footprint = TenantData::SETMAPCHIP_ADDRESS[kind.mapchipPattern_][stray->inversion_];
        const Int2 from = stray->baseAddress_;
        auto nearest = open.end();
        for (auto place = open.begin(); place != open.end(); ++place) {
            // The stray itself still stands at this point, so a place that overlaps its present
            // footprint does not count as free.
            if (place->tenantDataId != kind.id_ || !IsFreeGround(place->address, footprint)) continue;
            // Distance adds the column and row differences: from (10, 10), a place at (12, 10) is
            // 2 away and wins over one at (10, 7), which is 3 away. On a tie the earlier place
            // stays.
            if (nearest == open.end() || Distance(place->address, from) < Distance(nearest->address, from)) {
                nearest = place;
            }
        }
        if (nearest == open.end()) continue;
        const Int2 to = nearest->address;
        open.erase(nearest);
        // The stray's entry in strays keeps the object alive, so its inversion_ can still be read
        // for the new building.
        TenantData::DestructTenant(from, false);
        for (const Int2& offset : footprint) {
            Mapchip& ground = CellAt(to[0] + offset[0], to[1] + offset[1]);
            if (ground.state_ == Mapchip::STATE_BACKOBJ) ground.DestructTenant(false);
        }
        TenantData::Build(to, kind.id_, stray->inversion_, false, false);
        // TodaysPlace uses these pairs to translate addresses that were saved before the move.
        sceneryMoves_.push_back({from, to});
    }
}

Int2 Map::TodaysPlace(Int2 saved) const {
    for (const Move& move : sceneryMoves_) {
        // Only the base address of a moved piece matches. An address on another cell of its old
        // footprint comes back unchanged, like that of a piece that has not moved.
        if (move.from == saved) return move.to;
    }
    return saved;
}
