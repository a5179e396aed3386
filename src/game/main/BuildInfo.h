#pragma once

namespace BuildInfos {

// The stamp of the game's release.
struct BuildInfo {
    static constexpr const char16_t* BUILD_TIMESTAMP = u"2017/06/21 12:42:16";
};

}  // namespace BuildInfos
