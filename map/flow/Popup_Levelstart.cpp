/*
 * Fills the level-start popup for one level and carries the player from its buttons into the play
 * scene. Opening the popup runs Force_Start, which also stores the level in
 * GameStartDatas::readyToPlayLevel; the Btn_Play handlers know the level only from there. Both
 * play buttons first check for a life, may show an ad, and then meet in
 * CheckMapDataVersionBeforeStartGame, which ends in StartGame. Managers are looked up afresh at
 * each use and may be absent, so most steps are simply skipped without them.
 */
#include "map/flow/Popup_Levelstart.h"
#include "map/MapParts.h"

#include <string>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/ports/NeighbourServices.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/records/LevelGameData.h"
#include "level/records/LevelGoal.h"
#include "level/services/LevelEvents.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "map/flow/PopupRefs.h"

namespace FZ2 {

using namespace PopupRefs;

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// A full-screen ad was shown for a purpose.
class InterstitialAdsImpressionEvent : public GameEvent::LevelAnalyticsEvent {
public:
    explicit InterstitialAdsImpressionEvent(std::string purpose) : purpose(std::move(purpose)) {}
    std::string purpose;
    std::string EventName() const override { return "interstitial_ads_impression"; }
    Parameters EventParameters() const override { return {{"purpose", purpose}}; }
};

// The pointer leads into the table, so the caller has to keep its shared_ptr alive for as long as
// it uses the row. A missing table, a missing dictionary, an unknown level and an empty entry all
// give null.
const Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM* FindRow(const std::shared_ptr<Tarnwick::LocalData::SPEC_GAME_MAP_M>& table,
                                                         int32_t level) {
    if (!table || !table->SPEC_GAME_MAP_M_Dic) return nullptr;
    const auto* entry = table->SPEC_GAME_MAP_M_Dic->Find(level);
    return entry && entry->has_value() ? &**entry : nullptr;
}

// Saved games are keyed by the level number as text, and the stars are text as well. Whatever is
// missing or cannot be parsed counts as 0 stars, so a level without a record looks like one
// without stars.
int StoredStars(int32_t level) {
    auto games = LocalDataManager::Load_USER_GAME();
    if (!games || !games->USER_GAME_Dic) return 0;
    const auto* entry = games->USER_GAME_Dic->Find(std::to_string(level));
    if (!entry || !entry->has_value()) return 0;
    return Tarnwick::LocalData::TryParseInt((*entry)->star_point.value_or("")).value_or(0);
}

}  // namespace

void Popup_Levelstart::OnEnterState(const std::any& argument) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing. In that case
    // the level's elements and readyToPlayLevel keep their earlier values.
    if (const auto* payload = std::any_cast<LevelStartPopupPayload>(&argument)) {
        Force_Start(payload->level);
    } else {
        Log::Error("Popup payload for the LevelStart popup is null.");
    }
    // The rank box gets the same argument and is opened even when the payload did not match.
    if (auto popups = Popups()) popups->TurnOnSubPopup(PopupType::Rankbox_Scrollable, argument);
}

