#include "platform/Termination.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "support/Patience.h"

namespace {

namespace termination = platform::termination;

// A child that installs the handler and then does `work`, which the signal arrives in the middle of. It returns once
// the handler is in place, however slow the machine: a signal before that would end the child in the default way.
pid_t Start(void (*work)()) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        termination::Install();
        const char mark = 1;
        [[maybe_unused]] const ssize_t ignored = write(ready[1], &mark, 1);
        close(ready[1]);
        work();
        _exit(0);
    }
    close(ready[1]);
    char mark = 0;
    while (child > 0 && read(ready[0], &mark, 1) < 0 && errno == EINTR) continue;
    close(ready[0]);
    return child;
}

// The child's wait status, or -1 when it was still running at the deadline and had to be killed.
int AwaitEnd(pid_t child) {
    int status = 0;
    if (PollUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, std::chrono::milliseconds(20))) {
        return status;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

void HoldTheMainThread() {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

void QuitWhenAsked() {
    while (!termination::IsRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    _exit(7);
}

}  // namespace

// A loop that sees the request quits in its own way; a step that holds the main thread is cut short.
TEST(Termination, EndsTheProgramWhateverItIsDoing) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const pid_t stuck = Start(HoldTheMainThread);
        const pid_t listening = Start(QuitWhenAsked);
        ASSERT_GT(stuck, 0);
        ASSERT_GT(listening, 0);
        kill(stuck, signal);
        kill(listening, signal);

        const int held = AwaitEnd(stuck);
        EXPECT_TRUE(held != -1 && WIFSIGNALED(held) && WTERMSIG(held) == signal) << held;
        const int quit = AwaitEnd(listening);
        EXPECT_TRUE(quit != -1 && WIFEXITED(quit) && WEXITSTATUS(quit) == 7) << quit;
    }
}

// A library shows a box from a process of its own. That process ends on a signal of its own, and it goes when the
// program that showed the box ends, rather than stay on screen.
TEST(Termination, AProcessForkedForABoxEndsWithTheProgram) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);  // what the program leaves behind comes to this process
    int report[2];
    int shownUp[2];  // a byte from each box once it is on the program's list, however slow the machine
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(shownUp), 0);
    std::fflush(nullptr);
    const pid_t program = fork();
    if (program == 0) {
        termination::Install();
        const termination::ForksEndWithProgram boxes;
        pid_t shown[2] = {};
        for (pid_t& box : shown) {
            box = fork();
            if (box == 0) {
                const char mark = 1;
                [[maybe_unused]] const ssize_t written = write(shownUp[1], &mark, 1);
                for (;;) pause();  // waits for the player
            }
            [[maybe_unused]] const ssize_t ignored = write(report[1], &box, sizeof box);
        }
        int status = 0;
        while (waitpid(shown[0], &status, 0) < 0 && errno == EINTR) continue;
        [[maybe_unused]] const ssize_t ignored = write(report[1], &status, sizeof status);
        for (;;) pause();  // waits for the other box
    }
    close(report[1]);
    close(shownUp[1]);
    const auto receive = [&](auto& value) {
        size_t got = 0;
        const auto bytes = reinterpret_cast<char*>(&value);
        PollUntil([&] {
            const ssize_t count = read(report[0], bytes + got, sizeof value - got);
            if (count > 0) got += static_cast<size_t>(count);
            return got == sizeof value || count == 0;
        });
        return got == sizeof value;
    };
    ASSERT_EQ(fcntl(report[0], F_SETFL, O_NONBLOCK), 0);
    pid_t boxes[2] = {};
    for (pid_t& box : boxes) ASSERT_TRUE(receive(box));
    // A signal that reached a box before it had left the program's handler for its own would be the program's.
    for (int box = 0; box < 2; ++box) {
        char mark = 0;
        while (read(shownUp[0], &mark, 1) < 0 && errno == EINTR) continue;
    }
    close(shownUp[0]);

    kill(boxes[0], SIGTERM);
    int status = 0;
    EXPECT_TRUE(receive(status)) << "the box ignores SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;

    kill(program, SIGTERM);
    EXPECT_NE(AwaitEnd(program), -1);
    const bool ended =
        PollUntil([&] { return waitpid(boxes[1], &status, WNOHANG) == boxes[1]; }, std::chrono::milliseconds(20));
    EXPECT_TRUE(ended) << "the box outlives its program";
    for (const pid_t box : boxes) {
        kill(box, SIGKILL);
        waitpid(box, nullptr, WNOHANG);
    }
}

namespace {

// Shows a box from a process of its own, as a library does, and waits for it; 5 once it has gone.
void ShowABox() {
    const termination::ForksEndWithProgram boxes;
    const pid_t box = fork();
    if (box == 0) {
        for (;;) pause();  // waits for the player
    }
    while (waitpid(box, nullptr, 0) < 0 && errno == EINTR) continue;
    _exit(5);
}

}  // namespace

// A box on screen when the signal comes goes at once, as though the player had closed it, and the program goes on to
// its own end instead of being ended when the grace is over.
TEST(Termination, ABoxOnScreenGoesAtOnceAndTheProgramEndsInItsOwnWay) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const pid_t program = Start(ShowABox);
        ASSERT_GT(program, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the box is up, or about to be
        const auto sent = std::chrono::steady_clock::now();
        kill(program, signal);
        const int status = AwaitEnd(program);
        const auto took = std::chrono::steady_clock::now() - sent;
        EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
        EXPECT_LT(took, std::chrono::milliseconds(termination::GRACE_MILLIS));
    }
}
