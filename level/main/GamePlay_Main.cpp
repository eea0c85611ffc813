/*
 * Boots a level in the play scene, hands out its delayed extras, answers the back key and leaves
 * for the world map. Start and RetryGame both go through Force_Start into Force_Start_Main, so the
 * boot has to undo whatever an earlier run left in the same scene. Collaborators are held weakly
 * and locked at each use, so a service that is absent or gone skips its own step. Timed work runs
 * in routines started only while the object is active. Shared state lives in the static
 * GamePlayDatas: its level state and popup state decide what the back key may do.
 */
#include "level/main/GamePlay_Main.h"

#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/ui/SafeArea.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "level/boss/QueenAnimation_Manager.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/layout/PlayLayout.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/popups/InGame_PopupManager.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelEvents.h"
#include "level/services/LevelParts.h"
#include "level/services/NeighbourServices.h"
#include "level/services/PlayServices.h"

namespace FZ2 {

namespace {

using Tarnwick::LocalData::LocalDataManager;

// An empty reference is ignored, and SetActive is called only when the object's own flag differs,
// so repeated calls change nothing.
void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// Reuses the object's anchor when it has one, so that a retry or a closed banner, which bind the
// same bar again, does not stack a second component. Point and offset are both set before Apply
// places the object.
void BindToCamera(engine::GameObject* object, engine::AnchorPoint point, engine::Vec2 offset) {
    if (!object) return;
    auto* anchor = object->GetComponent<engine::CameraAnchor>();
    if (!anchor) anchor = object->AddComponent<engine::CameraAnchor>();
    anchor->SetAnchor(point);
    anchor->SetOffset(offset);
    anchor->Apply();
}

}  // namespace

// Ends in nullptr, which is how the loop in Start_PreLoading finds the end; new names go before
// it.
const char* const GamePlay_Main::kPreloadTemplates[] = {
    "Aim_B",         "Aim_G",        "Aim_P",        "Aim_R",         "Aim_Y",           "Aim_RainBow",
    "Aim_FireBall",  "Eff_Bubble_G", "Eff_Bubble_P", "Eff_Bubble_R",  "Eff_Bubble_Y",    "Eff_Congratulations",
    "Eff_Drop",      "Eff_Cannon_P", "Eff_Drop",     "Star_Obj",      "Eff_scorestar",   "Eff_scorestar_get",
    nullptr};

// ---- Lifecycle ------------------------------------------------------------------------------

void GamePlay_Main::Wire(const LevelParts& parts) {
    constexpr const char* self = "GamePlay_Main";
    _gameClearManager = Wiring::Require(parts.clear, self, "clear manager");
    _gamePlayUIManager = Wiring::Require(parts.ui, self, "UI manager");
    _gamePlayScoreManager = Wiring::Require(parts.score, self, "score manager");
    _gamePlayEffectManager = Wiring::Require(parts.effects, self, "effect manager");
    _ingamePopupManager = Wiring::Require(parts.popupManager, self, "in-game popup manager");
    _ingamePopupItem = Wiring::Require(parts.popupItem, self, "in-game item popup");
    // These collaborators are optional: Wire goes on without them, and the code that uses them has
    // to test the result of Lock.
    _gamePlayItemManager.Wire(parts.items, self, "booster manager");
    _tutorialManager.Wire(parts.tutorial, self, "tutorial manager");
    _sceneManager.Wire(parts.scenes, self, "scene manager");
    _gameEventManager.Wire(parts.events, self, "event bus");
    _gameDataReport.Wire(parts.report, self, "game-data report");
    _gameInfoRequest.Wire(parts.gameInfo, self, "game-info request");
    _adsDataMgr.Wire(parts.adsData, self, "ad rules");
    _adsPoolMgr.Wire(parts.adsPool, self, "ad pool");
    _timelineController.Wire(parts.timeline, self, "stopwatches");
    // Must be set before the call below, because OnEnable returns at once while it is false.
    wired_ = true;
    // Enabled before its collaborators were there (the scene's objects come
    // before its registry): it subscribes now.
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) OnEnable();
}

