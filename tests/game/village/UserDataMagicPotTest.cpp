/*
 * Follows the magic pot from the throw of an item to the window that shows the development.
 * SetMPotParam and OpenMPotDevelWindow work on the same mpotParam_ array: a throw raises an
 * element at once, leaves a further gain pending and notes the week, and opening the window in a
 * later week turns pending gain and material into element points and knowledge. Time passes only
 * when a test raises the saved week.
 */
#include "game/data/ItemData.h"
#include "game/form/GameScreenFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using MagicPot = GameScreenTest;

TEST_F(MagicPot, ThrownItemsAreDigestedOneAWeek) {
    const Ref<ItemData> ember = New<ItemData>();
    ember->mpotValue_ = {4, 0, 0, 0};
    const int week = UserData::GetGameStartWeekNum();
    // Each throw adds its 4 at once, 3 x 4 = 12, and leaves half of it pending, 6 in all.
    for (int i = 0; i < 3; ++i) UserData::SetMPotParam(ember);
    const auto& pot = village.mpotParam_;
    EXPECT_EQ(pot[UserData::MPOTP_M1], 12);
    EXPECT_EQ(pot[UserData::MPOTP_M1_ADD], 6);
    EXPECT_EQ(pot[UserData::MPOTP_LASTSEE], week);

    village.OpenMPotDevelWindow();
    EXPECT_THAT(WindowTypes(), IsEmpty()) << "nothing to digest in the week of the throw";

    // Two weeks digest two of the three materials: the element goes from 12 to 15, 6 - 3 = 3 stays
    // pending, and knowledge gains one for each material.
    SaveInt(AppData::SAVEI_WEEK) += 2;
    village.OpenMPotDevelWindow();
    EXPECT_EQ(pot[UserData::MPOTP_M1], 15) << "two thirds of the pending gain, truncated: 66 x 6 / 100";
    EXPECT_EQ(pot[UserData::MPOTP_M1_ADD], 3);
    EXPECT_EQ(pot[UserData::MPOTP_KNOWLEDGE], 2);
    EXPECT_EQ(pot[UserData::MPOTP_MATERIAL], 1);
    EXPECT_EQ(pot[UserData::MPOTP_LOSTMATERIAL], 2);
    EXPECT_EQ(pot[UserData::MPOTP_LASTSEE], week + 2);
    EXPECT_THAT(WindowTypes(), ElementsAre(SubForm::TYPE_DEVELMP_OPEN_PARAM));
}

// Weak items bring no gain, so no badge announces the development; a full pot is emptied all the same.
TEST_F(MagicPot, AFullPotOfWeakItemsGivesThreeElementsOneEach) {
    auto& pot = village.mpotParam_;
    const int capacity = UserData::MPOTP_CAPACITY[pot[UserData::MPOTP_POTLV]];
    pot[UserData::MPOTP_MATERIAL] = capacity;
    pot[UserData::MPOTP_KNOWLEDGE] = 3;
    // Puts the last look capacity - 1 weeks back, so the single week added further down makes the
    // pot due.
    pot[UserData::MPOTP_LASTSEE] = UserData::GetGameStartWeekNum() - capacity + 1;

    village.OpenMPotDevelWindow();
    EXPECT_EQ(pot[UserData::MPOTP_MATERIAL], capacity) << "a week short of the capacity";
    EXPECT_THAT(WindowTypes(), IsEmpty());

    SaveInt(AppData::SAVEI_WEEK) += 1;
    EXPECT_EQ(village.IsOpenMPotDevelWindow(), 0);
    village.OpenMPotDevelWindow();
    EXPECT_THAT(village.mpotOpenUpParam, ElementsAre(1, 1, 1, 0));
    EXPECT_EQ(pot[UserData::MPOTP_M1], 1);
    EXPECT_EQ(pot[UserData::MPOTP_M3], 1);
    EXPECT_EQ(pot[UserData::MPOTP_M4], 0);
    EXPECT_EQ(pot[UserData::MPOTP_KNOWLEDGE], 3 + capacity);
    EXPECT_EQ(pot[UserData::MPOTP_MATERIAL], 0);
    EXPECT_THAT(WindowTypes(), ElementsAre(SubForm::TYPE_DEVELMP_OPEN_PARAM));
}

}  // namespace
