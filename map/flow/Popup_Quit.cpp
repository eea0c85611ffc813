/*
 * Runs one popup whose texts, pictures and actions depend on the current scene. OnEnterState
 * dresses it for play, the world map or the title, and the click handlers ask for the scene again
 * to choose their action. In play, quitting and retrying both count a failure and report a loss,
 * then go on to the honey-boost popup if that event runs, otherwise to the failed popup or the
 * retry. RetryLevel sets isClicking, which blocks further quit and retry clicks until the popup is
 * entered again in play.
 */
#include "map/flow/Popup_Quit.h"
#include "map/MapParts.h"

#include <string>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/GameStartDataSetter.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/scene/PopupManagerPlayPopups.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelEvents.h"
#include "level/services/LevelFlowServices.h"
#include "level/services/NeighbourServices.h"
#include "level/services/PlayServices.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/flow/PopupFailed.h"
#include "map/flow/PopupRefs.h"

namespace FZ2 {

using namespace PopupRefs;

using Tarnwick::LocalData::LocalDataManager;

namespace {

// Also false without a scene manager, in which case the popup falls to its last branch, the one
// for leaving the application.
bool IsScene(Game::SceneType type) {
    auto scenes = MapParts::Active().scenes.Lock();
    return scenes && scenes->IsCurrentScene(type);
}

void Fire(const GameEvent::IAnalyticsEvent& event) { Play::FireAnalytics(event); }

// The level's outcome of a quit or a retry: a loss by quitting.
void ReportQuit() {
    if (auto clear = MapParts::Active().clear.Lock())
        clear->ReportLoss(LevelEndReason::Quit);
    else
        Voxtel::Util::Log::Warning("[Quit] The level is left without its clear manager: the quit is not reported.");
}

}  // namespace

void QuitCommand::Execute() {
    // Saving has to come before the engine is told to quit.
    GameStartDataSetter::SaveGameStartData();
    engine::Engine::Instance().Quit();
}

// Both branches set all five switchable objects, so no picture or button from an earlier opening
// in another scene stays visible.
void Popup_Quit::OnEnterState(const std::any&) {
    if (IsScene(Game::SceneType::GamePlay)) {
        // The selected item is given up as soon as the popup opens, even if the player then closes
        // it and plays on.
        if (auto items = MapParts::Active().items.Lock()) items->CancelSelectedItem();
        SetText(titleText, "Quit Level?");
        SetText(contentsText, kPlayContents);
        SetText(btnText, "Quit");
        SetText(cancelBtnText, "Retry");
        SetActive(cryBear, false);
        SetActive(closeBtn, true);
        // Releases the lock that RetryLevel sets.
        isClicking = false;
        const bool honeyBoost = Play::IsHoneyBoostEnabled();
        SetActive(crackheart, !honeyBoost);
        SetActive(_honeyBoostBear, honeyBoost);
        SetActive(_honeyBoostGauge, honeyBoost);
        if (honeyBoost) {
            // The grade the player holds, and the one a quit falls back to.
            const int grade = Play::HoneyBoostGrade();
            // The lower grade stops at 0: grade 3 reads "Honey Boost 3 -> 2", grade 0 reads "Honey
            // Boost 0 -> 0".
            SetText(honeyBoostGradeText, "Honey Boost " + std::to_string(grade) + " -> " + std::to_string(grade > 0 ? grade - 1 : 0));
        }
        return;
    }
    // Everything that is neither play nor the world map is treated as the title.
    const bool onMap = IsScene(Game::SceneType::WorldMap);
    SetText(titleText, onMap ? "Go To Title" : "Exit Game");
    SetText(contentsText, onMap ? "Do you want to \ngo to title?" : "Do you want to \nExit the game?");
    SetText(btnText, onMap ? "Title" : "Exit");
    SetText(cancelBtnText, "Cancel");
    SetActive(closeBtn, true);
    SetActive(cryBear, true);
    SetActive(crackheart, false);
    SetActive(_honeyBoostBear, false);
    SetActive(_honeyBoostGauge, false);
}

void Popup_Quit::OnClickExit() {
    if (isClicking) return;
    AudioPlay_Manager::Btn_Click();
    if (IsScene(Game::SceneType::WorldMap)) {
        // When its condition holds, the offer takes the place of leaving: this click returns
        // without loading the title, and the callback only clears the loading popup.
        if (auto rules = LevelFlow::OfferRules(); rules && rules->CheckCondition(LevelFail::kDontLeaveNewbieGift)) {
            rules->ShowAdPopup(LevelFail::kDontLeaveNewbieGift, [] {
                if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
            });
            return;
        }
        // The banner is closed before the scene it was shown in is left.
        if (auto ads = LevelFlow::FailAds(); ads && ads->IsBannerShowing()) ads->CloseBanner();
        if (auto scenes = MapParts::Active().scenes.Lock()) scenes->LoadScene(Game::SceneType::Title);
        return;
    }
    if (IsScene(Game::SceneType::GamePlay)) {
        QuitLevel();
        return;
    }
    QuitCommand::Execute();
}

// The order matters: the quit is counted and reported and the score is read while the level still
// stands, then the level is reset, and only then do the popups change. The analytics at the end
// use the values kept in locals.
void Popup_Quit::QuitLevel() {
    const int level = GamePlayDatas::currentPlayLevel;
    GamePlay_GameClearManager::CountFailure();
    GameStartDatas::QuitLevelViaSettingsPopup = true;
    Fire(GameEvent::LevelQuitEvent(level));
    ReportQuit();
    auto score = MapParts::Active().score.Lock();
    // Read before ReSetInGame, so the reset cannot change what is reported. Without a score
    // manager both values are 0.
    const int gameScore = score ? score->Current_Score : 0;
    const int stars = score ? score->GetStarCount() : 0;
    GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
    if (auto clear = MapParts::Active().clear.Lock()) clear->ReSetInGame();
    auto popups = Popups();
    // The quit popup is closed before its successor is opened.
    if (popups) popups->TurnOff(PopupType::Quit, true);
    if (popups) {
        // Quit sets the second flag of this payload, while RetryLevel sets the third; that is how
        // the honey-boost popup can tell the two apart.
        if (Play::IsHoneyBoostEnabled())
            popups->TurnOn(PopupType::HoneyBoost, PlayHoneyBoostPayload{false, true, false});
        else
            popups->TurnOn(PopupType::Failed);
    }
    IFacebookAppEventManager::Parameters parameters{{"current_play_level", level},
                                                    {"is_clear_level", false},
                                                    {"collect_count", -99},
                                                    {"game_score", gameScore},
                                                    {"star_count", stars}};
    // The heart and item values are appended to the same list, so everything goes out as a single
    // event.
    for (auto& p : Play::HeartAndItemParameters()) parameters.push_back(p);
    Play::SendAppEvent("MOBILE_LEVEL_END", parameters);
}

// The second button is labelled Retry only in play and Cancel elsewhere, so its action has to
// follow the scene just as OnEnterState does.
void Popup_Quit::OnClickCancelRetry() {
    if (!IsScene(Game::SceneType::GamePlay)) {
        OnClickCancel();
        return;
    }
    RetryLevel();
}

void Popup_Quit::RetryLevel() {
    if (isClicking) return;
    // Locked before anything is counted, so a double tap cannot record two failures or two starts.
    isClicking = true;
    AudioPlay_Manager::Btn_Click();
    const int level = GamePlayDatas::currentPlayLevel;
    GamePlay_GameClearManager::CountFailure();
    if (auto conditions = MapParts::Active().adConditions.Lock()) conditions->UpdateGameResult(false, level);
    // One retry sends two events, the retry and the start of the new attempt, and raises the play
    // count by one, as Btn_Play::StartGame does for a first attempt.
    Fire(GameEvent::LevelRetryEvent(level));
    Fire(GameEvent::LevelStartEvent(level));
    ++GamePlayDatas::GamePlayCount;
    ReportQuit();
    // With the event running, the retry is not carried out here: the honey-boost popup takes over,
    // told by the third flag that this was a retry.
    if (Play::IsHoneyBoostEnabled()) {
        if (auto popups = Popups()) popups->TurnOn(PopupType::HoneyBoost, PlayHoneyBoostPayload{false, false, true});
        return;
    }
    InGame_PopupItem::RetryOrLeaveToMap();
}

void Popup_Quit::OnClickCancel() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::Quit, true);
}

