/*
 * Answers questions about the computer from environment variables, system files, SDL and the C
 * library, and starts programs and links. The answers are looked up anew on each call; what lasts
 * between calls is the link opener and the trusted time, held as an offset from the monotonic
 * clock. A time zone is handled as an id, whose offset is read from the rule at the end of its
 * zone file. Running a program joins its standard output to a pipe, drains that and then waits for
 * the program to end.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <system_error>

#include "platform/Clock.h"
#include "platform/WebAddress.h"

namespace platform::device {
namespace {

constexpr std::string_view ZONE_FOLDER = "/usr/share/zoneinfo/";

std::function<void(const std::string&)> linkOpener;
std::atomic<bool> trustedTimeSet = false;
std::atomic<int64_t> trustedTimeOffset = 0;  // from the steady clock

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ZoneOfPath(const std::string& path) {
    constexpr std::string_view MARK = "zoneinfo/";
    std::error_code ignored;
    const std::string target = std::filesystem::read_symlink(path, ignored);
    // The path itself is tried before the link's target. "/etc/localtime" has no mark, so a target
    // of "/usr/share/zoneinfo/Europe/Lisbon" yields "Europe/Lisbon". The target is empty when the
    // path is no link.
    for (const std::string& name : {path, target}) {
        if (const size_t at = name.rfind(MARK); at != std::string::npos) return name.substr(at + MARK.size());
    }
    return "";
}

// A zone file ends with a line that states the zone's present rule, such as "CET-1CEST,M3.5.0,M10.5.0/3".
std::string RuleOfZone(const std::string& zone) {
    // An id with ".." could climb out of the zone folder.
    if (zone.find("..") != std::string::npos) return "";
    std::ifstream file(std::string(ZONE_FOLDER) + zone, std::ios::binary);
    if (!file) return zone;  // TZ may hold a rule in place of an id
    std::string rule;
    for (std::string line; std::getline(file, line);) rule = line;
    return rule;
}

[[noreturn]] void ThrowSystemError(int code, const std::string& what) {
    throw std::system_error(code, std::generic_category(), what);
}

// Returns an error number, or 0.
int Spawn(std::vector<std::string> arguments, int output, pid_t& child) {
    // The pointers lead into this function's own copy of the arguments, which outlives the spawn
    // call. The list must end with a null.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on standard output does not inherit the close-on-exec flag, so it stays open
    // in the program while the pipe's own descriptors close.
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

std::string ReadToEnd(int input) {
    std::string text;
    std::array<char, 4096> buffer;
    while (true) {
        const ssize_t count = read(input, buffer.data(), buffer.size());
        // A read broken off by a signal is tried again; any other error ends the text with what
        // has arrived so far.
        if (count > 0) text.append(buffer.data(), count);
        else if (count == 0 || errno != EINTR) return text;
    }
}

}  // namespace

Locale DefaultLocale() {
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (name.empty()) name = Variable(variable);
    }
    // Cuts off encoding and modifier: "pt_PT.UTF-8" becomes "pt_PT" and then "pt" and "PT", and
    // "C.UTF-8" counts as "C".
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {"en", "US"};
    const size_t gap = name.find('_');
    return {name.substr(0, gap), gap == std::string::npos ? "" : name.substr(gap + 1)};
}

std::string DefaultTimeZone() {
    std::string zone = Variable("TZ");
    if (zone.starts_with(':')) zone.erase(0, 1);
    if (zone.empty()) zone = "/etc/localtime";
    // A path outside a zoneinfo folder gives an empty id, which lets /etc/timezone have its say
    // next.
    if (zone.starts_with('/')) zone = ZoneOfPath(zone);
    if (zone.empty()) std::ifstream("/etc/timezone") >> zone;
    return zone.empty() ? "UTC" : zone;
}

int StandardUtcOffset(const std::string& zone) {
    // Matches the name of standard time and the offset after it, and ignores the daylight-saving
    // part. An unknown id comes back from RuleOfZone as it is; "Nowhere" has no digits, so it does
    // not match and gives 0.
    static const std::regex RULE(R"(^(?:<[^>]*>|[A-Za-z]+)([+-]?)(\d\d?)(?::(\d\d))?)");
    const std::string rule = RuleOfZone(zone);
    std::smatch parts;
    if (!std::regex_search(rule, parts, RULE)) return 0;
    // "CET-1CEST" gives 60 minutes with a minus, hence +3,600,000 ms; "EST5EDT" gives 300 without
    // one, hence -18,000,000 ms.
    const int minutes = std::stoi(parts[2]) * 60 + (parts[3].matched ? std::stoi(parts[3]) : 0);
    return (parts[1] == "-" ? minutes : -minutes) * 60'000;  // a rule counts westwards
}

Memory HeapMemory() {
    // Blocks mapped on their own lie outside the arena, so they are added to the total.
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<int64_t>(heap.arena + heap.hblkhd), static_cast<int64_t>(heap.fordblks)};
}

Battery BatteryState() {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    // The charge stays negative when it is unknown, and the defaults then report a full battery.
    if (percent < 0) return {};
    return {state != SDL_POWERSTATE_ON_BATTERY, percent};
}

bool IsNetworkReachable() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // Both flags are masked together, so an interface counts only if it is running and is not
        // the loopback.
        reachable |= (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
    }
    freeifaddrs(first);
    return reachable;
}

void SetTrustedTime(int64_t millis) {
    // The offset is stored before the flag, so a thread that sees the flag also finds an offset.
    // Given 5000 while the monotonic clock reads 2000, it stores 3000, and at 2500 the trusted
    // time is 5500.
    trustedTimeOffset = millis - Clock::Current().MonotonicMillis();
    trustedTimeSet = true;
}

int64_t TrustedTime() {
    return trustedTimeSet ? Clock::Current().MonotonicMillis() + trustedTimeOffset : Clock::Current().WallMillis();
}

std::string RandomUuid() {
    constexpr const char* HEX = "0123456789abcdef";
    std::random_device random;
    // The fixed 4 is the version, and "v" marks the variant digit, which becomes 8, 9, a or b.
    std::string uuid = "xxxxxxxx-xxxx-4xxx-vxxx-xxxxxxxxxxxx";
    for (char& digit : uuid) {
        if (digit == 'x') digit = HEX[random() % 16];
        else if (digit == 'v') digit = HEX[8 + random() % 4];
    }
    return uuid;
}

bool OpenLink(const std::string& url) {
    // Checked ahead of both branches, so a replaced opener gets only web addresses too.
    if (!IsWebAddress(url)) return false;
    if (!linkOpener) return SDL_OpenURL(url.c_str()) == 0;  // passes it as one argument, without a shell
    linkOpener(url);
    return true;
}

void SetLinkOpener(std::function<void(const std::string& url)> opener) {
    linkOpener = std::move(opener);
}

std::string RunProgram(const std::vector<std::string>& arguments) {
    // An empty list throws std::out_of_range here, before a pipe is opened.
    const std::string failure = "cannot start " + arguments.at(0);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) ThrowSystemError(errno, failure);
    pid_t child = 0;
    const int error = Spawn(arguments, ends[1], child);
    // While this process held the writing end, the read below would never reach the end of the
    // output.
    close(ends[1]);
    // Reading comes before waiting: a program that fills the pipe blocks until someone reads, and
    // would never exit. After a failed start there is no writer, so this returns at once.
    const std::string output = ReadToEnd(ends[0]);
    close(ends[0]);
    // Thrown only now, when both ends are closed and there is no child to wait for.
    if (error != 0) ThrowSystemError(error, failure);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;
    // The exit status is not looked at, so a program that fails still has its output returned.
    return output;
}

}  // namespace platform::device
