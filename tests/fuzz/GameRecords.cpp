/*
 * Gives the fuzz targets one booted game per process and a way to put records into its save folder
 * and tidy it between inputs.
 */
#include "GameRecords.h"

#include <cstdlib>
#include <filesystem>

#include "framework/io/RecordStore.h"
#include "game/main/AppData.h"
#include "platform/Files.h"
#include "support/GraphicsDriver.h"
#include "support/game/GameHarness.h"

GameHarness& BootedGame() {
    static GameHarness* const game = [] {
        // The drivers are chosen before the game is created, so that SDL finds them when it
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PinGraphicsDriver();
        auto* booted = new GameHarness;
        booted->BootToTitle();
        return booted;
    }();
    return *game;
}

void PlaceRecord(int record, const uint8_t* data, size_t size) {
    RecordStore::WriteRecord(AppData::RS_SYSTEM, record, Bytes::CopyOf(std::basic_string_view<uint8_t>(data, size)));
}

void ClearSetAside() {
    const std::filesystem::path saves = platform::files::DataFolder() + "/saves";
    for (const auto& entry : std::filesystem::directory_iterator(saves)) {
        // Only names with a hyphen are removed; other entries stay.
        if (entry.path().filename().string().find('-') != std::string::npos) std::filesystem::remove_all(entry.path());
    }
}
