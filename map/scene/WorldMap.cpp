/*
 * Runs the world map scene: it puts the player's portrait, friends' pictures and level effects on
 * the road, walks the portrait after a clear and queues the start-up popups. Start leads through
 * Force_Start to ResetWorldMap, where the shared GameStartDatas::currentWorldMapState picks
 * between standing, walking and gate paths. A walk to a ball ends in a tween callback that calls
 * ShowPopup, which unlocks the ball and opens the next popup. Stages count from 1 and balls from 0
 * to 9; headmostStage, srcLevelZeroBasis and destLevelZeroBasis carry the position between these
 * steps.
 */
#include "map/scene/WorldMap.h"
#include "map/MapParts.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/events/GameEventManager.h"
#include "app/events/ScreenEvents.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/ServicePort.h"
#include "app/ports/StartUpNoticeBoard.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "data/keyvalue/DefineKey.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Tween.h"
#include "engine/input/InputSystem.h"
#include "level/records/LevelGameData.h"
#include "level/services/LevelEvents.h"
#include "map/camera/Camera3DScroller.h"
#include "map/rules/MapEvents.h"
#include "map/flow/GateKeyCheck.h"
#include "map/flow/LevelFlowPorts.h"
#include "net/login/c_data.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/events/EventParts.h"
#include "map/events/GamePromotionManager.h"
#include "map/events/HoneyBoostManager.h"
#include "map/events/PiggyBankManager.h"
#include "map/hud/BtnsSetter.h"
#include "map/hud/TextPrinterForWorldMap.h"
#include "map/hud/WorldMapEffectManager.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "map/stage/Gate_X.h"
#include "map/stage/LevelBall_X.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"
#include "map/flow/GateCommands.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/queue/NetworkManager.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;
using Voxtel::Util::Log;

namespace {

// The lock can come back empty when the popup manager is gone, so callers test the result before
// they use it.
std::shared_ptr<PopupManager> Popups() { return MapParts::Active().popups.Lock(); }

// A missing reachability service counts as offline.
bool IsOnline() {
    auto network = MapParts::Active().reachability.Lock();
    return network && network->IsOnline();
}

void ShowNotice(int32_t code) {
    if (auto popups = Popups())
        popups->Show_MsgPopup_OK("Notice",
                                 "[Error " + std::to_string(code) +
                                     "] \nWe could not load the game data\ndue to an unstable network",
                                 nullptr, true);
}

// Local seconds since 1970, as the game stamps gate times.
int32_t Now() { return static_cast<int32_t>(GameUtilsForWorldMap::GetNowTime()); }

// The user id leads the key, so two accounts on one device keep separate gate times. User 7 at
// zone 3 gets "7FirstDoorTime3".
std::string FirstDoorTimeKey(int32_t zone) {
    return std::to_string(LocalDataManager::UserId()) + "FirstDoorTime" + std::to_string(zone);
}
// How many waiting intervals of that gate have already given a key.
std::string CountedKeysKey(int32_t zone) {
    return std::to_string(LocalDataManager::UserId()) + "FirstDoorCounted" + std::to_string(zone);
}

// Takes the reference itself, not a copy, so the member that held the object is emptied too. An
// object that is gone or already back in the pool is not despawned again, which makes repeated
// calls harmless.
void Despawn(engine::ObjectRef& ref) {
    engine::Pool& world = PoolUtils::GetWorldPool();
    if (auto* o = ref.Get(); o && world.IsSpawned(o)) world.Despawn(o);
    ref = {};
}

}  // namespace

// Has to run before Start, because ResetWorldMap works through these links. A link that is unset
// or whose object is gone just makes its step drop out, as the users test for null.
void WorldMap::SetLinks(const WorldMapLinks& links, engine::WeakRef<Camera3DScroller> scroller,
                        engine::WeakRef<TextPrinterForWorldMap> printer,
                        engine::WeakRef<BtnsSetter> buttons, engine::WeakRef<WorldMapEffectManager> effects) {
    links_ = links;
    scroller_ = scroller;
    printer_ = printer;
    buttons_ = buttons;
    effects_ = effects;
}

// Without stored user info the level is 0, so code that derives a stage or ball from it must cope
// with 0 as well as with levels from 1 up.
int32_t WorldMap::Gid() const {
    auto user = LocalDataManager::Load_USER_INFO();
    return user ? user->gid : 0;
}

void WorldMap::Start() {
    if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::GameStart);
    if (auto bus = MapParts::Active().events.Lock()) bus->Fire(GameEvent::WorldMapLoaded{});
    Force_Start();
}

void WorldMap::Force_Start() {
    // UpdatePlayerPicture does nothing until this is set, so view changes that come in before the
    // first reset cannot move a portrait that is not placed yet.
    started_ = true;
    // A level left through the settings popup is followed by an interstitial
    // when the ad rules allow one; the flag is cleared either way.
    const bool quitViaSettings = GameStartDatas::QuitLevelViaSettingsPopup;
    GameStartDatas::QuitLevelViaSettingsPopup = false;
    if (auto ads = LevelFlow::Ads(); quitViaSettings && ads && ads->IsEnableInterstitialAdInGameQuit())
        LevelFlow::ShowInterstitial("after_level_quit", [] {
            if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
        });
    ResetWorldMap();
    AudioPlay_Manager::InGame_BGM_Stop();
    AudioPlay_Manager::Lobby_BGM_Play();
    AudioPlay_Manager::InGame_Fever1_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
}

// Refreshes the highest level and stage, then asks for a gate key check when the player stands
// beyond the last stage that has levels and the loaded zone table has no entry for that stage. If
// the table is not loaded, no check is requested.
void WorldMap::UpdateMaxLevelAndStage() {
    GameUtilsForWorldMap::SetMaxLevelAndStage();
    const int32_t stage = GameUtilsForWorldMap::GetHeadmostStage();
    // Rounds up to the stage that holds the last level: a MAX_LEVEL of 200 gives 199 / 10 + 1 =
    // 20, and 201 gives 21.
    const int32_t lastStage = (StaticSet::MAX_LEVEL - 1) / 10 + 1;
    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    if (stage > lastStage && zones && zones->USER_GAME_ZONE_Dic &&
        !zones->USER_GAME_ZONE_Dic->ContainsKey(std::to_string(stage)))
        RequestGateKeyCheck(nullptr, false);
}

