#pragma once

#include <string_view>

namespace platform {

// The only kinds of address that the game requests or hands to the browser.
inline bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace platform
