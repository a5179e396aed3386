/*
 * Exercises the state that AppData keeps between updates and paints: the depth buckets of the
 * drawing pass, the list of world effects, the grouping of numbers and the small drawing helpers.
 * The bucket and effect tests call the insert and update methods directly and then read the pools
 * and lists behind them. The drawing tests paint through host.Draw into a picture, which Row and
 * Column turn into strings, so that an expected shape can be read as text and compared pixel by
 * pixel.
 */
#include <limits>
#include <string>
#include <tuple>

#include "GameStateFixture.h"
#include "framework/graphics/Graphics.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using ZSortTest = GameStateTest;
using EffectTest = GameStateTest;
using DrawKitTest = GameStateTest;

// A type that takes its place in a bucket and draws nothing.
constexpr int SILENT = AppData::GOBJTYPE_MAPCHIP_COLOR;

// {id, depth} of each record in the order of the drawing pass.
std::vector<Int2> DrawOrder(const AppData& app) {
    std::vector<Int2> order;
    // Both bounds are inclusive. A bucket holds indices into the pool, not records, so the order
    // is by bucket first and by time of insertion within a bucket.
    for (int bucket = app.zsortObjectStart_; bucket <= app.zsortObjectLast_; ++bucket) {
        for (int slot = 0; slot < app.zsortObjectCount_[bucket]; ++slot) {
            const auto& object = app.gameObjectPool_[app.zsortObjects_[bucket][slot]];
            order.push_back({object[AppData::GOBJP_ID], object[AppData::GOBJP_DEPTH]});
        }
    }
    return order;
}

// A bucket holds ten records and the depths run from -120 to 599. Of the eleven records at depth 5
// the last, id 10, moves on to depth 6; ids 12 and 14 lie one step outside the range and vanish.
// Of ids 20 to 30 at depth 599 the eleventh has no deeper bucket to go to, so id 29 ends the
// order. That leaves 11 + 1 + 1 + 10 = 23 records.
TEST_F(ZSortTest, AFullDepthSpillsDeeperAndTheEndsDropWhatIsOutside) {
    app.ClearZSortObjects();
    EXPECT_THAT(DrawOrder(app), IsEmpty());

    for (int id = 0; id <= 10; ++id) app.InsertGameObject(SILENT, id, 5, 0, 0, 0, 0);
    app.InsertGameObject(SILENT, 11, 6, 0, 0, 0, 0);
    app.InsertGameObject(SILENT, 12, -121, 0, 0, 0, 0);
    app.InsertGameObject(SILENT, 13, -120, 0, 0, 0, 0);
    app.InsertGameObject(SILENT, 14, 600, 0, 0, 0, 0);
    for (int id = 20; id <= 30; ++id) app.InsertGameObject(SILENT, id, 599, 0, 0, 0, 0);

    const std::vector<Int2> order = DrawOrder(app);
    ASSERT_EQ(order.size(), 23u);
    EXPECT_EQ(order[0], (Int2{13, -120}));
    for (int id = 0; id < 10; ++id) EXPECT_EQ(order[1 + id], (Int2{id, 5}));
    // The spilled record carries the depth it ended at, 6 instead of 5, and stands before id 11
    // because it was inserted earlier.
    EXPECT_EQ(order[11], (Int2{10, 6}));
    EXPECT_EQ(order[12], (Int2{11, 6}));
    EXPECT_EQ(order.back(), (Int2{29, 599}));

    // The pool ends the frame's records whatever room the buckets have.
    app.ClearZSortObjects();
    // Ten records a depth fill each bucket exactly, so none spills: id 767 lands at 767 / 10 = 76.
    for (int i = 0; i < AppData::GAME_OBJECT_POOL_SIZE; ++i) app.InsertGameObject(SILENT, i, i / 10, 0, 0, 0, 0);
    // Depth 300 is empty, so only the full pool can refuse this record. Were it taken, it would be
    // the last in the order instead of id 767.
    app.InsertGameObject(SILENT, -1, 300, 0, 0, 0, 0);
    EXPECT_EQ(app.gameObjectPoolIndex_, AppData::GAME_OBJECT_POOL_SIZE);
    EXPECT_EQ(DrawOrder(app).back(), (Int2{767, 76}));
}