void Popup_Levelstart::Force_Start(int32_t level) {
    SetText(textTitle, "Level " + std::to_string(level));
    const int stored = StoredStars(level);
    // Values outside 1 to 3 light no star at all; they are not clamped. A stored 2 lights indexes
    // 0 and 1, a stored 5 lights none.
    const int shown = stored >= 1 && stored <= 3 ? stored : 0;
    for (int i = 0; i < 3; ++i) SetActive(stars[static_cast<size_t>(i)], i < shown);
    // All five goals are cleared first, because only the one slot of this level's mode is filled
    // below and an earlier level may have used another.
    for (auto& image : goalImages) SetActive(image, false);
    for (auto& text : goalTexts) SetText(text, "");

    // Held in a local because row points into it until the goal has been read.
    auto table = LocalDataManager::Load_SPEC_GAME_MAP_M();
    const auto* row = FindRow(table, level);
    if (!row) Log::Warning("[LevelStart] Level " + std::to_string(level) + " has no row in the level table.");
    const std::string reward1 = row ? row->star_reward_1.value_or("") : "";
    const std::string reward3 = row ? row->star_reward_3.value_or("") : "";
    // Rewards of "10" and "30" read "10 ~ 30"; without a row only the separator is left.
    SetText(textToken, reward1 + " ~ " + reward3);

    // The goal as the play scene reads it.
    const LevelGoal levelGoal =
        row ? LevelGoal::Read(row->controller.value_or(""), row->pot_count.value_or("")) : LevelGoal{};
    const std::string& count = levelGoal.countText;
    // Mode 4 is the fallback: it serves mode 4 itself, a missing mode and any unknown number. The
    // mode has to stay within 1 to 5, since mode - 1 indexes the five goal slots; mode 5 uses
    // index 4.
    int mode = 4;
    std::string goal = "Drop the honeycombs";
    switch (levelGoal.mode.value_or(0)) {
        case 1: mode = 1, goal = "Knockdown " + count + " Bees"; break;
        case 2: mode = 2, goal = "Collect " + count + " Beehives"; break;
        case 3: mode = 3, goal = "Drop Bubbles into the pot"; break;
        case 5: mode = 5, goal = "Hit the honeychips"; break;
        default: break;
    }
    SetActive(goalImages[static_cast<size_t>(mode - 1)], true);
    SetText(goalTexts[static_cast<size_t>(mode - 1)], goal);

    // Hands the level to the play buttons. It is set even when the row is missing; StartGame then
    // stops at CopyGameDatas before a heart is spent.
    GameStartDatas::readyToPlayLevel = level;

    // With the ad button shown, play moves to -1.395 units, which is -139.5 design pixels and
    // mirrors the ad button at +139.5. Alone, it sits in the middle.
    const bool rewardAds = LevelFlow::IsEnableRewardAd();
    PlaceButtonX(btnPlay_Tr, rewardAds ? -1.395f : 0.0f);
    SetActive(btnAdsPlay, rewardAds);
}

void Popup_Levelstart::OnCloseButtonClicked() {
    // The banner is asked for only when it is enabled and not already on screen.
    if (auto banner = MapParts::Active().banner.Lock())
        if (banner->IsEnableBannerAd() && !banner->IsBannerShowing()) banner->ShowBannerAd();
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::LevelStart, true);
}

// ---- Btn_Play -------------------------------------------------------------------

bool Btn_Play::IsCheckLife() {
    // Not a pure check: on failure it plays the click sound and opens the life store, so callers
    // just return. Missing local info counts as having no life.
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (info && info->IsAbleToStart()) return true;
    AudioPlay_Manager::Lobby_Play_GamePlay_Click();
    if (auto popups = Popups()) popups->TurnOn(PopupType::LifeStore);
    return false;
}

void Btn_Play::OnClick() {
    if (!IsCheckLife()) return;
    auto ads = LevelFlow::Ads();
    if (!ads || !ads->IsEnableInterstitialAd()) {
        CheckMapDataVersionBeforeStartGame();
        return;
    }
    // The ad's result may arrive after the popup is gone. The weak reference then turns the
    // callback into nothing instead of touching a dead button.
    engine::WeakRef<Btn_Play> self(this);
    LevelFlow::ShowInterstitial("before_level_start", [self] {
        if (auto* button = self.Get()) button->StartRoutine(button->CoStartGame());
    });
}