// Reached from the engine, from Wire and from Start, in whatever order the scene comes up. Until
// Wire has run it does nothing, and popupSubscribed_ keeps the popup subscription single across
// the repeated calls.
void GamePlay_Main::OnEnable() {
    if (!wired_) return;
    if (auto popups = Play::Popups(); popups && !popupSubscribed_) {
        // The handler holds a weak reference, so an event that arrives after this component is
        // destroyed is dropped.
        engine::WeakRef<GamePlay_Main> self(this);
        popupEventId_ = popups->PopupEvent.Subscribe([self](PlayPopup type, bool opened) {
            if (auto* me = self.Get()) me->OnPopupEvent(type, opened);
        });
        subscribedPopups_ = popups;
        popupSubscribed_ = true;
    }
    if (auto bus = _gameEventManager.Lock()) bus->RegisterEvent(this, &GamePlay_Main::OnBannerCloseEvent);
}

void GamePlay_Main::OnDisable() {
    if (popupSubscribed_) {
        // Unsubscribes from the service that issued the id, not from the one Play::Popups()
        // returns now, where the id would mean nothing.
        if (auto popups = subscribedPopups_.lock()) popups->PopupEvent.Unsubscribe(popupEventId_);
        popupSubscribed_ = false;
    }
    if (auto bus = _gameEventManager.Lock()) bus->UnregisterEvent(this, &GamePlay_Main::OnBannerCloseEvent);
}

void GamePlay_Main::Start() {
    // The popup service may have been registered after this object was
    // enabled (the scene's objects come before its registry).
    if (!popupSubscribed_) OnEnable();
    Force_Start();
}

// The flag is static, so the warm-up runs for the first level only; a retry or a later scene goes
// straight to the boot.
void GamePlay_Main::Force_Start() {
    if (GamePlayDatas::isFirstPlay) {
        Start_PreLoading();
        GamePlayDatas::isFirstPlay = false;
    }
    Force_Start_Main();
}

// Spawning and at once despawning leaves a ready instance in the pool, so the first real use
// during play need not create one. The object is moved to x = 100 for that moment, far outside a
// field whose aim half width is about 3. Names without a template are skipped.
void GamePlay_Main::PreLoading(const std::string& name) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (!pool.HasTemplate(name)) return;
    if (engine::GameObject* object = pool.Spawn(name)) {
        object->SetPosition({100, 0, 0});
        pool.Despawn(object);
    }
}

void GamePlay_Main::Start_PreLoading() {
    // Locked once for both ends of the measurement, so the analytics event is sent only if the
    // stopwatch was started.
    auto timeline = _timelineController.Lock();
    if (timeline) timeline->StartStopwatch("InGameFirstLoading", {});
    for (const char* const* name = kPreloadTemplates; *name; ++name) PreLoading(*name);
    if (timeline) {
        timeline->EndStopwatch("InGameFirstLoading");
        Play::FireAnalytics(GameEvent::TimeInGameFirstLoadingEvent(timeline->GetElapsedTime("InGameFirstLoading")));
    }
}

// Called twice during the boot, after the field builder and after the clear manager, as each can
// fail on its own. A missing board or clear manager does not count as a failure here.
bool GamePlay_Main::CheckPlayable() {
    // Already reported in this boot: answering here keeps a second error message from being shown.
    if (cannotPlay_) return false;
    auto board = Play::Board();
    if (board && board->FieldBuildFailed()) {
        LeaveWithError(board->FieldBuildError());
        return false;
    }
    auto clear = _gameClearManager.lock();
    if (clear && clear->GoalFailed()) {
        LeaveWithError(clear->GoalError());
        return false;
    }
    return true;
}

