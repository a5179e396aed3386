// The settings that every screen of the game keeps as touch values.
#include "game/form/MyFormBase.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/cfg/Config.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/util/Property.h"
#include "game/form/TitleForm.h"
#include "game/surface/GameView.h"
#include "support/game/GameHarness.h"

namespace {

using V = GameView;

TEST(MyFormBase, CountsAndTouchValuesKeepTheirRange) {
    EXPECT_EQ(MyFormBase::NextCount(std::numeric_limits<int>::max() - 1), 0);
    // 196607 is 0x2FFFF: the -1 fills only the low half, and the high half still holds a kind. A
    // plain OR with -1 would give -1 and lose the kind.
    EXPECT_EQ(MyFormBase::Tv(V::VALUE_SELECT, -1), 196607);
    EXPECT_EQ(MyFormBase::GetBoxHeaderY(100), 84);
    EXPECT_EQ(MyFormBase::GetBoxFooterY(100), 104);
}

TEST(MyFormBase, SettingsAreTouchValuesOfEveryScreen) {
    GameHarness play;
    play.BootToTitle();
    // The qualified calls below run the base's own code even where the title overrides it.
    MyFormBase& screen = *play.App().frmTitle_;  // through the base, which the title extends
    SoundPlayer& sound = SoundPlayer::GetInstance();
    const Array<int>& system = play.App().sysSave_->ints;

    // The low half of the kind does not count.
    screen.MyFormBase::SetTouchValue(V::VALUE_BGM_VOLUME + 5, 2);
    // Set with + 5 and read with + 7: both fall under the same kind, so they reach one setting.
    EXPECT_EQ(screen.MyFormBase::GetTouchValue(V::VALUE_BGM_VOLUME + 7, 0), 2);
    // The level is not the volume itself: level 2 becomes 102 in the player.
    EXPECT_EQ(sound.volume_[SoundBase::TYPE_MUSIC], 102);
    screen.MyFormBase::SetTouchValue(V::VALUE_SE_VOLUME, 0);
    EXPECT_TRUE(sound.mute_[SoundBase::TYPE_EFFECT]);
    EXPECT_EQ(system[AppData::SYSSAVEI_SE_LEVEL], 0);

    // The level that is set already leaves the player alone.
    sound.SetVolume(SoundBase::TYPE_MUSIC, 7);
    // The 7 went straight to the player, so the stored level is still 2. Applying it again would
    // bring back 102.
    screen.MyFormBase::SetTouchValue(V::VALUE_BGM_VOLUME, 2);
    EXPECT_EQ(sound.volume_[SoundBase::TYPE_MUSIC], 7);

    screen.MyFormBase::SetTouchValue(V::VALUE_CURRENCY, 0);
    EXPECT_EQ(MyFormBase::YEN(u"円", 12345), u"¥12,345");
    screen.MyFormBase::SetTouchValue(V::VALUE_CURRENCY, 1);
    // The second currency counts hundreds and drops the rest: 12345 gives 123.
    EXPECT_EQ(MyFormBase::YEN(u"円", 12345), u"$123");

    Config::ADMOB_ENABLE = true;
    screen.MyFormBase::SetTouchValue(V::VALUE_ORIENTATION, 0);
    // While the flag is on, the orientation reads as -1, even just after a 0 was set.
    EXPECT_EQ(screen.MyFormBase::GetTouchValue(V::VALUE_ORIENTATION, 0), -1);
    Config::ADMOB_ENABLE = false;
    screen.MyFormBase::SetTouchValue(V::VALUE_ORIENTATION, 0);
    EXPECT_EQ(system[AppData::SYSSAVEI_SCREEN_ORIENTATION], 0);

    // An unknown kind is an error only for a developer.
    constexpr int UNKNOWN = 0x50000;
    EXPECT_EQ(screen.MyFormBase::GetTouchValue(UNKNOWN, 0), 0);
    EXPECT_NO_THROW(screen.MyFormBase::SetTouchValue(UNKNOWN, 1));
    Config::PRINT = true;
    try {
        // The 3 in the low half is dropped before the error is built: the message says 327680,
        // which is 0x50000, not 327683.
        screen.MyFormBase::GetTouchValue(UNKNOWN | 3, 0);
        ADD_FAILURE() << "a developer's build took an unknown kind";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), u"getTouchValue() : not found value type (327680)");
    }
    EXPECT_THROW(screen.MyFormBase::SetTouchValue(UNKNOWN, 1), ArgumentException);
    // The flag is static and outlives this test, so it must be put back for those that follow in
    // the process.
    Config::PRINT = false;
}

}  // namespace
