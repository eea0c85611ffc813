/*
 * Runs the popups that offer a reward for a video and the ones that show what was won. The usual
 * road is a tap, the ad, the claim at the ads backend, a report to the game server, and then the
 * result popup, whose closing lets the opening screen go on. The world-map booster closes itself
 * before its ad plays, and the welcome-back gift skips the backend claim and asks the game server
 * directly. RegisterTemplates gives the pool one builder per popup, and the builders read the
 * shared StoreParts and OfferPopupParts, so both have to be filled before a popup is built.
 */
#include "ads/game/offers/AdOfferPopups.h"

#include "app/popups/PopupTemplateKit.h"
#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "net/protocol/EconomyCommands.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;
using StoreUi::Set;
using StoreUi::Show;
using Analytics::EnumADState;

// One shared instance that lives until the program ends, which is why the popups may keep a plain
// pointer to it.
OfferPopupParts& OfferPopupParts::Active() {
    static OfferPopupParts parts;
    return parts;
}


// ---- The offer popup ------------------------------------------------------------------------

void Popup_AD_DefaultPopup::WireOffer(const StoreParts& store, const OfferPopupParts& parts, const char* self) {
    Wire(store, self);
    conditions_ = StoreParts::Require(parts.conditions, self, "offer rules");
    // Kept as a pointer, not copied: the parts have to outlive the popup, and a userName set after
    // wiring is still seen.
    offerParts_ = &parts;
}

void Popup_AD_DefaultPopup::OnEnterState(const std::any& payload) {
    // An _isExiting left over from an earlier close would make OnClose return at once, and a
    // leftover waiting_ would block the watch button, so both are reset on each opening.
    _isExiting = false;
    waiting_ = false;
    // A payload of another type gives null here and leaves the ad event, popup type and callback
    // as they were.
    if (const auto* p = AdPopupPayload::From(payload)) {
        _adType = p->AdType;
        _popupType = p->PopupType;
        _resultPopupCloseCallback = p->CloseCallback;
    }
}

// Goes through OnClose so that a popup switched off from outside still marks its offer as shown
// and still runs the close callback.
void Popup_AD_DefaultPopup::OnExitState() { OnClose(); }

void Popup_AD_DefaultPopup::OnClose() {
    if (_isExiting) return;
    // Set before TurnOff, so that an exit event brought about by TurnOff comes back into OnClose
    // and returns at the guard above.
    _isExiting = true;
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto c = Conditions()) c->MarkAsShown(_adType);
    if (auto popups = Popups(); popups && popups->IsPopupOpened(_popupType)) popups->TurnOff(_popupType, true);
    InvokeCloseCallback();
}

void Popup_AD_DefaultPopup::InvokeCloseCallback() {
    // The callback is moved out and the member emptied before the call, so it runs at most once
    // per opening, even when it leads back here. The explicit nullptr is needed because a
    // moved-from std::function has no guaranteed state.
    auto callback = std::move(_resultPopupCloseCallback);
    _resultPopupCloseCallback = nullptr;
    if (callback) callback();
}

void Popup_AD_DefaultPopup::Report(EnumADState step) const { ReportAd(AdsEventTypeName(_adType), step); }

// More than a test: when offline it also hides the loading popup, tells the player and reports
// CONNECTION_LOST, so call it only in answer to a player's action.
bool Popup_AD_DefaultPopup::IsNetVerified() {
    if (IsOnline()) return true;
    HideLoading();
    ShowConnectLost(true);
    Report(EnumADState::CONNECTION_LOST);
    return false;
}

