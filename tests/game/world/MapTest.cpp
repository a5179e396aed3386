#include "game/world/Map.h"

#include <gmock/gmock.h>

#include <functional>

#include "framework/compat/Exception.h"
#include "game/main/SmallMapFixture.h"
#include "support/HexBytes.h"

using testing::ElementsAre;

namespace {

// A village of 8 by 7 cells. Its town is fenced from (1, 1) to (6, 4) and grows to the whole map but its top row; the
// gate is on row 4, a second door stands outside at (1, 0), and roads of several shapes lie about.
class VillageMapTest : public SmallMapTest {
protected:
    static constexpr int BARE = FACILITY_NUM;  // a chip that names no facility

    VillageMapTest() {
        Vector<Ref<MapchipData>> chips;
        for (const Ref<MapchipData>& chip : app.mapchipData_) chips.Add(chip);
        chips.Add(Parse<MapchipData>(Concat(BARE, u"|Bare|-1|0|0|-1|0")));
        app.mapchipData_ = Array<Ref<MapchipData>>::CopyOf(chips);
        app.map_->LoadMap(VillageFile());
    }

    struct Stored {
        int chip = GROUND;
        int frame = 0;
    };

    // What the file stores for each cell, by the map's own rows.
    static Stored StoredAt(int x, int y) {
        constexpr Int2 ROADS[] = {{2, 3}, {0, 2}, {4, 2}, {4, 3}, {5, 2}, {4, 1},
                                  {3, 2}, {5, 1}, {6, 1}, {7, 1}, {3, 6}, {4, 6}};
        const Int2 here = {x, y};
        if (here == Int2{3, 4} || here == Int2{1, 0}) return {GATE_LEFT};
        if (here == Int2{1, 6}) return {SHOP};
        if (here == Int2{7, 2}) return {BARE, 9};
        if (here == Int2{2, 2}) return {GROUND, 7};
        for (const Int2& road : ROADS) {
            if (here == road) return {ROAD};
        }
        return {};
    }

    // The file's rows run from the last to the first, and so do the rows of its rectangles and points.
    static Bytes VillageFile() {
        constexpr int WIDTH = 8;
        constexpr int HEIGHT = 7;
        ByteArrayOutputStream os;
        world::WritePair(os, {WIDTH, HEIGHT});
        for (int y = HEIGHT - 1; y >= 0; --y) {
            for (int x = 0; x < WIDTH; ++x) world::WritePair(os, {StoredAt(x, y).chip, StoredAt(x, y).frame});
        }
        for (const int value : {2, 1, 2, 6, 5, 0, 1, 7, 6, /* nests */ 0, /* ways in */ 2, 2, 0, 5, 0}) {
            StreamUtil::WriteShort(os, value);
        }
        return os.ToByteArray();
    }

    Ref<Character2> AdventurerAt(Int2 address, bool isInTown) {
        const Ref<Character2> adventurer = AgentOf(ann);
        adventurer->address_ = address;
        adventurer->isInTown_ = isInTown;
        app.humans_.Add(adventurer);
        return adventurer;
    }

