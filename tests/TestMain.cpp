/*
 * Runs the tests off screen and without sound, and fails a test that leaves a swallowed error
 * behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "framework/compat/Swallow.h"
#include "support/EachTestAlone.h"
#include "support/GraphicsDriver.h"
#include "support/SharedState.h"

namespace {

// A test that expects a swallowed error takes it with TakeSwallowedErrors; any other fails the test.
class SwallowedErrorCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (const std::string& error : TakeSwallowedErrors()) ADD_FAILURE() << "swallowed: " << error;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Set before any test can start SDL; the 1 overrides a value from the caller's environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PinGraphicsDriver();
    // Copied first, because InitGoogleMock removes the flags it recognises from argv.
    const std::vector<std::string> arguments(argv, argv + argc);
    testing::InitGoogleMock(&argc, argv);
#ifdef EACH_TEST_ALONE
    if (const std::optional<int> status = RunEachTestAlone(arguments)) return *status;
#endif
    // GoogleTest owns appended listeners and deletes them. It passes end events in reverse order,
    // so this check comes after the restorer.
    testing::UnitTest::GetInstance()->listeners().Append(new SwallowedErrorCheck);
    testing::UnitTest::GetInstance()->listeners().Append(new SharedStateRestorer);
    return StatusOfOwnRun(RUN_ALL_TESTS());
}
