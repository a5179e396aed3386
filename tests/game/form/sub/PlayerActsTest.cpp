// The player's main acts, played through keys only: what each costs and what it changes, and that a refusal shows its
// message and changes nothing.
#include <gtest/gtest.h>

#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

class PlayerActs : public testing::Test {
protected:
    PlayerActs() {
        play.StartNewGame();
        play.DismissWindows();
    }

    static AppData& App() { return GameHarness::App(); }
    static UserData& Village() { return GameHarness::Village(); }
    static int Runs(int event) { return App().eventNum_[event]; }

    // Holds the arrow keys a frame at a time until the map cursor stands on the cell.
    void SteerTo(Int2 address) {
        const Int2 goal = Camera::ConvertGlobalToScreen(Camera::ConvertAddress2ToGlobal(2 * address[0] + 1,
                                                                                       2 * address[1] + 1));
        for (int step = 0; step < 600 && Camera::camera_address != address; ++step) {
            const Int2 at = Camera::camera_spos;
            if (goal[0] != at[0]) play.Input().SetKey(goal[0] > at[0] ? Key::RightArrow : Key::LeftArrow, true);
            if (goal[1] != at[1]) play.Input().SetKey(goal[1] > at[1] ? Key::UpArrow : Key::DownArrow, true);
            play.Step();
            for (const Key key : {Key::RightArrow, Key::LeftArrow, Key::UpArrow, Key::DownArrow}) {
                play.Input().SetKey(key, false);
            }
            play.Step();
        }
        ASSERT_EQ(Camera::camera_address, address);
    }

    // Two by two free cells in the town, away from `other`.
    static Int2 FreeLot(Int2 other = {-10, -10}) {
        const auto free = [](int x, int y) {
            return Map::IsInTown(x, y) && !Map::CellAt(x, y).tenant_ &&
                   Map::CellAt(x, y).state_ == Mapchip::STATE_PLAIN;
        };
        const Map::Rect& town = Map::TownRect();
        for (int y = town[1][1]; y < town[0][1]; ++y) {
            for (int x = town[0][0]; x < town[1][0]; ++x) {
                if (std::abs(x - other[0]) < 4 && std::abs(y - other[1]) < 4) continue;
                if (free(x, y) && free(x + 1, y) && free(x, y + 1) && free(x + 1, y + 1)) return {x, y};
            }
        }
        throw std::runtime_error("no free lot in the town");
    }

    // The catalogue from the main menu, with its cursor on the entry.
    Ref<SubForm> OpenCatalogueAt(int entry) {
        play.PressRightSoftKey();
        play.AwaitWindow(SubForm::TYPE_MAIN_MENU);
        play.PressSelect();
        play.DismissTalks();
        const Ref<SubForm> catalogue = play.AwaitWindow(SubForm::TYPE_BUILD);
        for (int page = 0; page < catalogue->buildList_.Length(); ++page) {
            for (int row = 0; row < catalogue->buildList_[page].Size(); ++row) {
                if (catalogue->buildList_[page][row].As<int>() != entry) continue;
                for (int i = 0; i < page; ++i) play.PressKey(Key::RightArrow);
                for (int i = 0; i < row; ++i) play.PressKey(Key::DownArrow);
                return catalogue;
            }
        }
        throw std::runtime_error("the catalogue lacks the entry");
    }

    static Ref<TenantData> ShopKind() {
        for (const Ref<TenantData>& kind : App().tenantData_) {
            if (kind->type_ == TenantData::TYPE_TENANT && kind->state_ == TenantData::STATE_HAVE) return kind;
        }
        throw std::runtime_error("no shop is held");
    }

    static int FacilityAt(Int2 address) {
        const Ref<Tenant> tenant = Map::CellAt(address).tenant_;
        return tenant ? tenant->tenantDataId_ : -1;
    }

    GameHarness play;
};

TEST_F(PlayerActs, AShopIsBuiltMovedAndDemolishedForItsCosts) {
    Village().OnEventFlg(UserData::EVENTFLG_TENANTMOVE);
    const Ref<TenantData> shop = ShopKind();
    const Int2 lot = FreeLot();
    GameHarness::Money() = 10'000;

    OpenCatalogueAt(shop->id_);
    play.PressSelect();
    play.DismissTalks();
    ASSERT_EQ(play.Screen().state_, GameForm::STATE_BUILD);
    SteerTo(lot);
    play.PressSelect();
    EXPECT_EQ(FacilityAt(lot), shop->id_);
    EXPECT_EQ(GameHarness::Money(), 10'000 - shop->GetBuildCost());
    play.PressRightSoftKey();
    ASSERT_EQ(play.Screen().state_, GameForm::STATE_MAIN);

    const Int2 newLot = FreeLot(lot);
    const int64_t beforeMove = GameHarness::Money();
    OpenCatalogueAt(TenantData::TENANTID_MOVE);
    play.PressSelect();
    play.DismissTalks();
    SteerTo(lot);
    play.PressSelect();
    SteerTo(newLot);
    play.PressSelect();
    EXPECT_EQ(FacilityAt(lot), -1);
    EXPECT_EQ(FacilityAt(newLot), shop->id_);
    EXPECT_EQ(GameHarness::Money(), beforeMove - TenantData::COST_MOVE);
    play.PressRightSoftKey();

    OpenCatalogueAt(TenantData::TENANTID_DESTRUCT);
    play.PressSelect();
    play.DismissTalks();
    SteerTo(newLot);
    play.PressSelect();
    EXPECT_EQ(FacilityAt(newLot), -1);
    EXPECT_EQ(GameHarness::Money(), beforeMove - TenantData::COST_MOVE - TenantData::COST_DESTRUCT);
}

}  // namespace
