/*
 * Builds an SDK instance on demand and mirrors its events on the screen. Setup stores the elements
 * and subscribes the panels, Initialize takes the keys, and ResetCrossPromotion creates the
 * instance for the chosen server. Clicks go down to controller_, and results come back through
 * toolCallbacks_, which is made once with the view and handed to each new instance, so the
 * subscriptions outlast a server switch. Setup has to run before Initialize, since a rebuild needs
 * the HTTP client held in environment_.
 */
#include "ads/xpromo/debug/DebugToolView.h"

#if FRIMPO_DEVELOPER_TOOLS

#include <sys/utsname.h>

#include <nlohmann/json.hpp>

#include "ads/xpromo/analytics/CrossPromotionAnalytics.h"
#include "ads/xpromo/core/CrossPromotionController.h"
#include "ads/xpromo/core/CrossPromotionDataController.h"
#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/debug/DebugLayout.h"
#include "ads/xpromo/downloader/CrossPromotionResources.h"
#include "ads/xpromo/network/CrossPromotionNetworks.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "app/identity/UserInformation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "platform/identity/Uuid.h"

namespace Voxtel::CrossPromotion::Debug {

namespace {

void Usable(engine::Button* button, bool usable) { Layout::SetUsable(button, usable); }

// Skips a null label, so a layout may leave elements out.
void SetText(engine::UIText* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Joins system name, release and machine with spaces, giving for example "Linux 5.10.0 aarch64". A
// non-zero result from uname means the struct was not filled, so a fixed word is returned instead.
std::string OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

}  // namespace

std::string AdInfoJson(const Data::AdInfo& ad) {
    // ordered_json keeps the keys in the order written here, where the plain json type would sort
    // them by name.
    nlohmann::ordered_json json{{"Id", ad.Id()},
                                {"DestinationName", ad.DestinationName()},
                                {"LandingType", ad.LandingType()},
                                {"LadingDestination", ad.LadingDestination()},
                                {"ImpressionPostbackUrl", ad.ImpressionPostbackUrl()},
                                {"PlacementType", static_cast<int>(ad.PlacementType())},
                                {"SkippableTime", ad.SkippableTime()},
                                {"StartAsMute", ad.StartAsMute()},
                                {"ResourceType", static_cast<int>(ad.ResourceType())},
                                {"ResourceUrl", ad.ResourceUrl()}};
    // Indents by 4 spaces and leaves non-ASCII text unescaped. The replace handler swaps invalid
    // UTF-8 in server text for the replacement character; the default handler would throw out of
    // dump and so out of an event handler.
    return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string AdErrorInfoJson(const Data::AdErrorInfo& error) {
    nlohmann::ordered_json json{{"AdType", static_cast<int>(error.AdType)},
                                {"ErrorType", static_cast<int>(error.ErrorType)},
                                {"Message", error.Message}};
    return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ---- One ad kind's panel ------------------------------------------------

void DebugToolAdView::Setup(DebugToolView* view, AdType adType, Elements elements) {
    // Must not be null: Show dereferences it without a test.
    view_ = view;
    adType_ = adType;
    elements_ = elements;
}

// Subscribes to the event set, not to one SDK instance, so a single call covers later rebuilds
// that use the same callbacks; a second call would subscribe the panel again. The weak references
// let an event that arrives after the panel is destroyed pass without effect.
void DebugToolAdView::Attach(DebugToolCallbacks& callbacks) {
    const Core::KindEvents kind = callbacks.EventsOf(adType_);
    engine::WeakRef<DebugToolAdView> self(this);
    kind.loaded->Subscribe([self](const Data::AdInfoPtr& ad) {
        if (auto* v = self.Get()) v->OnLoaded(ad);
    });
    kind.loadFailed->Subscribe([self](const Data::AdErrorInfo& error) {
        if (auto* v = self.Get()) v->OnLoadFailed(error);
    });
    kind.displayFinished->Subscribe([self](const Data::AdInfoPtr& ad) {
        if (auto* v = self.Get()) v->OnDisplayFinished(ad);
    });
    kind.displayClosed->Subscribe([self](const Data::AdInfoPtr& ad) {
        if (auto* v = self.Get()) v->OnDisplayClosed(ad);
    });
    kind.fallback->Subscribe([self] {
        if (auto* v = self.Get()) v->OnFallback();
    });
}

std::string DebugToolAdView::Word() const {
    switch (adType_) {
        case AdType::Banner: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Reward: return "Reward";
        case AdType::None: break;
    }
    return "None";
}

// Load and Show are kept opposite: with an ad loaded only Show is usable, without one only Load.
void DebugToolAdView::SetButtons(bool loaded) {
    Usable(elements_.loadButton, !loaded);
    Usable(elements_.showButton, loaded);
}

void DebugToolAdView::Show() {
    if (elements_.viewObject) elements_.viewObject->SetActive(true);
    const auto& controller = view_->Controller();
    // Evaluated left to right, so IsLoaded is asked only of a controller that exists and is
    // initialised. In all other cases the panel offers Load.
    const bool loaded = controller && controller->IsInitialized() && controller->IsLoaded(adType_);
    SetButtons(loaded);
    if (adType_ == AdType::Banner) Usable(elements_.hideButton, false);
    // The text stays as it was until a session has supplied ratios. A ratio of 30 for this kind
    // then reads "Placement(%): 30".
    if (const auto& ratios = view_->AdPlacementRatioContainer()) {
        if (const auto& ratio = ratios->GetAdPlacementRatio())
            SetText(elements_.placementValueText, "Placement(%): " + std::to_string(ratio->RatioOf(adType_)));
    }
}

void DebugToolAdView::Hide() {
    if (elements_.viewObject) elements_.viewObject->SetActive(false);
}

bool DebugToolAdView::IsShown() const { return elements_.viewObject && elements_.viewObject->ActiveSelf(); }

void DebugToolAdView::SetStateText(const std::string& text) { SetText(elements_.stateText, "State: " + text); }

void DebugToolAdView::SetLogsText(const std::string& text) {
    // str({}) empties the text, while clear() resets only the stream's state flags. Emptying it
    // first means that the log shows the latest event instead of growing.
    logStringBuilder_.str({});
    logStringBuilder_.clear();
    logStringBuilder_ << text << '\n';
    SetText(elements_.logsText, logStringBuilder_.str());
}

void DebugToolAdView::OnLoaded(const Data::AdInfoPtr& ad) {
    SetStateText(Word() + " loaded");
    // The event must carry a non-null ad, as the record is dereferenced directly; the same holds
    // for the two display handlers.
    SetLogsText(Word() + " loaded:\n" + AdInfoJson(*ad) + "\n");
    SetButtons(true);
}

void DebugToolAdView::OnLoadFailed(const Data::AdErrorInfo& error) {
    SetStateText(Word() + " load failed");
    SetLogsText(Word() + " load failed:\n" + AdErrorInfoJson(error) + "\n");
    // Makes Load usable again so that the tester can retry.
    SetButtons(false);
}

void DebugToolAdView::OnDisplayFinished(const Data::AdInfoPtr& ad) {
    SetStateText(Word() + " show finished");
    SetLogsText(Word() + " show finished:\n" + AdInfoJson(*ad) + "\n");
    // From here on the banner can be hidden. Load and Show are left alone until OnDisplayClosed
    // resets them.
    if (adType_ == AdType::Banner) Usable(elements_.hideButton, true);
}

void DebugToolAdView::OnDisplayClosed(const Data::AdInfoPtr& ad) {
    SetStateText(Word() + " show closed");
    SetLogsText(Word() + " show closed:\n" + AdInfoJson(*ad) + "\n");
    SetButtons(false);
    if (adType_ == AdType::Banner) Usable(elements_.hideButton, false);
}

// Changes only the texts; the buttons keep the state that the last load or close gave them.
void DebugToolAdView::OnFallback() {
    SetStateText(Word() + " fallback");
    SetLogsText(Word() + " fallback");
}

// ---- The debugger -------------------------------------------------------

void DebugToolView::Setup(Core::CrossPromotionEnvironment environment, Elements elements) {
    environment_ = std::move(environment);
    elements_ = elements;
    // Attached here and not in ResetCrossPromotion, because toolCallbacks_ stays the same object
    // through each rebuild.
    for (DebugToolAdView* view : {elements_.bannerView, elements_.interstitialView, elements_.rewardView})
        if (view) view->Attach(*toolCallbacks_);
    // The panels stay out of reach until OnInitialized reports a session.
    SetOpenViewButtons(false);
}

// Returns null for None, and also for a kind whose panel was not set, so callers have to check the
// result.
DebugToolAdView* DebugToolView::AdView(AdType adType) const {
    switch (adType) {
        case AdType::Banner: return elements_.bannerView;
        case AdType::Interstitial: return elements_.interstitialView;
        case AdType::Reward: return elements_.rewardView;
        case AdType::None: break;
    }
    return nullptr;
}

void DebugToolView::Initialize(const std::string& devKey, const std::string& liveKey, bool debugMode) {
    // The stored keys mark that an earlier call has run, so opening the screen again does not
    // throw away the running instance.
    if (!devKey_.empty() && !liveKey_.empty()) return;
    devKey_ = devKey;
    liveKey_ = liveKey;
    ResetCrossPromotion(debugMode);
    engine::WeakRef<DebugToolView> self(this);
    toolCallbacks_->Events().OnInitializedEvent.Subscribe([self] {
        if (auto* v = self.Get()) v->OnInitialized();
    });
    toolCallbacks_->Events().OnInitializeFailedEvent.Subscribe([self](const Data::ErrorInfo&) {
        if (auto* v = self.Get()) v->OnInitializeFailed();
    });
}

// Tears down the old instance, then builds the new one in order of dependency: the data controller
// supplies the config for the networks, resources and analytics are built on the networks, and the
// container hands them all to the controller. Without an HTTP client it returns before touching
// anything, so the current state and mode remain.
void DebugToolView::ResetCrossPromotion(bool debugMode) {
    if (!environment_.http) {
        Utils::CrossPromotionLog::Warning("[VCrossPromotion.Debugger] No HTTP client: the debugger cannot run.");
        return;
    }
    // Has to happen before dataController_ is overwritten below, while the old object can still be
    // reached.
    if (dataController_) dataController_->Dispose();
    // Only the debugger's own folder: the game's cached house ads stay.
    if (resources_) resources_->ClearAllResources();
    debugMode_ = debugMode;
    // Refers to a member string, so it stays valid until UpdateInfoView shows it at the end.
    const std::string& key = debugMode_ ? devKey_ : liveKey_;
    userId_ = platform::NewUuidV4();
    auto user = std::make_shared<UserId::UserInformation>(userId_, std::nullopt);

    auto dataController = std::make_shared<Core::CrossPromotionDataController>(key, debugMode_);
    const auto config = dataController->GetConfig();
    dataController_ = dataController;
    // If there is no config, the networks get an empty CA path and an answer limit of 0.
    networks_ = std::make_shared<Network::CrossPromotionNetworks>(environment_.http, environment_.device,
                                                                   config ? config->CaFile : std::string(),
                                                                   config ? config->MaxAnswerBytes : 0);
    resources_ = std::make_shared<Downloader::CrossPromotionResources>(
        networks_, dataController, Downloader::CrossPromotionCacheFolder::DebuggerPath());
    analytics_ = std::make_shared<Analytics::CrossPromotionAnalytics>(networks_, *dataController, user);
    Core::InitializationContainer container(resources_, networks_, analytics_, dataController, toolCallbacks_, user,
                                            environment_.placementSeed);
    auto controller = std::make_shared<Core::CrossPromotionController>(container);
    controller_ = controller;
    // The same object under a second interface. Both pointers must be replaced and released
    // together, because either one alone would keep the old controller alive.
    adPlacementRatioContainer_ = controller;

    // The previous instance may have disabled this button in OnInitialized.
    Usable(elements_.initializeButton, true);
    // Needs controller_ and analytics_ already assigned, and comes before Initialize so that the
    // UI exists when the session is requested.
    dataController_->CreateUI(controller_, analytics_);
    controller_->Initialize();
    UpdateEnvironmentView();
    UpdateInfoView(key);
}

// Shows the address in use, or nothing before the first build, and offers only the switch to the
// other server: in debug mode the test button is hidden and the live button shown.
void DebugToolView::UpdateEnvironmentView() {
    SetText(elements_.urlText, dataController_ ? dataController_->GetUrl() : std::string());
    if (elements_.testButton) elements_.testButton->SetActive(!debugMode_);
    if (elements_.liveButton) elements_.liveButton->SetActive(debugMode_);
}

void DebugToolView::UpdateInfoView(const std::string& key) {
    SetText(elements_.sdkVersionText, Core::CrossPromotionConfig::SdkVersion);
    SetText(elements_.osText, OperatingSystem());
    SetText(elements_.keyText, key);
}

void DebugToolView::SetOpenViewButtons(bool usable) {
    Usable(elements_.openInterstitialViewButton, usable);
    Usable(elements_.openRewardViewButton, usable);
    Usable(elements_.openBannerViewButton, usable);
}

void DebugToolView::OnInitialized() {
    // One session is enough for an instance; ResetCrossPromotion makes the button usable again for
    // the next one.
    Usable(elements_.initializeButton, false);
    SetText(elements_.initializeStateText, "State: SDK Initialized");
    SetOpenViewButtons(true);
}

void DebugToolView::OnInitializeFailed() {
    // Keeps the button usable, so the tester can retry on the same instance without a rebuild.
    Usable(elements_.initializeButton, true);
    SetText(elements_.initializeStateText, "State: SDK Initialize failed");
    SetOpenViewButtons(false);
}

void DebugToolView::OnInitializeButtonClicked() {
    // controller_ is null until a build has succeeded, for example when there is no HTTP client;
    // the click then does nothing. The load, show and close handlers follow the same rule.
    if (controller_) controller_->Initialize();
}

void DebugToolView::OnCloseButtonClicked() {
    if (elements_.uiObject) elements_.uiObject->SetActive(false);
}

void DebugToolView::OnTestUrlButtonClicked() {
    ResetCrossPromotion(true);
    UpdateEnvironmentView();
}

void DebugToolView::OnLiveUrlButtonClicked() {
    ResetCrossPromotion(false);
    UpdateEnvironmentView();
}

void DebugToolView::OnOpenView(DebugToolAdView& view) {
    // One panel at a time on the screen.
    for (DebugToolAdView* other : {elements_.bannerView, elements_.interstitialView, elements_.rewardView})
        if (other && other != &view) other->Hide();
    // Also runs for a panel that is already open, which refreshes its buttons and ratio.
    view.Show();
}

// Does not touch the panel itself: its texts and buttons change when the matching event comes back
// through toolCallbacks_.
void DebugToolView::OnLoad(AdType adType) {
    if (controller_) controller_->Load(adType);
}

void DebugToolView::OnShow(AdType adType) {
    if (controller_) controller_->Show(adType);
}

void DebugToolView::OnClose(AdType adType) {
    if (controller_) controller_->Close(adType);
}

void DebugToolView::OnDestroy() {
    // The instance goes with its screen, its UI root too (the handlers hold
    // weak references, so a late answer reaches nothing).
    if (dataController_) dataController_->Dispose();
    // Both pointers refer to one controller, so both are dropped to give up the view's hold on it.
    controller_.reset();
    adPlacementRatioContainer_.reset();
}

}  // namespace Voxtel::CrossPromotion::Debug

#endif
