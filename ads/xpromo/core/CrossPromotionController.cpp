/*
 * Runs the session request and, for each real ad kind, a cycle of request, resource load and
 * display whose outcomes are raised as events. The session's answer stores the ratio that is
 * handed to the kind's Show; a passing roll on a loaded ad leads to ShowInView, and the view
 * answers through OnDisplayed or the fallback event. Load and the banner's refresh routine both go
 * through SendRequestProtocol, where isSendingRequest_ allows one request per controller at a
 * time. Callbacks hold weak pointers, so an answer for a controller that has gone is dropped.
 * Until the session has answered, Load works but a real kind's Show falls back.
 */
#include "ads/xpromo/core/CrossPromotionController.h"

#include <chrono>

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "app/identity/UserInformation.h"
#include "engine/core/GameObject.h"

namespace Voxtel::CrossPromotion::Core {

using Data::AdErrorType;
using Data::AdTypeName;
using Utils::CrossPromotionLog;
using Utils::CrossPromotionLogHandler;

namespace {

const std::string kTag = "[VCrossPromotion.Controller] ";

// Callers build the text before this test, so a switched-off log still costs the string work.
void Info(const std::string& line) {
    if (CrossPromotionLogHandler::DebugLog) CrossPromotionLog::Info(kTag + line);
}

// Used when the container brings no placement seed. The kind's offset is added either way: with a
// given seed of 7 the banner's generator starts from 7, the interstitial's from 8 and the reward's
// from 9, so the kinds do not share one sequence.
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The first of a display's two outcomes counts; later calls do nothing.
struct DisplayAnswer {
    bool answered = false;
    // Set only when the fallback was the first answer. ShowInView reads it right after the view's
    // Show returns, so it sees a fallback given during that call and not a later one.
    bool fellBack = false;
};

}  // namespace

// ---- What the kind controllers share ---------------------------------------

CrossPromotionKindBase::CrossPromotionKindBase(const InitializationContainer& container, AdType kind,
                                               uint64_t seedOffset)
    : resources_(container.Resources),
      networks_(container.Networks),
      analytics_(container.Analytics),
      dataController_(container.DataController),
      internalCallbacks_(container.InternalCallbacks),
      userInformation_(container.UserInformation),
      config_(container.Config),
      kind_(kind),
      randomForPlacement_(container.PlacementSeed ? *container.PlacementSeed + seedOffset : ClockSeed() + seedOffset) {}

// With a ratio of 30, rolls 0 to 29 pass and 30 to 99 fail; 0 lets no roll pass and 100 lets all
// pass. Both Show methods roll before they ask IsLoaded, so with a fixed seed the sequence depends
// on the number of Show calls and not on what was loaded.
bool CrossPromotionKindBase::RollDiceToShow(const std::optional<AdPlacementRatio>& ratio) {
    const int dice = randomForPlacement_.Range(0, 100);
    // No session answer yet counts as 0 percent.
    const int32_t threshold = ratio ? ratio->RatioOf(kind_) : 0;
    Info("RollDiceToShow / AdType: " + std::string(AdTypeName(kind_)) + " / Dice result: " + std::to_string(dice) +
         " < " + std::to_string(threshold));
    return dice < threshold;
}

void CrossPromotionKindBase::InvokeLoaded(const AdInfoPtr& ad) {
    Info("InvokeAdLoadedEvent / AdType: " + std::string(AdTypeName(kind_)));
    Events().loaded->Raise(ad);
}

void CrossPromotionKindBase::InvokeLoadFailed(const AdErrorInfo& error) {
    Info("InvokeAdLoadFailedEvent / AdType: " + std::string(AdTypeName(kind_)) +
         " / ErrorType: " + Data::AdErrorTypeName(error.ErrorType) + " / ErrorMessage: " + error.Message);
    Events().loadFailed->Raise(error);
}

void CrossPromotionKindBase::InvokeDisplayFinished(const AdInfoPtr& ad) {
    Info("InvokeAdDisplayFinishedEvent / AdType: " + std::string(AdTypeName(kind_)));
    Events().displayFinished->Raise(ad);
}

void CrossPromotionKindBase::InvokeDisplayClosed(const AdInfoPtr& ad) {
    Info("InvokeAdDisplayClosedEvent / AdType: " + std::string(AdTypeName(kind_)));
    Events().displayClosed->Raise(ad);
}

void CrossPromotionKindBase::InvokeFallback() {
    Info("InvokeAdFallbackEvent / AdType: " + std::string(AdTypeName(kind_)));
    Events().fallback->Raise();
}

void CrossPromotionKindBase::ReportImpression(const Data::AdInfo& ad) {
    if (!ad.ImpressionPostbackUrl().empty()) analytics_->LogAdImpressionPostback(ad.ImpressionPostbackUrl());
    analytics_->LogAdImpression(std::to_string(ad.Id()));
}

// Works in two stages, the server's ad table and then the ad's resource, and isSendingRequest_
// stays set across both. Each ending clears the flag before it raises its event, so a handler that
// calls Load from the event can start a new request. The caller passes the weak pointer because
// this base class cannot make one itself.
void CrossPromotionKindBase::SendRequestProtocol(std::weak_ptr<CrossPromotionKindBase> weak) {
    // A call dropped here raises no event; during a running request, that request's outcome is the
    // one that arrives.
    if (isSendingRequest_ || !config_) return;
    isSendingRequest_ = true;
    const AdType kind = kind_;
    networks_->SendRequestProtocol(
        dataController_->GetUrl(), dataController_->GetAdKey(), userInformation_->UserId(), kind,
        config_->NetworkTimeOut,
        [weak, kind](const AdTable& table) {
            // The locked pointer also keeps the controller alive until the callback has returned,
            // even if an event handler releases it.
            auto self = weak.lock();
            if (!self) return;
            // An answer without an ad of the kind keeps the one held before.
            if (auto it = table.find(kind); it != table.end()) self->adInfo_ = it->second;
            if (!self->adInfo_) {
                self->isSendingRequest_ = false;
                self->InvokeLoadFailed(AdErrorInfo(kind, AdErrorType::NoAdData, "No advertisement data."));
                return;
            }
            // The inner callbacks speak of this ad, whatever adInfo_ holds by then; a full-screen
            // Close can reset it while the resource is loading.
            AdInfoPtr ad = self->adInfo_;
            self->resources_->LoadResource(
                ad,
                [weak, ad, kind] {
                    auto self = weak.lock();
                    if (!self) return;
                    self->isSendingRequest_ = false;
                    // The success callback alone is not enough: the cache must confirm the
                    // resource before the ad is reported and announced as loaded.
                    if (!self->resources_->IsLoaded(*ad)) {
                        self->InvokeLoadFailed(
                            AdErrorInfo(kind, AdErrorType::NoAdResource, "No advertisement resource data."));
                        return;
                    }
                    self->analytics_->LogAdLoaded(std::to_string(ad->Id()));
                    self->InvokeLoaded(ad);
                },
                [weak, ad](const AdErrorInfo& error) {
                    auto self = weak.lock();
                    if (!self) return;
                    self->resources_->RemoveResource(*ad);
                    // Dropping the failed ad keeps a later answer without an ad from bringing it
                    // back. The comparison spares adInfo_ when it no longer holds this ad.
                    if (self->adInfo_ == ad) self->adInfo_.reset();
                    self->isSendingRequest_ = false;
                    self->InvokeLoadFailed(error);
                });
        },
        [weak, kind](AdErrorType errorKind, const std::string& message) {
            auto self = weak.lock();
            if (!self) return;
            // A failed request leaves adInfo_ alone, so an ad loaded earlier can still be shown.
            self->isSendingRequest_ = false;
            self->InvokeLoadFailed(AdErrorInfo(kind, errorKind, message));
        });
}

// Needs a held ad, since adInfo_ is dereferenced at once; the callers check IsLoaded first. True
// means the ad is showing or was handed over without an immediate fallback. A view that falls back
// later does so after true was returned, and then only the event tells.
bool CrossPromotionKindBase::ShowInView(std::weak_ptr<CrossPromotionKindBase> weak) {
    auto resource = resources_->GetResource(*adInfo_);
    ICrossPromotionUI* ui = UI();
    if (!ui || !resource) {
        if (!ui)
            CrossPromotionLog::Warning(kTag + "Show / AdType: " + AdTypeName(kind_) +
                                       " / there is no UI root to show it.");
        InvokeFallback();
        return false;
    }
    // An ad already on screen is not shown or reported a second time.
    if (ui->IsShowing(*adInfo_)) return true;
    AdInfoPtr ad = adInfo_;
    // Must come before the view's Show: the view may answer within that call, and the banner's
    // OnDisplayed reads the ad stored here.
    OnHandedToView(ad);
    ReportImpression(*ad);
    // Shared by both callbacks and this method, so it outlives the return when the view answers
    // later.
    auto answer = std::make_shared<DisplayAnswer>();
    ui->Show(
        ad, *resource,
        [weak, answer, ad] {
            if (answer->answered) return;
            // Marked before calling out, so a second answer arriving from inside an event handler
            // is already ignored.
            answer->answered = true;
            if (auto self = weak.lock()) self->OnDisplayed(ad);
        },
        [weak, answer] {
            if (answer->answered) return;
            answer->answered = true;
            answer->fellBack = true;
            if (auto self = weak.lock()) self->InvokeFallback();
        });
    return !answer->fellBack;
}

// ---- None ------------------------------------------------------------------

void CrossPromotionDefaultController::Load() { CrossPromotionLog::Error(kTag + "Load / AdType: None"); }

// Unlike the real kinds, this one raises no fallback event.
bool CrossPromotionDefaultController::Show(const std::optional<AdPlacementRatio>&) {
    CrossPromotionLog::Error(kTag + "Show / AdType: None");
    return false;
}

void CrossPromotionDefaultController::Close() { CrossPromotionLog::Error(kTag + "Close / AdType: None"); }

// ---- Banner ----------------------------------------------------------------

// Replaces the banner on screen every refresh period of real time.
engine::Routine BannerRefreshRoutine(std::weak_ptr<CrossPromotionBannerController> controller) {
    // Counts one period, requests a banner, waits for the outcome, then either shows the new
    // banner and ends or counts again. The period is read once at the start, so it belongs to the
    // banner whose display started the routine: a SkippableTime of 30 waits 30 seconds, one of 0
    // waits 15.
    float refreshTime = 15.0f;
    if (auto self = controller.lock()) refreshTime = self->RefreshTime();
    for (;;) {
        for (;;) {
            auto self = controller.lock();
            if (!self) co_return;
            if (self->refreshBannerTimer_ >= refreshTime) break;
            self->refreshBannerTimer_ += Utils::TimeScale::DeltaTime();
            // Released before the wait, or the suspended routine would itself keep the controller
            // alive between frames.
            self.reset();
            co_await engine::NextFrame();
        }
        if (auto self = controller.lock()) {
            self->refreshBannerTimer_ = 0.0f;
            self->SendRequestProtocol(self);
        }
        // (A named wait: GCC 12 destroys a temporary of a co_await twice.)
        engine::WaitWhile answered([controller] {
            auto self = controller.lock();
            // A controller that has gone ends the wait too, and the check after it ends the
            // routine. If no request was started, the flag is false and the wait has nothing to
            // hold it.
            return self && self->isSendingRequest_;
        });
        co_await answered;
        auto self = controller.lock();
        if (!self) co_return;
        ICrossPromotionUI* ui = self->UI();
        // After a failed request, or an answer without a banner, adInfo_ can still be the banner
        // on screen; then the loop counts another period instead of showing it again.
        if (self->IsLoaded() && ui && !ui->IsShowing(*self->adInfo_)) {
            // Its display starts the next routine (with the new banner's period).
            self->ShowInternal();
            co_return;
        }
        self->refreshBannerTimer_ = 0.0f;
    }
}

CrossPromotionBannerController::CrossPromotionBannerController(const InitializationContainer& container)
    : CrossPromotionKindBase(container, AdType::Banner, 0) {}

// The UI root's object runs the routine, not this controller, so it does not end by itself with
// the controller; its weak pointer is looked at only when it resumes.
CrossPromotionBannerController::~CrossPromotionBannerController() { refreshBannerCoroutine_.Stop(); }

float CrossPromotionBannerController::RefreshTime() const {
    if (displayingAdInfo_ && displayingAdInfo_->SkippableTime() > 0)
        return static_cast<float>(displayingAdInfo_->SkippableTime());
    return 15.0f;
}

// A banner that is already loaded raises the loaded event within this call and sends no request.
// The one on screen counts as well, as long as adInfo_ still holds it.
void CrossPromotionBannerController::Load() {
    if (IsLoaded()) {
        InvokeLoaded(adInfo_);
        return;
    }
    SendRequestProtocol(weak_from_this());
}

bool CrossPromotionBannerController::IsLoaded() const {
    return adInfo_ && resources_->IsLoaded(*adInfo_);
}

bool CrossPromotionBannerController::Show(const std::optional<AdPlacementRatio>& ratio) {
    if (RollDiceToShow(ratio) && IsLoaded()) return ShowInternal();
    // Reached only when the ad never got to ShowInView, which raises its own fallback; so a
    // declined show raises the event once.
    InvokeFallback();
    return false;
}

bool CrossPromotionBannerController::ShowInternal() { return ShowInView(weak_from_this()); }

// Kept apart from adInfo_, because a refresh replaces adInfo_ while the old banner is still on
// screen, and IsShowing, Close and RefreshTime need the displayed one.
void CrossPromotionBannerController::OnHandedToView(const AdInfoPtr& ad) { displayingAdInfo_ = ad; }

void CrossPromotionBannerController::OnDisplayed(const AdInfoPtr&) { OnDisplayFinished(); }

void CrossPromotionBannerController::OnDisplayFinished() {
    InvokeDisplayFinished(displayingAdInfo_);
    // The earlier routine has to go before a new one starts, or two would advance the same timer.
    StopRefresh();
    ICrossPromotionUI* ui = UI();
    engine::GameObject* host = ui ? ui->RoutineHost() : nullptr;
    // Without a host the banner stays on screen but is not refreshed.
    if (host) refreshBannerCoroutine_ = host->StartRoutine(BannerRefreshRoutine(weak_from_this()));
}

void CrossPromotionBannerController::StopRefresh() {
    refreshBannerCoroutine_.Stop();
    refreshBannerCoroutine_ = {};
}

bool CrossPromotionBannerController::IsShowing() const {
    ICrossPromotionUI* ui = UI();
    return displayingAdInfo_ && ui && ui->IsShowing(*displayingAdInfo_);
}

void CrossPromotionBannerController::Close() {
    // Before a first banner was handed to the view there is nothing to close, and no event is
    // raised.
    if (!displayingAdInfo_) return;
    if (ICrossPromotionUI* ui = UI()) ui->Close(AdType::Banner);
    Info("Close / AdType: Banner");
    // Stopped before the event, so that a handler which shows a banner again keeps the routine
    // that its display starts. The prepared ad in adInfo_ is left in place.
    StopRefresh();
    InvokeDisplayClosed(displayingAdInfo_);
}

// ---- Interstitial and reward -----------------------------------------------

CrossPromotionFullScreenController::CrossPromotionFullScreenController(const InitializationContainer& container,
                                                                       AdType kind, uint64_t seedOffset)
    : CrossPromotionKindBase(container, kind, seedOffset) {}

void CrossPromotionFullScreenController::Load() {
    if (IsLoaded()) {
        InvokeLoaded(adInfo_);
        return;
    }
    SendRequestProtocol(weak_from_this());
}

bool CrossPromotionFullScreenController::IsLoaded() const { return adInfo_ && resources_->IsLoaded(*adInfo_); }

bool CrossPromotionFullScreenController::Show(const std::optional<AdPlacementRatio>& ratio) {
    if (!RollDiceToShow(ratio) || !IsLoaded()) {
        InvokeFallback();
        return false;
    }
    return ShowInView(weak_from_this());
}

bool CrossPromotionFullScreenController::IsShowing() const {
    ICrossPromotionUI* ui = UI();
    // One pointer is enough here: nothing requests a new ad while the held one stays loaded, so
    // the held ad is also the displayed one.
    return adInfo_ && ui && ui->IsShowing(*adInfo_);
}

// Works on the held ad whether or not it is on screen: even an ad that was never shown is dropped
// and replaced.
void CrossPromotionFullScreenController::Close() {
    if (!adInfo_) return;
    if (ICrossPromotionUI* ui = UI()) ui->Close(kind_);
    // Keeps the ad alive for the event after adInfo_ is cleared.
    AdInfoPtr closed = adInfo_;
    resources_->RemoveResource(*closed);
    // Cleared before Load, because a server answer without an ad of the kind keeps the held one
    // and would bring the closed ad back.
    adInfo_.reset();
    InvokeDisplayClosed(closed);
    // Comes after the event. If a handler has already called Load and its request is still
    // running, this call sends nothing.
    Load();
}

// ---- The session -----------------------------------------------------------

CrossPromotionController::CrossPromotionController(const InitializationContainer& container)
    : networks_(container.Networks),
      dataController_(container.DataController),
      internalCallbacks_(container.InternalCallbacks),
      userInformation_(container.UserInformation),
      config_(container.Config),
      url_(container.DataController->GetUrl()),
      adKey_(container.DataController->GetAdKey()),
      defaultController_(std::make_shared<CrossPromotionDefaultController>()),
      bannerController_(std::make_shared<CrossPromotionBannerController>(container)),
      interstitialController_(std::make_shared<CrossPromotionInterstitialController>(container)),
      rewardController_(std::make_shared<CrossPromotionRewardController>(container)) {
    // Done at construction, before this controller can load an ad. Without settings there is no
    // limit to trim to.
    if (config_) container.Resources->TrimCache(config_->MaxCacheBytes);
}

ICrossPromotionAdController& CrossPromotionController::ControllerOf(AdType adType) const {
    switch (adType) {
        case AdType::Banner: return *bannerController_;
        case AdType::Interstitial: return *interstitialController_;
        case AdType::Reward: return *rewardController_;
        case AdType::None: break;
    }
    return *defaultController_;
}

// Becomes true only through a successful session answer, so after a failed one Initialize may be
// called again.
bool CrossPromotionController::IsInitialized() const { return config_ && adPlacementRatio_.has_value(); }

void CrossPromotionController::Initialize() {
    if (IsInitialized()) {
        CrossPromotionLog::Error(kTag + "Already initialized");
        return;
    }
    SendSessionRequest();
}

void CrossPromotionController::SendSessionRequest() {
    // A repeated call during a running session request is dropped without an error or an event.
    if (sessionProtocol_ && sessionProtocol_->IsSending()) return;
    if (!config_) {
        // Missing settings are only logged; the initialize-failed event is not raised.
        CrossPromotionLog::Error(kTag + "Initialize / the SDK has no settings.");
        return;
    }
    // Works only while a shared_ptr owns the controller; otherwise the pointer is empty and both
    // answers would be dropped.
    std::weak_ptr<CrossPromotionController> weak = weak_from_this();
    sessionProtocol_ = networks_->SendSessionProtocol(
        url_, adKey_, userInformation_->UserId(), config_->NetworkTimeOut,
        [weak](const AdPlacementRatio& ratio) {
            auto self = weak.lock();
            if (!self) return;
            // Stored before the event, so a handler already finds IsInitialized true and can call
            // Show with the ratio.
            self->adPlacementRatio_ = ratio;
            self->internalCallbacks_->OnInitializedEvent().Raise();
        },
        [weak](AdErrorType kind, const std::string& message) {
            auto self = weak.lock();
            if (!self) return;
            self->internalCallbacks_->OnInitializeFailedEvent().Raise(ErrorInfo(kind, message));
        });
}

// ---- Callbacks and container -------------------------------------------------

CrossPromotionInternalCallbacks::CrossPromotionInternalCallbacks(std::shared_ptr<CrossPromotionCallbacks> callbacks)
    : callbacks_(std::move(callbacks)) {
    // Tests the member, since the parameter has been moved from.
    if (!callbacks_) throw InitializationContainer::Missing("callbacks");
}

// Returns pointers into the callbacks object, not copies, so they hold only while that object
// lives. Each list runs loaded, load failed, display finished, display closed, fallback, and a new
// kind must keep that order.
KindEvents CrossPromotionInternalCallbacks::EventsOf(AdType adType) {
    auto& c = *callbacks_;
    switch (adType) {
        case AdType::Interstitial:
            return {&c.OnInterstitialLoadedEvent, &c.OnInterstitialLoadFailedEvent,
                    &c.OnInterstitialDisplayFinishedEvent, &c.OnInterstitialDisplayClosedEvent,
                    &c.OnInterstitialFallbackEvent};
        case AdType::Reward:
            return {&c.OnRewardLoadedEvent, &c.OnRewardLoadFailedEvent, &c.OnRewardDisplayFinishedEvent,
                    &c.OnRewardDisplayClosedEvent, &c.OnRewardFallbackEvent};
        // None shares the banner's events, though its controller raises none.
        case AdType::Banner:
        case AdType::None: break;
    }
    return {&c.OnBannerLoadedEvent, &c.OnBannerLoadFailedEvent, &c.OnBannerDisplayFinishedEvent,
            &c.OnBannerDisplayClosedEvent, &c.OnBannerFallbackEvent};
}

InitializationContainer::InitializationContainer(std::shared_ptr<ICrossPromotionResources> resources,
                                                 std::shared_ptr<ICrossPromotionNetworks> networks,
                                                 std::shared_ptr<ICrossPromotionAnalytics> analytics,
                                                 std::shared_ptr<ICrossPromotionDataController> dataController,
                                                 std::shared_ptr<ICrossPromotionInternalCallbacks> internalCallbacks,
                                                 std::shared_ptr<UserId::IUserInformation> userInformation,
                                                 std::optional<uint64_t> placementSeed)
    : Resources(std::move(resources)),
      Networks(std::move(networks)),
      Analytics(std::move(analytics)),
      DataController(std::move(dataController)),
      InternalCallbacks(std::move(internalCallbacks)),
      UserInformation(std::move(userInformation)),
      Config(DataController ? DataController->GetConfig() : nullptr),
      PlacementSeed(placementSeed) {
    // These checks run after the initializers, which is why Config tests DataController for null
    // itself. The first missing part is the one thrown. A null Config is accepted here, and the
    // controllers test for it where they need it.
    if (!Resources) throw Missing("resource cache");
    if (!Networks) throw Missing("server protocol");
    if (!Analytics) throw Missing("reports");
    if (!DataController) throw Missing("data controller");
    if (!InternalCallbacks) throw Missing("callbacks");
    if (!UserInformation) throw Missing("user information");
}

}  // namespace Voxtel::CrossPromotion::Core
