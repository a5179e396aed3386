// What the map enters into the depth-sorted pool, drawn from the packaged village.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/data/TenantData.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

using testing::ElementsAre;

namespace {

// Starts a game for each test and reads back what the map enters for drawing, so that a test can
// compare numbers instead of pixels.
class MapDrawTest : public testing::Test {
protected:
    MapDrawTest() {
        play.StartNewGame();
        play.DismissWindows();
    }

    // The pieces of the common set that the map enters, with the view on `site`: image, sprite and frame.
    std::vector<FixedArray<int, 3>> CommonPieces(const Ref<Tenant>& site) {
        Camera::GetInstance().SetDungeonPos(site);
        // Emptied first, or pieces from an earlier draw would be counted again.
        app.ClearZSortObjects();
        Graphics g;
        app.map_->Draw(g);
        std::vector<FixedArray<int, 3>> pieces;
        for (int i = 0; i < app.gameObjectPoolIndex_; ++i) {
            const auto& piece = app.gameObjectPool_[i];
            // The three numbers read below are compared with ids of the common set, so entries of
            // other types are left out.
            if (piece[AppData::GOBJP_TYPE] != AppData::GOBJTYPE_COM_SEB) continue;
            pieces.push_back({piece[AppData::GOBJP_IMG], piece[AppData::GOBJP_SEB], piece[AppData::GOBJP_FRAME]});
        }
        return pieces;
    }

    // Accepts the builder's image and the three stage images, whose ids follow one another.
    static bool IsSitePiece(const FixedArray<int, 3>& piece) {
        return piece[0] == AppData::RESCOM_IMG_BUILDANIME_CHARA ||
               (piece[0] >= AppData::RESCOM_IMG_BUILDANIME00 && piece[0] <= AppData::RESCOM_IMG_BUILDANIME00 + 2);
    }

    // Members are constructed in this order, so the harness exists before App() is asked.
    GameHarness play;
    AppData& app = GameHarness::App();
};

// Ninety ticks of building show three stages, and the builder rests for the last thirty.
TEST_F(MapDrawTest, AConstructionSiteShowsItsStageAndOneBuilder) {
    Ref<Tenant> site;
    for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
        if (tenant->GetTenantData()->type_ == TenantData::TYPE_TENANT) site = tenant;
    }
    ASSERT_TRUE(site);
    site->state_ = Tenant::STATE_BUILD;
    // Three equal stages of 30 ticks each; the checks below stand on both sides of 30 and of 60.
    site->buildTime_ = 90;
    GameHarness::Village().frame_ = 23 * 5 + 7;  // the swing's second-to-last pose

    // The stage of each cell, and the builder's frames.
    struct Site {
        std::vector<int> stages;
        std::vector<int> builder;
        bool operator==(const Site&) const = default;
    };
    // Draws the site as it looks after the given ticks and sorts its pieces into stages and
    // builder. A builder's image with any other sprite falls into the stage branch, where its
    // extra entry spoils the comparison.
    const auto sitePieces = [&](int ticks) {
        site->stateCnt_ = ticks;
        Site seen;
        for (const FixedArray<int, 3>& piece : CommonPieces(site)) {
            const int img = piece[0], seb = piece[1];
            if (img == AppData::RESCOM_IMG_BUILDANIME_CHARA && seb == AppData::RESCOM_SEB_BUILDANIME_CHARA) {
                seen.builder.push_back(piece[2]);
            } else if (IsSitePiece(piece)) {
                // Image and sprite of a stage have to be chosen together.
                EXPECT_EQ(seb - AppData::RESCOM_SEB_BUILDANIME00, img - AppData::RESCOM_IMG_BUILDANIME00);
                seen.stages.push_back(img - AppData::RESCOM_IMG_BUILDANIME00);
            }
        }
        return seen;
    };
    // One stage piece for each cell of the site, but a single builder for the whole of it.
    const auto expected = [&](int stage, int builderFrame) {
        return Site{std::vector<int>(site->mapchips_.Length(), stage), {builderFrame}};
    };
    EXPECT_EQ(sitePieces(0), expected(0, 1));
    EXPECT_EQ(sitePieces(29), expected(0, 1));
    EXPECT_EQ(sitePieces(30), expected(1, 4));
    EXPECT_EQ(sitePieces(59), expected(1, 4));
    EXPECT_EQ(sitePieces(60), expected(2, 0));
    GameHarness::Village().frame_ = 3;
    // The builder's pose follows the village's frame_, not the site's own count: ticks 0 and 29
    // showed the same pose, and a new frame_ shows another within the same stage.
    EXPECT_EQ(sitePieces(10), expected(0, 2));

    site->state_ = Tenant::STATE_NORMAL;
    // A finished facility enters neither stage nor builder, whatever its count.
    EXPECT_EQ(sitePieces(0), Site{});
}

}  // namespace
