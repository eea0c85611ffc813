/*
 * Turns the SDK's load, show and hide events into one answer per ad request. A placement is
 * attached to its unit, starts a load, and from then on is driven by two inputs: requests through
 * Show and events through OnSdkEvent. A request that finds no loaded ad stays pending in the
 * running flag and the stored callback, and the next loaded event shows it. The running, loading
 * and showing flags decide which calls are let through, so they are set before any step that can
 * call back into the placement.
 */
#include "ads/service/AppLovinMaxPlacements.h"

#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/routines/CoroutineManager.h"
#include "app/util/Log.h"

namespace Voxtel::Ads {

using platform::MediationEventKind;
using Voxtel::Util::Log;

namespace {
// Views and full-screen ads count differently against this limit: a view gets three retries after
// its first load, so four loads, while a full-screen cycle counts the first load too and ends
// after three.
constexpr int kMaxRetries = 3;
constexpr double kFullScreenRetrySeconds = 2.0;
}  // namespace

// ---- MediationPlacement -------------------------------------------------------

MediationPlacement::~MediationPlacement() {
    if (subscribed_ && context_.sdk) context_.sdk->Events().Unsubscribe(subscription_);
}

void MediationPlacement::Attach(AdType adType, const std::string& adUnit) {
    adType_ = adType;
    adUnit_ = adUnit;
    if (subscribed_) return;
    // The handler holds a weak pointer, so the SDK's event doesn't keep the placement alive. The
    // placement must already be owned by a shared_ptr here; in a constructor the weak pointer
    // would be empty and no event would get through.
    std::weak_ptr<MediationPlacement> weak = weak_from_this();
    subscription_ = context_.sdk->Events().Subscribe([weak](const platform::MediationEvent& e) {
        auto self = weak.lock();
        // Compared with the unit held when the event arrives, so a second Attach with another unit
        // needs no new subscription.
        if (!self || e.adUnitId != self->adUnit_) return;
        self->OnSdkEvent(e.kind);
    });
    subscribed_ = true;
}

// Static, with the weak pointer taken by value: the coroutine keeps its own copy across the wait,
// and a placement destroyed meanwhile is skipped instead of being called through a dangling
// `this`.
engine::Routine MediationPlacement::Wait(std::weak_ptr<MediationPlacement> self, double seconds,
                                         void (*step)(MediationPlacement&)) {
    if (seconds > 0)
        co_await engine::WaitSecondsUnscaled(seconds);
    else
        co_await engine::NextFrame();
    if (auto placement = self.lock()) step(*placement);
}

void MediationPlacement::Later(double seconds, void (*step)(MediationPlacement&)) {
    auto routines = context_.routines.lock();
    if (!routines) {
        Log::Error(std::string("[Ads] No routine host: the ") + AdTypeName(adType_) + " placement of " + adUnit_ +
                   " cannot wait; it goes on at once.");
        // Here the step runs inside the caller, before Later returns. Callers therefore have to
        // finish their flag and counter changes before calling Later.
        step(*this);
        return;
    }
    routines->Coroutine(Wait(weak_from_this(), seconds, step));
}

void MediationPlacement::Answer(bool success, bool canceled) {
    // Moved out and cleared before the call, because the callback may make a new request at once;
    // clearing afterwards would wipe the callback that request has just stored. A second Answer
    // for the same request finds nothing and does nothing.
    AdResultCallback callback = std::move(_resultEvent);
    _resultEvent = nullptr;
    if (callback) callback(success, canceled, adType_);
}

// ---- Banner and MREC ------------------------------------------------------------

bool MediationViewAds::TakeRequest(AdResultCallback& resultCallback) {
    // The running flag of a view stays set while it is on screen, so a second request is refused
    // until Close or a final load failure clears it.
    if (!_isRunning) return true;
    if (resultCallback) resultCallback(false, false, adType_);
    return false;
}

void MediationViewAds::Loaded() {
    // The load flag stays: the SDK keeps the view and refreshes it, so it is
    // never created again.
    _retryAttempt = 0;
    _isLoaded = true;
    ShowView();
}

void MediationViewAds::LoadFailed() {
    // Cleared first, since the retry goes through LoadAd, which returns at once while the flag is
    // set.
    _isLoading = false;
    // Failures one to three raise the count to 1, 2 and 3 and wait; the fourth finds 3 and gives
    // up. The count then returns to 0, so a later request has the full set of retries again.
    if (_retryAttempt != kMaxRetries) {
        _retryAttempt += 1;
        Later(_retryAttempt * 2.0, [](MediationPlacement& p) { p.LoadAd(); });
        return;
    }
    // Giving up leaves nothing on screen: the showing flag goes too.
    _isRunning = false;
    _isShowing = false;
    _retryAttempt = 0;
    Answer(false, false);
}

void AppLovinMaxBannerAds::LoadAd() {
    if (_isLoading) return;
    _isLoading = true;
    context_.sdk->CreateBanner(adUnit_);
    context_.sdk->SetBannerBackgroundColor(adUnit_, 1, 1, 1, 1);
}

void AppLovinMaxBannerAds::Show(AdResultCallback resultCallback, const std::any&) {
    if (!TakeRequest(resultCallback)) return;
    _resultEvent = std::move(resultCallback);
    _isRunning = true;
    if (_isLoaded)
        ShowView();
    else
        LoadAd();
}

void AppLovinMaxBannerAds::ShowView() {
    // A view loaded ahead of any request, or closed while it was loading, is kept hidden until the
    // next Show.
    if (!_isRunning) {
        context_.sdk->HideBanner(adUnit_);
        return;
    }
    // Further loaded events for a banner already on screen stop here, so the show event isn't
    // fired again.
    if (_isShowing) return;
    _isShowing = true;
    context_.sdk->ShowBanner(adUnit_);
    Answer(true, true);
    if (auto bus = context_.bus.lock()) bus->Fire(Voxtel::GameEvent::ShowBannerEvent{});
}

void AppLovinMaxBannerAds::Close() {
    _isRunning = false;
    _isShowing = false;
    context_.sdk->HideBanner(adUnit_);
    if (auto bus = context_.bus.lock()) bus->Fire(Voxtel::GameEvent::HideBannerEvent{});
}

void AppLovinMaxBannerAds::OnSdkEvent(MediationEventKind kind) {
    if (kind == MediationEventKind::BannerLoaded) Loaded();
    if (kind == MediationEventKind::BannerLoadFailed) LoadFailed();
}

void AppLovinMaxMRECAds::LoadAd() {
    if (_isLoaded || _isLoading) return;
    _isLoading = true;
    context_.sdk->CreateMRec(adUnit_);
}

void AppLovinMaxMRECAds::Show(AdResultCallback resultCallback, const std::any& adEventData) {
    if (!TakeRequest(resultCallback)) return;
    // The pointer form of any_cast gives null for data of another type or none; the position from
    // an earlier request then stays in use.
    if (const auto* data = std::any_cast<AdMRECData>(&adEventData)) _adMRecData = *data;
    _resultEvent = std::move(resultCallback);
    _isRunning = true;
    // Set before the view has loaded, so IsShowing is already true while an MREC request waits for
    // its load.
    _isShowing = true;
    if (_isLoaded)
        ShowView();
    else
        LoadAd();
}

void AppLovinMaxMRECAds::ShowView() {
    if (!_isRunning) {
        context_.sdk->HideMRec(adUnit_);
        return;
    }
    if (_adMRecData) context_.sdk->UpdateMRecPosition(adUnit_, _adMRecData->X, _adMRecData->Y);
    _isShowing = true;
    context_.sdk->ShowMRec(adUnit_);
    Answer(true, true);
}

void AppLovinMaxMRECAds::Close() {
    _isRunning = false;
    _isShowing = false;
    context_.sdk->HideMRec(adUnit_);
}

void AppLovinMaxMRECAds::OnSdkEvent(MediationEventKind kind) {
    if (kind == MediationEventKind::MRecLoaded) Loaded();
    if (kind == MediationEventKind::MRecLoadFailed) LoadFailed();
}

// ---- Full-screen ------------------------------------------------------------------

void MediationFullScreenAds::Initialize(AdType adType, const std::string& adUnit) {
    _initialized = true;
    _watchedTime = Now();
    // Subscribing comes before the load, so that the outcome of the first load is heard.
    Attach(adType, adUnit);
    LoadAd();
}

bool MediationFullScreenAds::IsAdReady() const { return _initialized && SdkReady(); }

void MediationFullScreenAds::LoadAd() {
    if (_isLoading) return;
    _isLoading = true;
    _retryAttempt += 1;
    SdkLoad();
}

void MediationFullScreenAds::Show(AdResultCallback resultCallback, const std::any&) {
    if (_isRunning) {
        if (resultCallback) resultCallback(false, false, adType_);
        return;
    }
    _resultEvent = std::move(resultCallback);
    _isRunning = true;
    // When a load or a retry wait is already under way, LoadAd returns at once and the request
    // simply waits for that cycle to end in Loaded or LoadFailed.
    if (IsAdReady())
        Showing();
    else
        LoadAd();
}

void MediationFullScreenAds::Showing() {
    if (!_isRunning) return;
    _isShowing = true;
    _watchedTime = Now();
    SdkShow();
}

void MediationFullScreenAds::Close() {
    Log::Error("Trying to close a wrong method.");
}

void MediationFullScreenAds::Loaded() {
    _isLoading = false;
    _retryAttempt = 0;
    // Shows the ad for a request that was waiting; without one the ad stays loaded for a later
    // Show.
    if (_isRunning && !_isShowing) Showing();
}

void MediationFullScreenAds::LoadFailed() {
    _isLoading = false;
    if (_retryAttempt < kMaxRetries) {
        // The next load of the cycle, 2 seconds on.
        _isLoading = true;
        _retryAttempt += 1;
        Later(kFullScreenRetrySeconds, [](MediationPlacement& p) { static_cast<MediationFullScreenAds&>(p).SdkLoad(); });
        return;
    }
    _isRunning = false;
    _isLoading = false;
    _retryAttempt = 0;
    Answer(false, false);
}

void AppLovinMaxInterstitialAds::OnSdkEvent(MediationEventKind kind) {
    switch (kind) {
        case MediationEventKind::InterstitialLoaded: Loaded(); break;
        case MediationEventKind::InterstitialLoadFailed: LoadFailed(); break;
        case MediationEventKind::InterstitialHidden:
            // The flags drop before the answer, so a callback that asks for the next ad isn't
            // refused. If it does start a load, the LoadAd below finds the loading flag set and
            // returns.
            _isRunning = _isShowing = false;
            Answer(true, true);
            LoadAd();
            break;
        case MediationEventKind::InterstitialDisplayFailed:
            _isRunning = _isShowing = false;
            Answer(false, false);
            LoadAd();
            break;
        default: break;
    }
}

void AppLovinMaxRewardedAds::OnSdkEvent(MediationEventKind kind) {
    switch (kind) {
        case MediationEventKind::RewardedLoaded: Loaded(); break;
        case MediationEventKind::RewardedLoadFailed: LoadFailed(); break;
        case MediationEventKind::RewardedReceivedReward:
            _isRunning = _isShowing = false;
            // The reward settles the request as (true, false); the next ad is loaded only once the
            // hidden event arrives.
            Answer(true, false);
            break;
        case MediationEventKind::RewardedHidden:
            _isRunning = _isShowing = false;
            Answer(false, true);  // closed before the reward (nothing when already answered)
            // With a routine host the load starts on the next frame, not inside the SDK's event.
            Later(0, [](MediationPlacement& p) { p.LoadAd(); });
            break;
        case MediationEventKind::RewardedDisplayFailed:
            _isRunning = _isShowing = false;
            Answer(false, false);
            Later(0, [](MediationPlacement& p) { p.LoadAd(); });
            break;
        default: break;
    }
}

}  // namespace Voxtel::Ads