// Stores that the player waits at a gate before ResetWorldMap works out the headmost stage and
// rebuilds the road. It applies only to the front-door state and only below MAX_LEVEL.
void WorldMap::SetBeforeResetWorldMap() {
    if (GameStartDatas::currentWorldMapState != WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR) return;
    if (Gid() >= StaticSet::MAX_LEVEL) return;
    if (auto info = LocalDataManager::Load_LOCAL_INFO()) {
        info->isOnGate = true;
        LocalDataManager::Save_LOCAL_INFO(info, false);
    }
}

// Rebuilds the map from the saved data, in a fixed order: the level numbers first, then the
// stages, then the portrait and effects, which need loaded stages to be attached to. The last part
// decides whether to wait for the game info, queue the start-up popups or go straight into the
// first level.
void WorldMap::ResetWorldMap() {
    GameUtilsForWorldMap::AuthenticatePetUseIndex();
    UpdateMaxLevelAndStage();
    SetBeforeResetWorldMap();
    headmostStage = GameUtilsForWorldMap::GetHeadmostStage(WorldMapSetter::ShownHeadmostLevel());
    if (auto* setter = links_.setter.Get()) setter->Reset();
    if (auto* scroller = scroller_.Get()) scroller->Force_Start();
    GameUtilsForWorldMap::SetCalc_ForCameraPos(640, 960, 640, 960);
    if (auto* buttons = buttons_.Get()) buttons->Force_Start();
    if (auto* printer = printer_.Get()) printer->Reset();
    SetPlayerPicture();
    SetFriendsPicture();
    // Comes after SetPlayerPicture, which may have changed headmostStage and srcLevelZeroBasis,
    // the values the marker is placed by.
    SetCurrentLevelEffect();
    SetUIEffect();

    // Offline no game-info answer will come, so the first-loading branch below must not be taken;
    // it would leave the loading popup up with nothing to end it.
    if (!IsOnline()) GameStartDatas::isFirstLoading = false;
    if (!SaveTool::Exists(StaticSet::WAS_DIRECT_PLAY)) SaveDirectPlayFlag(false);
    // The flag of this run stands in for the saved one when the write failed.
    const bool wasDirectPlay =
        directPlayThisRun_ || GameUtilsForWorldMap::LoadSavedOrDefault(StaticSet::WAS_DIRECT_PLAY, false);
    auto popups = Popups();
    if (GameStartDatas::isFirstLoading) {
        // The game-info answer reloads the map once it arrives.
        if (popups) popups->ShowLoadingPopup(LoadingType::None);
        return;
    }
    // Only a player still on level 1 who has not been sent into it before passes this test;
    // everyone else stays on the map and gets the start-up popups.
    if (Gid() != 1 || wasDirectPlay) {
        if (popups) popups->HideLoadingPopup(LoadingType::None);
        InitializeStartUpPopups();
        return;
    }
    // Marked before the level starts, so coming back to the map while still on level 1 shows the
    // map instead of starting the level again.
    SaveDirectPlayFlag(true);
    GameStartDatas::readyToPlayLevel = 1;
    OnClickForStage1();
}

void WorldMap::SaveDirectPlayFlag(bool value) {
    try {
        SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, value);
    } catch (const std::exception& e) {
        // Kept for the run, so a failed write never starts the first level
        // on its own a second time.
        if (value) directPlayThisRun_ = true;
        Log::Error(std::string("[WorldMap] The flag ") + StaticSet::WAS_DIRECT_PLAY + " could not be written (" +
                   e.what() + "); the map goes on");
    }
}

// Places the portrait and camera for the state the player came back in. Portrait and slot are
// spawned once and reused; both are hidden first, and the chosen path shows them again through
// CreatePlayerPicture or GateOpenedWalk.
void WorldMap::SetPlayerPicture() {
    engine::Pool& world = PoolUtils::GetWorldPool();
    if (!_playerPortrait.Get()) _playerPortrait = world.Spawn("Box_Picturebox");
    if (!_imgSlot.Get()) _imgSlot = world.Spawn("PictureSlot", _playerPortrait.Get());
    const WorldMapState state = GameStartDatas::currentWorldMapState;
    if (static_cast<int>(state) > 7) return;
    if (auto* holder = _playerPortrait.Get()) holder->SetActive(false);
    if (auto* slot = _imgSlot.Get()) slot->SetActive(false);
    const int32_t gid = WorldMapSetter::ShownHeadmostLevel();
    auto* scroller = scroller_.Get();
    // The scroller pointer is captured as it is now, which holds because the lambda is used only
    // within this call.
    auto teleport = [scroller](int32_t n) {
        if (scroller) scroller->TeleportCamera3DOverLevelBallNum(n);
    };
    switch (state) {
        case WorldMapState::STATE_NEW_STAGE_CLEAR:
            // The camera starts on the ball the portrait is about to leave: with 24 as the
            // headmost level it goes to 23. The lower bound keeps the number from turning
            // negative.
            teleport(std::max(gid - 1, 0));
            GameStartDatas::readyToPlayLevel = gid;
            // Past the last level there is no next ball to walk to, so the portrait only stands
            // and no popup is asked for.
            if (Gid() > StaticSet::MAX_LEVEL)
                CreatePlayerPicture(false, false);
            else
                CreatePlayerPicture(true, true);
            break;
        case WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR:
            teleport(gid);
            if (gid < StaticSet::MAX_LEVEL) {
                if (auto info = LocalDataManager::Load_LOCAL_INFO()) {
                    info->isOnGate = true;
                    LocalDataManager::Save_LOCAL_INFO(info, false);
                }
                CreatePlayerPicture(true, true);
            } else {
                CreatePlayerPicture(false, false);
            }
            break;
        case WorldMapState::STATE_OLD_STAGE_CLEAR:
            teleport(GamePlayDatas::currentPlayLevel);
            CreatePlayerPicture(false, false);
            break;
        case WorldMapState::STATE_STAGE_CLEAR_BUT_CANCELED:
            teleport(gid);
            // The portrait still walks to the new level, but the level start does not open by
            // itself at the end.
            CreatePlayerPicture(true, false);
            break;
        case WorldMapState::STATE_GATE_OPENED: {
            teleport(gid);
            if (!SaveTool::Exists(StaticSet::WAS_RATE)) SaveTool::Save(StaticSet::WAS_RATE, int32_t{0});
            const int32_t wasRate = GameUtilsForWorldMap::LoadSavedOrDefault(StaticSet::WAS_RATE, 0);
            auto popups = Popups();
            // A rating popup this build lacks is as if the player had closed
            // it: the gate-opened road goes on at once (and the flag stays 0).
            const bool askRating = wasRate == 0 && GameUtilsForWorldMap::GetHeadmostStageForKey() >= 3 && popups &&
                                   popups->IsAvailable(PopupType::RateMe);
            if (!askRating) {
                GetGameObject()->StartRoutine(GateOpenedWalk(engine::WeakRef<WorldMap>(this)));
            } else {
                // The state moves on before the popup shows, so the next pass through this switch
                // takes the walk instead of asking for a rating again. The walk is not started in
                // this pass.
                GameStartDatas::currentWorldMapState = WorldMapState::STATE_GATE_OPENED_AFTER;
                popups->TurnOn(PopupType::RateMe);
            }
            break;
        }
        case WorldMapState::STATE_GATE_OPENED_AFTER:
            teleport(gid);
            GetGameObject()->StartRoutine(GateOpenedWalk(engine::WeakRef<WorldMap>(this)));
            break;
        default: {  // IDLE and STATE_STAGE_FAILED
            const int32_t played = GamePlayDatas::currentPlayLevel;
            // Goes back to the level played last. A 0 means there is none, and the camera goes to
            // the headmost level instead.
            teleport(played != 0 ? played : gid);
            CreatePlayerPicture(false, false);
            if (GameStartDatas::needLifePopupAfterFail) {
                // Cleared before the popup opens, so one failed level brings up the life store
                // once and not at each later reset.
                GameStartDatas::needLifePopupAfterFail = false;
                if (auto popups = Popups()) popups->TurnOn(PopupType::LifeStore);
            }
            break;
        }
    }
}

