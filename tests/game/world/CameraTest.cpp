#include "game/world/Camera.h"

#include <gtest/gtest.h>

#include "game/world/Map.h"

namespace {

TEST(Camera, ConvertsBetweenTheWorldAndTheScreen) {
    EXPECT_EQ(Camera::ConvertGlobalToScreen({100, 0, 0}), (Int2{30, -15}));
    EXPECT_EQ(Camera::ConvertGlobalToScreen({100, 20.9f, 100}), (Int2{60, 20}));
    EXPECT_EQ(Camera::ConvertScreenToGlobal(Int2{30, 15}), Vector3D(0, 0, 100));
    EXPECT_EQ(Camera::ConvertGlobalToAddress({-50, 0, 250}), (Int2{0, 2}));
    EXPECT_EQ(Camera::ConvertGlobalToAddress2({149, 0, 50}), (Int2{2, 1}));
    EXPECT_EQ(Camera::ConvertAddressToScreen({2, 3}), (Int2{150, 15}));
}

TEST(Camera, FindsEveryCellUnderTheMiddleOfItsBox) {
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const Int2 corner = Map::GetCellScreenPos(x, y);
            const Int2 middle = {corner[0] + Map::STEP_W / 2, corner[1] - Map::STEP_H / 2};
            ASSERT_EQ(Camera::ConvertGlobalToScreen(Map::GetGlobalPosFromAddress(x, y)), middle);
            ASSERT_EQ(Camera::ConvertScreenToAddress(middle), (Int2{x, y}));
        }
    }
}

TEST(Camera, PutsItsCentreInTheMiddleOfTheViewWithYDownward) {
    Camera().Init();
    Camera::SetDrawCenter(0, 0, 240, 280);
    EXPECT_EQ(Camera::ConvertScreenToCamera(426, -72), (Int2{120, 140}));
    EXPECT_EQ(Camera::ConvertScreenToCamera(436, -62), (Int2{130, 130}));
}

}  // namespace
