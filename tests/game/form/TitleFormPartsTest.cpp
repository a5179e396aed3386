// What the title screen does without its pictures.
#include <gtest/gtest.h>

#include "framework/compat/JRandom.h"
#include "framework/util/Property.h"
#include "game/form/TitleForm.h"
#include "game/main/AppData.h"
#include "game/main/MyConfig.h"
#include "game/world/GameUtil.h"

namespace {

TEST(TitleFormParts, WalkersEnterAtAnEdgeAndLeaveBeyondTheOther) {
    // The fixed seed makes the walkers repeat from run to run, though the checks below accept
    // either direction.
    GameUtil::random.SetSeed(1);
    TitleForm title;
    title.Update_titleAnime();
    const auto& first = title.ta_data[0];
    ASSERT_TRUE(first[TitleForm::HOBJP_EXIST]);
    const bool rightwards = first[TitleForm::HOBJP_DIRECT] == 1;
    EXPECT_EQ(first[TitleForm::HOBJP_PX], rightwards ? 0 : 240);

    // A walker moves one unit per update, so 250 updates take it from 0 to 250 or from 240 to -10,
    // ten units past the far edge either way.
    for (int i = 0; i < 250; ++i) title.Update_titleAnime();
    EXPECT_EQ(first[TitleForm::HOBJP_PX], rightwards ? 250 : -10);
    EXPECT_TRUE(title.ta_data[2][TitleForm::HOBJP_EXIST]);
    title.apeear_cnt = 0;
    title.Update_titleAnime();
    EXPECT_FALSE(first[TitleForm::HOBJP_EXIST]);
}

TEST(TitleFormParts, BannerTapsAreKeptInTheSystemSave) {
    AppData game;
    AppData::instance_ = &game;
    game.sysSave_ = New<Property>();
    game.sysSave_->bins = Array<Bytes>(AppData::SYSSAVEB_END);
    // A reference, so the checks below see what the title writes into this entry.
    Bytes& stored = game.sysSave_->bins[AppData::SYSSAVEB_TAVROAD];

    TitleForm title;
    title.LoadTvaroAdClickNum();
    title.UpdateTavroAdClickNum();
    title.UpdateTavroAdClickNum();
    // The count is kept in two bytes, high byte first, so two taps give 0, 2.
    EXPECT_EQ(std::vector(stored.begin(), stored.end()), (std::vector<uint8_t>{0, 2}));
    TitleForm later;
    later.LoadTvaroAdClickNum();
    EXPECT_EQ(later.tavroAdClickNum_, 2);

    // One byte is too short for the count: loading throws, and the 2 loaded before drops to 0.
    stored = Bytes{7};
    EXPECT_ANY_THROW(later.LoadTvaroAdClickNum());
    EXPECT_EQ(later.tavroAdClickNum_, 0);

    // With this flag set a tap stores nothing; a write would have made the entry two bytes long.
    MyConfig::AMAZON = true;
    later.UpdateTavroAdClickNum();
    EXPECT_EQ(stored.Length(), 1);
}

}  // namespace
