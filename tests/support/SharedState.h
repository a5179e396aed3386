#pragma once

#include <gtest/gtest.h>

#include <memory>

// The tests of a program may share its process, as a filter or a whole run gives them. What the framework keeps in
// statics, and the tests change, goes back after each test to what it was when the program started: its settings,
// its language, the scrambling of packaged files, the image budget and whether the GPU draws. What cannot go back,
// such as a game, claims the process instead and says so at once (support/game/OneGameAProcess.h).
class SharedStateRestorer : public testing::EmptyTestEventListener {
public:
    // Notes the state as it stands now, before the first test.
    SharedStateRestorer();
    ~SharedStateRestorer() override;

    // After the fixture has gone, so that what it restored itself is not restored twice.
    void OnTestEnd(const testing::TestInfo&) override;

private:
    struct Start;
    std::unique_ptr<Start> start_;
};
