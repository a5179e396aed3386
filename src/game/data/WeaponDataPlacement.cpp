// Where a weapon is held. Each table has a block for each weapon type, and in it a row of frames for each direction.
#include "game/data/WeaponData.h"

namespace {

using Frames = Array<Int2>;
using Directions = Array<Frames>;

// Four frames that go back and forth between two positions.
Frames Alternate(Int2 even, Int2 odd) {
    return {even, odd, even, odd};
}

// The step of a walk lowers the hand by a pixel.
Frames Bob(int x, int y) {
    return Alternate({x, y}, {x, y + 1});
}

// Four frames that rest on the third position.
Frames Swing(Int2 raised, Int2 midway, Int2 struck) {
    return {raised, midway, struck, struck};
}

const Directions POLE_SWING = {
    Swing({-13, -28}, {2, -25}, {3, -15}),
    Swing({-15, -29}, {0, -29}, {3, -11}),
    Swing({-10, -29}, {-24, -29}, {-24, -11}),
    Swing({-8, -28}, {-23, -25}, {-25, -15}),
};

constexpr FixedArray<int, 4> FRONT{1, 1, 1, 1};
constexpr FixedArray<int, 4> BEHIND{-1, -1, -1, -1};

}  // namespace

const FixedArray<Table<int, 4, 4>, 4> WeaponData::WEAPON_DEPTH = {
    {FRONT, BEHIND, BEHIND, FRONT},
    {BEHIND, FRONT, FRONT, BEHIND},
    {FRONT, BEHIND, BEHIND, FRONT},
    {FRONT, BEHIND, BEHIND, FRONT},
};

const WeaponData::PlacementTable WeaponData::WEAPON_WALK_POS = {
    {Bob(-3, -28), Bob(-3, -28), Bob(-18, -28), Bob(-18, -28)},
    {Bob(-7, -22), Bob(-7, -22), Bob(-15, -22), Bob(-15, -22)},
    {Bob(-5, -28), Bob(-5, -28), Bob(-20, -28), Bob(-20, -28)},
    {Bob(-9, -38), Bob(-9, -37), Bob(-22, -37), Bob(-23, -38)},
};

const WeaponData::PlacementTable WeaponData::WEAPON_SLASH_POS = {
    {
        Swing({-13, -28}, {2, -26}, {3, -16}),
        Swing({-15, -29}, {0, -29}, {3, -11}),
        Swing({-10, -29}, {-24, -29}, {-24, -11}),
        Swing({-8, -28}, {-23, -25}, {-24, -16}),
    },
    {
        Alternate({-4, -21}, {-4, -22}),
        Alternate({-2, -22}, {-4, -22}),
        Alternate({-19, -22}, {-12, -22}),
        Alternate({-17, -22}, {-12, -22}),
    },
    POLE_SWING,
    {
        Swing({-22, -35}, {-3, -37}, {1, -22}),
        Swing({-22, -36}, {-5, -36}, {1, -15}),
        Swing({-10, -36}, {-27, -36}, {-34, -15}),
        Swing({-10, -35}, {-27, -36}, {-33, -22}),
    },
};

const WeaponData::PlacementTable WeaponData::WEAPON_SPEAR_POS = {
    POLE_SWING,
    {{{-4, -21}, {-4, -22}}, {{-2, -22}, {-4, -22}}, {{-19, -22}, {-12, -22}}, {{-17, -22}, {-12, -22}}},
    {{{-12, -27}, {0, -29}}, {{-9, -26}, {0, -22}}, {{-14, -28}, {-24, -24}}, {{-15, -25}, {-24, -28}}},
    POLE_SWING,
};

const WeaponData::PlacementTable WeaponData::WEAPON_MAGIC_POS = {
    {{{-5, -36}, {1, -19}}, {{-4, -36}, {1, -15}}, {{-19, -37}, {-27, -14}}, {{-17, -36}, {-25, -18}}},
    {{{-4, -35}, {-1, -25}}, {{-4, -35}, {-2, -23}}, {{-17, -35}, {-18, -22}}, {{-17, -34}, {-18, -23}}},
    {{{-5, -36}, {-4, -28}}, {{-4, -36}, {-6, -25}}, {{-22, -37}, {-24, -24}}, {{-20, -36}, {-23, -27}}},
    {{{-9, -45}, {1, -24}}, {{-8, -46}, {2, -16}}, {{-24, -46}, {-34, -16}}, {{-23, -46}, {-33, -24}}},
};
