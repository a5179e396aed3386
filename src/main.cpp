#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "framework/compat/ScopeExit.h"
#include "game/main/Main.h"
#include "game/main/MyConfig.h"
#include "platform/Audio.h"
#include "platform/DevicePreferences.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Options.h"
#include "platform/Settings.h"
#include "platform/Termination.h"
#include "platform/Window.h"
#include "platform/WindowDialogs.h"

namespace {

// Whatever is missing is reported before a window opens.
void Prepare(const platform::Options& options) {
    if (const std::optional<std::string> settings = platform::Settings::DefaultPath()) {
        platform::Settings::Current() = platform::Settings::Load(*settings);
    } else {
        std::cerr << "gloamvale: neither HOME nor XDG_CONFIG_HOME names a folder, so no settings file is read\n";
    }
    if (!options.dataFolder.empty()) platform::files::SetDataFolder(options.dataFolder);
    platform::files::RequireAssetFolder();
    platform::files::RequireDataFolder();
    platform::device_preferences::RequireFolder();
    platform::Font::Load("Fonts/default");
    MyConfig::DEBUG = options.debug;
}

int Play(const platform::Options& options) {
    platform::Window window(options.size);
    platform::WindowDialogs dialogs(window);
    // Without a device the game runs silent.
    platform::Mixer::Get().OpenDevice();
    const ScopeExit closeDevice([] { platform::Mixer::Get().CloseDevice(); });

    platform::Engine engine(window);
    Main game;
    engine.Run(game);
    return game.HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    platform::termination::Install();
    bool preparing = false;
    try {
        const auto options = platform::Options::Parse(argc, argv, std::cout);
        if (!options) return EXIT_SUCCESS;
        preparing = true;
        Prepare(*options);
        preparing = false;
        return Play(*options);
    } catch (const std::exception& error) {
        std::cerr << "gloamvale: " << error.what() << '\n';
        // Started from the desktop, a game that cannot start has no terminal to say why in: a data folder or a lock
        // that it cannot use, another copy on the same folder, a file in the place of the saves' folder, assets that
        // are missing.
        if (preparing) {
            std::string text = error.what();
            if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            platform::Window::ShowStartError(text + ".");
        }
        return EXIT_FAILURE;
    }
}