void GamePlay_Main::LeaveWithError(const std::string& why) {
    cannotPlay_ = true;
    cannotPlayReason_ = why;
    engine::Log::Error("[GamePlay_Main] the level cannot be played: " + why);
    // Nothing of this level may play on: the launcher, the back key and the
    // result checks all wait on these states.
    GamePlayDatas::SetState(GamePlayDatas::STATE_FAILED, "the level cannot be played");
    // HandleBackKey returns on MODE before it looks at open popups, so the back key cannot close
    // the error message in place of its button.
    GamePlayDatas::currentIngamePopupState = INGAME_POPUP_STATE::MODE;
    engine::WeakRef<GamePlay_Main> self(this);
    // May run much later, from the message's button, hence the weak reference. Without a popup
    // service it runs at once and the player goes straight back to the map.
    auto back = [self] {
        if (auto* me = self.Get()) me->MoveToLobby();
    };
    if (auto popups = Play::Popups())
        popups->Show_MsgPopup_OK(kCannotPlayTitle, "This level cannot be played.\nPlease try again later.", back);
    else
        back();
}

void GamePlay_Main::Force_Start_Main() {
    // Marks the routines of earlier runs as stale. A swatter routine started in run 1 wakes after
    // a retry, finds run_ at 2 and ends.
    ++run_;
    cannotPlay_ = false;
    cannotPlayReason_.clear();
    // Nothing a tutorial of an earlier run put on screen outlives it: its
    // background would hold every touch of the new run.
    if (auto tutorial = _tutorialManager.Lock()) tutorial->ResetTutorial();
    // Comes before the record check below, so that the failed state LeaveWithError may set is not
    // wiped by the reset.
    GamePlayDatas::ResetForNewLevel();
    AudioPlay_Manager::InGame_BGM_Stop();
    AudioPlay_Manager::Lobby_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();

    // The top bar is bound at once, while the bottom bar waits in its routine until it is known
    // whether a banner is showing.
    BindToCamera(Anchor_TopUI.Get(), engine::AnchorPoint::UpperCenter, {0, iPhoneXUIPositionSetter::iPhoneXMargin(true)});
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartRoutine(BottomBarRoutine());

    if (!GamePlayDatas::Game()) {
        LeaveWithError("there is no level record (level " + std::to_string(GamePlayDatas::currentPlayLevel) + ")");
        return;
    }

    auto board = Play::Board();
    // A queen left over from an earlier run goes back to the pool; the
    // launcher makes a new one in the Boss mode.
    if (board) {
        // The animation is put back to its default before the queen is pooled, since the next
        // level may spawn the same object. The board then drops its handle, which would otherwise
        // point at a pooled object.
        if (engine::GameObject* queen = board->QueenObject(); queen && queen->ActiveInHierarchy()) {
            if (auto* manager = queen->GetComponent<QueenAnimation_Manager>())
                manager->SetAnimation(Queen::Queen_AnimType::Default);
            engine::Pool& pool = PoolUtils::GetIngamePool();
            if (pool.IsSpawned(queen)) pool.Despawn(queen);
            board->ForgetQueenObject();
        }
    }

    auto clear = _gameClearManager.lock();
    if (clear) {
        // Zeroed before the field is built, because the field builder already starts the clear
        // manager from inside.
        clear->Collect_Count = 0;
        clear->BeforeCollect_Count = 0;
        clear->FloatingCollect_Count = 0;
    }

    if (board) board->FieldBuilder_Force_Start();
    // Stops before the launcher starts if the map failed, or if the goal failed while the builder
    // was starting the clear manager.
    if (!CheckPlayable()) return;
    if (board) board->Launcher_Force_Start();
    if (clear) clear->Force_Start();
    // The clear manager has just been started again, so its goal is checked once more before the
    // UI and the later services rely on it.
    if (!CheckPlayable()) return;
    if (auto ui = _gamePlayUIManager.lock()) ui->Force_Start();
    if (auto items = _gamePlayItemManager.Lock()) items->Force_Start();
    if (auto score = _gamePlayScoreManager.lock()) score->Force_Start();
    if (board) board->Combo_Force_Start();
    if (auto banner = _ingamePopupManager.lock()) banner->Force_Start();
    if (board) {
        board->Pollux_Force_Start();
        board->Background_Force_Start();
    }

    SetUI_Orientation(static_cast<int>(engine::Screen::Orientation()));
    auto popups = Play::Popups();
    if (popups) popups->TurnOffLoadingCircleClip();
    if (Play::IsEnableBannerAd()) Play::ShowBannerAd();
    if (auto report = _gameDataReport.Lock())
        report->RequestWhenGameStart(std::to_string(GamePlayDatas::currentPlayLevel));
    Swatter_ItemIconSet_Start();
    if (auto effects = _gamePlayEffectManager.lock()) effects->LongGuideLine_Effect_DeSpawn();
    // The flag is cleared as soon as it is read, so a retry does not grant the moves again.
    // _isAdsMoveAdd has to be set before the honey-boost routine starts below, because that
    // routine picks its first delay by it.
    if (GamePlayDatas::isAdsMove) {
        GamePlayDatas::isAdsMove = false;
        _isAdsMoveAdd = true;
        if (GetGameObject()->ActiveInHierarchy()) StartRoutine(AdsMoveRoutine());
    }
    if (Play::IsHoneyBoostEnabled() && GetGameObject()->ActiveInHierarchy()) StartRoutine(HoneyBoostRoutine());
    // The in-play rewarded-ad button (AdsItem.Init): hidden, then shown when
    // rewarded ads may be offered.
    if (adsItem) {
        Show(adsItem, false);
        auto ads = _adsDataMgr.Lock();
        if (ads && ads->IsEnableRewardAd()) Show(adsItem, true);
    }
    Play::AppEvent_FirstLogin(4, "첫 게임 시작");
    IFacebookAppEventManager::Parameters parameters{{"current_play_level", GamePlayDatas::currentPlayLevel}};
    for (auto& p : Play::HeartAndItemParameters()) parameters.push_back(p);
    Play::SendAppEvent("MOBILE_LEVEL_START", parameters);
    // Runs only when the scene was entered with this stopwatch going. The first boot ends it, so a
    // retry sends no second event.
    if (auto timeline = _timelineController.Lock(); timeline && timeline->IsRunning("WorldToGamePlay")) {
        timeline->EndStopwatch("WorldToGamePlay");
        Play::FireAnalytics(GameEvent::TimeWorldmapToGamePlayEvent(timeline->GetElapsedTime("WorldToGamePlay")));
    }
    auto ads = _adsDataMgr.Lock();
    if (ads && ads->IsEnableMRECAd())
        if (auto pool = _adsPoolMgr.Lock()) pool->PrepareMREC();
}

