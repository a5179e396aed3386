#include "platform/Termination.h"

#include <semaphore.h>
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

}  // namespace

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
