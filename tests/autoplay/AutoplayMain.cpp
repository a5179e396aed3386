// Plays a new game on its own, one line a year, and fails on any error that the game swallowed and on any stall. With
// --campaign it plays through the ending, failing on a year that brought nothing new, and then a second new game that
// must start from what the first handed on.
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/compat/Swallow.h"
#include "platform/CommandLine.h"
#include "platform/DevicePreferences.h"
#include "platform/Files.h"
#include "support/GraphicsDriver.h"
#include "support/game/AutoPlayer.h"
#include "support/game/SaveSummary.h"

namespace {

constexpr int MAX_YEARS = 100;

struct Options {
    int64_t seed = 1;
    int years = 1;
    bool campaign = false;
    bool idle = false;
    bool describe = false;
    std::string dataDir;
    std::string shotsDir;
};

// Runs one game, from the title to its quitting; the game's state lives as long as the process does.
using Session = std::function<void(GameHarness& play, AutoPlayer& player)>;

bool Run(const Options& options, const Session& session) {
    try {
        GameHarness play({.seed = options.seed, .dataFolder = options.dataDir});
        AutoPlayer player(play, options.idle);
        session(play, player);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "autoplay: %s\n", e.what());
        return false;
    }
    const std::vector<std::string> errors = TakeSwallowedErrors();
    for (const std::string& error : errors) std::fprintf(stderr, "autoplay: swallowed: %s\n", error.c_str());
    return errors.empty();
}

std::function<void(const AutoPlayer::Year&)> PrintYear(GameHarness& play, const Options& options,
                                                       const std::string& game, bool newEveryYear = false) {
    return [&play, &options, game, newEveryYear](const AutoPlayer::Year& year) {
        std::printf("%s%s\n", game.c_str(), AutoPlayer::Describe(year).c_str());
        std::fflush(stdout);
        if (!options.shotsDir.empty()) {
            play.SaveScreenshot(options.shotsDir + "/" + game + "year-" + std::to_string(year.played) + ".png");
        }
        if (newEveryYear && year.news.empty()) {
            throw std::runtime_error("year " + std::to_string(year.played) + " brought nothing new");
        }
    };
}

// The first game runs in a process of its own, since a process can hold only one, and tells what it carried over
// through a pipe.
bool PlayCampaign(const Options& options) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(pipeEnds[0]);
        const bool played = Run(options, [&](GameHarness& play, AutoPlayer& player) {
            player.Start();
            player.PlayYears(AutoPlayer::CAMPAIGN_YEARS, PrintYear(play, options, "", true));
            std::printf("ending score %lld\n", static_cast<long long>(player.SeeEnding()));
            std::printf("ending hands on %s\n", AutoPlayer::DescribeCarryOver().c_str());
            const std::string carried = player.CarriedOver() + "\n";
            // Play goes on after the ending.
            player.PlayWeeks(AppData::ONE_DAY_WEEK);
            player.LeaveGame();
            if (write(pipeEnds[1], carried.data(), carried.size()) != static_cast<ssize_t>(carried.size())) {
                throw std::runtime_error("cannot hand on the carry-over");
            }
        });
        std::fflush(nullptr);
        _exit(played ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    close(pipeEnds[1]);
    std::string carried;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) carried.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS) return false;

    return Run(options, [&](GameHarness& play, AutoPlayer& player) {
        player.Start(1);
        if (AutoPlayer::CarryOver() + "\n" != carried) {
            throw std::runtime_error("the second game did not take over the first one's " + carried + "but has " +
                                     AutoPlayer::CarryOver());
        }
        std::printf("second game carries over %s\n", AutoPlayer::DescribeCarryOver().c_str());
        player.PlayYears(options.years, PrintYear(play, options, "second game "));
        player.LeaveGame();
    });
}

