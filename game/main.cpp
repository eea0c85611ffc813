// frimpo2: the game executable. Installs the desktop platform layers and
// the app shell, loads the boot scene and runs the frame loop in the window
// (or headless, with --headless) until the game quits, the window is closed
// or the process is asked to end (SIGTERM, SIGINT); the start data and the
// cached LOCAL_INFO are then written before the process exits.
// `--play-level N` plays level N from the title and `--world-map` opens the
// world map from the title; in developer builds `--console` starts with the
// developer console (F1) and `--xpromo-sample` with the house-ad SDK's
// sample scene (its Debugger button opens the house-ad debugger)
// (developer options).
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/boot/AppShell.h"
#include "app/scenes/Scenes.h"
#include "app/settings/BuildSet.h"
#include "board/devscene/BoardTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpSystem.h"
#include "engine/input/HostInput.h"
#include "engine/render/Host.h"
#include "level/scene/PlayLevelOption.h"
#include "map/dev/WorldMapOption.h"
#include "app/ports/ServicePort.h"
#include "map/timers/GameMapVersionManager.h"
#include "net/protocol/Protocol_m_json_game_map.h"
#include "platform/Platform.h"
#include "wiring/GameWiring.h"
#if FRIMPO_DEVELOPER_TOOLS
#include "ads/console/ConsoleInstall.h"
#include "ads/xpromo/debug/SampleCode.h"
#endif

namespace {

// Takes the developer option "--board-test N" (or "--board-test=N") out of
// the arguments: the board test scene with level N instead of the boot.
// False with `error` when N is missing or not a level number.
bool TakeBoardTestOption(std::vector<char*>& args, int& level, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string arg = args[i];
        std::string value;
        size_t taken = 1;
        if (arg == "--board-test") {
            if (i + 1 >= args.size()) {
                error = "--board-test needs a level number";
                return false;
            }
            value = args[i + 1];
            taken = 2;
        } else if (arg.rfind("--board-test=", 0) == 0) {
            value = arg.substr(std::strlen("--board-test="));
        } else {
            continue;
        }
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || n < 1 || n > 100000) {
            error = "--board-test needs a level number, not \"" + value + "\"";
            return false;
        }
        level = static_cast<int>(n);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + taken));
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string error;
    int playLevel = 0;
    if (!FZ2::PlayLevelOption::Extract(argc, argv, playLevel, error)) {
        std::fprintf(stderr, "frimpo2: %s\n", error.c_str());
        return 2;
    }
    const bool openWorldMap = FZ2::WorldMapOption::Extract(argc, argv);
#if FRIMPO_DEVELOPER_TOOLS
    const bool console = FZ2::DevConsole::ConsoleInstall::ExtractOption(argc, argv);
    const bool xpromoSample = FZ2::DevConsole::ConsoleInstall::ExtractOption(argc, argv, "--xpromo-sample");
#else
    const bool console = false;
    const bool xpromoSample = false;
#endif
    std::vector<char*> args(argv, argv + argc);
    int boardTestLevel = 0;
    if (!TakeBoardTestOption(args, boardTestLevel, error)) {
        std::fprintf(stderr, "frimpo2: %s\n", error.c_str());
        return 2;
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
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
    platform::Platform::Install(platform::Platform::MakeDesktop(BuildSet::ServerURL, BuildSet::ServerCAFile));
    engine.AddSystem(std::make_shared<platform::PlatformSystem>());
    if (!engine.GetSystem<engine::HttpSystem>()) engine.AddSystem(std::make_shared<engine::HttpSystem>());

    FZ2::GameWiring::Install();
    FZ2::Boot::AppShell::InstallSignalHandlers(engine);
    FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
#if FRIMPO_DEVELOPER_TOOLS
    {
        Voxtel::CrossPromotion::Core::CrossPromotionEnvironment environment;
        environment.http = engine.GetSystem<engine::HttpSystem>()->ClientPtr();
        Voxtel::CrossPromotion::Sample::SampleCode::RegisterScene(engine.Scenes(), std::move(environment),
                                                                  "GameStart");
    }
#endif
    if (boardTestLevel > 0) {
        FZ2::BoardTestScene::Register(engine.Scenes(), boardTestLevel);
        if (!engine.Scenes().LoadNow(FZ2::BoardTestScene::kSceneName)) {
            engine::Log::Error("frimpo2 cannot start: the board test scene did not load");
            return 1;
        }
    } else if (xpromoSample) {
#if FRIMPO_DEVELOPER_TOOLS
        if (!engine.Scenes().LoadNow(Voxtel::CrossPromotion::Sample::SampleCode::kSceneName)) {
            engine::Log::Error("frimpo2 cannot start: the house-ad sample scene did not load");
            return 1;
        }
#endif
    } else if (console) {
#if FRIMPO_DEVELOPER_TOOLS
        FZ2::DevConsole::ConsoleInstall::RegisterScene(engine.Scenes());
        if (!engine.Scenes().LoadNow(FZ2::DevConsole::DebugTools::kSceneName)) {
            engine::Log::Error("frimpo2 cannot start: the developer console's scene did not load");
            return 1;
        }
#endif
    } else if (!engine.Scenes().LoadNow("GameStart")) {
        engine::Log::Error("frimpo2 cannot start: the boot scene did not load");
        return 1;
    }
    if (playLevel > 0) FZ2::PlayLevelOption::Install(playLevel);
    else if (openWorldMap) FZ2::WorldMapOption::Arm();

    const int code = host->Run();
    FZ2::Boot::AppShell::Shutdown();
    return code;
}