// Refills the slot with the social picture when logged in, otherwise with the dummy picture. Can
// be called repeatedly, since the old children are destroyed first and the slot's parent, position
// and scale are set anew.
void WorldMap::BuildPlayerPicture() {
    auto* slot = _imgSlot.Get();
    auto* holder = _playerPortrait.Get();
    if (!slot || !holder) return;
    for (engine::GameObject* child : slot->Children()) child->Destroy();
    auto social = MapParts::Active().social.Lock();
    const FZ2::Picture picture = social && social->IsLogin() ? LocalDataManager::Load_FB_PLAYER_PICTURE()
                                                             : LocalDataManager::Load_DUMMY_PICTURE();
    if (picture) LocalDataManager::CreateImg(picture, slot, 16, 1.3f, 0, 0, 0, 0);
    slot->SetParent(holder, false);
    slot->SetLocalPosition({});
    slot->SetLocalScale(1.0f);
}

// Hangs the portrait on a stage, so it moves with that stage. Takes a stage counted from 1 and a
// ball index from 0 to 9. If the stage is not loaded, the portrait is hidden rather than left at
// its old place, and the result is false.
bool WorldMap::SetPlayerPictureOnLevel(int32_t stage, int32_t ballIndex) {
    auto* holder = _playerPortrait.Get();
    auto* setter = links_.setter.Get();
    Stage_X* s = setter ? setter->StageOf(stage) : nullptr;
    if (!holder) return false;
    if (!s) {
        holder->SetActive(false);
        return false;
    }
    holder->SetParent(s->GetGameObject(), false);
    holder->SetLocalScale(0.5f);
    holder->SetLocalPosition(s->BallLocalPosition(ballIndex) + engine::Vec3{0.5f, 0.0f, -0.1f});
    return true;
}

// Expects the stage the gate belongs to, which is the one before the stage it leads to; a player
// whose headmost stage is 3 stands at the gate of stage 2.
void WorldMap::SetPlayerPictureOnGate(int32_t stage) {
    auto* setter = links_.setter.Get();
    auto* holder = _playerPortrait.Get();
    if (!setter || !holder) return;
    // The gate's stage may lie outside the loaded road, so one load is tried before the lookup
    // below. If it is still missing, the error is logged, reported and shown, and the portrait
    // keeps its old parent and position.
    if (!setter->StageOf(stage)) setter->LoadStage();
    Stage_X* s = setter->StageOf(stage);
    if (!s) {
        Log::Error("[WorldMap] Stage " + std::to_string(stage) + " of the gate in front of the player cannot be loaded.");
        if (auto bus = MapParts::Active().events.Lock())
            bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::ErrorParsingEvent(50007, std::to_string(stage)));
        ShowNotice(50007);
        return;
    }
    holder->SetParent(s->GetGameObject(), false);
    holder->SetLocalScale(0.5f);
    holder->SetLocalPosition(s->GateLocalPosition() + engine::Vec3{0.5f, 0.0f, -0.1f});
}

// Shows the portrait and either walks it from the previous level to the current one (move) or
// stands it on the current one. With move, ShowPopup follows only when the walk to the ball ends;
// without it, ShowPopup runs at once. On the way to a gate needPopup has no effect.
void WorldMap::CreatePlayerPicture(bool move, bool needPopup) {
    auto* holder = _playerPortrait.Get();
    auto* slot = _imgSlot.Get();
    if (holder) holder->SetActive(true);
    if (slot) slot->SetActive(true);
    auto* setter = links_.setter.Get();
    const int32_t gid = Gid();
    // All levels are done: the portrait stands on the tenth ball of the last stage, and no popup
    // or save follows.
    if (gid > StaticSet::MAX_LEVEL) {
        if (setter && setter->StageOf(StaticSet::MAX_STAGE)) {
            BuildPlayerPicture();
            SetPlayerPictureOnLevel(StaticSet::MAX_STAGE, 9);
        }
        return;
    }
    // Levels 21 to 30 give stage 3. It is stored before the limit test below, so it can end up
    // above MAX_STAGE; UpdatePlayerPicture checks for that.
    headmostStage = (gid - 1) / 10 + 1;
    if ((gid - 1) / 10 >= StaticSet::MAX_STAGE) return;
    BuildPlayerPicture();
    // Level 25 with move starts from level 24, so srcLevel is 4 and the index 3; without move it
    // is 5 and 4. The extra + 10 and % 10 keep level 0 in range: -1 % 10 is -1 in C++, which
    // becomes 9.
    srcLevel = move ? ((gid - 1) % 10 + 10) % 10 : gid % 10;
    // The tenth level of a stage has remainder 0 and sits on ball 9.
    srcLevelZeroBasis = srcLevel == 0 ? 9 : srcLevel - 1;
    int32_t startStage = headmostStage;
    // The walk starts on the last ball of the stage before. For level 21, 20 % 10 is 0, which
    // gives index 9, and the start stage is 3 - 1 = 2.
    if (move && srcLevelZeroBasis == 9) startStage -= 1;
    SetPlayerPictureOnLevel(startStage, srcLevelZeroBasis);

    if (move) {
        destLevel = gid % 10;
        // A remainder of 1 means the new level opens a stage, as with 11 or 21, so the walk ends
        // at the gate of the stage before and not on the ball.
        if (destLevel == 1) {
            // The player now stands before a gate.
            destLevelZeroBasis = 9;
            // The first level behind the closed gate loses its level image; GateOpenedWalk leads
            // on to that ball once the gate is open.
            if (Stage_X* next = setter ? setter->StageOf(headmostStage) : nullptr)
                if (auto* ball = next->levelBalls[0].Get()) ball->SetLevelImageObject(false);
            if (Stage_X* before = setter ? setter->StageOf(headmostStage - 1) : nullptr) {
                if (auto* gate = before->gate.Get()) gate->EnableCloseGateButton();
                GetGameObject()->StartRoutine(GateApproach(engine::WeakRef<WorldMap>(this),
                                                           before->GateWorldPosition() + engine::Vec3{0.5f, 0.0f, -0.1f}));
            }
        } else {
            // Level 25 gives index 4, level 30 gives remainder 0 and so index 9.
            destLevelZeroBasis = destLevel == 0 ? 9 : destLevel - 1;
            if (Stage_X* s = setter ? setter->StageOf(headmostStage) : nullptr) {
                // Hidden for the length of the walk; ShowPopup turns the image back on and enables
                // the button when the portrait arrives.
                if (auto* ball = s->levelBalls[static_cast<size_t>(destLevelZeroBasis)].Get()) ball->SetLevelImageObject(false);
                MovePlayerPicture(s->BallWorldPosition(destLevelZeroBasis) + engine::Vec3{0.5f, 0.0f, -0.1f}, needPopup);
            }
        }
        return;
    }
    // A player waiting at a gate is moved there from the ball chosen above, provided the stage
    // before is loaded.
    if (GameUtilsForWorldMap::CheckIsOnGate(headmostStage))
        if (setter && setter->StageOf(headmostStage - 1)) SetPlayerPictureOnGate(headmostStage - 1);
    ShowPopup(needPopup, false, false);
}

