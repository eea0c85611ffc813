/*
 * Carries the player from a failed level to a retry in place or back to the world map, through
 * three popups that share the steps in LevelFail. A Retry or Close choice first asks
 * OpenStuckWhenDue; if that opens a stuck popup, the choice is stored in GamePlayDatas and
 * PopupStuck finishes it later. Otherwise RunAdOffer runs, and its closing step calls RetryOrLeave
 * or Leave. Because those steps can run long after the click, they hold popups by weak reference
 * or read static state. The click flags keep one choice from being carried out twice and are reset
 * when a popup is entered.
 */
#include "map/flow/PopupFailed.h"
#include "map/MapParts.h"

#include <string>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/records/LevelGoal.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelEvents.h"
#include "level/services/LevelFlowServices.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/flow/PopupCompleted.h"
#include "map/flow/PopupRefs.h"

namespace FZ2 {

using namespace PopupRefs;

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// With no event bus bound the event is dropped silently, so play goes on without analytics.
void Fire(const GameEvent::IAnalyticsEvent& event) {
    if (auto bus = MapParts::Active().events.Lock()) bus->Fire<GameEvent::IAnalyticsEvent>(event);
}

// Missing local data counts as no life, so RetryOrLeave then takes the road to the map.
bool LifeAvailable() {
    auto local = LocalDataManager::Load_LOCAL_INFO();
    return local && local->IsAbleToStart();
}

// The goal count of the level's row, as the play scene reads it.
std::string GoalCount(int level) {
    // The table, its dictionary, the row and the row's value can each be absent; any gap gives an
    // empty count instead of a failure.
    auto table = LocalDataManager::Load_SPEC_GAME_MAP_M();
    if (!table || !table->SPEC_GAME_MAP_M_Dic) return "";
    const auto* entry = table->SPEC_GAME_MAP_M_Dic->Find(level);
    if (!entry || !entry->has_value()) return "";
    return LevelGoal::Read((**entry).controller.value_or(""), (**entry).pot_count.value_or("")).countText;
}

}  // namespace

// ---- Shared roads ---------------------------------------------------------------------------

