/*
 * Drives the popup shown at the end of a level and the ways from it back to the world map.
 * Entering it in the play scene does the bookkeeping: it picks the world map's state, gives back
 * the life a win earned, credits the token reward and starts the star animation. Coming back from
 * under another popup only redraws. The popup and its button handlers share isClickClose, which
 * marks that leaving has already begun, so one exit is not handled twice. The ad button claims
 * extra tokens before it leaves.
 */
#include "map/flow/PopupCompleted.h"
#include "map/MapParts.h"

#include <algorithm>
#include <string>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelEvents.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/flow/PopupRefs.h"
#include "map/rules/GameUtilsForWorldMap.h"

namespace FZ2 {

using namespace PopupRefs;

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// The same id serves the amount shown, the claim and the credit, so the three stay in step.
constexpr int kLevelClearRewardId = 1;

bool InPlayScene() {
    auto scenes = MapParts::Active().scenes.Lock();
    // Without a scene service the answer is no, and OnEnterState then applies no result.
    return scenes && scenes->IsCurrentScene(Game::SceneType::GamePlay);
}

void StartStopwatch(const std::string& name) {
    if (auto timeline = MapParts::Active().timeline.Lock()) timeline->StartStopwatch(name, {});
}

void LoadWorldMap() {
    // Started before the load so that the load falls inside the measured time.
    StartStopwatch("GamePlayToWorldmap");
    if (auto scenes = MapParts::Active().scenes.Lock()) scenes->LoadScene(Game::SceneType::WorldMap);
}

void CloseMrecWhenShown() {
    if (auto ads = LevelFlow::Ads(); ads && ads->IsMRECShowing()) ads->CloseMREC();
}

// The token reward of `stars` from the level's row (empty without a row).
std::string TokenReward(int level, int stars) {
    auto table = LocalDataManager::Load_SPEC_GAME_MAP_M();
    // The reward stays text, as the table holds it: OnEnterState shows it unchanged and parses it
    // for the credit. No row or no stars gives blank text, which counts as 0 tokens.
    if (!table || !table->SPEC_GAME_MAP_M_Dic) return "";
    const auto* entry = table->SPEC_GAME_MAP_M_Dic->Find(level);
    if (!entry || !entry->has_value()) return "";
    const auto& row = **entry;
    if (stars >= 3) return row.star_reward_3.value_or("");
    if (stars == 2) return row.star_reward_2.value_or("");
    if (stars == 1) return row.star_reward_1.value_or("");
    return "";
}

}  // namespace

std::string PopupCompleted::FormatScore(int score) {
    // The score is widened before its sign is turned, because the smallest int has no positive
    // counterpart in an int.
    std::string digits = std::to_string(score < 0 ? -static_cast<long long>(score) : static_cast<long long>(score));
    // Commas go in from the right, so the positions still to come do not shift. 1234567 has 7
    // digits: a comma at 4 gives 1234,567 and one at 1 gives 1,234,567. With 123 the loop starts
    // at 0 and adds none.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return score < 0 ? "-" + digits : digits;
}

// Winning level 20 as the headmost level gives the front-door state, because 20 % 10 is 0; level
// 21 as the headmost gives the plain new-clear state. Replaying level 7 with 21 as the headmost
// gives the old-clear state, or IDLE when the player stands on a gate.
WorldMapState PopupCompleted::StateAfterWin(int level, int headmost, bool onGate) {
    if (headmost == level)
        return level % 10 == 0 ? WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR : WorldMapState::STATE_NEW_STAGE_CLEAR;
    return onGate ? WorldMapState::IDLE : WorldMapState::STATE_OLD_STAGE_CLEAR;
}