// Takes a world position, unlike the placing methods, which use positions local to the stage. The
// moving flag keeps UpdatePlayerPicture from placing the portrait elsewhere while the tween runs,
// and ShowPopup clears it. Without a portrait the arrival is handled at once, so the ball still
// gets unlocked.
void WorldMap::MovePlayerPicture(engine::Vec3 target, bool needPopup) {
    GameStartDatas::isPlayerPictureMoving = true;
    auto* holder = _playerPortrait.Get();
    if (!holder) {
        ShowPopup(needPopup, true, true);
        return;
    }
    // The tween can outlast the map, so its callback holds a weak reference and does nothing when
    // the map is gone.
    engine::WeakRef<WorldMap> self(this);
    engine::Tweens::Move(holder, target, 2.0f).SetEase(engine::Ease::InOutQuad).OnComplete([self, needPopup] {
        if (auto* map = self.Get()) map->ShowPopup(needPopup, true, true);
    });
}

// Walks the portrait to the gate. The local key count is brought up to date one second into the
// move, and the key check is requested when the 2.2 seconds are over.
engine::Routine WorldMap::GateApproach(engine::WeakRef<WorldMap> self, engine::Vec3 target) {
    auto* map = self.Get();
    if (!map) co_return;
    GameStartDatas::isPlayerPictureMoving = true;
    if (auto* holder = map->_playerPortrait.Get())
        engine::Tweens::Move(holder, target, 2.2f).SetEase(engine::Ease::InOutQuad).OnComplete([] {
            GameStartDatas::isPlayerPictureMoving = false;
            RequestGateKeyCheck(nullptr, true);
        });
    co_await engine::WaitSeconds(1.0);
    // The map may have been destroyed during the wait, so it is looked up again and the pointer
    // from before the wait is not used.
    if (auto* still = self.Get()) still->CheckStageGateKeyCheck();
}

// Puts the portrait at the opened gate and walks it to the first ball behind it. For level 21 that
// is from the gate of stage 2 to ball 0 of stage 3.
engine::Routine WorldMap::GateOpenedWalk(engine::WeakRef<WorldMap> self) {
    // Waiting one frame lets the rest of ResetWorldMap finish before the portrait is shown and
    // moved. The map pointer is taken afterwards and there is no further wait, so it holds to the
    // end.
    co_await engine::NextFrame();
    auto* map = self.Get();
    if (!map || !map->_playerPortrait.Get() || !map->_imgSlot.Get()) co_return;
    const int32_t gid = map->Gid();
    if (gid > StaticSet::MAX_LEVEL) co_return;
    map->headmostStage = (gid - 1) / 10 + 1;
    if ((gid - 1) / 10 >= StaticSet::MAX_STAGE) co_return;
    map->_playerPortrait.Get()->SetActive(true);
    map->_imgSlot.Get()->SetActive(true);
    map->BuildPlayerPicture();
    map->SetPlayerPictureOnGate(map->headmostStage - 1);
    auto* setter = map->links_.setter.Get();
    Stage_X* stage = setter ? setter->StageOf(map->headmostStage) : nullptr;
    if (stage)
        if (auto* ball = stage->levelBalls[0].Get()) ball->SetLevelImageObject(false);
    // ShowPopup and SetLevelOpenEffect read this index on arrival, so it has to be set before the
    // walk starts.
    map->destLevelZeroBasis = 0;
    map->SetGateOpenEffect();
    if (stage) map->MovePlayerPicture(stage->BallWorldPosition(0) + engine::Vec3{0.5f, 0.0f, -0.1f}, true);
}

// Ends a placing or a walk. After a walk both needGidUp and isIdle are true, so the reached ball
// is lit up and made playable; a portrait that merely stands passes false for both. The level to
// play and the user info are updated even when no popup is wanted.
void WorldMap::ShowPopup(bool needPopup, bool needGidUp, bool isIdle) {
    if (isIdle) SetLevelOpenEffect();
    GameStartDatas::isPlayerPictureMoving = false;
    if (needGidUp)
        if (auto* setter = links_.setter.Get())
            if (Stage_X* s = setter->StageOf(headmostStage))
                if (auto* ball = s->levelBalls[static_cast<size_t>(std::clamp(destLevelZeroBasis, 0, 9))].Get()) {
                    ball->SetLevelImageObject(true);
                    ball->EnableLevelButton();
                }
    GameStartDatas::readyToPlayLevel = Gid();
    if (auto user = LocalDataManager::Load_USER_INFO()) LocalDataManager::Save_USER_INFO(user);
    if (!needPopup) return;
    // Reaching level 15 leads to the pets first; closing the pets popup then
    // opens the level start.
    if (Gid() == 15 && GameStartDatas::currentWorldMapState == WorldMapState::STATE_NEW_STAGE_CLEAR &&
        !FlagStatus::IS_TUTORIAL_COMPLETE_PET())
        if (auto tutorial = MapParts::Active().petTutorial.Lock(); tutorial && tutorial->IsTutorialCondition(1)) {
            // Set before the tutorial starts, as the level start is held back here and this call
            // returns without opening it.
            GameStartDatas::isPopupDelayed = true;
            tutorial->TurnOn_TutorialPet_1();
            return;
        }
    ShowADPopup();
}