namespace LevelFail {

// Takes the first offer whose rule passes, in the order 14 then 15, and shows at most one. The
// step is handed to the offer popup, which becomes responsible for running it; nothing here runs
// it in that case.
void RunAdOffer(std::function<void()> closeStep) {
    if (auto rules = LevelFlow::OfferRules()) {
        for (int offer : {kLevelFailFreeItem, kLevelFailSurpriseGift}) {
            if (rules->CheckCondition(offer)) {
                // The step is moved away here, so the loop must return at once: a second pass or
                // the fallback below would find it emptied.
                rules->ShowAdPopup(offer, std::move(closeStep));
                return;
            }
        }
    }
    if (closeStep) closeStep();
}

// The draw is passed in so that the choice can be made with a fixed number instead of a random
// one. Each level band widens the range and so adds one booster to those of the band before.
PopupType ChooseStuckPopup(int level, const std::function<int(int)>& draw) {
    if (level < 8) return PopupType::StuckRainbow;
    // Levels 8 to 11 draw from 2, 12 to 21 from 3, 22 to 25 from 4, and 26 up from 5. At level 15,
    // m is 3, so the draw is 0, 1 or 2: rainbow, swatter or long guide line. The fireball needs a
    // draw of 4 and so cannot come before level 26.
    const int m = level < 12 ? 2 : level < 22 ? 3 : level <= 25 ? 4 : 5;
    switch (draw(m)) {
        case 1: return PopupType::StuckSwatter;
        case 2: return PopupType::StuckLongGuideLine;
        case 3: return PopupType::StuckHoneyDipper;
        case 4: return PopupType::StuckFireball;
        default: return PopupType::StuckRainbow;
    }
}

// A true answer means the caller must stop: retrying or leaving now belongs to the stuck popup,
// which runs its own ad offer.
bool OpenStuckWhenDue(bool willRetry) {
    const int level = GamePlayDatas::currentPlayLevel;
    // A count of 3 at level 6 is the first case that passes; a count of 2, or level 5 with any
    // count, does not.
    if (GameStartDatas::continuingFailedCount <= 2 || level <= 5) return false;
    GamePlayDatas::beforePlayLevel = level;
    // Starting again from zero means the next stuck popup needs three more counted failures.
    GameStartDatas::continuingFailedCount = 0;
    // PopupStuck reads this when it closes, to carry on with the Retry or Close the player first
    // chose.
    GamePlayDatas::willRetryInStuck = willRetry;
    GamePlayDatas::isAfterStuck = true;
    const PopupType type = ChooseStuckPopup(level, [](int m) { return engine::Random::Shared().Range(0, m); });
    if (auto popups = Popups()) popups->TurnOn(type);
    return true;
}

void Leave() {
    AudioPlay_Manager::Btn_Click();
    // The state is set before the move so that it is in place when the map arrives. It is set even
    // if the play scene's main object is gone and no move happens.
    GameStartDatas::currentWorldMapState = WorldMapState::STATE_STAGE_FAILED;
    if (auto main = MapParts::Active().playMain.Lock()) main->MoveToLobby();
}

// The life check is made here, when the step runs, and not at the click, so a life gained or lost
// during an offer counts.
void RetryOrLeave(bool fireRetryEvents) {
    if (!LifeAvailable()) {
        Leave();
        return;
    }
    AudioPlay_Manager::Lobby_Play_GamePlay_Click();
    // PopupFailed passes true; the low-score and stuck roads pass false, which skips both events
    // and also leaves GamePlayCount as it was.
    if (fireRetryEvents) {
        Fire(GameEvent::LevelRetryEvent(GamePlayDatas::currentPlayLevel));
        Fire(GameEvent::LevelStartEvent(GamePlayDatas::currentPlayLevel));
        ++GamePlayDatas::GamePlayCount;
    }
    if (auto main = MapParts::Active().playMain.Lock()) main->RetryGame(true);
}

}  // namespace LevelFail

// ---- PopupFailed --------------------------------------------------------------------------------

std::string PopupFailed::GoalText(int mode, const std::string& goal) {
    // A mode outside the five cases gives an empty line. Only the first two cases use the count;
    // the others ignore it.
    switch (static_cast<GameModeType>(mode)) {
        case GamePlayDatas::GameMode_Plug: return "Collect " + goal + " Beehives";
        case GamePlayDatas::GameMode_Collect: return "Knockdown " + goal + " Bees";
        case GamePlayDatas::GameMode_Endless: return "Drop Bubbles into the pot";
        case GamePlayDatas::GameMode_Boss: return "Drop the honeycombs";
        case GamePlayDatas::GameMode_HoneyChip: return "Hit the honeychips";
        default: return "";
    }
}

void PopupFailed::OnEnterState(const std::any&) {
    isClicking = false;
    _isClickRetry = _isClickClose = false;
    SetText(popup_Title_txt, "Failed");
    // The template stacks all five goal lines and icons at the same spot, so all are hidden before
    // one is shown; otherwise the previous level's goal would show through.
    for (auto& text : popup_Mission_txt)
        if (auto* t = text.Get()) t->GetGameObject()->SetActive(false);
    for (auto& icon : popup_Mission_icon) SetActive(icon, false);

    const int mode = static_cast<int>(GamePlayDatas::GameMode);
    // Modes 1 to 5 map to array slots 0 to 4, so mode 3 uses slot 2. Any other mode leaves the
    // goal box empty.
    if (mode >= 1 && mode <= 5) {
        const size_t k = static_cast<size_t>(mode - 1);
        if (auto* t = popup_Mission_txt[k].Get()) {
            t->GetGameObject()->SetActive(true);
            t->SetText(GoalText(mode, GoalCount(GamePlayDatas::currentPlayLevel)));
        }
        SetActive(popup_Mission_icon[k], true);
    }

    auto ads = LevelFlow::FailAds();
    auto local = LocalDataManager::Load_LOCAL_INFO();
    // All of these must hold: local data loaded, no hearts left, an ad layer bound and the
    // level-fail ad active. Without the ad button, Retry goes back to the centre.
    const bool adForLife = local && local->heart == 0 && ads && ads->IsActivedAds(LevelFail::kLevelFail);
    SetActive(btnAdsPlay, adForLife);
    PlaceButtonX(btnPlay_Tr, adForLife ? kRetryXWithAd : 0.0f);

    // The decoration and the rectangle ad exclude each other: the decoration fills in whenever the
    // ad cannot be shown.
    if (!ads || !ads->IsAdAvailable() || !ads->IsEnableMRECAd()) {
        SetActive(_payUser, true);
    } else {
        SetActive(_payUser, false);
        ads->ShowMRECAd();
    }
}

