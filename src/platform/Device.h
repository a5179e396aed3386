#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the game may ask about, or of, the computer that it runs on.
namespace platform::device {

struct Locale {
    std::string language;  // "en"
    std::string country;   // "US"; may be empty
};

// From LC_ALL, LC_MESSAGES or LANG; "C" and "POSIX" give en-US.
Locale DefaultLocale();

// The id of the system's time zone, such as "Europe/Lisbon"; "UTC" when it has none.
std::string DefaultTimeZone();

// The zone's offset from UTC without daylight saving, in milliseconds; 0 for an unknown id.
int StandardUtcOffset(const std::string& zone);

// The process's heap, in bytes.
struct Memory {
    int64_t total = 0;
    int64_t free = 0;
};
Memory HeapMemory();

// A computer without a battery counts as full and charging.
struct Battery {
    bool charging = true;
    int percent = 100;
};
Battery BatteryState();

// Whether any network interface besides the loopback is up.
bool IsNetworkReachable();

// A clock that runs on from the time given to it, in milliseconds, whatever is done to the system's clock.
// Until it is set it tells the system's time.
void SetTrustedTime(int64_t millis);
int64_t TrustedTime();

// A random version-4 UUID in its 36-character lower-case form.
std::string RandomUuid();

// Shows an http or https address in the player's browser. Anything else is refused with false.
bool OpenLink(const std::string& url);

// Replaces the browser; an empty function brings it back.
void SetLinkOpener(std::function<void(const std::string& url)> opener);

// Runs a program without a shell, waits for it and returns its standard output.
// Throws std::system_error when it cannot be started.
std::string RunProgram(const std::vector<std::string>& arguments);

}  // namespace platform::device
