// Any bytes as the plain content of a game's save, sealed as the game seals it and loaded by the game's own load of
// the first slot's automatic save: the village, or a refusal that says why.
#include <cstdint>
#include <exception>

#include "GameRecords.h"
#include "framework/compat/Swallow.h"
#include "game/main/AppData.h"
#include "support/game/GameHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BootedGame();
    PlaceRecord(AppData::GameRecordOf(0, true), data, size);
    try {
        GameHarness::App().LoadGame(0, true);
    } catch (const std::exception&) {
        // refused, and said so
    }
    TakeSwallowedErrors();
    ClearSetAside();
    return 0;
}
