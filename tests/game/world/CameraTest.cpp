/*
 * Checks the conversions between world, screen, camera and cell coordinates, then the moving
 * cursor and what it selects. World positions go to screen positions with y upward, and from there
 * to view positions with y downward. Much of the camera's state is static and outlives a single
 * test, so the tests set the parts they depend on first. The cursor and selection tests run in a
 * started game, because they need input, agents and facilities.
 */
#include "game/world/Camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

namespace {

TEST(Camera, ConvertsBetweenTheWorldAndTheScreen) {
    // A cell is 100 world units wide. One cell along x moves 30 right and 15 down, one along z 30
    // right and 15 up, and height adds straight to y.
    EXPECT_EQ(Camera::ConvertGlobalToScreen({100, 0, 0}), (Int2{30, -15}));
    EXPECT_EQ(Camera::ConvertGlobalToScreen({100, 20.9f, 100}), (Int2{60, 20}));
    EXPECT_EQ(Camera::ConvertScreenToGlobal(Int2{30, 15}), Vector3D(0, 0, 100));
    // The division cuts toward zero, so -50 still falls in cell 0, while 250 falls in cell 2.
    EXPECT_EQ(Camera::ConvertGlobalToAddress({-50, 0, 250}), (Int2{0, 2}));
    // This form counts half cells of 50 units: 149 is in the third, index 2, and 50 opens the
    // second, index 1.
    EXPECT_EQ(Camera::ConvertGlobalToAddress2({149, 0, 50}), (Int2{2, 1}));
    EXPECT_EQ(Camera::ConvertAddressToScreen({2, 3}), (Int2{150, 15}));
}

TEST(Camera, FindsEveryCellUnderTheMiddleOfItsBox) {
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const Int2 corner = Map::GetCellScreenPos(x, y);
            // Screen y grows upward, so the middle lies below the corner by subtraction.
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
    // Ten pixels up on the screen is ten less in the view: 140 becomes 130, while x grows alike in
    // both.
    EXPECT_EQ(Camera::ConvertScreenToCamera(436, -62), (Int2{130, 130}));
}

// At 20 ticks a second, a held key moves the cursor 3 pixels a tick, from the fifth tick 6 and from the 22nd 12; a
// diagonal follows the grid at half the height.
TEST(Camera, AHeldKeySpeedsTheCursorUpTwice) {
    GameHarness play;
    play.StartNewGame();
    play.PlayTicks(5);
    play.DismissWindows();
    // Returns the cursor's movement in each tick while the keys are held, and checks on the way
    // that the camera stays on the cursor.
    const auto steps = [&](std::initializer_list<platform::Key> keys, int ticks) {
        for (const platform::Key key : keys) play.Input().SetKey(key, true);
        std::vector<Int2> moves;
        for (int tick = 0; tick < ticks; ++tick) {
            const Vector3D before = Camera::cursor_pos;
            play.Step();
            moves.push_back({ToInt(Camera::cursor_pos.x_ - before.x_), ToInt(Camera::cursor_pos.y_ - before.y_)});
            EXPECT_EQ(Camera::pos, Camera::cursor_pos);
        }
        // The extra tick lets the game see the release; otherwise the next run would carry on at
        // the speed reached here instead of starting slowly.
        for (const platform::Key key : keys) play.Input().SetKey(key, false);
        play.Step();
        return moves;
    };

    std::vector<Int2> up(4, {0, 3});
    up.insert(up.end(), 17, {0, 6});
    up.insert(up.end(), 2, {0, 12});
    EXPECT_EQ(steps({platform::Key::UpArrow}, 23), up);

    // The fastest diagonal step is 10 by 5, so it does not double again like the step from 4 to 8.
    std::vector<Int2> upAndRight(4, {4, 2});
    upAndRight.insert(upAndRight.end(), 17, {8, 4});
    upAndRight.insert(upAndRight.end(), 2, {10, 5});
    EXPECT_EQ(steps({platform::Key::DownArrow, platform::Key::RightArrow}, 23).front(), (Int2{4, -2}));
    EXPECT_EQ(steps({platform::Key::UpArrow, platform::Key::RightArrow}, 23), upAndRight);
}

// The agent nearest to the middle of its box wins, ties going by the exchange sort; without one, the facility under the
// cursor, else a quest there.
TEST(Camera, SelectsTheNearestAgentElseAFacilityElseAQuest) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    AppData& app = GameHarness::App();
    Camera& camera = Camera::GetInstance();
    camera.cursorCnt_ = 0;

