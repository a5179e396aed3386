#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "framework/compat/ScopeExit.h"
#include "game/main/Main.h"
#include "game/main/MyConfig.h"
#include "platform/Audio.h"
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
    try {
        const auto options = platform::Options::Parse(argc, argv, std::cout);
        if (!options) return EXIT_SUCCESS;
        Prepare(*options);
        return Play(*options);
    } catch (const platform::files::DataFolderHeld& error) {
        // Started from the desktop, the second copy has no terminal to say it in.
        std::cerr << "gloamvale: " << error.what() << '\n';
        std::string text = error.what();
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        platform::Window::ShowStartError(text + ".");
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "gloamvale: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
