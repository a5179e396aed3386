/*
 * Checks that the balance stops at zero and outlives its object: 5 - 7 gives 0, so after adding 3
 * a second object reads 3, not 1.
 */
#include <gtest/gtest.h>

#include "game/system/MyTapjoy.h"
#include "support/TempDir.h"

TEST(Tapjoy, KeepsABalanceThatNeverFallsBelowZero) {
    const TempDataDir data;
    Tapjoy& wall = MyTapjoy::GetInstance();
    EXPECT_EQ(&wall, &MyTapjoy::GetInstance());
    wall.Init();
    wall.AddBalance(5);
    wall.SubBalance(7);
    wall.AddBalance(3);
    EXPECT_FALSE(wall.ShowOffers());
    EXPECT_EQ(wall.GetOfferState(), Tapjoy::OfferState::Failed);
    delete &wall;

    Tapjoy next(u"", u"wall", false);
    next.Init();
    EXPECT_EQ(next.GetBalance(), 3);
}