    // Far beyond the village, where no one walks.
    constexpr Int2 CURSOR = {5000, 5000};
    // An agent's box has its middle 14 above its screen position, so a distance of 0 puts the
    // middle right on the cursor, a positive one below it and a negative one above.
    const auto agentAt = [&](int dx, int distance, bool isMonster, bool hidden = false) {
        const Ref<Character2> agent = New<Character2>();
        agent->objType_ = isMonster ? Character2::OBJTYPE_MONSTER : Character2::OBJTYPE_HUMAN;
        agent->screen_pos_ = {CURSOR[0] + dx, CURSOR[1] - 14 - distance};
        if (hidden) agent->FlagOn(Character2::FLG_NOTDISP);
        (isMonster ? app.monsters_ : app.humans_).Add(agent);
        return agent;
    };
    // Clearing first keeps an earlier result from passing for a new one.
    const auto select = [&] {
        camera.ClearSelection();
        camera.Collision(CURSOR[0], CURSOR[1]);
    };

    // A hidden human, nearest of all, must be passed over. It stays there for the rest of the
    // test.
    agentAt(0, 0, false, true);
    const Ref<Character2> human = agentAt(7, 3, false);
    const Ref<Character2> monster = agentAt(-7, 3, true);
    select();
    EXPECT_EQ(camera.subPlayer_, human);
    EXPECT_EQ(camera.subMonster_, nullptr);

    // Farther, nearer, as near: the exchange sort puts the third first.
    human->screen_pos_[1] -= 2;
    // The hidden flag does not shield a monster as it does a human: this one is chosen. A
    // different sort could let the other monster win the tie.
    const Ref<Character2> hiddenMonster = agentAt(7, -3, true, true);  // as near as the other monster
    select();
    EXPECT_EQ(camera.subMonster_, hiddenMonster);
    EXPECT_EQ(camera.subPlayer_, nullptr);

    for (const Ref<Character2>& agent : {human, monster, hiddenMonster}) agent->screen_pos_[1] -= 50;
    Ref<Tenant> shop;
    for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
        if (tenant->GetTenantData()->type_ == TenantData::TYPE_TENANT) shop = tenant;
    }
    ASSERT_TRUE(shop);
    const auto quest = New<Quest>();
    quest->address_ = shop->baseAddress_;
    app.quests_.AddElement(quest);
    // Facilities and quests are looked up by this cell, not by the point given to Collision, which
    // is far from the shop.
    Camera::camera_address = shop->baseAddress_;
    select();
    EXPECT_EQ(camera.subTenant_, shop);
    EXPECT_EQ(camera.subQuest_, nullptr);

    // The facility is found through its map cell, so emptying that is enough to uncover the quest,
    // though the shop stays in tenantList_.
    Map::CellAt(shop->baseAddress_).tenant_ = nullptr;
    select();
    EXPECT_EQ(camera.subTenant_, nullptr);
    EXPECT_EQ(camera.subQuest_, quest);
    Map::CellAt(shop->baseAddress_).tenant_ = shop;

    // A hidden cursor selects nothing.
    camera.cursorCnt_ = Camera::CURSOR_MAX;
    select();
    EXPECT_EQ(camera.subTenant_, nullptr);
}

}  // namespace
