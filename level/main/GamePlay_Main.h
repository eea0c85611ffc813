#pragma once
// GamePlay_Main: the root component of the play scene.
//
// It boots a level when the scene is created (Force_Start on its first
// frame) and again in place on a retry. The boot starts the in-game services
// strictly in this order: the field builder (which starts the clear manager
// from inside), the launcher, the clear manager, the UI, the boosters, the
// score, the combo ladder, the in-game popups (the mode banner), the shooter
// character and the background; it then applies the portrait layout,
// reports the level start ("gs"), starts the swatter-button routine and
// grants the extras earned before the level (the ad's extra moves, the
// honey-boost gifts). It handles the back key every frame and leaves the
// level for the world map.
//
// A level that cannot be played (no level record, a map or goal text that
// cannot be built) ends in a clear error message and the way back to the
// world map, not in a half-built level. The time scale is 1 again whenever
// the level is left or retried.
//
// Registered in the play scene's registry as a ready-made instance under its
// own class. Main thread only.
//
// Wire (when the scene is built) requires the clear manager, the UI, the
// score, the effects, the in-game popups (banner and item box); it goes on
// without the boosters, the tutorial, the board link, the popups, the shell's
// scenes and event bus, and the later subsystems' services (the game-data
// report, the game-info request, the ad rules and pool, the stopwatches),
// each said once at Warning when absent.
#include <string>

#include "app/registry/Wiring.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "level/services/LevelFlowServices.h"

namespace FZ2 {

class GameScale;
class GamePlay_GameClearManager;
class GamePlay_UIManager;
class GamePlay_ScoreManager;
class GamePlay_EffectManager;
class InGame_PopupManager;
class InGame_PopupItem;
class IGamePlay_ItemManager;
class ITutorial_Manager;
class IPlayPopups;
class IGameDataReport;
class IGameInfoRequest;
class IAdsDataMgr;
class IAdsPoolMgr;
class ITimelineController;
struct LevelParts;
enum class PlayPopup;
namespace Game {
class SceneManager;
}
}  // namespace FZ2
namespace Voxtel::GameEvent {
struct HideBannerEvent;
class IGameEventManager;
}
namespace FZ2 {

class GamePlay_Main : public engine::Component, public IGamePlay_Main {
public:
    // The templates warmed once per process by the first level.
    static const char* const kPreloadTemplates[];
    static constexpr const char* kCannotPlayTitle = "Error";

    // ---- Scene objects ------------------------------------------------------------
    engine::ObjectRef Anchor_TopUI, Anchor_BottomUI;
    engine::WeakRef<GameScale> gameScale;
    engine::ObjectRef adsItem;
    engine::ObjectRef Ingame_Background;
    engine::ObjectRef Option_Port;
    engine::ObjectRef DropingBubbles_Transform;
    engine::ObjectRef Portrait_UI, topBar;
    engine::ObjectRef Tutorial6Pos, Tutorial21Pos;
    // Set when this scene granted the ad's extra moves; never cleared while
    // the scene lives.
    bool _isAdsMoveAdd = false;

    // ---- Lifecycle ------------------------------------------------------------------
    // Takes its collaborators (once, when the scene is built).
    void Wire(const LevelParts& parts);
    void Force_Start();
    void Force_Start_Main();
    void Start_PreLoading();
    void PreLoading(const std::string& name);
    void SetUI_Orientation(int orientation);
    void RetryGame(bool useHeart) override;
    void MoveToLobby() override;
    void Force_End() override;
    void Swatter_ItemIconSet_Start();
    void GetTutorial_Object() override;
    void ChangeTopBarDepth(bool isFront);
    void CheckAddIngameHoneyBoostItem(int grade);

    // ---- Event handlers ---------------------------------------------------------------
    void OnNetworkCommandError(const std::string& errorCode);
    void OnPopupEvent(PlayPopup type, bool opened);
    void OnBannerCloseEvent(const Voxtel::GameEvent::HideBannerEvent& eventArgs);

    // The level could not be played this boot (and why).
    bool CannotPlay() const { return cannotPlay_; }
    const std::string& CannotPlayReason() const { return cannotPlayReason_; }

    // The back key's handling for this frame (what Update does when the key
    // went down).
    void HandleBackKey();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CheckPlayable();
    void LeaveWithError(const std::string& why);
    engine::Routine BottomBarRoutine();
    engine::Routine SwatterRoutine(int run);
    engine::Routine AdsMoveRoutine();
    engine::Routine HoneyBoostRoutine();

    std::weak_ptr<GamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<GamePlay_UIManager> _gamePlayUIManager;
    Wiring::Optional<IGamePlay_ItemManager> _gamePlayItemManager;
    std::weak_ptr<GamePlay_ScoreManager> _gamePlayScoreManager;
    std::weak_ptr<GamePlay_EffectManager> _gamePlayEffectManager;
    std::weak_ptr<InGame_PopupManager> _ingamePopupManager;
    std::weak_ptr<InGame_PopupItem> _ingamePopupItem;
    Wiring::Optional<ITutorial_Manager> _tutorialManager;
    Wiring::Optional<Game::SceneManager> _sceneManager;
    Wiring::Optional<Voxtel::GameEvent::IGameEventManager> _gameEventManager;
    Wiring::Optional<IGameDataReport> _gameDataReport;
    Wiring::Optional<IGameInfoRequest> _gameInfoRequest;
    Wiring::Optional<IAdsDataMgr> _adsDataMgr;
    Wiring::Optional<IAdsPoolMgr> _adsPoolMgr;
    Wiring::Optional<ITimelineController> _timelineController;
    bool wired_ = false;

    bool cannotPlay_ = false;
    std::string cannotPlayReason_;
    int run_ = 0;
    unsigned long long popupEventId_ = 0;
    std::weak_ptr<IPlayPopups> subscribedPopups_;  // what popupEventId_ belongs to
    bool popupSubscribed_ = false;
};

}  // namespace FZ2
