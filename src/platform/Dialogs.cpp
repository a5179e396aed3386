/*
 * Keeps one process-wide pointer to the dialogs in use, which Install swaps and Current
 * dereferences after a null check.
 */
#include "platform/Dialogs.h"

#include <stdexcept>
#include <utility>

namespace platform {
namespace {

Dialogs* installed = nullptr;

}  // namespace

Dialogs& Dialogs::Current() {
    if (!installed) throw std::logic_error("no dialogs are installed");
    return *installed;
}

Dialogs* Dialogs::Install(Dialogs* dialogs) {
    return std::exchange(installed, dialogs);
}

}  // namespace platform
