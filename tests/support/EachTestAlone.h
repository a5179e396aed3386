#pragma once

#include <optional>
#include <string>
#include <vector>

// ctest runs each test of a program in a process of its own. A program whose tests cannot share one (the game's, whose
// statics outlive a game: support/game/OneGameAProcess.h) does the same when it is run by hand over several tests, or
// over one test repeated: it runs each test in a child process of its own, one after another, and reports them as one
// run, in which each test's output, failures and time stay its own. A failing child fails the run, which names it.
//
// Call it once Google Test has read the command line, with the arguments as the program was given them. It returns the
// status of the run; or nothing when the program runs its tests itself: one test run once, as ctest asks for it, a
// listing, or the run of such a child, which then prints only its test's own lines.
std::optional<int> RunEachTestAlone(const std::vector<std::string>& arguments);

// The status of the program's own run of its tests: in a child of RunEachTestAlone, a test that was skipped says so.
int StatusOfOwnRun(int status);