void WorldMap::ShowADPopup() {
    // A rewarded-ad offer in place of the level start: the free booster
    // first, then the pretty-please gift.
    if (auto rules = LevelFlow::OfferRules()) {
        // The order is the priority, and the first offer whose condition holds ends the search, so
        // at most one offer shows and the level start does not open with it.
        for (int offer : {kWorldMapFreeItem, kPrettyPleaseWatch})
            if (rules->CheckCondition(offer)) {
                rules->ShowAdPopup(offer, {});
                return;
            }
    }
    OpenLevelStartPopUp();
}

void WorldMap::OpenLevelStartPopUp() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (auto popups = Popups()) popups->TurnOn(PopupType::LevelStart, LevelStartPopupPayload(Gid()));
}

// Puts a picture beside the ball of each friend whose stage is loaded. Boxes are kept per uid in
// friendsPictureList and reused at later calls.
void WorldMap::SetFriendsPicture() {
    // Only while logged in to the social network.
    auto social = MapParts::Active().social.Lock();
    if (!social || !social->IsLogin()) return;
    // All boxes are hidden first, so a friend who is no longer listed, or whose stage is not
    // loaded now, does not stay on the road at an old place.
    for (auto& [uid, picture] : friendsPictureList)
        if (auto* p = picture.Get()) p->SetActive(false);
    auto* setter = links_.setter.Get();
    auto friends = LocalDataManager::Load_USER_APP_FRIENDS();
    if (!setter || !friends || !friends->USER_APP_FRIENDS_Dic) return;
    engine::Pool& world = PoolUtils::GetWorldPool();
    for (const auto& [key, item] : *friends->USER_APP_FRIENDS_Dic) {
        if (!item) continue;
        // The dictionary key stands in when the row carries no uid of its own.
        const std::string uid = item->uid.value_or(key);
        const std::string gidText = item->gid.value_or("");
        int32_t gid = 0;
        try {
            size_t used = 0;
            gid = std::stoi(gidText, &used);
            // std::stoi stops at the first character that is not a digit, so "12a" would pass as
            // 12; comparing the used length (2 of 3) rejects it. Empty text makes stoi throw by
            // itself. All these cases end in the same handler, and the friends after this one stay
            // hidden.
            if (used != gidText.size() || gid < 1) throw std::invalid_argument("not a level");
        } catch (const std::exception&) {
            if (auto bus = MapParts::Active().events.Lock())
                bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::ErrorParsingEvent(50001, gidText));
            ShowNotice(50001);
            return;
        }
        // Level 20 gives stage 2 and ball 9, level 21 gives stage 3 and ball 0.
        const int32_t stage = (gid - 1) / 10 + 1;
        Stage_X* s = setter->StageOf(stage);
        if (!s) continue;
        engine::GameObject* box = friendsPictureList[uid].Get();
        // The pictures are downloaded after the login: a friend shown with a
        // placeholder gets the picture at the next placing once it is cached.
        const bool cached = SaveTool::Exists(uid + ".png", false);
        const bool placeholder = friendsWithPlaceholder_.count(uid) != 0;
        // The picture is built only for a new box or when a placeholder can now be replaced;
        // otherwise the existing box is just moved.
        if (!box || (placeholder && cached)) {
            if (!box) box = world.Spawn("Box_Picturebox_Containing_Sprite");
            if (!box) continue;
            // Without a child named "Portrait" the picture goes directly into the box.
            engine::GameObject* slot = box;
            for (engine::GameObject* child : box->Children())
                if (child->Name() == "Portrait") slot = child;
            for (engine::GameObject* old : slot->Children()) old->Destroy();
            LocalDataManager::CreateImg(LocalDataManager::Load_FB_PICTURE(uid), slot, 12, 1.3f, 0, 0, 0, 0);
            friendsPictureList[uid] = box;
            if (cached)
                friendsWithPlaceholder_.erase(uid);
            else
                friendsWithPlaceholder_.insert(uid);
        }
        box->SetActive(true);
        box->SetParent(s->GetGameObject(), false);
        box->SetLocalScale(0.5f);
        box->SetLocalPosition(s->BallLocalPosition((gid - 1) % 10) + engine::Vec3{0.5f, 0.0f, 0.0f});
    }
}

// Chooses the ball for the current-level marker. At a gate it goes on the stage before; otherwise
// it follows the headmost level shown, except in the front-door state, where the marker is left as
// it is.
void WorldMap::SetCurrentLevelEffect() {
    auto* setter = links_.setter.Get();
    if (!setter) return;
    if (GameUtilsForWorldMap::CheckIsOnGate() && setter->StageOf(headmostStage - 1)) {
        SetCurrentLevelEffect(headmostStage - 1, srcLevelZeroBasis);
        return;
    }
    if (setter->StageOf(headmostStage) &&
        GameStartDatas::currentWorldMapState != WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR) {
        // These fields are also what SetActiveOfPlayerPicture places the portrait by, so the next
        // view change puts it on the same ball as the marker. Level 24 gives remainder 4 and index
        // 3.
        srcLevel = WorldMapSetter::ShownHeadmostLevel() % 10;
        srcLevelZeroBasis = srcLevel == 0 ? 9 : srcLevel - 1;
        SetCurrentLevelEffect(headmostStage, srcLevelZeroBasis);
    }
}

// One marker is spawned and then hung on whichever stage is current. If the stage is not loaded,
// the marker stays where it was.
void WorldMap::SetCurrentLevelEffect(int32_t stage, int32_t ballIndex) {
    auto* setter = links_.setter.Get();
    Stage_X* s = setter ? setter->StageOf(stage) : nullptr;
    if (!s) return;
    if (!currentLevelEffect.Get()) currentLevelEffect = PoolUtils::GetWorldPool().Spawn("Eff_Levelball_now");
    auto* marker = currentLevelEffect.Get();
    if (!marker) return;
    marker->SetParent(s->GetGameObject(), false);
    marker->SetLocalScale(0.5f);
    marker->SetLocalPosition(s->BallLocalPosition(ballIndex) + engine::Vec3{0.0f, 0.45f, -0.05f});
    marker->SetActive(true);
}

