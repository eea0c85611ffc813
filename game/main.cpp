// frimpo2: the game executable. Installs the desktop platform layers and
// the app shell, loads the boot scene and runs the frame loop in the window
// (or headless, with --headless) until the game quits, the window is closed
// or the process is asked to end (SIGTERM, SIGINT); the start data and the
// cached LOCAL_INFO are then written before the process exits.
#include <cstdio>
#include <memory>
#include <string>

#include "app/boot/AppShell.h"
#include "app/scenes/Scenes.h"
#include "app/settings/BuildSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpSystem.h"
#include "engine/input/HostInput.h"
#include "engine/render/Host.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string error;
    if (!engine::ParseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "frimpo2: %s\n%s", error.c_str(), engine::RunOptionsUsage("frimpo2").c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", engine::RunOptionsUsage("frimpo2").c_str());
        return 0;
    }
    engine::ApplyRunOptions(options);
    engine::Log::Info("frimpo2 starting");

    engine::Engine engine;
    auto host = engine::Host::Create(engine, options, error);
    if (!host) {
        engine::Log::Error("frimpo2 cannot start: " + error);
        return 1;
    }
    engine::ConnectInput(*host, engine);

    BuildSet::ApplySettings();
    platform::Platform::Install(platform::Platform::MakeDesktop(BuildSet::ServerURL));
    engine.AddSystem(std::make_shared<platform::PlatformSystem>());
    if (!engine.GetSystem<engine::HttpSystem>()) engine.AddSystem(std::make_shared<engine::HttpSystem>());

    FZ2::Boot::AppShell::Install();
    FZ2::Boot::AppShell::InstallSignalHandlers(engine);
    FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
    if (!engine.Scenes().LoadNow("GameStart")) {
        engine::Log::Error("frimpo2 cannot start: the boot scene did not load");
        return 1;
    }

    const int code = host->Run();
    FZ2::Boot::AppShell::Shutdown();
    return code;
}