// Used at boot and after a banner closes. The banner is tested after the wait because the boot
// starts this routine before it calls ShowBannerAd; if one is showing, the bar is left where it
// is.
engine::Routine GamePlay_Main::BottomBarRoutine() {
    co_await engine::WaitSeconds(0.2);
    if (!Play::IsBannerShowing()) BindToCamera(Anchor_BottomUI.Get(), engine::AnchorPoint::LowerCenter, {0, 50});
}

void GamePlay_Main::OnBannerCloseEvent(const Voxtel::GameEvent::HideBannerEvent&) {
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartRoutine(BottomBarRoutine());
}

void GamePlay_Main::Swatter_ItemIconSet_Start() {
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartRoutine(SwatterRoutine(run_));
}

// Refreshes the swatter button once a second until the level is decided or another run has begun.
// The test follows the wait, so a stale routine ends on its next wake without touching the
// boosters.
engine::Routine GamePlay_Main::SwatterRoutine(int run) {
    while (true) {
        co_await engine::WaitSeconds(1.0);
        if (GamePlayDatas::IsLevelDecided() || run != run_) co_return;
        if (auto items = _gamePlayItemManager.Lock()) items->FindObstacle_SwatterSetting();
    }
}

// Grants two moves five seconds into the level and holds IsIngameItemEffect meanwhile. When the
// honey boost also has gifts to give, the callback leaves the flag set, because HoneyBoostRoutine
// clears it after its last gift.
engine::Routine GamePlay_Main::AdsMoveRoutine() {
    co_await engine::WaitSeconds(5.0);
    GamePlayDatas::IsIngameItemEffect = true;
    if (auto items = _gamePlayItemManager.Lock()) {
        items->AddMove(2, [] {
            if (!Play::IsHoneyBoostEnabled() || Play::HoneyBoostGrade() == 0) GamePlayDatas::IsIngameItemEffect = false;
        });
    } else {
        // With no booster manager the callback will never come, so the flag is cleared here.
        GamePlayDatas::IsIngameItemEffect = false;
    }
}