// Plays the opening effect on the ball the walk has reached and puts the marker there. It relies
// on destLevelZeroBasis from the walk. Both old effects go back to the pool first, so a second
// call leaves no doubles on the road.
void WorldMap::SetLevelOpenEffect() {
    auto* setter = links_.setter.Get();
    Stage_X* s = setter ? setter->StageOf(headmostStage) : nullptr;
    if (!s) return;
    Despawn(levelOpenEffect);
    Despawn(currentLevelEffect);
    engine::Pool& world = PoolUtils::GetWorldPool();
    levelOpenEffect = world.Spawn("Eff_Levelball_open", s->GetGameObject());
    currentLevelEffect = world.Spawn("Eff_Levelball_now", s->GetGameObject());
    const engine::Vec3 at = s->BallLocalPosition(std::clamp(destLevelZeroBasis, 0, 9));
    if (auto* o = levelOpenEffect.Get()) {
        o->SetLocalScale(0.5f);
        o->SetLocalPosition(at + engine::Vec3{0, 0, -0.05f});
    }
    if (auto* o = currentLevelEffect.Get()) {
        o->SetLocalScale(0.5f);
        o->SetLocalPosition(at + engine::Vec3{0.0f, 0.45f, -0.05f});
    }
}

// Finds the gate through GetHeadmostStageForKey and not through headmostStage; if that stage is
// not loaded, the effects from an earlier gate stay untouched.
void WorldMap::SetGateOpenEffect() {
    auto* setter = links_.setter.Get();
    Stage_X* s = setter ? setter->StageOf(GameUtilsForWorldMap::GetHeadmostStageForKey()) : nullptr;
    if (!s) return;
    Despawn(gateOpenEffect);
    Despawn(currentGateOpenEffect);
    engine::Pool& world = PoolUtils::GetWorldPool();
    gateOpenEffect = world.Spawn("Gate_Open_Particle", s->GetGameObject());
    currentGateOpenEffect = world.Spawn("Current_Gate_Open_Particle", s->GetGameObject());
    if (auto* o = gateOpenEffect.Get()) o->SetLocalPosition(s->GateLocalPosition() + engine::Vec3{0.0f, 0.4f, -0.05f});
    if (auto* o = currentGateOpenEffect.Get()) o->SetLocalPosition(s->GateLocalPosition() + engine::Vec3{0, 0, -0.05f});
}

// Sends tokens flying after the four clear states listed here. In the idle state it happens only
// on request, and the request is used up so a later reset does not repeat it.
void WorldMap::SetUIEffect() {
    const WorldMapState state = GameStartDatas::currentWorldMapState;
    bool fly = state == WorldMapState::STATE_NEW_STAGE_CLEAR || state == WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR ||
               state == WorldMapState::STATE_OLD_STAGE_CLEAR || state == WorldMapState::STATE_STAGE_CLEAR_BUT_CANCELED;
    if (state == WorldMapState::IDLE && GameStartDatas::needTokenEffectAfterIdle) {
        GameStartDatas::needTokenEffectAfterIdle = false;
        fly = true;
    }
    if (!fly) return;
    if (auto* effects = effects_.Get())
        effects->CreateUIEffect({}, WorldMapEffectManager::EffectType::EffectType_Token, 3, nullptr);
}

void WorldMap::ClearAllEffect() {
    Despawn(currentLevelEffect);
    Despawn(levelOpenEffect);
    Despawn(currentGateOpenEffect);
    Despawn(gateOpenEffect);
}

void WorldMap::SetActiveOfPlayerPicture(bool enable) {
    if (auto* holder = _playerPortrait.Get()) holder->SetActive(enable);
    if (auto* marker = currentLevelEffect.Get()) marker->SetActive(enable);
    // Placing comes after showing because SetPlayerPictureOnLevel hides the portrait again when
    // its stage is not loaded; the other way round, it would appear at its old place.
    if (enable) SetPlayerPicturePosition(headmostStage, srcLevelZeroBasis);
}

// Also false when a parent is inactive, such as a stage that is switched off while the portrait
// hangs on it.
bool WorldMap::IsPlayerPictureShown() const {
    auto* holder = _playerPortrait.Get();
    return holder && holder->ActiveInHierarchy();
}

// The gate in front of a stage belongs to the stage before it, hence stage - 1.
void WorldMap::SetPlayerPicturePosition(int32_t stage, int32_t ballIndex) {
    if (GameUtilsForWorldMap::CheckIsOnGate(stage))
        SetPlayerPictureOnGate(stage - 1);
    else
        SetPlayerPictureOnLevel(stage, ballIndex);
}

// Refreshes portrait and marker for the stage now in view. It does nothing during a walk, since
// giving the portrait a new parent and position would disturb the running tween.
void WorldMap::UpdatePlayerPicture() {
    if (!started_) return;
    auto* setter = links_.setter.Get();
    if (!setter || headmostStage > StaticSet::MAX_STAGE || GameStartDatas::isPlayerPictureMoving) return;
    const int32_t v = setter->currentViewStage;
    // The portrait is shown only within three stages of the view: with stage 10 in view, for
    // headmost stages 7 to 13.
    SetActiveOfPlayerPicture(headmostStage >= v - 3 && headmostStage <= v + 3);
    SetCurrentLevelEffect();
}

// Only the depth changes; x and y are read first and written back as they were.
void WorldMap::ChangeTopBarDepth(bool isFront) {
    if (auto* bar = topBar.Get()) {
        engine::Vec3 p = bar->LocalPosition();
        p.z = isFront ? -120.0f : 0.0f;
        bar->SetLocalPosition(p);
    }
}

// Starts the level in readyToPlayLevel, which the caller must set beforehand. The checks come
// first and the life is taken after them, so neither an empty life count nor missing level data
// costs anything.
void WorldMap::OnClickForStage1() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info || info->heart < 1) {
        AudioPlay_Manager::Lobby_Play_GamePlay_Click();
        if (auto popups = Popups()) popups->TurnOn(PopupType::LifeStore);
        return;
    }
    std::string error;
    if (!LevelGameData::CopyGameDatas(GameStartDatas::readyToPlayLevel, error)) {
        // Without the level's row the life is not spent and the map stays.
        if (auto popups = Popups()) popups->Show_MsgPopup_OK("Error", error, nullptr);
        return;
    }
    const int32_t heartsBefore = info->heart;
    info->UseHeart();
    // UseHeart may leave the count as it is, so comparing before and after tells whether a life
    // was really taken; 0 records that none was. With 5 before and 4 after, the current level is
    // stored.
    Btn_Play::heartTakenForLevel = info->heart < heartsBefore ? GamePlayDatas::currentPlayLevel : 0;
    // Saved before the scene changes, so the spent life is on record when the level begins.
    LocalDataManager::Save_LOCAL_INFO(info, false);
    AudioPlay_Manager::Lobby_Play_GamePlay_Click();
    if (auto bus = MapParts::Active().events.Lock())
        bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::LevelStartEvent(1));
    if (auto scenes = MapParts::Active().scenes.Lock()) scenes->LoadScene(Game::SceneType::GamePlay);
}

