#pragma once

#include <gtest/gtest.h>

#include <memory>

// The tests of a program may share its process, as a filter or a whole run gives them. What the framework and the
// platform keep in statics, and the tests change, goes back after each test to what it was when the program started:
// the settings and the service addresses, the language and the locale, the scrambling of packaged files, the images'
// expiry list and budget, the retry of requests, the canvas's aspect and the app size, and whether the GPU draws. What
// cannot go back, such as a game, claims the process instead and says so at once (support/game/OneGameAProcess.h).
class SharedStateRestorer : public testing::EmptyTestEventListener {
public:
    // Notes the state as it stands now, before the first test.
    SharedStateRestorer();
    ~SharedStateRestorer() override;

    // Runs once the fixture has gone, since its destructor may still need the state as the test left it.
    void OnTestEnd(const testing::TestInfo&) override;

private:
    struct Start;
    std::unique_ptr<Start> start_;
};