void Popup_Quit::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{540.0f, 520.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<Popup_Quit>();
    popup->titleText = Kit::Title(*panel, "");
    // The bear and the heart share one spot, and the honey-boost pair lies across the same area.
    // OnEnterState shows only one of these three sets: the bear outside play, the heart or the
    // pair in play.
    auto* bear = Kit::Image(*panel, "cryBear", "Pollux_Fail", {0.0f, 110.0f}, {150.0f, 150.0f});
    popup->cryBear = bear->GetGameObject();
    auto* heart = Kit::Image(*panel, "crackheart", "Icon_Heart", {0.0f, 110.0f}, {120.0f, 120.0f});
    heart->SetColor({0.75f, 0.55f, 0.55f, 1.0f});
    popup->crackheart = heart->GetGameObject();
    auto* boostBear = Kit::Image(*panel, "_honeyBoostBear", "Pollux_Bubbles5", {-90.0f, 110.0f}, {130.0f, 130.0f});
    popup->_honeyBoostBear = boostBear->GetGameObject();
    auto* gauge = Kit::Image(*panel, "_honeyBoostGauge", Kit::kInnerPanelSprite, {80.0f, 110.0f}, {200.0f, 70.0f});
    gauge->SetDrawMode(engine::SpriteDrawMode::Sliced);  // keeps its rounded corners
    popup->_honeyBoostGauge = gauge->GetGameObject();
    popup->honeyBoostGradeText = Kit::BodyText(*gauge->GetGameObject(), "Text_Grade", "", {0.0f, 0.0f}, {190.0f, 60.0f}, 22);
    // Title, contents and button labels are built empty, because their wording depends on the
    // scene and is filled in on entering.
    popup->contentsText = Kit::BodyText(*panel, "contentsText", "", {0.0f, -40.0f}, {460.0f, 110.0f}, 30);
    auto* main = Kit::TextButton(*panel, "Btn_Exit", Kit::kRedButton, "", {-115.0f, -180.0f}, {200.0f, 84.0f});
    auto* second = Kit::TextButton(*panel, "Btn_CancelRetry", Kit::kGreenButton, "", {115.0f, -180.0f}, {200.0f, 84.0f});
    // The label is a child of the button named "Text". If it is not found the reference stays
    // empty, and SetText then does nothing.
    if (auto* label = main->GetGameObject()->FindChild("Text")) popup->btnText = label->GetComponent<engine::UIText>();
    if (auto* label = second->GetGameObject()->FindChild("Text")) popup->cancelBtnText = label->GetComponent<engine::UIText>();
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    popup->closeBtn = close->GetGameObject();
    // Buttons are wired by role, not by label: the same two handlers serve every scene and branch
    // inside.
    main->OnClick().Subscribe([popup] { popup->OnClickExit(); });
    second->OnClick().Subscribe([popup] { popup->OnClickCancelRetry(); });
    close->OnClick().Subscribe([popup] { popup->OnClickCancel(); });
}

}  // namespace FZ2