bool Describe(const Options& options) {
    return Run(options, [](GameHarness& play, AutoPlayer&) {
        play.BootToTitle();
        // A damaged record that the start has told of in its box was set aside as the game does; the box is shown,
        // and what the start swallowed is accounted for by it.
        for (const platform::MessageRequest& notice : play.dialogs.messages) {
            std::printf("the start told: %s\n", notice.text.c_str());
        }
        if (!play.dialogs.messages.empty()) TakeSwallowedErrors();
        // What the load itself makes of the save, before the village plays a tick.
        play.App().LoadGame(0, true);
        std::fputs(savesummary::Join(savesummary::Describe()).c_str(), stdout);
        play.Quit();
    });
}

// The line is checked whole before --help is answered, as the game checks its own, and each fault is told in plain
// words with the usage line. Nothing when --help has been answered.
std::optional<Options> ParseOptions(int argc, const char* const* argv) {
    CLI::App app("Plays a new game of Gloamvale by keys and taps alone.", "autoplay");
    app.set_help_flag();
    platform::CommandLine line(app, "autoplay");
    Options options;
    std::vector<std::string> seeds;
    std::vector<std::string> years;
    std::vector<std::string> folders;
    std::vector<std::string> shots;
    bool help = false;
    line.AddValued("--seed", seeds, "the game's random seed, a whole number", "N");
    line.AddValued("--years", years, "how many years to play, from 1 to 100; with --campaign, of the second game", "N");
    app.add_flag("--campaign", options.campaign,
                 "play through the ending, then a new game with what the first one hands on");
    app.add_flag("--idle", options.idle, "only let time pass: build, buy and send out nothing");
    app.add_flag("--describe", options.describe,
                 "load the automatic save of the first slot and print what it holds, instead of playing");
    line.AddValued("--data-dir", folders, "where the game keeps its saves and settings", "DIR");
    line.AddValued("--shots", shots, "a folder for a screenshot at the end of each year", "DIR");
    app.add_flag("-h,--help", help, "print this help and exit");
    line.Parse(argc, argv);

    const auto number = [](const std::string& text, auto& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    };
    if (!seeds.empty() && !number(seeds[0], options.seed)) line.Refuse("--seed needs a whole number, such as 7");
    if (!years.empty() && (!number(years[0], options.years) || options.years < 1 || options.years > MAX_YEARS)) {
        line.Refuse("--years needs a number from 1 to " + std::to_string(MAX_YEARS));
    }
    if (!folders.empty() && folders[0].empty()) line.Refuse("--data-dir needs the name of a folder");
    if (!shots.empty() && shots[0].empty()) line.Refuse("--shots needs the name of a folder");
    if (help) {
        std::fputs(app.help().c_str(), stdout);
        return std::nullopt;
    }
    if (seeds.empty()) line.Refuse("autoplay needs --seed, the game's random seed");
    if (folders.empty()) line.Refuse("autoplay needs --data-dir, the folder for the game's saves");
    options.dataDir = folders[0];
    if (!shots.empty()) options.shotsDir = shots[0];
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        const std::optional<Options> parsed = ParseOptions(argc, argv);
        if (!parsed) return EXIT_SUCCESS;
        options = *parsed;
    } catch (const std::runtime_error& fault) {
        std::fprintf(stderr, "autoplay: %s\n", fault.what());
        return EXIT_FAILURE;
    }
    // The game runs off screen at the pace of a virtual clock, and silent.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PinGraphicsDriver();

    // The folder is the game's, held as the game holds it: a game that is running on it is never written under.
    try {
        platform::files::SetDataFolder(options.dataDir);
        platform::files::RequireDataFolder();
        platform::device_preferences::RequireFolder();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "autoplay: %s\n", e.what());
        return EXIT_FAILURE;
    }
    if (!options.shotsDir.empty()) std::filesystem::create_directories(options.shotsDir);
    if (options.describe) return Describe(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    const bool played =
        options.campaign ? PlayCampaign(options) : Run(options, [&](GameHarness& play, AutoPlayer& player) {
            player.Start();
            player.PlayYears(options.years, PrintYear(play, options, ""));
            play.Quit();
        });
    return played ? EXIT_SUCCESS : EXIT_FAILURE;
}