// The loading popup opened here is not closed here: `then` has to do it, as CoStartGame does.
// Without an ad layer `then` runs at once and no loading popup appears.
void LevelFlow::ShowInterstitial(const std::string& purpose, std::function<void()> then) {
    auto ads = LevelFlow::Ads();
    if (!ads) {
        if (then) then();
        return;
    }
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::None);
    if (auto bus = MapParts::Active().events.Lock())
        bus->Fire<GameEvent::IAnalyticsEvent>(InterstitialAdsImpressionEvent(purpose));
    ads->ShowInterstitialAd([then] {
        // The ad layer is looked up again because the result comes later, and the terms are
        // restarted before `then` carries on.
        if (auto again = LevelFlow::Ads()) again->ResetConditionInterstitialAds();
        if (then) then();
    });
}

void Btn_Play::Click_Ads_Play() {
    if (!IsCheckLife()) return;
    auto ads = LevelFlow::Ads();
    // Unlike plain play there is no way on without an ad: if none can be shown, the click ends
    // here.
    if (!ads || !ads->IsEnableRewardAd()) return;
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::None);
    if (auto bus = MapParts::Active().events.Lock())
        bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::RewardAdsImpressionEvent("level_start_move", GameStartDatas::readyToPlayLevel));
    engine::WeakRef<Btn_Play> self(this);
    ads->ShowRewardAd([self](bool rewarded) {
        // Hidden before the reward is checked, so that an ad broken off early leaves the player on
        // a usable popup.
        if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
        if (!rewarded) return;
        if (auto bus = MapParts::Active().events.Lock())
            bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::RewardAdsFinishedEvent("level_start_move"));
        // Set only for a granted reward, and before the start routine leads on to the level.
        GamePlayDatas::isAdsMove = true;
        if (auto* button = self.Get()) button->StartRoutine(button->CoStartGame());
    });
}

// Waits 0.3 seconds after the ad before going on. The interstitial path relies on the hide here;
// the rewarded path has already closed its loading popup, and goes through the same steps.
engine::Routine Btn_Play::CoStartGame() {
    co_await engine::WaitSeconds(0.3);
    if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
    CheckMapDataVersionBeforeStartGame();
}

void Btn_Play::CheckMapDataVersionBeforeStartGame() {
    const int32_t level = GameStartDatas::readyToPlayLevel;
    // An unset check counts as not current and falls through to the request.
    if (IsMapDataCurrent && IsMapDataCurrent(level)) {
        StartGame();
        return;
    }
    if (!RequestMapData) {
        // The static flag limits this warning to once per run, however many levels are started.
        static bool warned = false;
        if (!warned) Log::Warning("[LevelStart] The map data cannot be refreshed here; levels start with the stored rows.");
        warned = true;
        StartGame();
        return;
    }
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::None);
    // Captures nothing and calls the static StartGame, so the answer still works if the button has
    // gone meanwhile. A failed fetch only logs and starts with the stored row.
    RequestMapData(level, [](bool succeeded) {
        if (!succeeded) Log::Warning("[LevelStart] The map data could not be fetched; the level starts with the stored row.");
        if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
        StartGame();
    });
}

bool Btn_Play::CopyGameDatas() {
    std::string error;
    return LevelGameData::CopyGameDatas(GameStartDatas::readyToPlayLevel, error);
}

void Btn_Play::StartGame() {
    // Lives are checked again because an ad or a map-data request may have passed since the click.
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info || !info->IsAbleToStart()) return;
    // Without the level's row nothing is spent and the popup stays.
    if (!CopyGameDatas()) {
        if (auto popups = Popups()) popups->Show_MsgPopup_OK("Error", "This level cannot be loaded.", nullptr);
        return;
    }
    AudioPlay_Manager::Lobby_Play_GamePlay_Click();
    // Comparing the count before and after shows whether a heart was really taken: 5 to 4 records
    // the level, 5 to 5 records 0, so that a win has nothing to give back.
    const int32_t before = info->heart;
    info->UseHeart();
    heartTakenForLevel = info->heart < before ? GamePlayDatas::currentPlayLevel : 0;
    if (auto timeline = MapParts::Active().timeline.Lock()) timeline->StartStopwatch("WorldToGamePlay", {});
    if (auto bus = MapParts::Active().events.Lock())
        bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::LevelStartEvent(GamePlayDatas::currentPlayLevel));
    GamePlayDatas::GamePlayCount += 1;
    // Saved after the heart is used and before the scene change is requested, so the stored info
    // already holds the spent heart.
    LocalDataManager::Save_LOCAL_INFO(info, true);
    if (auto scenes = MapParts::Active().scenes.Lock()) scenes->LoadScene(Game::SceneType::GamePlay);
}

