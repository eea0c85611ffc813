/*
 * Declares what the boot builds and turns termination signals into an ordinary quit. Install fills
 * the service slots first, gives the remaining ones a logging placeholder, hooks the save store up
 * to device and start data, and registers the steps that build the boot and title scenes. Those
 * steps and slot functions run later, when the scenes load, and meet through named references: the
 * step before the registry stores the popup layer and cameras that the slot functions then fetch.
 * Signals take a separate path, from a flag set in the handler to a system that polls it each
 * frame.
 */
#include "app/boot/AppShell.h"

#include <csignal>
#include <memory>

#include "app/boot/CameraManager.h"
#include "app/boot/GameStart.h"
#include "app/boot/SplashScreen.h"
#include "app/bridges/AdjustComponent.h"
#include "app/bridges/AndroidNativeManager.h"
#include "app/consent/PolicyManager.h"
#include "app/consent/TrackingTransparency.h"
#include "app/identity/DeviceUID.h"
#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupManager.h"
#include "app/popups/ShellPopupTemplates.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/state/DeviceState.h"
#include "app/state/GameStartDataSetter.h"
#include "app/state/IRVManager.h"
#include "app/state/Main.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/System.h"

namespace FZ2::Boot {

namespace {

using Component = PersistentManagerSystemComponent;
using Slot = Component::Slot;
using Declarations = Component::Declarations;

// Indexed by the numeric value of Slot, so the order must match the enum exactly. Slots count from
// 1, hence the empty entry 0: entry 5 is "SceneManager". A slot added to the enum needs its name
// at the same place here, or the later names shift.
constexpr const char* kSlotNames[] = {
    "",
    "AndroidNativeManager",
    "AnalyticsHandler",
    "TimelineController",
    "NetworkManager",
    "SceneManager",
    "AuthManager",
    "IRVManager",
    "PopupManager",
    "FacebookManager",
    "GameStartDataSetter",
    "OrientationManager",
    "Main",
    "LocalDataManager",
    "FirebaseInit",
    "IAPManager",
    "IAPPurchaseProvider",
    "PurchaseConsumeManager",
    "CrossPromotionManager",
    "PetFreeTimeManager",
    "HeartTimeManager",
    "AppleLoginMgr",
    "NoticeManager",
    "ADConditionManager",
    "GamePromotionManager",
    "AdsPoolMgr",
    "AdsDataMgr",
    "HoneyBoostManager",
    "PiggyBankManager",
    "PiggyBankDataManager",
    "GameEventManager",
    "ZendeskCustomerServiceManager",
    "AppTrackingTransparencyManager",
    "AuthenticationServices",
    "CoroutineManager",
    "CameraManager",
    "CanvasReference",
    "ZendeskPrefabInfo",
    "ScriptableObjectManager",
};
// Bounds both the placeholder loop and SlotName. It must stay the highest slot and the last name
// in the table; a slot added after it would get no placeholder.
constexpr int kLastSlot = static_cast<int>(Slot::ScriptableObjectManager);

// A signal handler may interrupt code at any point, and volatile sig_atomic_t is the type the
// language lets it write to.
volatile std::sig_atomic_t signalReceived = 0;

// Only sets the flag: logging or quitting here could run in the middle of a memory allocation or
// while a lock is held. SignalQuitSystem does that work on the frame loop.
extern "C" void OnTerminationSignal(int) { signalReceived = 1; }

class SignalQuitSystem : public engine::ISystem {
public:
    explicit SignalQuitSystem(engine::Engine& engine) : engine_(engine) {}
    void BeginFrame() override {
        // The flag stays set after the signal, so the QuitRequested test is what keeps the message
        // and the quit from repeating every frame.
        if (!signalReceived || engine_.QuitRequested()) return;
        Voxtel::Util::Log::Info("[AppShell] Asked to end: the game saves and quits.");
        engine_.Quit();
    }

private:
    engine::Engine& engine_;
};

void FillShellSlots() {
    Declarations::Set(Slot::AndroidNativeManager, [](Component& c) { c.Register<FZ2::AndroidNativeManager>(); });
    Declarations::Set(Slot::IRVManager, [](Component& c) { c.Register<FZ2::IRVManager>(); });
    Declarations::Set(Slot::PopupManager, [](Component& c) {
        // The name must equal the key stored by the boot scene's BeforeRegistry step.
        auto layer = c.Reference<PopupLayerComponent>("_popupLayerComponent");
        // The popup manager gets a weak reference to the layer, and a connectivity test that looks
        // IRVManager up on each call. Without that manager the test answers offline.
        c.Register<PopupManager>(engine::WeakRef<PopupLayerComponent>(layer.get()), [] {
            auto connectivity = Voxtel::Manager::Get<FZ2::IRVManager>();
            return connectivity && connectivity->IsOnline();
        });
        c.RegisterInstance<FZ2::Game::ISceneChangeCover>(std::make_shared<PopupSceneChangeCover>());
    });
    Declarations::Set(Slot::GameStartDataSetter, [](Component& c) { c.Register<GameStartDataSetter>(); });
    Declarations::Set(Slot::OrientationManager, [](Component& c) {
        // The camera is looked up when asked for, because the CameraManager slot comes after this
        // one. The answer is null until that service is registered.
        c.Register<FZ2::OrientationManager>([]() -> engine::Camera* {
            auto cameras = Voxtel::Manager::Get<CameraManager>();
            return cameras ? cameras->MainCamera2d.Get() : nullptr;
        });
    });
    Declarations::Set(Slot::Main, [](Component& c) { c.Register<FZ2::Main>(); });
    Declarations::Set(Slot::LocalDataManager,
                      [](Component& c) { c.Register<Tarnwick::LocalData::LocalDataManager>(); });
    Declarations::Set(Slot::FirebaseInit, [](Component& c) { c.Register<FZ2::FirebaseInit>(); });
    Declarations::Set(Slot::AppTrackingTransparencyManager, [](Component& c) {
        c.RegisterInstance<IAppTrackingTransparencyManager>(std::make_shared<MockUpAppTrackingTransparencyManager>());
    });
    Declarations::Set(Slot::CameraManager,
                      [](Component& c) { c.RegisterInstance<CameraManager>(c.Reference<CameraManager>("_cameraManager")); });
}

void FillEmptySlots() {
    for (int value = 1; value <= kLastSlot; ++value) {
        const auto slot = static_cast<Slot>(value);
        // Keeps the declarations already made by FillShellSlots or by other code. Running this
        // loop first would give those slots placeholders as well.
        if (Declarations::Has(slot)) continue;
        const std::string name = kSlotNames[value];
        Declarations::Set(slot, [name](Component&) {
            Voxtel::Util::Log::Info("[Boot] " + name + " is not built yet; the game goes on without it.");
        });
    }
}

void WireSaveStore() {
    // Starts from the hooks already in place and changes just the four below, so that hooks set
    // elsewhere survive.
    Tarnwick::LocalData::StoreHooks hooks = Tarnwick::LocalData::LocalDataManager::Hooks();
    hooks.getDeviceId = [] { return DeviceUID::GetDeviceUniqueIdentifier(false); };
    hooks.setHeartProcessTime = [](int32_t seconds) { StaticSet::MAX_HEART_PROCESS_TIME = seconds; };
    hooks.setGameMapVersionData = [](auto record) { GameStartDatas::GameMapVersionData = record; };
    hooks.refreshStartData = [] { GameStartDataSetter::SetGameStartData(); };
    Tarnwick::LocalData::LocalDataManager::SetHooks(std::move(hooks));
}

void AddBootSceneSteps() {
    using FZ2::Game::SceneBuilder;
    using FZ2::Game::SceneType;
    // Has to run before the registry declares its services, since the PopupManager and
    // CameraManager slots fetch these two objects by name.
    SceneBuilder::AddStep(SceneType::GameStart, SceneBuilder::Phase::BeforeRegistry,
                          [](FZ2::Game::SceneBuildContext& context) {
                              engine::GameObject* root = context.registryObject;
                              auto* layer = PopupLayerComponent::Create(root);
                              context.references["_popupLayerComponent"] = engine::WeakRef<engine::Component>(layer);
                              auto* cameras = CameraManager::Create(root->CreateChild("CameraManager"));
                              context.references["_cameraManager"] = engine::WeakRef<engine::Component>(cameras);
                              ShellPopupTemplates::Register();
                          });
    // Runs once the services exist: GameStart asks the registry for the camera as soon as it
    // awakes.
    SceneBuilder::AddStep(SceneType::GameStart, SceneBuilder::Phase::AfterRegistry,
                          [](FZ2::Game::SceneBuildContext& context) {
                              context.scene.CreateObject("DontDestroy_Set")->AddComponent<DontDestroy_Set>();
                              auto* services = context.registryObject->CreateChild("PlatformServices");
                              services->AddComponent<ATTManager>();
                              services->AddComponent<AdjustComponent>();
                              // SplashSeconds is read when the scene is built, so a change counts
                              // only if made before the boot scene loads.
                              auto* splash = SplashScreen::Create(context.scene.CreateObject("Splash"), AppShell::SplashSeconds);
                              auto* gate = PolicyManager::Create(context.scene.CreateObject("Policy"));
                              // Created after the gate and the splash, because it takes weak
                              // references to both.
                              context.scene.CreateObject("GameStart")
                                  ->AddComponent<GameStart>(engine::WeakRef<PolicyManager>(gate),
                                                            engine::WeakRef<SplashScreen>(splash));
                          });
    // What the title screen does when it starts: the prespawned popups and
    // the loading popup (a second call spawns nothing again).
    SceneBuilder::AddStep(SceneType::Title, SceneBuilder::Phase::AfterRegistry, [](FZ2::Game::SceneBuildContext&) {
        if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->Force_Start();
    });
}

}  // namespace

const char* AppShell::SlotName(int slot) {
    // Zero, negative numbers and numbers past the last slot give an empty string instead of
    // reading outside the table.
    if (slot < 1 || slot > kLastSlot) return "";
    return kSlotNames[slot];
}

// Must run before the boot scene loads, as that load carries out the slot functions and scene
// steps recorded here. The placeholders go in after the shell's own slots so that they fill only
// what is left.
void AppShell::Install() {
    FillShellSlots();
    FillEmptySlots();
    WireSaveStore();
    AddBootSceneSteps();
}

void AppShell::InstallSignalHandlers(engine::Engine& engine) {
    // Zeroed flags leave the handler installed after the first signal, so a second Ctrl+C sets the
    // flag again instead of killing the process during the save.
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A repeated call installs the handlers again but adds no second polling system.
    if (!engine.GetSystem<SignalQuitSystem>()) engine.AddSystem(std::make_shared<SignalQuitSystem>(engine));
}

bool AppShell::SignalReceived() { return signalReceived != 0; }

void AppShell::ResetSignalForTests() { signalReceived = 0; }

void AppShell::Shutdown() { GameStartDataSetter::SaveGameStartData(); }

}  // namespace FZ2::Boot