void Popup_AD_DefaultPopup::OnClickShowAD() {
    // waiting_ turns away further taps from here until the ad fails, the claim is refused or the
    // game server's report call returns.
    if (waiting_ || !IsNetVerified()) return;
    auto c = Conditions();
    if (!c) return;
    ShowLoading();
    engine::WeakRef<Popup_AD_DefaultPopup> self(this);
    // Set before the ad is asked for, so that a callback running inside ShowRewardAd can clear it
    // without being overwritten afterwards.
    waiting_ = true;
    const bool asked = c->ShowRewardAd(
        _adType, [self] { if (auto* p = self.Get()) p->OnRewardCallBack(); },
        [self](bool canceled) { if (auto* p = self.Get()) p->OnFailedCallBack(canceled); });
    // False means that no ad was started. The popup then closes itself, and OnClose lets the
    // opening screen go on.
    if (!asked) {
        waiting_ = false;
        Log::Info("[Offer] The offer of ad event " + std::to_string(static_cast<int>(_adType)) + " does not pass now.");
        Report(EnumADState::WATCH_AD_FAILED);
        HideLoading();
        c->MarkAsShown(_adType);
        OnClose();
        return;
    }
    Report(EnumADState::WATCH_AD_START);
    // Marked already while the ad is running, without waiting for the popup to close.
    c->MarkAsShown(_adType);
}

// Two requests in a row: RequestReward claims at the ads backend and grants on this device, and
// only an accepted claim is then reported to the game server. waiting_ stays set through both.
void Popup_AD_DefaultPopup::OnRewardCallBack() {
    auto c = Conditions();
    if (!c) return;
    ShowLoading();
    const auto legacy = c->GetLegacyRewardId(_adType);
    // The id and the legacy id are copied because the answers come later, when the popup may be
    // gone or opened for another ad event.
    const AdsEventType id = _adType;
    Report(EnumADState::WATCH_AD_FINISH);
    engine::WeakRef<Popup_AD_DefaultPopup> self(this);
    c->RequestReward(id, [self, legacy, id, weak = conditions_](bool granted, const ADConditionManager::Rewards*) {
        auto* p = self.Get();
        if (!granted) {
            // Refused: nothing was given, so nothing is reported or shown.
            if (p) {
                // The popup stays open after a refusal, so clearing waiting_ lets the player try
                // again.
                p->waiting_ = false;
                p->HideLoading();
                if (auto popups = p->Popups())
                    popups->Show_MsgPopup_OK("Sorry", "The reward could not be given.\nPlease try again later.", nullptr);
            }
            return;
        }
        // The legacy id travels as decimal text, for example "7" for SurpriseGift.
        Network::Protocol_m_json_ad_reward::Request(
            std::to_string(static_cast<int>(legacy)), "1",
            [self, id, weak](const std::optional<Network::NET_ADResultInfo>& answer) {
                auto* p = self.Get();
                if (p) {
                    p->waiting_ = false;
                    p->HideLoading();
                }
                // The grant on this device has been made by now, so a missing answer takes nothing
                // back; it only leaves out the REPORT_AD event and the result popup.
                if (!answer) {
                    Log::Warning("[Offer] The game server did not take the ad reward report of ad event " +
                                 std::to_string(static_cast<int>(id)) + ".");
                    return;
                }
                auto conditions = weak.lock();
                if (!p || !conditions) return;
                p->Report(EnumADState::REPORT_AD);
                // The opening screen's callback is handed on to the result popup, so the screen
                // waits until the player has closed that one. When no result popup can be shown
                // the callback runs at once, as nothing else would trigger it here.
                if (!conditions->ShowResultPopup(id, [self] { if (auto* q = self.Get()) q->InvokeCloseCallback(); }))
                    p->InvokeCloseCallback();
            });
    });
}

// Unlike a refused claim, a failed or cancelled ad closes the offer, and OnClose then runs the
// opening screen's callback. The cancel flag only changes what is reported and logged.
void Popup_AD_DefaultPopup::OnFailedCallBack(bool isUserCancel) {
    waiting_ = false;
    HideLoading();
    Report(isUserCancel ? EnumADState::WATCH_AD_CLOSE : EnumADState::WATCH_AD_FAILED);
    Log::Info(std::string("[Offer] The offer's ad was ") + (isUserCancel ? "closed early." : "not shown (failed)."));
    OnClose();
}

