// Plays a new game on its own, one line a year, and fails on any error that the game swallowed and on any stall.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "framework/compat/Swallow.h"
#include "support/GraphicsDriver.h"
#include "support/game/AutoPlayer.h"

int main(int argc, char** argv) {
    int64_t seed = 1;
    int years = 1;
    std::string dataDir;
    std::string shotsDir;
    CLI::App app("Plays a new game of Gloamvale by keys and taps alone.", "autoplay");
    app.add_option("--seed", seed, "the game's random seed")->required();
    app.add_option("--years", years, "how many years to play")->required()->check(CLI::Range(1, 100));
    app.add_option("--data-dir", dataDir, "where the game keeps its saves and settings")->required();
    app.add_option("--shots", shotsDir, "a folder for a screenshot at the end of each year");
    CLI11_PARSE(app, argc, argv);
    // The game runs off screen at the pace of a virtual clock, and silent.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PinGraphicsDriver();

    try {
        std::filesystem::create_directories(dataDir);
        if (!shotsDir.empty()) std::filesystem::create_directories(shotsDir);
        GameHarness play({.seed = seed, .dataFolder = dataDir});
        AutoPlayer player(play);
        player.Start();
        player.PlayYears(years, [&](const AutoPlayer::Year& year) {
            std::printf("%s\n", AutoPlayer::Describe(year).c_str());
            std::fflush(stdout);
            if (!shotsDir.empty()) {
                play.SaveScreenshot(shotsDir + "/year-" + std::to_string(year.played) + ".png");
            }
        });
        play.Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "autoplay: %s\n", e.what());
        return EXIT_FAILURE;
    }
    const std::vector<std::string> errors = TakeSwallowedErrors();
    for (const std::string& error : errors) std::fprintf(stderr, "autoplay: swallowed: %s\n", error.c_str());
    return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