void PopupCompleted::OnEnterState(const std::any& argument) {
    (void)argument;
    // A flag left set from an earlier showing would make the close button do nothing.
    isClickClose = false;
    starsWon_ = 0;
    for (auto& star : getStar) SetActive(star, false);
    for (auto& light : getStarLight) SetActive(light, false);
    CheckPayUser();
    // Outside the play scene there is no result to apply, so the lives, the tokens and the world
    // map's state stay untouched.
    if (!InPlayScene()) return;

    auto scoreManager = MapParts::Active().score.Lock();
    const int level = GamePlayDatas::currentPlayLevel;
    const int score = scoreManager ? scoreManager->Current_Score : 0;
    SetText(popUpTitle_TextMesh, "Level " + std::to_string(level));
    SetText(scoreText_TextMesh, FormatScore(score));

    auto user = LocalDataManager::Load_USER_INFO();
    auto clear = MapParts::Active().clear.Lock();
    // The win was applied before this popup opened (the level advanced and
    // reported): whether it was the headmost level is the outcome's.
    const LevelOutcome* won = clear ? clear->WonOutcome() : nullptr;
    if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS) {
        // A recorded outcome is turned into a level number: this level when it was the headmost
        // one, otherwise 0, which equals no level above 0. StateAfterWin's comparison then gives
        // back the recorded answer. Without an outcome the player's gid is compared.
        const int headmost = won ? (won->headmost ? level : 0) : (user ? user->gid : 0);
        const bool onGate = GameUtilsForWorldMap::CheckIsOnGate();
        GameStartDatas::currentWorldMapState = StateAfterWin(level, headmost, onGate);
        // IDLE comes out of StateAfterWin just for a replayed level won while the player stands on
        // a gate.
        if (GameStartDatas::currentWorldMapState == WorldMapState::IDLE && headmost != level)
            GameStartDatas::needTokenEffectAfterIdle = true;
        // A win does not cost a life: the one this level took comes back,
        // once, and never lifts the lives above the maximum.
        if (Btn_Play::heartTakenForLevel == level && level > 0) {
            // Cleared before the lives are looked at, so entering again for the same level cannot
            // return the life twice, even when the lives were full or the local record did not
            // load.
            Btn_Play::heartTakenForLevel = 0;
            auto info = LocalDataManager::Load_LOCAL_INFO();
            // A missing or zero maximum counts as 5. At 4 of 5 lives one comes back; at 5 of 5
            // none does.
            const int maximum = user && user->max_heart > 0 ? user->max_heart : 5;
            if (info && info->heart < maximum) {
                info->AddHeart(1);
                LocalDataManager::Save_LOCAL_INFO(info, true);
            }
        }
    } else if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_FAILED) {
        GameStartDatas::currentWorldMapState = WorldMapState::STATE_STAGE_FAILED;
    }
    GamePlayDatas::beforePlayLevel = level;
    GameStartDatas::continuingFailedCount = 0;

    if (clear) clear->tempBallCount = 0;

    for (auto& star : starRenderer) SetActive(star, false);
    const int starCount = scoreManager ? scoreManager->GetStarCount() : 0;
    const std::string reward = TokenReward(level, starCount);
    SetText(rewardTokens_TextMesh, reward);
    const int tokens = Tarnwick::LocalData::TryParseInt(reward).value_or(0);
    if (user) {
        // The tokens are credited on entry and not by a button, so the player has them however the
        // popup is left. For the same reason OnReenterState must not call this method: the reward
        // would be paid again.
        user->ticket += tokens;
        LocalDataManager::Save_USER_INFO(user);
    }

    // Kept for OnReenterState, and limited to 3 because there are three star slots.
    starsWon_ = std::clamp(starCount, 0, 3);
    // An animation still running from an earlier showing would switch the same stars as the new
    // one.
    starRoutine_.Stop();
    starRoutine_ = StartRoutine(GetStar_Effect(engine::WeakRef<PopupCompleted>(this), starCount));
    SetPositionButtonAtEnableRewardAds();
}