void PopupFailed::CloseMrec() {
    if (auto ads = LevelFlow::FailAds(); ads && ads->IsMRECShowing()) ads->CloseMREC();
}

// The click lock is released only when a life is there to retry with; when the step is going to
// leave, it stays on so no further click gets in.
void PopupFailed::RetryStep() {
    if (LifeAvailable()) isClicking = false;
    LevelFail::RetryOrLeave(true);
}

void PopupFailed::Click_Retry() {
    CloseMrec();
    // The rectangle ad is closed before this test, so even an ignored second click takes it down.
    if (isClicking) return;
    isClicking = true;
    // Tells OnExitState that a choice was made, so closing the popup does not also run the Close
    // road.
    _isClickRetry = true;
    if (LevelFail::OpenStuckWhenDue(true)) return;
    engine::WeakRef<PopupFailed> self(this);
    // The offer may outlast the popup. If the popup is gone by then, the retry still goes ahead,
    // only without a lock to release.
    LevelFail::RunAdOffer([self] {
        if (auto* me = self.Get())
            me->RetryStep();
        else
            LevelFail::RetryOrLeave(true);
    });
}

void PopupFailed::Click_Close() {
    if (isClicking) return;
    isClicking = true;
    _isClickClose = true;
    CloseMrec();
    if (LevelFail::OpenStuckWhenDue(false)) return;
    engine::WeakRef<PopupFailed> self(this);
    LevelFail::RunAdOffer([self] {
        if (auto* me = self.Get()) me->isClicking = false;
        LevelFail::Leave();
    });
}

// Closing the popup by some way other than its buttons counts as Close. The flag Click_Close then
// sets stays on until the next OnEnterState clears it.
void PopupFailed::OnExitState() {
    if (!_isClickRetry && !_isClickClose) {
        Click_Close();
        return;
    }
    _isClickRetry = _isClickClose = false;
}

void PopupFailed::Click_Ads_Play() {
    CloseMrec();
    auto ads = LevelFlow::FailAds();
    if (!ads || !ads->IsEnableRewardAd() || !ads->IsActivedAds(LevelFail::kLevelFail)) return;
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::None);
    Fire(GameEvent::RewardAdsImpressionEvent("token_exchange_store", GamePlayDatas::currentPlayLevel));
    engine::WeakRef<PopupFailed> self(this);
    // The loading popup is taken down first, whatever the result, or it would stay over the board.
    // Without a reward the failed popup simply remains, with its buttons still usable.
    ads->ShowRewardAd([self](bool rewarded) {
        if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
        if (!rewarded) return;
        Fire(GameEvent::RewardAdsFinishedEvent("LEVEL_FAIL"));
        // The ad layer is fetched afresh, since the one that started the ad may have been unbound
        // while it played.
        auto again = LevelFlow::FailAds();
        if (!again) {
            Log::Warning("[Failed] The ad layer went away before the reward was claimed; no life is added.");
            return;
        }
        again->RequestAdsReward(LevelFail::kLevelFail, [self](bool granted) {
            // The life comes only with a granted claim.
            if (granted) {
                if (auto local = LocalDataManager::Load_LOCAL_INFO()) {
                    local->AddHeart(1);
                    LocalDataManager::Save_LOCAL_INFO(local, true);
                }
            } else {
                Log::Warning("[Failed] The ad reward was not granted; no life is added.");
            }
            // Runs after a refused claim too. Then no heart was added, and if there is still no
            // life the retry ends on the world map.
            engine::Engine::Instance().StartRoutine(RetryLater(self));
        });
    });
}