// The short form leaves out the fourth field, which then reads -1, as does the tenth when it is
// not given; the flag in the ninth is 0 by default.
TEST_F(ZSortTest, RecordsKeepTheirFieldsAndTheFormsFillTheRest) {
    app.ClearZSortObjects();
    app.InsertGameObject(AppData::GOBJTYPE_COM_SEB, 1, 2, 3, 4, 5, 6, 7, true, 8);
    app.InsertGameObject(AppData::GOBJTYPE_MAPCHIP, 1, 2, 4, 5, 6, 7);
    // The type of the last argument picks the form: with true the call is the short form with its
    // flag, while the same number of plain integers below is the long form without one.
    app.InsertGameObject(AppData::GOBJTYPE_MAPCHIP, 1, 2, 4, 5, 6, 7, true);
    app.InsertGameObject(AppData::GOBJTYPE_COM_SEB, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_THAT(app.gameObjectPool_[0], ElementsAre(6, 1, 2, 3, 4, 5, 6, 7, 1, 8));
    EXPECT_THAT(app.gameObjectPool_[1], ElementsAre(3, 1, 2, -1, 4, 5, 6, 7, 0, -1));
    EXPECT_THAT(app.gameObjectPool_[2], ElementsAre(3, 1, 2, -1, 4, 5, 6, 7, 1, -1));
    EXPECT_THAT(app.gameObjectPool_[3], ElementsAre(6, 1, 2, 3, 4, 5, 6, 7, 0, -1));
}

// Each tuple is kind, counter, rise speed and rise acceleration as they stand before any update. A
// wait is stored as a negative counter, so a wait of 10 starts at -10 and a coin with a wait of 2
// at -2.
TEST_F(EffectTest, RisingNumbersGetTheirParabolaAtTheStart) {
    app.AddEffectDamage(0, 0, 1, 0);
    app.AddEffectDamage2(0, 0, 1, 0);
    app.AddEffectMoneyUp(0, 0, 1, 10);
    app.AddEffectMoneyMonsterUp(0, 0, 1, 2);
    app.AddEffectCoin(0, 0, 2);
    app.AddEffectTownPP(0, 0, 1, 1, 0);
    std::vector<std::tuple<int, int, int, int>> records;
    for (const WorldEffect& effect : app.effect_) {
        records.emplace_back(effect.kind, effect.counter, effect.riseSpeed, effect.riseAcceleration);
    }
    EXPECT_THAT(records,
                ElementsAre(std::tuple{0, 0, 720, -120}, std::tuple{1, 0, 720, -120}, std::tuple{2, -10, -4000, 666},
                            std::tuple{3, -2, 0, 0}, std::tuple{4, -2, -320, 29}, std::tuple{24, 0, 400, -100}));
}

// Follows one list through 30 updates in all, checked after 2, 10, 23, 24, 29 and 30. An effect
// with a life of n ticks and a wait of w is gone after update n + w, so the money, with 20 + 10,
// outlasts the coins and the magic start although it was added first.
TEST_F(EffectTest, EachAgesOnceAnUpdateUntilItsLifeIsOver) {
    const auto kinds = [&] {
        std::vector<int> list;
        for (const WorldEffect& effect : app.effect_) list.push_back(effect.kind);
        return list;
    };
    const auto update = [&](int times) {
        while (times-- > 0) app.UpdateEffect();
    };
    app.AddEffectMoneyUp(0, 0, 1, 10);          // 20 ticks, after a wait of 10
    app.AddEffectCoin(0, 0, 0);                 // 23
    app.AddEffectCoin(0, 0, 0);                 // 23
    app.AddEffectMagicStart(0, 0);              // 24
    app.AddEffectSatSmoke(14, 0, 0, 0);         // a kind that never ages
    app.effectMagicAddList_.Add({4, 1, 7, 8});  // fire, 9 ticks, after a delay of 1

    update(2);
    ASSERT_EQ(app.effect_.Size(), 6);
    // The reference is used up before the next update, because that one removes the element from
    // the list.
    const WorldEffect& fire = app.effect_.LastElement();
    // The request {4, 1, 7, 8} has become an effect of kind 19 with value 4 at (7, 8); its second
    // number, the delay, is not among these fields. The counter is 1 after two updates, so eight
    // more bring it to its ninth tick.
    EXPECT_THAT((FixedArray{fire.kind, fire.counter, fire.value, fire.x, fire.y}), ElementsAre(19, 1, 4, 7, 8));
    EXPECT_THAT(app.effectMagicAddList_.List(), IsEmpty());

    update(8);
    // Ten updates are over: the fire is gone, and the money has only just finished its wait.
    EXPECT_THAT(kinds(), ElementsAre(2, 4, 4, 5, 14));
    // Update 23 ends both coins together, so two neighbours must leave the list in one pass
    // without the second being skipped.
    update(13);
    EXPECT_THAT(kinds(), ElementsAre(2, 5, 14));
    // The magic start has taken its place at index 1 and has one tick left of its 24.
    EXPECT_EQ(app.effect_[1].counter, 23);
    update(1);
    EXPECT_THAT(kinds(), ElementsAre(2, 14));
    // After 29 updates the money's counter is -10 + 29 = 19, one short of its life of 20.
    update(5);
    EXPECT_THAT(kinds(), ElementsAre(2, 14));
    update(1);
    EXPECT_THAT(kinds(), ElementsAre(14));
    // Thirty updates have left this counter where it began.
    EXPECT_EQ(app.effect_[0].counter, 0);

    // A magic without rows lives no longer than the update that starts it.
    app.effectMagicAddList_.Add({0, 0, 0, 0});
    update(1);
    EXPECT_THAT(kinds(), ElementsAre(14));
}

// GetFig counts digits alone, without sign or commas, and gives 1 for zero. The lowest value is
// listed because it has no positive counterpart in int64_t: text made by negating the number first
// could not come out right.
TEST(Numbers, AreGroupedByThousandsWithTheirSign) {
    constexpr int64_t LOWEST = std::numeric_limits<int64_t>::min();
    constexpr int64_t HIGHEST = std::numeric_limits<int64_t>::max();
    for (const auto& [value, text, digits] : {std::tuple<int64_t, const char16_t*, int>{0, u"0", 1},
                                              {-9, u"-9", 1},
                                              {10, u"10", 2},
                                              {-10, u"-10", 2},
                                              {999, u"999", 3},
                                              {1000, u"1,000", 4},
                                              {1000000, u"1,000,000", 7},
                                              {-1000000, u"-1,000,000", 7},
                                              {HIGHEST, u"9,223,372,036,854,775,807", 19},
                                              {LOWEST, u"-9,223,372,036,854,775,808", 19}}) {
        EXPECT_EQ(AppData::CommaSeparate(value), text) << value;
        EXPECT_EQ(AppData::GetFig(value), digits) << value;
    }
}

// A row of pixels as text: '.' black, '-' the meter's inner background, 'o' an empty and '#' a filled part of a
// column, 'l' and 'd' the light and dark blue of a scroll bar, 'O', 'I' and 'f' the outer and inner frame and the face
// of a blue box, '?' anything else.
std::string Row(const platform::Picture& picture, int x, int y, int width) {
    std::string row;
    for (int i = 0; i < width; ++i) {
        switch (picture.RgbAt(x + i, y)) {
            case 0x000000: row += '.'; break;
            case 0x404040: row += '-'; break;
            case 0x202020: row += 'o'; break;
            case 0x40FF80: row += '#'; break;
            case 0x4E55CD: row += 'l'; break;
            case 0x3517D8: row += 'd'; break;
            case 0x0B5DC4: row += 'O'; break;
            case 0x8AABDA: row += 'I'; break;
            case 0xF7FDF7: row += 'f'; break;
            default: row += '?';
        }
    }
    return row;
}

// Reads downwards one pixel at a time through Row, so both share the same letters and the first
// character is the topmost pixel.
std::string Column(const platform::Picture& picture, int x, int y, int height) {
    std::string column;
    for (int i = 0; i < height; ++i) column += Row(picture, x, y + i, 1);
    return column;
}

// Ten columns of 4 pixels make 40, and 35 of 100 is 14 of them: three columns full and 2 pixels of
// the fourth. A partly filled column fills from its foot, so the fourth is 'o' at y 12 and '#' at
// y 14. The width of 23 is a border and a gap, ten times a column with its gap, and the other
// border.
TEST_F(DrawKitTest, AMeterFillsWholeColumnsFirst) {
    const platform::Picture picture = host.Draw([](Graphics& g) {
        // On white, whatever the meter leaves untouched reads as '?', which shows its outer edge
        // on each side.
        g.SetColor(Graphics::WHITE);
        g.FillRect(0, 0, 240, 240);
        AppData::DrawMeter(g, 10, 10, 35, 100, 10, false, Graphics::ANCHOR_LEFT);
        AppData::DrawMeter(g, 56, 30, 35, 100, 10, true, Graphics::ANCHOR_RIGHT);
        // Centred on 21, a meter 23 wide begins at 21 - 11 = 10. With the last argument of 8 it
        // comes out only 4 pixels high.
        AppData::DrawMeter(g, 21, 50, 35, 100, 10, false, Graphics::ANCHOR_CENTER, 8);
    });
    // 23 pixels wide and 8 high, with columns 4 high from y + 2: three full, one half full.
    const std::string black(23, '.');
    const std::string inner = "." + std::string(21, '-') + ".";
    EXPECT_EQ(Row(picture, 9, 10, 25), "?" + black + "?");
    EXPECT_EQ(Row(picture, 9, 11, 25), "?" + inner + "?");
    EXPECT_EQ(Row(picture, 9, 12, 25), "?.-#-#-#-o-o-o-o-o-o-o-.?");
    EXPECT_EQ(Row(picture, 9, 14, 25), "?.-#-#-#-#-o-o-o-o-o-o-.?");
    EXPECT_EQ(Row(picture, 9, 15, 25), "?.-#-#-#-#-o-o-o-o-o-o-.?");
    EXPECT_EQ(Row(picture, 9, 16, 25), "?" + inner + "?");
    EXPECT_EQ(Row(picture, 9, 17, 25), "?" + black + "?");
    EXPECT_EQ(Row(picture, 9, 18, 25), std::string(25, '?'));
    // Reversed, it fills from the right; anchored right, it ends at x.
    EXPECT_EQ(Row(picture, 33, 32, 23), ".-o-o-o-o-o-o-o-#-#-#-.");
    EXPECT_EQ(Row(picture, 33, 34, 23), ".-o-o-o-o-o-o-#-#-#-#-.");
    EXPECT_EQ(Row(picture, 56, 34, 1), "?");
    // A low one has no inner background and columns 2 high from y + 1.
    EXPECT_EQ(Column(picture, 12, 49, 6), "?.##.?");
    // Here ten columns of 2 pixels make 20, of which 35 in 100 is 7: three full columns and the
    // lower pixel of the fourth, at x 18.
    EXPECT_EQ(Column(picture, 18, 49, 6), "?.o#.?");
    EXPECT_EQ(Row(picture, 10, 51, 23), "..#.#.#.o.o.o.o.o.o.o..");
}

// The last three arguments act as the first position shown, the highest position and the number in
// view. With positions 0 to 9 on 100 pixels each takes 10, so five in view make a thumb of 50, and
// position 8 puts its start at 80. Only 20 pixels are left there, and the thumb is cut to them
// instead of running past the track.
TEST_F(DrawKitTest, AScrollThumbStopsAtTheEndOfItsTrack) {
    const platform::Picture picture = host.Draw([](Graphics& g) {
        // On black, untouched pixels and the bare track beside its line both read as '.'.
        g.SetColor(Graphics::BLACK);
        g.FillRect(0, 0, 240, 240);
        AppData::DrawVerticalScroll(g, 10, 50, 4, 100, 0, 9, 5);
        AppData::DrawVerticalScroll(g, 20, 50, 4, 100, 8, 9, 5);
        AppData::DrawVerticalScroll(g, 30, 50, 4, 100, 9, 9, 5);
        AppData::DrawVerticalScroll(g, 40, 50, 4, 100, 0, 2, 5);
        AppData::DrawHorizontallScroll(g, 50, 10, 100, 4, 1, 3, 1);
    });
    const auto run = [](int length, char pixel) { return std::string(length, pixel); };
    // From y 50 to 150, beside the track line: the end caps at 50 and 147, and the thumb.
    EXPECT_EQ(Column(picture, 12, 50, 101), run(50, 'd') + run(47, '.') + "d...");
    EXPECT_EQ(Column(picture, 22, 50, 101), "d" + run(79, '.') + run(20, 'd') + ".");
    EXPECT_EQ(Column(picture, 32, 50, 101), "d" + run(89, '.') + run(10, 'd') + ".");
    // Five in view of three positions would need more than the whole track, so the thumb covers
    // exactly its 100 pixels.
    EXPECT_EQ(Column(picture, 42, 50, 101), run(100, 'd') + ".");
    // The track line, and the thumb's light corners.
    EXPECT_EQ(Column(picture, 21, 50, 101), "d" + run(79, 'l') + run(20, 'd') + ".");
    // The thumb that was cut to 20 pixels, from 130 to 149, still has a light corner at both ends.
    EXPECT_EQ(Column(picture, 20, 128, 24), "..l" + run(18, 'd') + "l..");
    // Positions 0 to 3 on 100 pixels take 25 each, so the thumb at position 1 runs from x 75 to
    // 99.
    EXPECT_EQ(Row(picture, 49, 10, 103), ".d" + run(24, '.') + "l" + run(23, 'd') + "l" + run(47, '.') + "d....");
}

// The arguments are two corners, the second exclusive: x runs from 10 to 19. The heights 20 to 30
// come out as 31 to 40, 11 pixels lower.
TEST_F(DrawKitTest, ABlueBoxStandsHalfTheTopBarLowerWithRoundedInnerCorners) {
    const platform::Picture picture = host.Draw([](Graphics& g) {
        g.SetColor(Graphics::BLACK);
        g.FillRect(0, 0, 240, 240);
        AppData::DrawBox2(g, 10, 20, 20, 30);
    });
    std::vector<std::string> rows;
    // One pixel more is read on every side, so a box that is too large shows up as well as one
    // that is too small.
    for (int y = 30; y <= 41; ++y) rows.push_back(Row(picture, 9, y, 12));
    EXPECT_THAT(rows, ElementsAre("............", ".OOOOOOOOOO.", ".OOIIIIIIOO.", ".OIIffffIIO.", ".OIffffffIO.",
                                  ".OIffffffIO.", ".OIffffffIO.", ".OIffffffIO.", ".OIIffffIIO.", ".OOIIIIIIOO.",
                                  ".OOOOOOOOOO.", "............"));
}

}  // namespace
