// A player who presses, taps, drags, scrolls and resizes at random, from a new village and from a late one. The game
// must neither die nor hang, and it must swallow no error: the harness fails the session on one.
//
// The late village is the one that the automatic player has built in GLOAMVALE_RANDOM_LATE_YEARS years, on the
// calendar of year 12 when it is younger; or the first slot of the data folder GLOAMVALE_RANDOM_LATE_VILLAGE, such as
// one that `autoplay --data-dir` has filled. CI plays a few thousand frames in a village of one year.
// GLOAMVALE_RANDOM_FRAMES sets how many frames each of the two starts gets, and GLOAMVALE_RANDOM_SEED the first seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "support/Mutations.h"
#include "support/game/AutoPlayer.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int SHORT_FRAMES = 4000;
constexpr int SHORT_LATE_YEARS = 1;
constexpr int LATE_YEAR = 12;
// Long enough for any one action under the sanitizers; a frame that never ends trips it.
constexpr unsigned WATCHDOG_SECONDS = 60;

constexpr platform::WindowSize SIZES[] = {{480, 800}, {800, 480}, {320, 480}, {240, 400}, {1080, 1920}, {640, 640}};
const char* const NAMES[] = {"", "Ada", "a very long name that does not fit", "名前", "\t<0>%s\n", "\xF0\x9F\x8C\xB2"};

class RandomPlayer {
public:
    RandomPlayer(GameHarness& play, int64_t seed) : play_(play), random_(static_cast<uint32_t>(seed)) {}

    // Plays until `frames` have passed or the game has quit; returns the frames played.
    int Play(int frames) {
        while (frames_ < frames && running_) {
            alarm(WATCHDOG_SECONDS);
            AnswerDialogs();
            Act();
        }
        alarm(0);
        return frames_;
    }

private:
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    void Run(int frames) {
        for (int i = 0; i < frames && running_; ++i) {
            running_ = play_.Step();
            ++frames_;
        }
    }

    // The keys that close the game come up seldom, so that most frames are played in a village.
    platform::Key AnyKey() {
        for (;;) {
            const auto key = static_cast<platform::Key>(Below(static_cast<int>(platform::Key::Count)));
            if ((key != platform::Key::Escape && key != platform::Key::Home) || Below(20) == 0) return key;
        }
    }

    platform::Point Anywhere() {
        const platform::WindowSize size = play_.window.DrawableSize();
        // A little beyond the edges as well.
        return {static_cast<float>(Below(size.width + 40) - 20), static_cast<float>(Below(size.height + 40) - 20)};
    }

    void AnswerDialogs() {
        if (play_.dialogs.textBoxes.size() > textBoxes_) {
            textBoxes_ = play_.dialogs.textBoxes.size();
            if (Below(4) == 0) play_.dialogs.CancelText();
            else play_.dialogs.EnterText(NAMES[Below(std::size(NAMES))]);
        }
        if (play_.dialogs.languageLists.size() > languageLists_) {
            const platform::LanguageRequest& request = play_.dialogs.languageLists.back();
            languageLists_ = play_.dialogs.languageLists.size();
            const int rows = static_cast<int>(request.names.size());
            if (rows == 0 || Below(3) == 0) play_.dialogs.AnswerLanguageList({});
            else play_.dialogs.AnswerLanguageList({platform::LanguageAnswer::Kind::Choose, Below(rows), ""});
        }
    }