// The weak reference is taken by value so that it lives in the coroutine across the wait. The
// routine runs on the engine, not the popup, so the popup may be gone after 0.2 seconds; then
// nothing happens.
engine::Routine PopupFailed::RetryLater(engine::WeakRef<PopupFailed> self) {
    co_await engine::WaitSeconds(0.2);
    if (auto* me = self.Get()) me->Click_Retry();
}

// ---- Popup_fail_LowPoint --------------------------------------------------------------------------

void Popup_fail_LowPoint::OnEnterState(const std::any&) {
    // A missing score manager shows 0 for both the score and the one-star threshold.
    auto score = MapParts::Active().score.Lock();
    const int current = score ? score->Current_Score : 0;
    SetText(textScore, PopupCompleted::FormatScore(current));
    SetText(textScoreStar, PopupCompleted::FormatScore(score ? static_cast<int>(score->score_A) : 0));
    GamePlay_GameClearManager::CountFailure();
    isClicking = false;
    if (auto clear = MapParts::Active().clear.Lock())
        clear->ReportLoss(LevelEndReason::LowScore);
    else
        Log::Warning("[FailedLowPoint] The popup shows without the clear manager: the low score is not reported.");
}

void Popup_fail_LowPoint::Click_Retry() {
    if (isClicking) return;
    isClicking = true;
    AudioPlay_Manager::Btn_Click();
    if (LevelFail::OpenStuckWhenDue(true)) return;
    engine::WeakRef<Popup_fail_LowPoint> self(this);
    LevelFail::RunAdOffer([self] {
        // As in PopupFailed, the lock opens only if a retry will follow.
        if (LifeAvailable())
            if (auto* me = self.Get()) me->isClicking = false;
        LevelFail::RetryOrLeave(false);
        // Saved after the retry or leave call has returned, so that what it changed in the local
        // data by then is stored.
        if (auto local = LocalDataManager::Load_LOCAL_INFO()) LocalDataManager::Save_LOCAL_INFO(local, true);
    });
}

void Popup_fail_LowPoint::Click_Close() {
    if (isClicking) return;
    isClicking = true;
    if (LevelFail::OpenStuckWhenDue(false)) return;
    // Leaving needs nothing from the popup, so the step captures nothing and works even after the
    // popup is gone.
    LevelFail::RunAdOffer([] { LevelFail::Leave(); });
}

// ---- PopupStuck -------------------------------------------------------------------------------------