// Shared by the offers that differ only in their title, text and button caption. The ad event is
// not fixed here: it arrives with the payload in OnEnterState.
void Popup_AD_DefaultPopup::BuildTemplate(engine::GameObject& root, const char* title, const char* text,
                                          const char* watch) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{540.0f, 520.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_AD_DefaultPopup>();
    popup->WireOffer(StoreParts::Active(), OfferPopupParts::Active(), root.Name().c_str());
    Kit::Title(*panel, title);
    Kit::BodyText(*panel, "Msg", text, {0.0f, 50.0f}, {460.0f, 220.0f});
    auto* button = Kit::TextButton(*panel, "Btn_WatchAd", Kit::kGreenButton, watch, {0.0f, -160.0f}, {280.0f, 90.0f});
    button->OnClick().Subscribe([popup] {
        AudioPlay_Manager::Btn_Click();
        popup->OnClickShowAD();
    });
    Kit::CloseButton(*panel, kPanel)->OnClick().Subscribe([popup] { popup->OnClose(); });
}

// ---- The result popup -----------------------------------------------------------------------

void Popup_AD_RewardResult::OnEnterState(const std::any& payload) {
    // Emptied first, so that an opening without a PopupPayload cannot run the callback of an
    // earlier one.
    _closeCallback = nullptr;
    if (const auto* p = PopupPayload::From(payload)) _closeCallback = p->CloseCallback;
    std::string text;
    // Read at the moment of opening, so the claim has to be granted before this popup is shown. An
    // empty text falls back to a general line.
    if (auto c = conditions_.lock()) text = c->LastRewardText;
    Set(rewardText, text.empty() ? std::string("Your reward is in your bag!") : text);
}

// The callback runs from here and not from OnClick, so it follows however the popup is closed, and
// the move keeps it to one run.
void Popup_AD_RewardResult::OnExitState() {
    auto callback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (callback) callback();
}

void Popup_AD_RewardResult::OnClick() {
    AudioPlay_Manager::Btn_Click();
    // Closes all open popups, the offer underneath included, not just this one.
    if (auto popups = Popups()) popups->TurnOffAll(true);
}

void Popup_AD_RewardResult::BuildTemplate(engine::GameObject& root, const char* title) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{520.0f, 460.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_AD_RewardResult>();
    popup->Wire(StoreParts::Active(), root.Name().c_str());
    popup->conditions_ = StoreParts::Require(OfferPopupParts::Active().conditions, "Popup_AD_RewardResult", "offer rules");
    Kit::Title(*panel, title);
    Kit::BodyText(*panel, "Msg", "You got:", {0.0f, 110.0f}, {440.0f, 60.0f});
    // Starts out empty; OnEnterState fills it on each opening.
    popup->rewardText = Kit::BodyText(*panel, "Text_Reward", "", {0.0f, 20.0f}, {440.0f, 120.0f}, 36);
    Kit::TextButton(*panel, "Btn_OK", Kit::kGreenButton, "OK", {0.0f, -140.0f})->OnClick().Subscribe([popup] {
        popup->OnClick();
    });
}

// ---- The world map's free booster -----------------------------------------------------------

void Popup_AD_BonusItem::OpenConnectionLostPopup() { ShowConnectLost(true); }

// This offer clears the popups away before the ad plays, so what follows cannot count on its
// window being visible. The loading popup stays up until the ad fails or the claim and the report
// are done.
void Popup_AD_BonusItem::OnClickShowAD() {
    AudioPlay_Manager::Btn_Click();
    if (!IsOnline()) {
        HideLoading();
        OpenConnectionLostPopup();
        return;
    }
    auto c = conditions_.lock();
    if (!c) return;
    ShowLoading();
    if (auto popups = Popups()) popups->TurnOffAll(true);
    // The popup is closed (hidden) now; its handlers still run.
    engine::WeakRef<Popup_AD_BonusItem> self(this);
    const bool asked = c->ShowRewardAd(
        AdsEventType::WORLDMAP_FREE_ITEM, [self] { if (auto* p = self.Get()) p->OnWatchedAd(); },
        [self](bool canceled) { if (auto* p = self.Get()) p->OnFailedAd(canceled); });
    // No ad was started, so neither callback will take the loading popup away.
    if (!asked) HideLoading();
}

