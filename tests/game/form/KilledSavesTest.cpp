// The game is killed from outside while it saves, at a random moment: the next start boots, and every record loads
// with what it held before the save or with what the save wrote.
//
// CI kills it a few times. GLOAMVALE_SAVE_KILLS sets how many, and GLOAMVALE_SAVE_KILL_SEED the seed of the moments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "support/Mutations.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int SHORT_KILLS = 10;
constexpr int SLOTS = 2;
// The money of the n-th save of a killed session is MARK + n, so a record tells which save it holds.
constexpr int64_t MARK = 1'000'000;
// The moment falls within this many times the length of one save after the first save has ended.
constexpr int SPREAD = 3;

struct Record {
    int slot;
    bool automatic;
    std::string Name() const { return std::to_string(AppData::GameRecordOf(slot, automatic)); }
};
constexpr Record RECORDS[] = {{0, false}, {0, true}, {1, false}, {1, true}};

// Every slot has a save by hand and an automatic one.
void MakeVillages(const TempDir& data) {
    for (int slot = 0; slot < SLOTS; ++slot) {
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.StartNewGame(slot);
            play.PlayWeeks(1);
            play.Money() += 100 * (slot + 1);
            play.App().SaveGame(false);
            play.Quit();
        });
    }
}

// Boots the game, loads every record in turn and writes its money into `results`.
void ReadEveryRecord(const TempDir& data, const TempDir& results) {
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        ASSERT_FALSE(play.game.HasFailed());
        for (const Record& record : RECORDS) {
            SCOPED_TRACE("record " + record.Name());
            play.App().LoadGame(record.slot, record.automatic);
            results.Write(record.Name(), std::to_string(play.Money()));
        }
        // And the village runs, loaded as a player loads it.
        play.ContinueGame(1, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        play.PlayTicks(5);
        EXPECT_FALSE(play.game.HasFailed());
    });
}

// Loads the slot and saves it over and over, by hand and automatically in turn, each time with other money. Tells
// `ready` how long the first save took, in microseconds, and never returns.
[[noreturn]] void SaveUntilKilled(const TempDir& data, int slot, int ready) {
    try {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(slot);
        if (!play.Screen().IsAlive()) throw std::runtime_error("the slot did not load");
        for (int64_t n = 1;; ++n) {
            const auto start = std::chrono::steady_clock::now();
            play.Money() = MARK + n;
            play.App().SaveGame(n % 2 == 0);
            if (n > 1) continue;
            const auto took =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
            const int64_t micros = took.count();
            if (write(ready, &micros, sizeof micros) != sizeof micros) _exit(EXIT_FAILURE);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the saving session failed: %s\n", e.what());
    }
    _exit(EXIT_FAILURE);
}

// Runs SaveUntilKilled in a process of its own, and kills it at a moment drawn from `random`.
void KillWhileSaving(const TempDir& data, int slot, std::mt19937_64& random) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        SaveUntilKilled(data, slot, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    int64_t saveMicros = 0;
    const bool saved = read(pipeEnds[0], &saveMicros, sizeof saveMicros) == sizeof saveMicros;
    close(pipeEnds[0]);
    if (saved) {
        const auto delay = std::uniform_int_distribution<int64_t>(0, SPREAD * std::max<int64_t>(saveMicros, 1))(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(saved) << "the session ended before its first save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the session ended by itself";
}

TEST(KilledSaves, AGameKilledWhileItSavesBootsAndEveryRecordLoadsItsOldOrItsNewState) {
    const int kills = static_cast<int>(Knob("GLOAMVALE_SAVE_KILLS", SHORT_KILLS));
    const int64_t seed = Knob("GLOAMVALE_SAVE_KILL_SEED", 1);
    std::mt19937_64 random(static_cast<uint64_t>(seed));

    const TempDir villages;
    const TempDir before;
    MakeVillages(villages);
    ReadEveryRecord(villages, before);

    int kept = 0;
    int replaced = 0;
    for (int moment = 0; moment < kills; ++moment) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", moment " + std::to_string(moment));
        const int slot = moment % SLOTS;
        const TempDir data;
        std::filesystem::copy(villages.Path(), data.Path(), std::filesystem::copy_options::recursive);
        KillWhileSaving(data, slot, random);

        const TempDir after;
        ReadEveryRecord(data, after);
        for (const Record& record : RECORDS) {
            SCOPED_TRACE("record " + record.Name());
            const int64_t money = std::stoll(after.Read(record.Name()));
            const bool isOld = money == std::stoll(before.Read(record.Name()));
            // The first save by hand had ended before the moment came.
            if (record.slot == slot && !record.automatic) {
                EXPECT_FALSE(isOld) << "a finished save is lost";
            }
            if (isOld) {
                ++kept;
            } else {
                EXPECT_EQ(record.slot, slot) << "a record that was not saved has changed";
                EXPECT_GT(money, MARK) << "the record holds neither its old state nor a new one";
                ++replaced;
            }
        }
        if (testing::Test::HasFailure()) break;
    }
    std::printf("%d kills: %d records kept their old state, %d took a new one\n", kills, kept, replaced);
    EXPECT_GT(replaced, 0);
}

}  // namespace
