#include "support/EachTestAlone.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/Device.h"

extern char** environ;

namespace {

// Set in a child's environment: it runs its test itself.
constexpr const char* ALONE = "GLOAMVALE_TEST_ALONE";
// The status of a child whose test was skipped.
constexpr int SKIPPED = 77;
constexpr const char* SELF = "/proc/self/exe";

bool IsChild() {
    return std::getenv(ALONE) != nullptr;
}

// Google Test's flags may begin with "--", "-" or "/" and take their value after "=".
bool IsFlag(std::string_view argument, std::string_view name) {
    argument.remove_prefix(std::min(argument.find_first_not_of("-/"), argument.size()));
    if (!argument.starts_with("gtest_") || !argument.substr(6).starts_with(name)) return false;
    const std::string_view rest = argument.substr(6 + name.size());
    return rest.empty() || rest.starts_with('=');
}

// What each child is given besides its test: the program's arguments but those that choose the tests and repeat them.
std::vector<std::string> PassedOn(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (!IsFlag(arguments[i], "filter") && !IsFlag(arguments[i], "repeat")) kept.push_back(arguments[i]);
    }
    return kept;
}

// A filter with no pattern and no list names one test at most.
bool NamesOneTest(const std::string& filter) {
    return filter.find_first_of("*?:-") == std::string::npos;
}

// The full names of the tests that the filter selects, in the order in which the program runs them, as the program
// lists them: a suite's line ends in a dot, and its tests follow, indented; either may end in a comment.
std::vector<std::string> SelectedTests(const std::vector<std::string>& passedOn) {
    std::vector<std::string> listing = {SELF, "--gtest_list_tests", "--gtest_filter=" + GTEST_FLAG_GET(filter)};
    listing.insert(listing.end(), passedOn.begin(), passedOn.end());
    std::istringstream lines(platform::device::RunProgram(listing));
    std::vector<std::string> tests;
    std::string suite;
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find("  #"));
        if (line.empty()) continue;
        if (line.starts_with("  ")) tests.push_back(suite + line.substr(2));
        else suite = line;
    }
    return tests;
}

std::string Counted(size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

enum class Outcome { Passed, Skipped, Failed };

// Runs one test in a child process that writes to the same output, and waits for it.
Outcome RunChild(const std::vector<std::string>& passedOn, const std::string& test) {
    std::vector<std::string> arguments = {SELF};
    arguments.insert(arguments.end(), passedOn.begin(), passedOn.end());
    arguments.push_back("--gtest_filter=" + test);
    arguments.push_back("--gtest_repeat=1");
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::fflush(nullptr);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, SELF, nullptr, nullptr, argv.data(), environ); error != 0) {
        std::cout << "[  FAILED  ] " << test << ": cannot start its process: " << std::strerror(error) << std::endl;
        return Outcome::Failed;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    // A failed test has said so; anything else that ends its process with a failure is told here.
    if (WIFSIGNALED(status)) {
        std::cout << "[  FAILED  ] " << test << ": its process ended by signal " << WTERMSIG(status) << " ("
                  << strsignal(WTERMSIG(status)) << ")" << std::endl;
        return Outcome::Failed;
    }
    const int code = WEXITSTATUS(status);
    if (code == EXIT_SUCCESS) return Outcome::Passed;
    if (code == SKIPPED) return Outcome::Skipped;
    if (code != EXIT_FAILURE) std::cout << "[  FAILED  ] " << test << ": its process ended with " << code << std::endl;
    return Outcome::Failed;
}

void ListTests(const char* mark, const std::vector<std::string>& tests, const char* what) {
    if (tests.empty()) return;
    std::cout << mark << Counted(tests.size(), "test") << ", " << what << ":\n";
    for (const std::string& test : tests) std::cout << mark << test << "\n";
}

// Runs each test once, in its order, and sums the run up as Google Test does. Returns whether every test passed.
bool RunIteration(const std::vector<std::string>& passedOn, const std::vector<std::string>& tests) {
    std::set<std::string> suites;
    for (const std::string& test : tests) suites.insert(test.substr(0, test.find('.')));
    const std::string ran = Counted(tests.size(), "test") + " from " + Counted(suites.size(), "test suite");
    std::cout << "[==========] Running " << ran << ", each in a process of its own." << std::endl;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> skipped;
    std::vector<std::string> failed;
    size_t passed = 0;
    for (const std::string& test : tests) {
        switch (RunChild(passedOn, test)) {
            case Outcome::Passed: ++passed; break;
            case Outcome::Skipped: skipped.push_back(test); break;
            case Outcome::Failed: failed.push_back(test); break;
        }
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

    std::cout << "[==========] " << ran << " ran. (" << elapsed.count() << " ms total)\n";
    std::cout << "[  PASSED  ] " << Counted(passed, "test") << ".\n";
    ListTests("[  SKIPPED ] ", skipped, "listed below");
    ListTests("[  FAILED  ] ", failed, "listed below");
    if (!failed.empty())
        std::cout << "\n " << failed.size() << " FAILED TEST" << (failed.size() == 1 ? "" : "S") << "\n";
    std::cout << std::flush;
    return failed.empty();
}

// A child prints what its test prints, its failures and its line of the result, and leaves the run's head and its
// sum to the parent.
class OwnLinesOnly : public testing::EmptyTestEventListener {
public:
    explicit OwnLinesOnly(testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestStart(const testing::TestInfo& test) override { printer_->OnTestStart(test); }
    void OnTestPartResult(const testing::TestPartResult& result) override { printer_->OnTestPartResult(result); }
    void OnTestEnd(const testing::TestInfo& test) override { printer_->OnTestEnd(test); }

private:
    std::unique_ptr<testing::TestEventListener> printer_;
};

}  // namespace

std::optional<int> RunEachTestAlone(const std::vector<std::string>& arguments) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    if (IsChild()) {
        if (!GTEST_FLAG_GET(list_tests)) {
            listeners.Append(new OwnLinesOnly(listeners.Release(listeners.default_result_printer())));
        }
        return std::nullopt;
    }
    const int repeat = GTEST_FLAG_GET(repeat);
    if (GTEST_FLAG_GET(list_tests) || (repeat == 1 && NamesOneTest(GTEST_FLAG_GET(filter)))) return std::nullopt;

    setenv(ALONE, "1", 1);
    const std::vector<std::string> passedOn = PassedOn(arguments);
    const std::vector<std::string> tests = SelectedTests(passedOn);
    if (tests.empty() || (tests.size() == 1 && repeat == 1)) {
        unsetenv(ALONE);
        return std::nullopt;
    }
    bool passed = true;
    for (int iteration = 0; repeat < 0 || iteration < repeat; ++iteration) {
        if (repeat != 1) std::cout << "\nRepeating all tests (iteration " << iteration + 1 << ") . . .\n\n";
        passed = RunIteration(passedOn, tests) && passed;
    }
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}

int StatusOfOwnRun(int status) {
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    return IsChild() && status == EXIT_SUCCESS && run.skipped_test_count() > 0 ? SKIPPED : status;
}