void Popup_AD_BonusItem::OnWatchedAd() {
    auto conditions = conditions_.lock();
    if (!conditions) return;
    const auto legacy = conditions->GetLegacyRewardId(AdsEventType::WORLDMAP_FREE_ITEM);
    // The answers work through weak references to the rules and the popup manager, not through
    // this popup, so the result is still shown when the popup object is gone by then.
    auto weak = conditions_;
    auto popups = popups_;
    conditions->RequestReward(AdsEventType::WORLDMAP_FREE_ITEM, [weak, popups, legacy](bool granted, const auto*) {
        if (!granted) {
            if (auto p = popups.lock()) {
                p->HideLoadingPopup(LoadingType::None);
                p->Show_MsgPopup_OK("Sorry", "The reward could not be given.\nPlease try again later.", nullptr);
            }
            return;
        }
        Network::Protocol_m_json_ad_reward::Request(
            std::to_string(static_cast<int>(legacy)), "1",
            [weak, popups](const std::optional<Network::NET_ADResultInfo>& answer) {
                if (auto p = popups.lock()) p->HideLoadingPopup(LoadingType::None);
                if (!answer) return;
                // The empty callback means that no screen is waiting for this result popup to
                // close.
                if (auto c = weak.lock()) c->ShowResultPopup(AdsEventType::WORLDMAP_FREE_ITEM, {});
            });
    });
}

// The popup is closed already, so a cancel and a failure both leave only the loading popup to
// remove.
void Popup_AD_BonusItem::OnFailedAd(bool) { HideLoading(); }

void Popup_AD_BonusItem::OnClose() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::AD_BonusItem, true);
}

void Popup_AD_BonusItem::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{540.0f, 520.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_AD_BonusItem>();
    popup->Wire(StoreParts::Active(), "Popup_AD_BonusItem");
    popup->conditions_ = StoreParts::Require(OfferPopupParts::Active().conditions, "Popup_AD_BonusItem", "offer rules");
    Kit::Title(*panel, "Bonus Item");
    Kit::BodyText(*panel, "Msg", "Three levels in a row: well played!\nWatch a video and take a free booster.",
                  {0.0f, 50.0f}, {460.0f, 220.0f});
    Kit::TextButton(*panel, "Btn_WatchAd", Kit::kGreenButton, "WATCH", {0.0f, -160.0f}, {280.0f, 90.0f})
        ->OnClick()
        .Subscribe([popup] { popup->OnClickShowAD(); });
    Kit::CloseButton(*panel, kPanel)->OnClick().Subscribe([popup] { popup->OnClose(); });
}

// ---- The welcome-back gift ------------------------------------------------------------------

void Popup_AD_WelcomeBackPopup::OnEnable() {
    // The template text is kept once, before its first replacement. Later openings start from this
    // copy, since the label itself no longer holds the {0} mark.
    if (msgBase.empty())
        if (auto* t = textScript.Get()) msgBase = t->Text();
    std::string name = offerParts_ && offerParts_->userName ? offerParts_->userName() : std::string();
    std::string text = msgBase;
    // With the text "Welcome back, {0}!" the mark is at index 14. Without a name, the five
    // characters from index 12 (comma, space and mark) are cut, leaving "Welcome back!"; with a
    // name, only the three characters of the mark are replaced.
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        // A guest has no social-network name: the greeting goes without one.
        if (name.empty() && at >= 2 && text.compare(at - 2, 2, ", ") == 0) text.replace(at - 2, 5, "");
        else text.replace(at, 3, name);
    }
    Set(textScript, text);
}

