#pragma once
// Wires the shell into the boot: fills the shell's slots of the persistent
// root's declaration list, adds the boot scene's objects, and keeps the
// save data safe when the desktop process ends.
//
//   FZ2::Boot::AppShell::Install();                 // before the boot scene loads
//   FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
//   engine.Scenes().LoadNow("GameStart");
//
// Slots the shell fills: AndroidNativeManager, IRVManager, PopupManager
// (with the scene-change cover beside it), GameStartDataSetter,
// OrientationManager, Main, LocalDataManager, FirebaseInit, the ready-made
// MockUpAppTrackingTransparencyManager and CameraManager (besides the
// first half's SceneManager, GameEventManager, routine host, canvas and
// settings-asset holder). Every slot still empty when Install runs gets a
// declaration that writes "<service> is not built yet; the game goes on
// without it." when the root declares its services; a subsystem that fills
// the slot later (before the boot scene loads) replaces it.
//
// The boot scene (after the first half's persistent root and its children):
// before the registry: the popup layer "PopupCanvas" (`_popupLayerComponent`)
// and the cameras (`_cameraManager`) on the persistent root, the shell's
// popup templates; after it: the boot object "DontDestroy_Set", the tracking
// permission driver and the attribution start on the persistent root, the
// splash, the age and policy gate, and the boot controller "GameStart".
// The title scene: PopupManager::Force_Start, as the title screen does when
// it starts (until the title screen is built).
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace FZ2::Boot {

class AppShell {
public:
    // The splash's time (scene data; 2.5 s by default).
    inline static float SplashSeconds = 2.5f;

    static void Install();
    // The names of the persistent root's slots in declaration order.
    static const char* SlotName(int slot);

    // SIGTERM and SIGINT ask the engine to quit (a system added to
    // `engine` notices at the start of the next frame), so the run ends the
    // way closing the window does: the quit hooks run and Shutdown saves.
    static void InstallSignalHandlers(engine::Engine& engine);
    // True once a termination signal arrived (tests).
    static bool SignalReceived();
    static void ResetSignalForTests();
    // What the desktop build does after the frame loop ended: writes the
    // start data and the cached LOCAL_INFO (the write-behind that pausing
    // also does).
    static void Shutdown();
};

}  // namespace FZ2::Boot
