/*
 * Reads the clock and the device's name from the platform layer, and checks ranges for array code.
 */
#include "framework/compat/JSystem.h"

#include "platform/Clock.h"
#include "platform/Engine.h"

int64_t JSystem::CurrentTimeMillis() {
    return platform::Clock::Current().WallMillis();
}

void JSystem::CheckRange(int position, int length, int size) {
    // Subtracts instead of adding, because position + length could overflow: position 5 and length
    // 2,147,483,647 in size 10 compare as length > 5.
    if (position < 0 || length < 0 || length > size - position) {
        throw ArgumentOutOfRangeException(
            Concat(length, u" elements from position ", position, u" with length ", size));
    }
}

std::optional<String> JSystem::GetProperty(const String& key) {
    if (key != u"microedition.platform" && key != u"Platform") return std::nullopt;
    return String::FromUtf8(platform::Engine::DEVICE_MODEL);
}