void Popup_AD_WelcomeBackPopup::OnEnterState(const std::any&) {
    // Opened without a payload: it is the welcome-back offer's own popup.
    _adType = AdsEventType::WELCOME_BACK;
    // The inherited OnClose switches off the popup named here, so it has to be set even though no
    // payload brings it.
    _popupType = PopupType::AD_WelcomeBack;
    _isExiting = false;
    waiting_ = false;
    // Each opening starts with both choices again, even if an earlier one ended with only the gift
    // without an ad.
    SetButtonContainer(true);
}

// The two containers are always switched against each other, so one set of buttons shows at a
// time.
void Popup_AD_WelcomeBackPopup::SetButtonContainer(bool ads) {
    Show(AdsButtonsContainer, ads);
    Show(GetButtonContainer, !ads);
}

// The connection is tested first. When offline, the player is told about that and the gift flag is
// not read.
bool Popup_AD_WelcomeBackPopup::IsAvailable() { return IsNetVerified() && ADConditionManager::IsWelcomeBack(); }

// Takes the smaller gift. The request carries "0" here and "1" after a watched ad, and the same
// choice goes to SetReward as false or true.
void Popup_AD_WelcomeBackPopup::OnGetRewardWithoutAD() {
    AudioPlay_Manager::Btn_Click();
    if (waiting_) return;
    if (!IsAvailable()) {
        if (auto popups = Popups()) popups->TurnOff(PopupType::AD_WelcomeBack, true);
        return;
    }
    waiting_ = true;
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::WelcomePack);
    Report(EnumADState::GET_REWARD_WITHOUT_AD);
    engine::WeakRef<Popup_AD_WelcomeBackPopup> self(this);
    auto popups = popups_;
    Network::Protocol_m_json_welcome::Request("0", [self, popups](bool ok, int32_t honey) {
        if (auto p = popups.lock()) p->HideLoadingPopup(LoadingType::WelcomePack);
        auto* me = self.Get();
        if (me) me->waiting_ = false;
        // On a refusal nothing is given and the popup stays open; waiting_ is clear again, so the
        // player can retry.
        if (ok && me) me->SetReward(false, honey);
    });
}

void Popup_AD_WelcomeBackPopup::OnClickShowAD() {
    AudioPlay_Manager::Btn_Click();
    if (waiting_) return;
    if (!IsAvailable()) {
        if (auto popups = Popups()) popups->TurnOff(PopupType::AD_WelcomeBack, true);
        return;
    }
    auto c = Conditions();
    auto popups = Popups();
    if (popups) popups->ShowLoadingPopup(LoadingType::WelcomePack);
    engine::WeakRef<Popup_AD_WelcomeBackPopup> self(this);
    waiting_ = true;
    // Missing offer rules count as an ad that could not be started and take the same road below.
    const bool asked = c && c->ShowRewardAd(
                                AdsEventType::WELCOME_BACK, [self] { if (auto* p = self.Get()) p->OnRewardCallBack(); },
                                [self](bool canceled) { if (auto* p = self.Get()) p->OnFailedCallBack(canceled); });
    if (!asked) {
        // No ad for this offer (the ads backend registered no item 19):
        // only the gift without an ad is left.
        waiting_ = false;
        Report(EnumADState::WATCH_AD_FAILED);
        HandleAdRewardError();
        return;
    }
    Report(EnumADState::WATCH_AD_START);
}

// The switch to the single TAKE button happens in the message's own callback, once the player has
// answered it.
void Popup_AD_WelcomeBackPopup::HandleAdRewardError() {
    auto popups = Popups();
    if (!popups) return;
    popups->HideLoadingPopup(LoadingType::WelcomePack);
    engine::WeakRef<Popup_AD_WelcomeBackPopup> self(this);
    popups->Show_MsgPopup_OK("Error", kOutOfAdsText, [self] {
        if (auto* p = self.Get()) p->SetButtonContainer(false);
    });
}

