#include "support/game/OneGameAProcess.h"

#include <stdexcept>

#include "game/main/AppData.h"

namespace {

bool claimed = false;

}  // namespace

// A game that a fixture made without a claim still counts.
OneGameAProcess::OneGameAProcess() {
    if (claimed || AppData::instance_) throw std::logic_error(MESSAGE);
    claimed = true;
}
