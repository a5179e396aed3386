// The window in which the volunteers for a quest walk in, and leave behind the post of the hall's door.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/data/CharacterData.h"
#include "game/village/UserData.h"
#include "support/game/GameHarness.h"

namespace {

bool Differ(platform::Pixel a, platform::Pixel b) {
    return a.r != b.r || a.g != b.g || a.b != b.b;
}

// The hall's picture with one volunteer in it, or none: `Shot` puts them at a clock of their walk (the window's frame
// moves it on by one) with a balloon or none, and takes a screenshot.
class QuestGatherWindow : public ::testing::Test {
protected:
    void SetUp() override {
        play_.StartNewGame();
        play_.DismissTalks();
        play_.Open(window_);
        ASSERT_TRUE(play_.IsOnTop(SubForm::TYPE_QUEST_GATHERANIME));
    }

    platform::Picture Shot(std::optional<int> clock, int balloon = -1) {
        window_->ary1.RemoveAllElements();
        window_->ary2.RemoveAllElements();
        const int volunteer = play_.App().characterData_[0]->id_;
        if (clock) window_->ary1.AddElement(Array<int>{volunteer, *clock - 1, balloon});
        window_->frame_ = 0;
        return play_.Screenshot();
    }
    platform::Picture Empty() { return Shot(std::nullopt); }

    GameHarness play_;
    Ref<SubForm> window_ = New<SubForm>(SubForm::TYPE_QUEST_GATHERANIME);
};

// The post is the strip of the hall's picture from x 30 to 48 and y 105 to 126: a volunteer who walks off behind it is
// hidden from the shoulders down, while the head still shows above it.
TEST_F(QuestGatherWindow, AVolunteerWhoLeavesBehindTheDoorPostKeepsTheirHeadAboveIt) {
    const platform::Picture empty = Empty();
    // A volunteer's clock of 121 puts them at x 39, halfway along the post, walking away at y 121.
    const platform::Picture leaving = Shot(121);

    int headPixels = 0;
    int bodyPixels = 0;
    for (int x = 30; x < 49; ++x) {
        for (int y = 89; y < 127; ++y) {
            if (Differ(GameHarness::PixelInWindow(empty, x, y), GameHarness::PixelInWindow(leaving, x, y)))
                ++(y < 105 ? headPixels : bodyPixels);
        }
    }
    EXPECT_GT(headPixels, 10) << "the post hides the head";
    EXPECT_EQ(bodyPixels, 0) << "the body shows in front of the post";
}

// A volunteer who speaks as they come into the picture, at its right edge, has the whole balloon inside the picture
// (from x 30 to 210), whatever they say, rather than a balloon cut by its edge.
TEST_F(QuestGatherWindow, AVolunteersBalloonStaysWholeInsideTheHallsPicture) {
    constexpr int FIRST_SPOKEN = 20;  // the clock at which a balloon shows, its speaker furthest right
    constexpr int PICTURE_RIGHT = 210;
    const platform::Picture empty = Empty();
    for (int said = 0; said < UserData::QUESTJOIN_FUKIDASHI.Length(); ++said) {
        SCOPED_TRACE(said);
        const platform::Picture speaking = Shot(FIRST_SPOKEN, said);
        // The balloon's band, above the head of a volunteer who walks at y 142.
        int rightmost = -1;
        for (int x = 100; x < PICTURE_RIGHT; ++x) {
            for (int y = 97; y < 111; ++y) {
                if (Differ(GameHarness::PixelInWindow(empty, x, y), GameHarness::PixelInWindow(speaking, x, y)))
                    rightmost = std::max(rightmost, x);
            }
        }
        ASSERT_GE(rightmost, 0) << "no balloon shows";
        EXPECT_LT(rightmost, PICTURE_RIGHT - 1) << "the picture's edge cuts the balloon";
    }
}

}  // namespace
