// Questions about places on the map.
#include "game/world/Map.h"

#include "game/data/TenantData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Mapchip.h"
#include "game/world/WorldAccess.h"

using namespace world;

Mapchip& Map::CellAt(int xi, int yi) {
    return *App().mapchip_[yi][xi];
}

// Looked up at each call, so the town tests follow a change of townAddressIndex at once.
const Map::Rect& Map::TownRect() {
    return TOWN_ADDRESS[UserData::townAddressIndex];
}

bool Map::IsInTown(int xi, int yi) {
    const Rect& town = TownRect();
    // The first corner has the larger y, so the y bounds come from the corners in reverse. With
    // {{5, 20}, {15, 8}}, the cell {5, 12} lies on the fence: not in town here, but inside for
    // IsInTownFence.
    return town[0][0] < xi && xi < town[1][0] && town[1][1] < yi && yi < town[0][1];
}

bool Map::IsInTownFence(int xi, int yi) {
    const Rect& town = TownRect();
    return town[0][0] <= xi && xi <= town[1][0] && town[1][1] <= yi && yi <= town[0][1];
}

bool Map::InMap(int xi, int yi) {
    const MapchipGrid& grid = App().mapchip_;
    return IsIndexOf(xi, grid[0].Length()) && IsIndexOf(yi, grid.Length());
}

bool Map::ChCommtonTenantData(int e_x, int e_y, int tenantDataId) {
    // Has to come first, since CellAt throws off the map.
    if (!IsInMap(e_x, e_y)) return true;
    const Ref<TenantData> data = CellAt(e_x, e_y).GetTenantData();
    return data && data->id_ == tenantDataId;
}

Vector<Int2> Map::GetPlainNeighbours(Int2 centre, bool outsideTownOnly) {
    Vector<Int2> neighbours;
    for (const Int2& offset : GameUtil::DIRECT_RECT) {
        const Int2 address = {centre[0] + offset[0], centre[1] + offset[1]};
        // The offsets include the centre itself, which is left out here. Callers such as
        // Proc_monsterAppear2 pick from the result by a random index, so a new order would change
        // their choices.
        if (address == centre || !IsInMap(address) || CellAt(address).state_ != Mapchip::STATE_PLAIN) continue;
        if (!outsideTownOnly || !IsInTown(address)) neighbours.AddElement(address);
    }
    return neighbours;
}

Vector3D Map::GetGlobalPosFromAddress(int xi, int yi, float height) {
    // A cell is 100 units wide: x 3 gives 350.
    return {static_cast<float>(xi * 100 + 50), height, static_cast<float>(yi * 100 + 50)};
}

Vector3D Map::GetGlobalPosFromAddress(Int2 address, float height) {
    return GetGlobalPosFromAddress(address[0], address[1], height);
}

Vector3D Map::GetGlobalPosFromAddress2(int xi, int yi, float height) {
    // A half cell is 50 units wide: x 3 gives 175.
    return {static_cast<float>(xi * 50 + 25), height, static_cast<float>(yi * 50 + 25)};
}

Vector3D Map::GetRandomPosInCell(Int2 address) {
    Vector3D pos = Camera::ConvertAddressToGlobal(address);
    pos.x_ += static_cast<float>(10 + GameUtil::Random(80));
    pos.z_ += static_cast<float>(10 + GameUtil::Random(80));
    return pos;
}

Vector3D Map::ChangeScreenToGlobal(int sx, int sy) {
    return Camera::ConvertScreenToGlobal(Int2{sx, sy});
}
