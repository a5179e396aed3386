/*
 * Checks that a process accepts only one start of a game, whichever of three ways is used: the
 * full harness, the record fixture or the surface stage. Each group runs in a process of its own,
 * starts one of them, lets it end and then expects every further start to throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/data/RecordFixture.h"
#include "game/surface/SurfaceStage.h"
#include "support/game/GameHarness.h"

namespace {

struct Records : RecordTest {
    void TestBody() override {}
};

struct Stage : SurfaceStage {
    void TestBody() override {}
};

// Run by a filter, a suite's tests share a process; the second game in it stops before it starts and says why.
TEST(OneGameAProcess, TheSecondGameOfAProcessSaysAtOnceThatItNeedsAProcessOfItsOwn) {
    // The refusal has to come from the constructor, since start does no more than create the
    // object. The trace names the pair that failed.
    const auto expectRefused = [](const char* what, auto start) {
        SCOPED_TRACE(what);
        try {
            start();
            ADD_FAILURE() << "a second game started";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), OneGameAProcess::MESSAGE);
        }
    };
    InOwnProcess([&] {
        {
            GameHarness first;
            first.BootToTitle();
            first.Quit();
        }
        expectRefused("a game after a game", [] { GameHarness second; });
        expectRefused("records after a game", [] { Records second; });
        expectRefused("a stage of the surfaces after a game", [] { Stage second; });
    });
    InOwnProcess([&] {
        { Records first; }
        expectRefused("records after records", [] { Records second; });
        expectRefused("a game after records", [] { GameHarness second; });
    });
    InOwnProcess([&] {
        { Stage first; }
        expectRefused("a stage after a stage", [] { Stage second; });
    });
}

}  // namespace