// There is no claim at the ads backend on this road: the game server is asked directly, and its
// answer brings the honey figure that SetReward stores.
void Popup_AD_WelcomeBackPopup::OnRewardCallBack() {
    Report(EnumADState::WATCH_AD_FINISH);
    engine::WeakRef<Popup_AD_WelcomeBackPopup> self(this);
    auto popups = popups_;
    Network::Protocol_m_json_welcome::Request("1", [self, popups](bool ok, int32_t honey) {
        if (auto p = popups.lock()) p->HideLoadingPopup(LoadingType::WelcomePack);
        auto* me = self.Get();
        if (me) me->waiting_ = false;
        if (me) me->Report(EnumADState::REPORT_AD);
        if (ok && me) me->SetReward(true, honey);
    });
}

// Unlike the other offers, this one stays open with both buttons, so the player can try the video
// again or take the smaller gift.
void Popup_AD_WelcomeBackPopup::OnFailedCallBack(bool isUserCancel) {
    waiting_ = false;
    Report(isUserCancel ? EnumADState::WATCH_AD_CLOSE : EnumADState::WATCH_AD_FAILED);
    if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::WelcomePack);
}

void Popup_AD_WelcomeBackPopup::SetReward(bool adWatched, int honey) {
    // Together with ClearWelcomeBack below, this keeps the gift to a single grant when a second
    // answer arrives.
    if (!ADConditionManager::IsWelcomeBack()) return;  // taken already
    if (auto info = LocalDataManager::Load_LOCAL_INFO()) {
        info->AddFreeHeartTime(adWatched ? kHeartSecondsWithAd : kHeartSecondsWithoutAd);
        // A watched ad gives two of item_1 and the longer heart time; without an ad it is one and
        // the shorter time.
        info->item_1 += adWatched ? 2 : 1;
        LocalDataManager::Save_LOCAL_INFO(info, true);
    }
    if (auto user = LocalDataManager::Load_USER_INFO()) {
        // The figure replaces the stored balance and is not added to it: with "120" stored and an
        // answer of 150, the balance becomes "150". The value has to be a total, not a gain.
        user->fb_credit = std::to_string(honey);
        LocalDataManager::Save_USER_INFO(user);
    }
    ADConditionManager::ClearWelcomeBack();
    ShowRewardEffect();
}

void Popup_AD_WelcomeBackPopup::ShowRewardEffect() {
    engine::WeakRef<Popup_AD_WelcomeBackPopup> self(this);
    auto popups = popups_;
    // The popup closes only when the flight to the top bar has ended, because the effect starts
    // from a point inside it. The player may have closed it meanwhile, hence the IsPopupOpened
    // test.
    FlyToTopBar(WorldPositionOf(trHoneyEffectStartPos.Get()), IStoreTopBar::Icon::Honey, 5, [popups] {
        if (auto p = popups.lock(); p && p->IsPopupOpened(PopupType::AD_WelcomeBack))
            p->TurnOff(PopupType::AD_WelcomeBack, true);
    });
}

