#pragma once
// The registry components of the scenes: the persistent root of the boot
// scene (its services live for the whole process) and one per scene that
// has services of its own (they live exactly as long as their scene).
//
// Each declares its services in a fixed order of slots (DeclarationSlots.h).
// The shell fills the slots of the services it builds itself; each later
// subsystem fills its own slots at their place in the order, before the
// scene is created (the game's executable does this at start-up).
// Ready-made scene objects reach a component as scene references by field
// name (the SceneReferences given to its constructor, see Scenes.h).
#include <map>

#include "app/registry/DeclarationSlots.h"
#include "app/registry/Manager.h"

// The boot scene's persistent root: keeps its object across scene changes,
// then declares every long-lived service, in this order. The shell fills
// SceneManager (key SceneManager), GameEventManager (key IGameEventManager)
// and the ready-made routine host (`_coroutineManager`, key
// ICoroutineManager), canvas (`_canvasReference`, key CanvasReference) and
// settings-asset holder (`_scriptableObjectManager`, key
// IScriptableObjectManager). Scene references for the other ready-made
// slots: `_popupLayerComponent` (handed to PopupManager), `_cameraManager`,
// `_authenticationServices`, `_zendeskMainPrefabInfo`.
class PersistentManagerSystemComponent : public Voxtel::Manager::ManagerSystemComponent {
public:
    enum class Slot {
        AndroidNativeManager = 1,
        AnalyticsHandler,        // key IAnalyticsHandler
        TimelineController,      // key ITimelineController
        NetworkManager,
        SceneManager,            // FZ2::Game::SceneManager (shell)
        AuthManager,
        IRVManager,
        PopupManager,            // constructed with `_popupLayerComponent`
        FacebookManager,
        GameStartDataSetter,
        OrientationManager,
        Main,
        LocalDataManager,
        FirebaseInit,
        IAPManager,
        IAPPurchaseProvider,
        PurchaseConsumeManager,
        CrossPromotionManager,
        PetFreeTimeManager,
        HeartTimeManager,
        AppleLoginMgr,
        NoticeManager,
        ADConditionManager,
        GamePromotionManager,
        AdsPoolMgr,
        AdsDataMgr,
        HoneyBoostManager,       // key IHoneyBoost
        PiggyBankManager,
        PiggyBankDataManager,
        GameEventManager,        // key IGameEventManager (shell)
        ZendeskCustomerServiceManager,  // key ICustomerServiceManager
        // Ready-made instances (they enter the registry while the list is
        // declared, before any service above is created).
        AppTrackingTransparencyManager,  // a new MockUpAppTrackingTransparencyManager, key IAppTrackingTransparencyManager
        AuthenticationServices,  // `_authenticationServices`
        CoroutineManager,        // `_coroutineManager`, key ICoroutineManager (shell)
        CameraManager,           // `_cameraManager`
        CanvasReference,         // `_canvasReference` (shell)
        ZendeskPrefabInfo,       // `_zendeskMainPrefabInfo`
        ScriptableObjectManager, // `_scriptableObjectManager`, key IScriptableObjectManager (shell)
    };
    using Declarations = Voxtel::DeclarationSlots<PersistentManagerSystemComponent, Slot>;
    static std::map<Slot, Declarations::Declaration> DefaultDeclarations();

    using ManagerSystemComponent::ManagerSystemComponent;

protected:
    void Awake() override;
    void DeclareManagers() override { Declarations::DeclareAll(*this); }
};

// The boot scene's own registry component: it declares nothing.
class GameStartManagerSystemComponent : public Voxtel::Manager::ManagerSystemComponent {
public:
    using ManagerSystemComponent::ManagerSystemComponent;

protected:
    void DeclareManagers() override {}
};

// The world map's services. Scene references: `_worldMapEffectManager`,
// `_worldMapSetter`, `_camera3DScroller`, `_btnsSetter`,
// `_textPrinterForWorldMap`.
class WorldMapManagerSystemComponent : public Voxtel::Manager::ManagerSystemComponent {
public:
    enum class Slot {
        TutorialManagerForWorldMap = 1,  // created; disposable
        WorldMapEffectManager,           // ready-made
        WorldMapSetter,
        Camera3DScroller,
        BtnsSetter,
        TextPrinterForWorldMap,
    };
    using Declarations = Voxtel::DeclarationSlots<WorldMapManagerSystemComponent, Slot>;
    static std::map<Slot, Declarations::Declaration> DefaultDeclarations() { return {}; }

    using ManagerSystemComponent::ManagerSystemComponent;

protected:
    void DeclareManagers() override { Declarations::DeclareAll(*this); }
};

// The play scene's services. Scene references: `_gamePlayMain`,
// `_gamePlayBubbleSetter`, `_gamePlayShootManager`, `_gamePlayDestroyBubble`,
// `_gamePlaySameBubbleFinder`, `_gameClearManager`, `_gamePlayUIManager`,
// `_gamePlayItemManager`, `_gamePlayScoreManager`, `_gamePlayComboManager`,
// `_gamePlayEffectManager`, `_gameplayUIEffectManager` (key
// WorldMapEffectManager), `_polluxAnimationManager`, `_ingamePopupManager`,
// `_ingamePopupItem`, and the template `_tutorialManagerPrefab`.
class GamePlayManagerSystemComponent : public Voxtel::Manager::ManagerSystemComponent {
public:
    enum class Slot {
        SpringPhysicsManager = 1,  // created
        GamePlay_Main,             // ready-made from here on
        GamePlay_BubbleSetter,
        GamePlay_ShootManager,
        GamePlay_DestroyBubble,
        GamePlay_SameBubbleFinder,
        GamePlay_GameClearManager,
        GamePlay_UIManager,
        GamePlay_ItemManager,
        GamePlay_ScoreManager,
        GamePlay_ComboManager,
        GamePlay_EffectManager,
        WorldMapEffectManager,     // the play scene's UI effect manager
        PolluxAnimation_Manager,
        InGame_PopupManager,
        InGame_PopupItem,
        Tutorial_Manager,          // made from its template at (0, 0, -400)
    };
    using Declarations = Voxtel::DeclarationSlots<GamePlayManagerSystemComponent, Slot>;
    static std::map<Slot, Declarations::Declaration> DefaultDeclarations() { return {}; }

    using ManagerSystemComponent::ManagerSystemComponent;

protected:
    void DeclareManagers() override { Declarations::DeclareAll(*this); }
};
