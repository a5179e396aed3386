#include "platform/Termination.h"

#include <pthread.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <new>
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

// The processes forked while a ForksEndWithProgram lives, each of which writes its own id here: a page that the
// forks share with the program, since their memory is otherwise a copy. 0 marks a free place.
constexpr int MAX_FOLLOWING = 8;
using Following = std::array<std::atomic<pid_t>, MAX_FOLLOWING>;
Following* following = nullptr;

// A box that is on screen when the signal comes goes at once, and the program that waits for it goes on to its end.
void EndFollowingForks() {
    if (!following) return;
    for (std::atomic<pid_t>& fork : *following) {
        if (const pid_t pid = fork.load(); pid > 0) kill(pid, SIGTERM);
    }
}

[[noreturn]] void EndWhenLate() {
    while (sem_wait(&arrived) != 0 && errno == EINTR) continue;
    EndFollowingForks();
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
    if (!following) return;
    for (std::atomic<pid_t>& fork : *following) {
        pid_t free = 0;
        if (fork.compare_exchange_strong(free, getpid())) break;
    }
    // A signal that came before the fork was written down would have left it on screen.
    if (requested) _exit(128 + SIGTERM);
}

}  // namespace

ForksEndWithProgram::ForksEndWithProgram() {
    [[maybe_unused]] static const int registered = pthread_atfork(nullptr, nullptr, FollowParent);
    if (!following) {
        void* const page = mmap(nullptr, sizeof(Following), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) following = new (page) Following{};
    }
    forksFollow = getpid();
}

// The forks have ended and been waited for by now, so their ids may soon be another process's.
ForksEndWithProgram::~ForksEndWithProgram() {
    forksFollow = 0;
    if (following) {
        for (std::atomic<pid_t>& fork : *following) fork = 0;
    }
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
