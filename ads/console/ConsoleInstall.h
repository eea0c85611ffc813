#pragma once
// The developer console's entry (developer builds only): `frimpo2 --console`
// starts from the console's scene, which loads the boot scene at once.
#if FRIMPO_DEVELOPER_TOOLS
#include "ads/console/DebugTools.h"

namespace engine {
class SceneManager;
}

namespace FZ2::DevConsole::ConsoleInstall {

// The commands' services, resolved from the registry when a command runs.
ConsoleParts PartsFromRegistry();
// Registers the console's entry scene (DebugTools::kSceneName).
void RegisterScene(engine::SceneManager& scenes);
// Takes `option` out of the arguments; true when it was there.
bool ExtractOption(int& argc, char** argv, const char* option = "--console");

}  // namespace FZ2::DevConsole::ConsoleInstall
#endif