engine::Routine GamePlay_Main::HoneyBoostRoutine() {
    GamePlayDatas::IsIngameItemEffect = true;
    int grade = Play::HoneyBoostGrade();
    co_await engine::WaitSeconds(_isAdsMoveAdd ? 6.0 : 3.0);
    for (int i = 0; i < grade; ++i) {
        CheckAddIngameHoneyBoostItem(i);
        co_await engine::WaitSeconds(1.5);
    }
    GamePlayDatas::IsIngameItemEffect = false;
}

// Takes a zero-based step, and the routine walks every step below the player's grade, so gifts add
// up: grade 3 gets the guide line, then 2 moves, then 3 more. Higher steps give nothing.
void GamePlay_Main::CheckAddIngameHoneyBoostItem(int grade) {
    auto items = _gamePlayItemManager.Lock();
    if (!items) return;
    switch (grade) {
        case 0: items->AddGuideLine(); break;
        case 1: items->AddMove(2, {}); break;
        case 2: items->AddMove(3, {}); break;
        default: break;
    }
}

// Only the two portrait orientations change the layout; for others just the tutorial's touch point
// is refreshed.
void GamePlay_Main::SetUI_Orientation(int orientation) {
    auto o = static_cast<engine::ScreenOrientation>(orientation);
    if (o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown) {
        Show(Portrait_UI, true);
        float scaleX = 1.0f;
        if (auto* scale = gameScale.Get()) {
            // Must run before FixScale is read, since the aim width below depends on the fitted
            // scale.
            scale->Force_Portrait();
            scaleX = scale->FixScale.x;
        }
        // An unscaled field, or a scene without a GameScale, gets the aim half width 3.05; a scale
        // of any other value gets 2.85.
        float halfWidth = scaleX == 1.0f ? 3.05f : 2.85f;
        if (auto board = Play::Board()) {
            board->SetAimHalfWidth(halfWidth);
            board->Background_Img_SetScale("Portrait");
        }
    }
    if (auto tutorial = _tutorialManager.Lock(); tutorial && tutorial->isTutorialViewing) tutorial->SetTutorialTouchPoint();
}

void GamePlay_Main::GetTutorial_Object() {
    if (auto tutorial = _tutorialManager.Lock()) tutorial->Force_Start();
}

// Moves the bar along z only, to -120 for the front and 0 for its usual place.
void GamePlay_Main::ChangeTopBarDepth(bool isFront) {
    if (engine::GameObject* bar = topBar.Get()) {
        engine::Vec3 p = bar->LocalPosition();
        bar->SetLocalPosition({p.x, p.y, isFront ? -120.0f : 0.0f});
    }
}

void GamePlay_Main::Force_End() {
    if (auto board = Play::Board()) board->SetPolluxAnimation(Pollux_AnimType::Default);
    if (auto score = _gamePlayScoreManager.lock()) score->Cleaner();
}

// ---- Leaving ----------------------------------------------------------------------------------

void GamePlay_Main::RetryGame(bool useHeart) {
    // The heart is spent and saved before the level boots again. If no local data can be loaded,
    // the retry goes ahead without spending one.
    if (useHeart) {
        if (auto local = LocalDataManager::Load_LOCAL_INFO()) {
            local->UseHeart();
            LocalDataManager::Save_LOCAL_INFO(local, false);
        }
    }
    // Ends a fast-forward still running from the end bonus, so the new run does not start at
    // triple speed.
    Play::SkipUtils::RecoverTimeScale();
    if (auto popups = Play::Popups()) popups->TurnOffAll(true);
    // The old run's result state has to go before Force_Start builds the new level in the same
    // scene.
    if (auto clear = _gameClearManager.lock()) clear->ReSetInGame();
    Force_Start();
}