const char* PopupStuck::ModeOf(StuckPopupType type) {
    switch (type) {
        case StuckPopupType::StuckRainbow: return "Rainbow";
        case StuckPopupType::StuckSwatter: return "Swatter";
        case StuckPopupType::StuckLongGuideLine: return "LongGuide";
        case StuckPopupType::StuckHoneyDipper: return "Hammer";
        case StuckPopupType::StuckFireball: return "Fireball";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new kind is left out.
    return "";
}

PopupType PopupStuck::PopupTypeOf(StuckPopupType type) {
    switch (type) {
        case StuckPopupType::StuckRainbow: return PopupType::StuckRainbow;
        case StuckPopupType::StuckSwatter: return PopupType::StuckSwatter;
        case StuckPopupType::StuckLongGuideLine: return PopupType::StuckLongGuideLine;
        case StuckPopupType::StuckHoneyDipper: return PopupType::StuckHoneyDipper;
        case StuckPopupType::StuckFireball: return PopupType::StuckFireball;
    }
    return PopupType::None;
}

void PopupStuck::OnEnterState(const std::any&) { isClicked = false; }

// Any way of closing counts as declining. After a click on either button isClicked is already set,
// and this does nothing.
void PopupStuck::OnExitState() { OnClickClose(); }

void PopupStuck::OnClickClose() {
    if (isClicked) return;
    isClicked = true;
    // The stored choice is read when the offer ends, not at the click, and from static state, so
    // this popup need not exist any more.
    LevelFail::RunAdOffer([] {
        auto box = MapParts::Active().popupItem.Lock();
        if (!box) {
            // Without the play scene's box the choice still ends the level.
            if (GamePlayDatas::willRetryInStuck)
                LevelFail::RetryOrLeave(false);
            else
                LevelFail::Leave();
            return;
        }
        if (GamePlayDatas::willRetryInStuck)
            box->Click_Retry();
        else
            box->Click_Close();
    });
}

void PopupStuck::OnClickBuy() {
    // The purchase box continues the road (it retries or leaves by the
    // choice once it is closed or its purchase answered): closing this popup
    // must not retry or leave first.
    isClicked = true;
    AudioPlay_Manager::Btn_Click();
    // isClicked has to be set before this call, because closing the popups can bring OnExitState,
    // which would otherwise start the decline road.
    if (auto popups = Popups()) popups->TurnOffAll(false);
    if (auto box = MapParts::Active().popupItemBox.Lock()) box->Popup_Buy_Item(ModeOf(type));
}

// ---- Templates ---------------------------------------------------------------------------------------

void PopupFailed::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{560.0f, 600.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<PopupFailed>();
    popup->popup_Title_txt = Kit::Title(*panel, "Failed");
    Kit::Image(*panel, "Img_Pollux_Fail", "Pollux_Fail", {0.0f, 150.0f}, {170.0f, 170.0f});
    auto* goalBox = Kit::Image(*panel, "Img_GoalBox", Kit::kInnerPanelSprite, {0.0f, -20.0f}, {460.0f, 150.0f});
    goalBox->SetDrawMode(engine::SpriteDrawMode::Sliced);  // keeps its rounded corners
    // Slot k holds the icon of mode k + 1, the same shift OnEnterState uses to pick a slot.
    static constexpr int kIconOfMode[5] = {1, 2, 3, 4, 5};
    static constexpr const char* kNames[5] = {"collect", "plug", "endless", "boss", "honeychip"};
    for (size_t k = 0; k < 5; ++k) {
        auto* icon = Kit::Image(*goalBox->GetGameObject(), std::string("popup_Mission_icon_") + kNames[k],
                                "LevelBall_Mode_" + std::to_string(kIconOfMode[k]), {0.0f, 28.0f}, {74.0f, 74.0f});
        popup->popup_Mission_icon[k] = icon->GetGameObject();
        popup->popup_Mission_txt[k] = Kit::BodyText(*goalBox->GetGameObject(), std::string("popup_Mission_txt_") + kNames[k],
                                                    "", {0.0f, -40.0f}, {440.0f, 46.0f}, 28);
    }
    auto* pay = Kit::BodyText(*panel, "_payUser", "Don't give up!", {0.0f, -125.0f}, {440.0f, 40.0f}, 26);
    popup->_payUser = pay->GetGameObject();
    auto* retry = Kit::TextButton(*panel, "Btn_Retry", Kit::kGreenButton, "Retry", {0.0f, -215.0f}, {220.0f, 90.0f});
    // With both buttons 220 wide, Retry at 0 and this one at 140 overlap; that is why OnEnterState
    // moves Retry aside whenever this button is shown.
    auto* ads = Kit::TextButton(*panel, "Btn_AdsPlay", Kit::kOrangeButton, "", {140.0f, -215.0f}, {220.0f, 90.0f});
    Kit::Image(*ads->GetGameObject(), "Img_Video", "Icon_Video", {-55.0f, 0.0f}, {52.0f, 52.0f});
    Kit::Image(*ads->GetGameObject(), "Img_Heart", "Icon_Heart", {5.0f, 0.0f}, {48.0f, 48.0f});
    auto* plus = Kit::BodyText(*ads->GetGameObject(), "Text_Plus", "+1", {60.0f, 0.0f}, {70.0f, 50.0f}, 30);
    Kit::StyleLabel(*plus, 30);
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    popup->btnPlay_Tr = retry->GetGameObject();
    popup->btnAdsPlay = ads->GetGameObject();
    // The handlers keep a plain pointer to the component; the buttons sit under the same root
    // object that carries it.
    retry->OnClick().Subscribe([popup] { popup->Click_Retry(); });
    ads->OnClick().Subscribe([popup] { popup->Click_Ads_Play(); });
    close->OnClick().Subscribe([popup] { popup->Click_Close(); });
}

void Popup_fail_LowPoint::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{560.0f, 560.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<Popup_fail_LowPoint>();
    Kit::Title(*panel, "Failed");
    Kit::Image(*panel, "Img_Star_Off", "Icon_Star_Off", {0.0f, 140.0f}, {130.0f, 130.0f});
    auto* box = Kit::Image(*panel, "Img_ScoreBox", Kit::kInnerPanelSprite, {0.0f, -20.0f}, {460.0f, 160.0f});
    box->SetDrawMode(engine::SpriteDrawMode::Sliced);  // keeps its rounded corners
    Kit::BodyText(*box->GetGameObject(), "Text_ScoreLabel", "Your score", {0.0f, 50.0f}, {400.0f, 40.0f}, 26);
    auto* score = Kit::BodyText(*box->GetGameObject(), "textScore", "0", {0.0f, 8.0f}, {400.0f, 50.0f}, 40);
    Kit::StyleLabel(*score, 40);
    popup->textScore = score;
    Kit::BodyText(*box->GetGameObject(), "Text_StarLabel", "One star needs", {-60.0f, -48.0f}, {240.0f, 36.0f}, 24);
    popup->textScoreStar = Kit::BodyText(*box->GetGameObject(), "textScoreStar", "0", {110.0f, -48.0f}, {160.0f, 36.0f}, 26);
    auto* retry = Kit::TextButton(*panel, "Btn_Retry", Kit::kGreenButton, "Retry", {0.0f, -195.0f}, {220.0f, 90.0f});
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    retry->OnClick().Subscribe([popup] { popup->Click_Retry(); });
    close->OnClick().Subscribe([popup] { popup->Click_Close(); });
}

void PopupStuck::BuildTemplate(engine::GameObject& root, StuckPopupType type) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{560.0f, 560.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<PopupStuck>();
    // One class serves all five stuck templates; this stored kind is what OnClickBuy later turns
    // into the purchase box's mode text.
    popup->type = type;
    // The rainbow values double as the defaults, so its case below has nothing to set.
    const char* sprite = "Item_Rainbow";
    const char* name = "Rainbow Bubble";
    switch (type) {
        case StuckPopupType::StuckRainbow: break;
        case StuckPopupType::StuckSwatter: sprite = "Item_Swatter", name = "Swatter"; break;
        case StuckPopupType::StuckLongGuideLine: sprite = "Item_LongGuide", name = "Long Guide Line"; break;
        case StuckPopupType::StuckHoneyDipper: sprite = "Item_Hammer", name = "Honey Dipper"; break;
        case StuckPopupType::StuckFireball: sprite = "Item_Fireball", name = "Fireball"; break;
    }
    Kit::Title(*panel, "Stuck?");
    Kit::Image(*panel, "Img_Item", sprite, {0.0f, 120.0f}, {150.0f, 150.0f});
    Kit::BodyText(*panel, "Text_Suggest", std::string("Try the ") + name + "!\nIt can help you clear this level.",
                  {0.0f, -35.0f}, {460.0f, 110.0f}, 28);
    auto* buy = Kit::TextButton(*panel, "Btn_Buy", Kit::kGreenButton, "Get it", {0.0f, -185.0f}, {220.0f, 90.0f});
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    buy->OnClick().Subscribe([popup] { popup->OnClickBuy(); });
    close->OnClick().Subscribe([popup] { popup->OnClickClose(); });
}

}  // namespace FZ2