void PopupCompleted::OnReenterState(const std::any&) {
    // The animation is stopped first, or it would go on switching stars after the final picture is
    // set.
    starRoutine_.Stop();
    for (size_t i = 0; i < getStar.size(); ++i) {
        // Shows the end of the animation at once. With 2 stars won, slots 0 and 1 are on and slot
        // 2 is off.
        const bool won = static_cast<int>(i) < starsWon_;
        SetActive(getStar[i], won);
        SetActive(starRenderer[i], won);
        SetActive(getStarLight[i], won);
    }
    SetPositionButtonAtEnableRewardAds();
}

void PopupCompleted::CheckPayUser() {
    // No medium-rectangle ad is shown until the ad layer exists.
    SetActive(payUser, true);
}

void PopupCompleted::ShowMREC() {}

void PopupCompleted::SetPositionButtonAtEnableRewardAds() {
    // Asked on entry and again on return, since an ad may have become ready or been used up in
    // between. Without one, the play button goes back to the middle.
    const bool rewardAds = LevelFlow::IsEnableRewardAd();
    PlaceButtonX(btnPlay_Tr, rewardAds ? -1.4f : 0.0f);
    SetActive(btnAdsPlay, rewardAds);
}

engine::Routine PopupCompleted::GetStar_Effect(engine::WeakRef<PopupCompleted> self, int starCount) {
    co_await engine::WaitSeconds(1.0);
    // Three stars follow each other faster than one or two. With 3 stars, the first pops at 1.0 s,
    // the next at 1.3 s and 1.6 s, and the lights come on together at 1.9 s. With 2 stars, the
    // pops come at 1.0 s and 1.5 s and the lights at 2.0 s.
    const double step = starCount >= 3 ? 0.3 : 0.5;
    const int shown = std::clamp(starCount, 0, 3);
    for (int i = 0; i < shown; ++i) {
        auto* popup = self.Get();
        if (!popup) co_return;
        SetActive(popup->getStar[static_cast<size_t>(i)], true);
        co_await engine::WaitSeconds(step);
        // The popup may have gone during the wait, so the pointer from before it must not be used
        // again.
        popup = self.Get();
        if (!popup) co_return;
        SetActive(popup->starRenderer[static_cast<size_t>(i)], true);
    }
    if (auto* popup = self.Get())
        for (int i = 0; i < shown; ++i) SetActive(popup->getStarLight[static_cast<size_t>(i)], true);
}

void PopupCompleted::OnCloseButtonClicked() {
    // A second press, or a press after another button has begun to leave, is ignored.
    if (isClickClose) return;
    isClickClose = true;
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    // Closing turns just the plain new-clear state into the cancelled one. The front-door, replay
    // and failed states go to the world map as they are.
    if (InPlayScene() && GameStartDatas::currentWorldMapState == WorldMapState::STATE_NEW_STAGE_CLEAR)
        GameStartDatas::currentWorldMapState = WorldMapState::STATE_STAGE_CLEAR_BUT_CANCELED;
    CloseMrecWhenShown();
    if (auto info = MapParts::Active().gameInfo.Lock()) info->Request();
    LoadWorldMap();
    // OnExitState also calls this method, and the popup may no longer count as open by then, hence
    // the test.
    if (auto popups = Popups(); popups && popups->IsPopupOpened(PopupType::Completed))
        popups->TurnOff(PopupType::Completed, true);
}

void PopupCompleted::OnExitState() {
    // When a button has already begun the exit, just the flag is reset. An exit from elsewhere
    // runs the full close path, so the player still gets back to the world map.
    if (isClickClose) {
        isClickClose = false;
        return;
    }
    OnCloseButtonClicked();
}

// ---- Btn_Completed_Ok ---------------------------------------------------------------

void Btn_Completed_Ok::Refresh() {
    if (auto ads = LevelFlow::Ads()) SetText(cntText, "+" + std::to_string(ads->GetAdsRewardCnt(kLevelClearRewardId)));
}