// ---- The template -----------------------------------------------------------------

void Popup_Levelstart::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{560.0f, 660.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<Popup_Levelstart>();
    popup->textTitle = Kit::Title(*panel, "Level");

    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -130, 0 and 130, the middle one 20 higher and 20 larger than its
        // neighbours.
        const engine::Vec2 at{-130.0f + 130.0f * static_cast<float>(i), i == 1 ? 200.0f : 180.0f};
        const float size = i == 1 ? 120.0f : 100.0f;
        Kit::Image(*panel, "Img_Star_Off_" + std::to_string(i + 1), "Icon_Star_Off", at, {size, size});
        auto* on = Kit::Image(*panel, "star_" + std::to_string(i + 1), "Icon_Star", at, {size, size});
        // Only the lit star is kept for switching. The grey one lies at the same place and shows
        // whenever the lit one is inactive.
        popup->stars[static_cast<size_t>(i)] = on->GetGameObject();
    }
    auto* goalBox = Kit::Image(*panel, "Img_GoalBox", Kit::kInnerPanelSprite, {0.0f, 20.0f}, {460.0f, 170.0f});
    goalBox->SetDrawMode(engine::SpriteDrawMode::Sliced);  // keeps its rounded corners
    // All five goals share one place in the box, so Force_Start must leave just one of them
    // active.
    for (int i = 0; i < 5; ++i) {
        const std::string n = "0" + std::to_string(i + 1);
        auto* image = Kit::Image(*goalBox->GetGameObject(), "Goal_Img_" + n, "LevelBall_Mode_" + std::to_string(i + 1),
                                 {0.0f, 30.0f}, {84.0f, 84.0f});
        popup->goalImages[static_cast<size_t>(i)] = image->GetGameObject();
        popup->goalTexts[static_cast<size_t>(i)] =
            Kit::BodyText(*goalBox->GetGameObject(), "textGoalResultMsg_" + n, "", {0.0f, -48.0f}, {440.0f, 50.0f}, 28);
    }
    Kit::Image(*panel, "Img_Token", "Icon_Token", {-110.0f, -110.0f}, {56.0f, 56.0f});
    popup->textToken = Kit::BodyText(*panel, "textToken", "", {30.0f, -110.0f}, {240.0f, 56.0f}, 32);

    auto* play = Kit::TextButton(*panel, "Btn_Play", Kit::kGreenButton, "PLAY", {0.0f, -225.0f}, {220.0f, 90.0f});
    // The x of 139.5 belongs together with the -1.395 units in Force_Start; change both or the
    // pair is no longer centred.
    auto* adsPlay =
        Kit::TextButton(*panel, "Btn_AdsPlay", Kit::kOrangeButton, "PLAY +3", {139.5f, -225.0f}, {220.0f, 90.0f});
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    popup->btnPlay_Tr = play->GetGameObject();
    popup->btnAdsPlay = adsPlay->GetGameObject();

    // Each button carries its own Btn_Play, and only the subscription decides which of the two
    // ways to play it takes.
    auto* playHandler = play->GetGameObject()->AddComponent<Btn_Play>();
    auto* adsHandler = adsPlay->GetGameObject()->AddComponent<Btn_Play>();
    play->OnClick().Subscribe([playHandler] { playHandler->OnClick(); });
    adsPlay->OnClick().Subscribe([adsHandler] { adsHandler->Click_Ads_Play(); });
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2
