// Any bytes as the plain content of the system save, sealed as the game seals it and read as the game reads it at the
// start: the record, or one set aside and begun again.
#include <cstdint>
#include <exception>

#include "GameRecords.h"
#include "framework/compat/Swallow.h"
#include "game/main/AppData.h"
#include "support/game/GameHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BootedGame();
    PlaceRecord(AppData::RSSYS_SYSSAVE, data, size);
    GameHarness::App().LoadSystem();
    TakeSwallowedErrors();
    ClearSetAside();
    return 0;
}
