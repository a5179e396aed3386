#include "platform/Termination.h"

#include <pthread.h>
#include <semaphore.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string_view>
#include <thread>

#include "platform/Clock.h"

namespace platform::termination {
namespace {

constexpr int SIGNALS[] = {SIGTERM, SIGINT};

std::atomic<bool> requested = false;
std::atomic<int> received = 0;
sem_t arrived;

// Only what is safe in a signal handler.
void Note(int signal) {
    received = signal;
    requested = true;
    sem_post(&arrived);
}

[[noreturn]] void EndWhenLate() {
    while (sem_wait(&arrived) != 0 && errno == EINTR) continue;
    Clock::Current().SleepMillis(GRACE_MILLIS);
    constexpr std::string_view LATE = "gloamvale: the game did not end in time after the signal, so it ends now\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, LATE.data(), LATE.size());
    const int signal = received;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    _exit(128 + signal);
}

// The process whose forks are to end with it, or 0.
std::atomic<pid_t> forksFollow = 0;

// In the new process, before the library's code goes on there. The kernel ends it when the thread that forked it
// ends, which is the main thread, and so the program.
void FollowParent() {
    const pid_t parent = forksFollow;
    if (parent == 0) return;
    for (const int signal : SIGNALS) std::signal(signal, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(128 + SIGKILL);  // it ended before the request took hold
}

}  // namespace

ForksEndWithProgram::ForksEndWithProgram() {
    [[maybe_unused]] static const int registered = pthread_atfork(nullptr, nullptr, FollowParent);
    forksFollow = getpid();
}

ForksEndWithProgram::~ForksEndWithProgram() {
    forksFollow = 0;
}

// SDL keeps a handler that it finds in place, so the signals do not become its quit event.
void Install() {
    sem_init(&arrived, 0, 0);
    struct sigaction action {};
    action.sa_handler = Note;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : SIGNALS) sigaction(signal, &action, nullptr);
    std::thread(EndWhenLate).detach();
}

bool IsRequested() {
    return requested;
}

}  // namespace platform::termination
