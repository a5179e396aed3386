#pragma once

// The game's statics outlive a game, so a process can run only one: ctest gives each test a process of its own. Each
// way of making a game claims the process first, and a second claim throws this at once instead of a false result.
struct OneGameAProcess {
    static constexpr const char* MESSAGE = "this test needs a process of its own, as ctest gives it";

    OneGameAProcess();
};