// Builds the queue of popups for entering the map; the order of adding sets their order in the
// list. In states other than these three it returns before the list is touched.
void WorldMap::InitializeStartUpPopups() {
    const WorldMapState state = GameStartDatas::currentWorldMapState;
    if (state != WorldMapState::IDLE && state != WorldMapState::STATE_STAGE_FAILED &&
        state != WorldMapState::STATE_STAGE_CLEAR_BUT_CANCELED)
        return;
    auto popups = Popups();
    if (!popups) return;
    popups->ClearStartUpPopupList();
    const Events::EventParts& events = Events::EventParts::Active();
    if (auto piggy = events.piggyBank.lock(); piggy && piggy->IsShowOnWorldMap()) {
        popups->RemoveStartUpPopup(PopupType::PiggyBankPackage);
        popups->AddStartUpPopup(PopupType::PiggyBankPackage);
    }
    if (IsOnline()) {
        // The returning player's gift, while the game info says it is due.
        if (c_data::isWelcomeBack) popups->AddStartUpPopup(PopupType::AD_WelcomeBack);
        // The server's notices, once per run unless hidden for today.
        if (auto board = MapParts::Active().noticeBoard.Lock(); board && board->TakeStartUpTurn())
            popups->AddStartUpPopup(PopupType::NoticeWindow);
        // The daily bonus, once per run while today's reward waits.
        if (auto daily = LocalDataManager::Load_USER_DAILY_REWARD()) {
            // A missing or unreadable value gives no number, and then no bonus is queued. A day
            // from 1 to 30 with r_get at 0 passes, for example "3" and "0".
            const auto days = TryParseInt(daily->days.value_or(""));
            const auto taken = TryParseInt(daily->r_get.value_or(""));
            if (days && *days >= 1 && *days <= 30 && taken && *taken == 0 && !StaticSet::IsShowDailyBonus) {
                popups->AddStartUpPopup(PopupType::DailyBonus);
                // Set as soon as the popup is queued, so returning from a level in the same run
                // does not queue it again.
                StaticSet::IsShowDailyBonus = true;
            }
        }
        if (GameUtilsForWorldMap::LoadSavedOrDefault(Tarnwick::LocalData::DefineKey::KeyName_NEED_UPDATE_NOTICE, false)) {
            const std::string text = GameUtilsForWorldMap::GetNoticeText();
            // The flag is cleared even when the text turns out empty, so an empty notice is
            // dropped rather than tried again at the next visit.
            SaveTool::Save(Tarnwick::LocalData::DefineKey::KeyName_NEED_UPDATE_NOTICE, false);
            if (!text.empty()) popups->AddStartUpPopup(PopupType::Update, GameUtilsForWorldMap::LineUpDescription(text));
        }
    }
    // Exactly one life left, not none.
    if (auto info = LocalDataManager::Load_LOCAL_INFO(); info && info->heart == 1)
        popups->AddStartUpPopup(PopupType::AskForLives_Scrollable);
    if (GameStartDatas::NeedToShowStartUpPopups) {
        // These offers come once each time the flag is raised; later resets skip the block until
        // something sets it again.
        GameStartDatas::NeedToShowStartUpPopups = false;
        if (Gid() > 20 && LocalDataManager::Load_USER_PACK_CHK() == "0") popups->AddStartUpPopup(PopupType::StarterPack);
        if (auto sale = events.promotion.lock(); sale && sale->IsPromotionAvailableAndNotPaid())
            popups->AddStartUpPopup(PopupType::DefaultPromotion);
        if (auto boost = events.honeyBoost.lock(); boost && boost->IsEnableHoneyBoost()) {
            popups->AddStartUpPopup(PopupType::HoneyBoostNotice);
            popups->AddStartUpPopup(PopupType::HoneyBoost);
        }
    }
    popups->TurnOnStartUpPopup();
}