void Btn_Completed_Ok::OnClick() {
    AudioPlay_Manager::Btn_Click();
    // Set before the popups are turned off. Otherwise OnExitState would treat the exit as a press
    // on the close button, mark a new clear as cancelled and load the world map a second time.
    if (auto* popup = _completePopup.Get()) popup->isClickClose = true;
    MoveToWorldMap();
}

// Touches no member, so CoMoveToWorldMap can call it after the button and its popup are gone.
void Btn_Completed_Ok::MoveToWorldMap() {
    CloseMrecWhenShown();
    if (auto popups = Popups()) popups->TurnOffAll(true);
    LoadWorldMap();
}

void Btn_Completed_Ok::Click_Ads_Play() {
    auto ads = LevelFlow::Ads();
    // Readiness is asked again at the click, because the button was placed earlier and the ad may
    // be gone by now.
    if (!ads || !ads->IsEnableRewardAd()) return;
    // Keeps the close button from acting while the ad runs; an ad that ends without a reward
    // releases it again.
    if (auto* popup = _completePopup.Get()) popup->isClickClose = true;
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::None);
    CloseMrecWhenShown();
    if (auto bus = MapParts::Active().events.Lock())
        bus->Fire<GameEvent::IAnalyticsEvent>(
            GameEvent::RewardAdsImpressionEvent("level_clear", GamePlayDatas::currentPlayLevel));
    // The ad reports back later, when this button may no longer exist, so the callback holds it
    // weakly.
    engine::WeakRef<Btn_Completed_Ok> self(this);
    ads->ShowRewardAd([self](bool rewarded) {
        // Without a reward the player stays on the popup: it can be closed again and the loading
        // popup goes away.
        if (!rewarded) {
            if (auto* button = self.Get())
                if (auto* popup = button->_completePopup.Get()) popup->isClickClose = false;
            if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
            return;
        }
        if (auto bus = MapParts::Active().events.Lock())
            bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::RewardAdsFinishedEvent("level_clear"));
        // Looked up anew because the callback did not keep the ad layer. If it is gone, the player
        // moves on to the world map without a claim.
        auto again = LevelFlow::Ads();
        if (!again) {
            // Started on the engine and not on this button, so that leaving does not depend on the
            // button still being there.
            engine::Engine::Instance().StartRoutine(CoMoveToWorldMap());
            return;
        }
        again->RequestAdsReward(kLevelClearRewardId, [](bool succeeded) {
            // The tokens are credited only when the server granted the claim.
            if (succeeded) {
                auto ads = LevelFlow::Ads();
                // The record is loaded now and not carried over from the click, so the reward is
                // added to the current balance.
                auto user = LocalDataManager::Load_USER_INFO();
                if (ads && user) {
                    user->ticket += ads->GetAdsRewardCnt(kLevelClearRewardId);
                    LocalDataManager::Save_USER_INFO(user);
                }
            } else {
                Log::Warning("[Completed] The ad reward was not granted; no tokens are added.");
            }
            // A granted and a refused claim both lead to the world map; the difference lies in the
            // tokens.
            engine::Engine::Instance().StartRoutine(CoMoveToWorldMap());
        });
    });
}

engine::Routine Btn_Completed_Ok::CoMoveToWorldMap() {
    co_await engine::WaitSeconds(0.2);
    // The loading popup has been up since the click on the ad button, and comes down just before
    // the other popups close.
    if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
    MoveToWorldMap();
}

// ---- The template -------------------------------------------------------------------