void Popup_AD_WelcomeBackPopup::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{560.0f, 600.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_AD_WelcomeBackPopup>();
    popup->WireOffer(StoreParts::Active(), OfferPopupParts::Active(), "Popup_AD_WelcomeBack");
    Kit::Title(*panel, "Welcome Back!");
    popup->textScript = Kit::BodyText(*panel, "Msg", "Welcome back, {0}!\nWe missed you.", {0.0f, 170.0f}, {480.0f, 110.0f});
    Kit::BodyText(*panel, "Text_Gift",
                  "Your gift: 12 hours of unlimited lives\nand 1 Rainbow Bubble.\nWatch a video to double it: 24 hours and 2!",
                  {0.0f, 40.0f}, {500.0f, 160.0f}, 26);
    // This icon is also the starting point of the honey flight in ShowRewardEffect.
    popup->trHoneyEffectStartPos = Kit::Image(*panel, "Honey_Start", "Icon_Honey", {0.0f, -60.0f}, {60.0f, 60.0f})
                                       ->GetGameObject();

    engine::GameObject* ads = engine::GameObject::Create("Ads_Buttons", panel);
    Kit::TextButton(*ads, "Btn_WatchAd", Kit::kGreenButton, "WATCH x2", {-130.0f, -200.0f}, {230.0f, 90.0f})
        ->OnClick()
        .Subscribe([popup] { popup->OnClickShowAD(); });
    Kit::TextButton(*ads, "Btn_Take", Kit::kOrangeButton, "TAKE", {130.0f, -200.0f}, {230.0f, 90.0f})
        ->OnClick()
        .Subscribe([popup] { popup->OnGetRewardWithoutAD(); });
    // The two button sets are separate containers so that SetButtonContainer can swap them whole.
    // Both TAKE buttons run the same method.
    popup->AdsButtonsContainer = ads;
    engine::GameObject* get = engine::GameObject::Create("Get_Buttons", panel);
    Kit::TextButton(*get, "Btn_TakeOnly", Kit::kOrangeButton, "TAKE", {0.0f, -200.0f}, {260.0f, 90.0f})
        ->OnClick()
        .Subscribe([popup] { popup->OnGetRewardWithoutAD(); });
    popup->GetButtonContainer = get;
    // Hidden from the start, to match the state that OnEnterState sets.
    get->SetActive(false);
}

// ---- The templates --------------------------------------------------------------------------

namespace AdOfferPopups {

// Has to run before any of these popups is asked for by name from the general pool. Each name is
// tied to one builder.
void RegisterTemplates() {
    using C = PopupConstants;
    engine::Pool& pool = PoolUtils::GetGeneralPool();
    struct Offer {
        const char* name;
        const char* title;
        const char* text;
    };
    static const Offer kOffers[] = {
        {C::AdPrettyPlease, "Pretty Please", "Would you watch a short video for us?\nA little gift is waiting for you."},
        {C::AdSurpriseFreeGift, "Surprise Gift!", "Bad luck this time.\nWatch a video and open a free surprise gift."},
        {C::AdWaitDontLeave, "Wait! Don't Leave", "Before you go, watch a video\nand take a free gift with you."},
        {C::AdDontWorryLine, "Don't Worry!", "This level is tough.\nWatch a video for a free Long Guide Line."},
        {C::AdDontWorryRainbow, "Don't Worry!", "This level is tough.\nWatch a video for a free Rainbow Bubble."},
    };
    // The builder captures a copy of the entry, three pointers to string constants, so it does not
    // depend on the loop variable.
    for (const Offer& offer : kOffers)
        pool.RegisterTemplate(offer.name, [offer](engine::GameObject& root) {
            Popup_AD_DefaultPopup::BuildTemplate(root, offer.title, offer.text, "WATCH");
        });
    struct Result {
        const char* name;
        const char* title;
    };
    // The welcome-back gift has no entry, as it shows its reward with the honey flight instead of
    // a result popup.
    static const Result kResults[] = {
        {C::AdBonusItemResult, "Bonus Item"},
        {C::AdSurpriseFreeGiftResult, "Surprise Gift!"},
        {C::AdWaitDontLeaveResult, "Your Gift"},
        {C::AdDontWorryLineResult, "Your Gift"},
        {C::AdDontWorryRainbowResult, "Your Gift"},
    };
    for (const Result& result : kResults)
        pool.RegisterTemplate(result.name, [result](engine::GameObject& root) {
            Popup_AD_RewardResult::BuildTemplate(root, result.title);
        });
    pool.RegisterTemplate(C::AdBonusItem, [](engine::GameObject& root) { Popup_AD_BonusItem::BuildTemplate(root); });
    pool.RegisterTemplate(C::AdWelcomeBack, [](engine::GameObject& root) { Popup_AD_WelcomeBackPopup::BuildTemplate(root); });
}

}  // namespace AdOfferPopups

}  // namespace FZ2