// Brings the key count of the gate in front of the player up to date for the time waited, and
// saves it. It works on a copy of the zone entry that is written back near the end. It runs during
// the approach to the gate and when the app resumes, and repeated runs grant no interval twice.
bool WorldMap::CheckStageGateKeyCheck() {
    const int32_t zone = GameUtilsForWorldMap::GetHeadmostStageForKey();
    const int32_t now = Now();
    const std::string firstKey = FirstDoorTimeKey(zone);
    // Written on the first visit only, as later calls measure the waiting time from this moment.
    if (!SaveTool::Exists(firstKey)) SaveTool::Save(firstKey, now);
    const int32_t first = GameUtilsForWorldMap::LoadSavedOrDefault(firstKey, now);

    int32_t rawWait = 1;
    if (auto table = LocalDataManager::Load_SPEC_GAME_ZONE(); table && table->SPEC_GAME_ZONE_Dic)
        if (const auto* row = table->SPEC_GAME_ZONE_Dic->Find(zone); row && *row)
            rawWait = TryParseInt((*row)->key_waiting_time.value_or("")).value_or(1);
    // Guards the division below against 0 and negative times, while rawWait keeps the table's
    // value for the remaining time shown to the player. A missing row or unreadable text has
    // already become 1.
    const int32_t wait = rawWait <= 0 ? 1 : rawWait;

    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    // Missing zone data is replaced by an empty table, so the entry built here can be saved for a
    // new player too.
    if (!zones) zones = std::make_shared<Tarnwick::LocalData::USER_GAME_ZONE>();
    if (!zones->USER_GAME_ZONE_Dic) zones->USER_GAME_ZONE_Dic.emplace();
    Tarnwick::LocalData::USER_GAME_ZONE_ITEM entry;
    if (const auto* found = zones->USER_GAME_ZONE_Dic->Find(std::to_string(zone)); found && *found) entry = **found;
    LocalDataManager::FillGateDefaults(entry, zone);
    // Published first as stored; it is overwritten with "1" further down if the keys are now
    // enough.
    GameStartDatas::stage_unlock = entry.stage_unlock;
    const int32_t open = TryParseInt(entry.open_key_cnt.value_or("")).value_or(1);
    // One slot per key needed. The lower bound matters because a negative count cast to size_t
    // would ask for an enormous list.
    if (!entry.send_uid) entry.send_uid.emplace(static_cast<size_t>(std::max(open, 0)), std::string("0"));
    for (auto& sender : *entry.send_uid)
        if (!sender || sender->empty()) sender = "0";

    // Keys for waiting: one per full interval since the player first stood
    // at the gate, each interval counted once (the count of intervals that
    // already gave their key is kept beside the first door time).
    const int64_t elapsed = static_cast<int64_t>(now) - first;
    // Whole intervals only. With a wait of 3600 and 9000 seconds passed, two are earned. If the
    // clock lies before the first visit, none are.
    const int64_t earned = elapsed > 0 ? elapsed / wait : 0;
    const std::string countedKey = CountedKeysKey(zone);
    // Capped at the intervals earned, so earned - counted below cannot be negative and take keys
    // away after the clock was set back.
    const int64_t counted = std::min<int64_t>(GameUtilsForWorldMap::LoadSavedOrDefault(countedKey, 0), earned);
    int32_t keys = TryParseInt(entry.key_cnt.value_or("")).value_or(0);
    const int64_t room = std::max<int64_t>(0, static_cast<int64_t>(open) - keys);
    // Limited to the keys still missing. Continuing the example, with 2 earned, 1 counted, 3
    // needed and 2 held, one key is added, which makes 3 and opens the gate.
    const int64_t added = std::min<int64_t>(earned - counted, room);
    keys += static_cast<int32_t>(added);
    // Stores only the intervals that gave a key, not all that were earned; one that found no room
    // stays uncounted.
    SaveTool::Save(countedKey, static_cast<int32_t>(counted + added));
    entry.key_cnt = std::to_string(keys);
    // Together with the loop above this turns empty slots and "0" into "-1", while slots with
    // another value are kept.
    for (auto& sender : *entry.send_uid)
        if (sender && *sender == "0") sender = "-1";
    if (keys >= open) {
        entry.stage_unlock = "1";
        GameStartDatas::stage_unlock = "1";
    }
    // Time passed in the running interval: 9000 - 2 * 3600 = 1800, which leaves 3600 - 1800 = 1800
    // seconds until the next key.
    const int64_t sinceLast = elapsed - earned * wait;
    const int32_t keyProcessTime = static_cast<int32_t>(rawWait - sinceLast);
    GameStartDatas::key_process_time = keyProcessTime;
    entry.freekey_time = std::to_string(keyProcessTime);
    entry.zid = std::to_string(zone);
    zones->USER_GAME_ZONE_Dic->Set(*entry.zid, entry);
    LocalDataManager::Save_USER_GAME_ZONE(zones);
    return rawWait - sinceLast == 0;
}

// Handles the back key only. It is ignored while loading or during the pet tutorial, and the
// welcome-back and daily-bonus popups cannot be closed with it. With no popup open it asks about
// quitting; otherwise it closes the current one, except after an account deletion.
void WorldMap::Update() {
    const engine::Input& input = engine::InputSystem::Current();
    if (!input.BackKeyDown()) return;
    auto popups = Popups();
    if (!popups || popups->IsLoadingPopupActive() || GameStartDatas::isPetTutorialShowing) return;
    const PopupType current = popups->GetCurrentPopupType();
    if (current == PopupType::AD_WelcomeBack || current == PopupType::DailyBonus) return;
    if (current == PopupType::None) {
        AudioPlay_Manager::Lobby_Play_ShowPopup();
        popups->TurnOn(PopupType::Quit);
    } else if (current != PopupType::DeleteAccountComplete) {
        AudioPlay_Manager::Lobby_Play_ClosePopup();
        popups->TurnOffCurrentPopup();
    }
}

void WorldMap::OnApplicationPause(bool pauseStatus) {
    // The pause ended: the time spent away counts towards the gate's waiting time, so the keys are
    // worked out again.
    if (!pauseStatus) CheckStageGateKeyCheck();
}

// Keeps the ids of both subscriptions for OnDisable. The handlers hold the map weakly, so an
// answer that arrives after it is gone is ignored.
void WorldMap::OnEnable() {
    {
        engine::WeakRef<WorldMap> self(this);
        gameInfo_ = Network::Protocol_m_json_gameinfo::SubscribeResponded([self](bool reload) {
            if (auto* map = self.Get()) map->OnGameInfoLoaded(reload);
        });
    }
    if (auto queue = MapParts::Active().network.Lock()) {
        engine::WeakRef<WorldMap> self(this);
        commandErrors_ = queue->SubscribeCommandError([self](const std::string& code) {
            if (auto* map = self.Get()) map->OnNetworkCommandError(code);
        });
    }
}

void WorldMap::OnDisable() {
    // An id of 0 stands for no subscription; resetting it keeps a second call from unsubscribing
    // again.
    if (gameInfo_ != 0) Network::Protocol_m_json_gameinfo::UnsubscribeResponded(gameInfo_);
    gameInfo_ = 0;
    if (commandErrors_ == 0) return;
    // The queue is locked anew, since it may have ended before the map; then there is nothing left
    // to unsubscribe from.
    if (auto queue = MapParts::Active().network.Lock()) queue->UnsubscribeCommandError(commandErrors_);
    commandErrors_ = 0;
    if (auto popups = Popups()) popups->ClearStartUpPopupList();
}

// Resets the play record first and then loads the map scene again, so the new map is built from
// the answer's data.
void WorldMap::OnGameInfoLoaded(bool reload) {
    if (!reload) return;
    InitializePlayRecord().Execute();
    if (auto scenes = MapParts::Active().scenes.Lock()) scenes->LoadScene(Game::SceneType::WorldMap);
}

void WorldMap::OnNetworkCommandError(const std::string& code) {
    auto popups = Popups();
    if (!popups) return;
    // The button handler captures nothing from the map and looks the services up when pressed, so
    // it still works if the map has gone by then.
    popups->Show_MsgPopup_OK("Connection Failed", "Code " + code, [] {
        if (auto again = Popups()) again->ShowLoadingPopup(LoadingType::None);
        if (auto login = MapParts::Active().login.Lock())
            login->Try_Auth(true);
        else if (auto again = Popups())
            again->HideLoadingPopup(LoadingType::None);
    });
}

void WorldMap::OnDestroy() {
    ClearAllEffect();
    // This flag is shared and outlives the map. If the map goes during a walk, the tween callback
    // finds no map and cannot clear it, and the next map's UpdatePlayerPicture would keep
    // returning early.
    GameStartDatas::isPlayerPictureMoving = false;
}

}  // namespace FZ2