void PopupCompleted::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{560.0f, 640.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<PopupCompleted>();
    popup->popUpTitle_TextMesh = Kit::Title(*panel, "Level");

    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The stars stand at x = -140, 0 and 140; the middle one sits 25 higher and is larger, 130
        // against 110.
        const engine::Vec2 at{-140.0f + 140.0f * static_cast<float>(i), i == 1 ? 195.0f : 170.0f};
        const float size = i == 1 ? 130.0f : 110.0f;
        // Four images share each star's place: the light at 1.35 times the star's size, the unlit
        // star, the pop at 1.15 times and the won star. The popup keeps no reference to the unlit
        // one, so it stays visible whatever the result.
        auto* light = Kit::Image(*panel, "GetStar_Light_" + n, "Icon_Star", at, {size * 1.35f, size * 1.35f});
        light->SetColor({1.0f, 0.95f, 0.6f, 0.45f});
        Kit::Image(*panel, "Img_Star_Off_" + n, "Icon_Star_Off", at, {size, size});
        auto* pop = Kit::Image(*panel, "GetStar_" + n, "Icon_Star", at, {size * 1.15f, size * 1.15f});
        pop->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
        auto* on = Kit::Image(*panel, "star_" + n + "_MeshRenderer", "Icon_Star", at, {size, size});
        popup->getStarLight[static_cast<size_t>(i)] = light->GetGameObject();
        popup->getStar[static_cast<size_t>(i)] = pop->GetGameObject();
        popup->starRenderer[static_cast<size_t>(i)] = on->GetGameObject();
    }
    auto* pay = Kit::Image(*panel, "payUser", Kit::kInnerPanelSprite, {0.0f, -10.0f}, {440.0f, 200.0f});
    pay->SetDrawMode(engine::SpriteDrawMode::Sliced);  // keeps its rounded corners
    // The score and the token reward are built as children of this panel, so they show and hide
    // with it.
    popup->payUser = pay->GetGameObject();
    Kit::BodyText(*pay->GetGameObject(), "Text_ScoreLabel", "Score", {0.0f, 60.0f}, {400.0f, 44.0f}, 28);
    auto* score = Kit::BodyText(*pay->GetGameObject(), "scoreText", "0", {0.0f, 15.0f}, {400.0f, 56.0f}, 44);
    Kit::StyleLabel(*score, 44);
    popup->scoreText_TextMesh = score;
    Kit::Image(*pay->GetGameObject(), "Img_Token", "Icon_Token", {-70.0f, -55.0f}, {56.0f, 56.0f});
    popup->rewardTokens_TextMesh =
        Kit::BodyText(*pay->GetGameObject(), "rewardTokens", "", {30.0f, -55.0f}, {160.0f, 56.0f}, 36);

    // Starts in the middle; SetPositionButtonAtEnableRewardAds moves it left when the ad button
    // beside it is shown.
    auto* ok = Kit::TextButton(*panel, "Btn_Completed_Ok", Kit::kGreenButton, "OK", {0.0f, -220.0f}, {220.0f, 90.0f});
    auto* ads = Kit::TextButton(*panel, "Btn_Completed_Ads", Kit::kOrangeButton, "", {140.0f, -220.0f}, {220.0f, 90.0f});
    Kit::Image(*ads->GetGameObject(), "Img_Token", "Icon_Token", {-50.0f, 0.0f}, {48.0f, 48.0f});
    auto* count = Kit::BodyText(*ads->GetGameObject(), "cntText", "", {25.0f, 0.0f}, {120.0f, 60.0f}, 34);
    Kit::StyleLabel(*count, 34);
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    popup->btnPlay_Tr = ok->GetGameObject();
    popup->btnAdsPlay = ads->GetGameObject();

    // Both buttons use the same handler type, each with its own instance. They point to one popup
    // because both set its isClickClose; the count label belongs to the ad button alone.
    auto* okHandler = ok->GetGameObject()->AddComponent<Btn_Completed_Ok>();
    okHandler->_completePopup = popup;
    auto* adsHandler = ads->GetGameObject()->AddComponent<Btn_Completed_Ok>();
    adsHandler->_completePopup = popup;
    adsHandler->cntText = count;
    ok->OnClick().Subscribe([okHandler] { okHandler->OnClick(); });
    ads->OnClick().Subscribe([adsHandler] { adsHandler->Click_Ads_Play(); });
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2