    void Act() {
        platform::Input& input = play_.Input();
        const int choice = Below(100);
        if (choice < 40) {
            const platform::Key key = AnyKey();
            input.SetKey(key, true);
            Run(Below(4) == 0 ? 1 + Below(20) : 0);
            input.SetKey(key, false);
            Run(1 + Below(3));
        } else if (choice < 70) {
            input.MoveMouse(Anywhere());
            input.SetMouseButton(platform::MouseButton::Left, true);
            Run(1 + Below(3));
            input.SetMouseButton(platform::MouseButton::Left, false);
            Run(1 + Below(3));
        } else if (choice < 85) {
            const platform::Point from = Anywhere();
            const platform::Point to = Anywhere();
            const int steps = 1 + Below(8);
            input.MoveMouse(from);
            input.SetMouseButton(platform::MouseButton::Left, true);
            Run(1);
            for (int i = 1; i <= steps; ++i) {
                const float share = static_cast<float>(i) / static_cast<float>(steps);
                input.MoveMouse({from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
                Run(1);
            }
            input.SetMouseButton(platform::MouseButton::Left, false);
            Run(2);
        } else if (choice < 90) {
            input.MoveMouse(Anywhere());
            for (int notches = 1 + Below(5), away = Below(2); notches > 0; --notches) {
                input.TurnWheel(away ? 1 : -1);
                Run(1);
            }
        } else if (choice < 92) {
            const platform::WindowSize size = SIZES[Below(std::size(SIZES))];
            play_.Resize(size.width, size.height);
            Run(2);
        } else if (choice < 93) {
            input.SetMouseButton(platform::MouseButton::Right, true);
            Run(1);
            input.SetMouseButton(platform::MouseButton::Right, false);
            Run(1);
        } else {
            Run(1 + Below(30));
        }
    }

    GameHarness& play_;
    std::mt19937 random_;
    int frames_ = 0;
    bool running_ = true;
    size_t textBoxes_ = 0;
    size_t languageLists_ = 0;
};

// The automatic player's village after `years`, saved in the first slot of `folder`.
void BuildLateVillage(const TempDir& folder, int years) {
    InOwnProcess([&] {
        GameHarness play({.seed = 1, .dataFolder = folder.Path()});
        AutoPlayer player(play);
        player.Start();
        player.PlayYears(years, [](const AutoPlayer::Year& year) {
            std::printf("late village: %s\n", AutoPlayer::Describe(year).c_str());
        });
        play.DismissWindows();
        play.Quit();
    });
}

// Whenever the player has quit the game, a new one starts with the next seed, until the frames are used up. Each game
// of the late village starts from the same save.
void PlayAtRandom(bool late) {
    const int frames = static_cast<int>(Knob("GLOAMVALE_RANDOM_FRAMES", SHORT_FRAMES));
    const int lateYears = static_cast<int>(Knob("GLOAMVALE_RANDOM_LATE_YEARS", SHORT_LATE_YEARS));
    const char* const given = std::getenv("GLOAMVALE_RANDOM_LATE_VILLAGE");
    const TempDir built;
    if (late && !given) BuildLateVillage(built, lateYears);
    const std::string village = given ? given : built.Path();
    const TempDir results;
    int played = 0;
    int sessions = 0;
    for (int64_t seed = Knob("GLOAMVALE_RANDOM_SEED", 1); played < frames; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) + (late ? ", late village" : ", new village"));
        const TempDir data;
        if (late) std::filesystem::copy(village, data.Path(), std::filesystem::copy_options::recursive);
        InOwnProcess([&] {
            GameHarness play({.seed = seed, .dataFolder = data.Path()});
            if (!late) {
                play.StartNewGame();
            } else {
                play.ContinueGame(0, true);
                play.StepUntilWithinFrames(
                    [&] { return play.Screen().IsAlive() || play.IsOnTop(SubForm::TYPE_DIALOG); }, 20);
                ASSERT_TRUE(play.Screen().IsAlive()) << "the late village did not load: " << play.Screens();
                if (!given && lateYears < LATE_YEAR) {
                    GameHarness::SetDate(LATE_YEAR, 3, 0);
                    GameHarness::Money() = 50'000'000;
                }
            }
            RandomPlayer player(play, seed);
            results.Write("played", std::to_string(player.Play(frames - played)));
            EXPECT_FALSE(play.game.HasFailed());
            for (const platform::MessageRequest& message : play.dialogs.messages) {
                EXPECT_NE(message.title, "Error") << message.text;
            }
        });
        played += std::max(1, std::stoi(results.Read("played")));
        ++sessions;
    }
    std::printf("%d frames in %d games\n", played, sessions);
}

TEST(RandomPlay, ANewVillageSurvivesRandomInput) {
    PlayAtRandom(false);
}

TEST(RandomPlay, ALateVillageSurvivesRandomInput) {
    PlayAtRandom(true);
}

}  // namespace