    template <class... Cells>
    static std::vector<int> Fences(Cells... cells) {
        return {Map::CellAt(cells[0], cells[1]).mapchipFence_...};
    }
    template <class... Cells>
    static std::vector<int> Doors(Cells... cells) {
        return {Map::CellAt(cells[0], cells[1]).mapchipDoor_...};
    }
    static int FrameAt(int x, int y) { return Map::CellAt(x, y).mapchipFrame_; }
};

TEST_F(VillageMapTest, ReadsTheFileFromItsLastRowUp) {
    EXPECT_EQ(FacilityAt(1, 6), SHOP);
    EXPECT_EQ(Map::TOWN_ADDRESS[0], (Map::Rect{{{1, 4}, {6, 1}}}));
    EXPECT_EQ(Map::TOWN_ADDRESS[1], (Map::Rect{{{0, 5}, {7, 0}}}));
    EXPECT_EQ(Map::MONSTERAPPEAR_ADDRESS.Length(), 0);
    EXPECT_THAT(app.map_->appearPoint_, ElementsAre(Int2{2, 6}, Int2{5, 6}));
    EXPECT_EQ(Map::MAPCHIP_SPOS[2][3], (Int2{150, 0}));
    // Doors are listed from the last row down.
    EXPECT_THAT(Map::doorPosList.List(), ElementsAre(FixedArray{3, 4, 2}, FixedArray{1, 0, 2}));

    // A chip that names no facility leaves the cell unbuilt, and it comes to show the first facility's chip.
    const Mapchip& bare = Map::CellAt(7, 2);
    EXPECT_THAT(
        (std::vector{bare.state_, bare.routeState_, bare.tenantDataId_, bare.mapchipDataId_, bare.mapchipFrame_}),
        ElementsAre(0, Mapchip::ROUTESTATE_NOTPASS, 0, app.tenantData_[0]->mapchipDataId_, 9));
    // Plain ground keeps the frame of the file.
    EXPECT_EQ(FrameAt(2, 2), 7);
}

TEST_F(VillageMapTest, FencesTheTownWithAGateOnItsLowerRow) {
    EXPECT_EQ(Fences(Int2{1, 4}, Int2{6, 4}, Int2{1, 1}, Int2{6, 1}), (std::vector{4, 2, 3, 5}));
    EXPECT_EQ(Fences(Int2{2, 4}, Int2{2, 1}, Int2{1, 2}, Int2{6, 3}), (std::vector{1, 1, 0, 0}));
    // A road on the border stays a road, except on a corner.
    EXPECT_EQ(Map::CellAt(4, 1).state_, Mapchip::STATE_ROAD);
    EXPECT_EQ(Map::CellAt(4, 1).mapchipFence_, -1);
    EXPECT_EQ(Map::CellAt(6, 1).state_, Mapchip::STATE_FENCE);
    EXPECT_EQ(Map::CellAt(6, 1).tenantDataId_, ROAD);

    EXPECT_EQ(Doors(Int2{3, 4}, Int2{4, 4}, Int2{1, 0}), (std::vector{2, 3, -1}));
    EXPECT_THAT((std::vector{FacilityAt(3, 4), FacilityAt(4, 4)}), ElementsAre(GATE_LEFT, GATE_RIGHT));
    EXPECT_EQ(Map::CellAt(4, 4).routeState_, Mapchip::ROUTESTATE_PASS);

    for (const auto& [x, y, inTown, inFence] : {std::tuple{1, 2, false, true},
                                                {2, 2, true, true},
                                                {5, 3, true, true},
                                                {6, 4, false, true},
                                                {0, 2, false, false},
                                                {3, 5, false, false}}) {
        EXPECT_EQ(Map::IsInTown(x, y), inTown) << x << ", " << y;
        EXPECT_EQ(Map::IsInTownFence(x, y), inFence) << x << ", " << y;
    }
}

TEST_F(VillageMapTest, ARoadShowsWhichNeighboursItJoins) {
    // Now the road on the fence's corner is a fence cell, and still joins.
    app.map_->Update_roadCompretion();
    EXPECT_EQ(FrameAt(2, 3), 0);   // alone
    EXPECT_EQ(FrameAt(0, 2), 12);  // off the map counts as joined
    EXPECT_EQ(FrameAt(4, 2), 2);   // on all four sides
    EXPECT_EQ(FrameAt(4, 3), 14);  // only at y - 1: a gate is no road
    EXPECT_EQ(FrameAt(6, 1), 1);   // left and right
    EXPECT_EQ(Map::CellAt(6, 1).mapchipRoadCompretion_, 10);
    EXPECT_EQ(FrameAt(7, 1), 1);  // on the left, and off the map on the right

    EXPECT_TRUE(Map::CellAt(4, 2).is4Ground_);
    EXPECT_FALSE(Map::CellAt(4, 3).is4Ground_);
    EXPECT_TRUE(Map::CellAt(3, 6).is4GroundEntrance_);
    EXPECT_FALSE(Map::CellAt(4, 6).is4GroundEntrance_);
}

TEST_F(VillageMapTest, AGrowingTownMovesItsFenceAndGateAndSendsHomeWhomItTakesIn) {
    const Ref<Character2> taken = AdventurerAt({0, 3}, false);
    const Ref<Character2> outside = AdventurerAt({3, 6}, false);
    const Ref<Character2> resident = AdventurerAt({3, 3}, true);

    Map::SetNestTownExtend();
    EXPECT_EQ(UserData::townAddressIndex, 1);
    const Mapchip& oldFence = Map::CellAt(2, 4);
    EXPECT_EQ(oldFence.state_, Mapchip::STATE_PLAIN);
    EXPECT_EQ(oldFence.routeState_, Mapchip::ROUTESTATE_PLAIN);
    EXPECT_EQ(oldFence.mapchipFence_, -1);
    EXPECT_EQ(Fences(Int2{0, 5}, Int2{7, 5}, Int2{0, 0}, Int2{7, 0}), (std::vector{4, 2, 3, 5}));
    EXPECT_EQ(Doors(Int2{3, 5}, Int2{4, 5}, Int2{3, 4}), (std::vector{2, 3, -1}));
    EXPECT_THAT((std::vector{taken->Check(Character2::FLG_GOHOME), outside->Check(Character2::FLG_GOHOME),
                             resident->Check(Character2::FLG_GOHOME)}),
                ElementsAre(true, false, false));

    // There is no larger town.
    Map::SetNestTownExtend();
    EXPECT_EQ(UserData::townAddressIndex, 1);
    EXPECT_EQ(Map::CellAt(3, 5).mapchipDoor_, 2);
}

TEST_F(VillageMapTest, ALoadedMapSendsNobodyHomeFromTheGate) {
    const Ref<Character2> passing = AdventurerAt({3, 4}, false);
    passing->routeData_.AddElement({3, 3});
    ByteArrayOutputStream os;
    app.map_->Serialize(os);
    ByteArrayInputStream is(os.ToByteArray());
    app.map_->Deserialize(is);
    EXPECT_FALSE(passing->Check(Character2::FLG_GOHOME));
    EXPECT_EQ(passing->routeData_.Size(), 1);
    EXPECT_EQ(Doors(Int2{3, 4}, Int2{4, 4}), (std::vector{2, 3}));

    // The same town spread again, as when it grows, does send him home.
    Map::SetTownExtend(0);
    EXPECT_TRUE(passing->Check(Character2::FLG_GOHOME));
}

class MapSaveTest : public SmallMapTest {
protected:
    static Bytes Saved() {
        ByteArrayOutputStream os;
        AppData::GetInstance().map_->Serialize(os);
        return os.ToByteArray();
    }
    static void Load(const Bytes& section) {
        ByteArrayInputStream is(section);
        AppData::GetInstance().map_->Deserialize(is);
    }
    // Map chip, frame and inversion of a cell's record.
    static FixedArray<int, 3> Record(const Bytes& section, Int2 cell) {
        ByteArrayInputStream is(section);
        is.Skip(int64_t{10} * (cell[1] * WIDTH + cell[0]));
        FixedArray<int, 3> record;
        for (int& value : record) value = StreamUtil::ReadShort(is);
        return record;
    }
    static int RoadsAt(std::initializer_list<Int2> cells) {
        int roads = 0;
        for (const Int2& cell : cells) roads += Map::CellAt(cell).state_ == Mapchip::STATE_ROAD;
        return roads;
    }
};

TEST_F(MapSaveTest, KeepsEachFacilityOnceOnItsBaseCell) {
    const Ref<Tenant> hall = Build(HALL, {5, 7}, 1);
    ASSERT_EQ(hall->mapchips_.Length(), 4);
    TenantData::BuildRoadFirstSelect({4, 4});
    TenantData::BuildRoad({4, 4}, ROAD);
    Map::CellAt(3, 3).flag_ = Mapchip::FLG_BUILDABLE | Mapchip::FLG_ENEMYAREA;
    const Bytes saved = Saved();
    ASSERT_EQ(saved.Length(), 10 * WIDTH * HEIGHT);
    for (const Ref<Mapchip>& cell : hall->mapchips_) {
        const bool isBase = cell->address_ == Int2{5, 7};
        const FixedArray<int, 3> expected =
            isBase ? FixedArray{int{HALL}, cell->mapchipFrame_, 1} : FixedArray{0, 0, 0};
        EXPECT_EQ(Record(saved, cell->address_), expected);
    }

    TenantData::DestructTenant({5, 7}, false);
    Build(FLOWERS, {11, 4});
    TenantData::BuildRoadFirstSelect({9, 9});
    TenantData::BuildRoad({9, 9}, ROAD);
    Load(saved);

    int halls = 0;
    for (const Ref<Tenant>& tenant : village.tenantList_) halls += tenant->tenantDataId_ == HALL;
    EXPECT_EQ(halls, 1);
    const Ref<Tenant> loaded = Map::CellAt(5, 7).tenant_;
    EXPECT_EQ(loaded->inversion_, 1);
    for (const Ref<Mapchip>& cell : loaded->mapchips_) EXPECT_EQ(cell->tenant_, loaded);
    EXPECT_EQ(FacilityAt(11, 4), -1);
    EXPECT_EQ(RoadsAt({{4, 4}, {9, 9}}), 1);
    EXPECT_EQ(Map::CellAt(4, 4).state_, Mapchip::STATE_ROAD);
    EXPECT_EQ(Map::CellAt(3, 3).flag_, Mapchip::FLG_BUILDABLE | Mapchip::FLG_ENEMYAREA);
    EXPECT_EQ(ToHex(Saved()), ToHex(saved));

    // A door cell shows plain ground and is saved so; the map file's door places the gate again.
    EXPECT_EQ(Record(saved, {7, 11}), (FixedArray<int, 3>{GROUND, 0, 0}));
    EXPECT_THAT(Map::doorPosList.List(), ElementsAre(FixedArray{7, 11, 2}));
    EXPECT_THAT((std::vector{FacilityAt(7, 11), FacilityAt(8, 11)}), ElementsAre(GATE_LEFT, GATE_RIGHT));
    EXPECT_EQ(Map::CellAt(7, 11).mapchipDoor_, 2);
    EXPECT_EQ(Map::CellAt(8, 11).mapchipDoor_, 3);
}

TEST_F(MapSaveTest, StopsWhereTheSectionFailsAndPassesTheErrorOn) {
    Build(SHOP, {9, 8});
    const Bytes saved = Saved();
    EXPECT_THROW(Load(FirstBytes(saved, 25)), EOFException);
    EXPECT_TRUE(village.tenantList_.IsEmpty());  // the rebuild did not run

    for (const int chip : {-1, int{FACILITY_NUM}}) {
        const Bytes damaged = saved.Clone();
        damaged[10] = static_cast<uint8_t>(chip >> 8);
        damaged[11] = static_cast<uint8_t>(chip);
        EXPECT_THROW(Load(damaged), IndexOutOfRangeException) << chip;
    }
}

}  // namespace