void GamePlay_Main::MoveToLobby() {
    auto local = LocalDataManager::Load_LOCAL_INFO();
    // Missing local data counts as not able to start, so the life popup is asked for in that case
    // too.
    GameStartDatas::needLifePopupAfterFail = !(local && local->IsAbleToStart());
    if (auto popups = Play::Popups()) popups->TurnOffAll(true);
    if (auto info = _gameInfoRequest.Lock()) info->Request();
    Play::SkipUtils::RecoverTimeScale();
    if (auto clear = _gameClearManager.lock()) {
        clear->ReSetInGame();
        clear->ReturnPolluxPosition();
    }
    if (auto timeline = _timelineController.Lock()) timeline->StartStopwatch("GamePlayToWorldmap", {});
    if (auto scenes = _sceneManager.Lock())
        scenes->LoadScene(FZ2::Game::SceneType::WorldMap);
    else
        engine::Log::Error("[GamePlay_Main] no scene manager: the world map cannot be loaded");
}

void GamePlay_Main::OnNetworkCommandError(const std::string& errorCode) {
    // Captures the scene manager weakly and not this component, so the popup's button still works
    // if the play scene's root is gone by then.
    auto toTitle = [scenes = std::weak_ptr<FZ2::Game::SceneManager>(_sceneManager.Lock())] {
        // Set before the scene loads, so that the title finds the request when it starts.
        GameStartDatas::TryAuthInTitle = true;
        if (auto live = scenes.lock()) live->LoadScene(FZ2::Game::SceneType::Title);
    };
    if (auto popups = Play::Popups())
        popups->ShowRetryAuthPopup(errorCode, toTitle);
    else
        toTitle();
}

void GamePlay_Main::OnPopupEvent(PlayPopup type, bool) {
    if (type == PlayPopup::HoneyStore) ChangeTopBarDepth(true);
}

// ---- Back key ---------------------------------------------------------------------------------

void GamePlay_Main::Update() {
    if (engine::InputSystem::Current().BackKeyDown()) HandleBackKey();
}

// Handles at most one layer per press: a tutorial, a loading popup or MODE swallows the key, an
// open popup is closed next, and only then does the in-game popup state decide.
void GamePlay_Main::HandleBackKey() {
    // Ignores the key while a shot or another step is under way; a decided level is let through so
    // that its result popups can be closed.
    if (!GamePlayDatas::IsState(GamePlayDatas::STATE_READY) && !GamePlayDatas::IsLevelDecided()) return;
    if (GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::MODE) return;
    if (auto tutorial = _tutorialManager.Lock(); tutorial && tutorial->isTutorialViewing) return;
    auto popups = Play::Popups();
    if (popups && popups->IsLoadingPopupActive()) return;
    if (popups && popups->IsPopupOpened()) {
        AudioPlay_Manager::Lobby_Play_ClosePopup();
        popups->TurnOffCurrentPopup();
        return;
    }
    if (GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::NONE) {
        AudioPlay_Manager::Lobby_Play_ShowPopup();
        if (popups) popups->TurnOn(PlayPopup::Quit);
        return;
    }
    // With the honey boost on, the warning popup opens and the item box stays. Otherwise the clear
    // manager is told that the offer was declined, and control goes on to close the box below.
    if (GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::PLUS_5) {
        if (Play::IsHoneyBoostEnabled()) {
            if (popups) popups->TurnOn(PlayPopup::HoneyBoostFail);
            return;
        }
        if (auto clear = _gameClearManager.lock()) clear->After_5Plus_Close();
    }
    if (auto box = _ingamePopupItem.lock()) box->Close_Popup(true);
}

}  // namespace FZ2
