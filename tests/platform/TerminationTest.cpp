#include "platform/Termination.h"

#include <gtest/gtest.h>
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
