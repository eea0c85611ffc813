/*
 * Turns the ad layer's requests into calls on the cross-promotion SDK, and the SDK's events back
 * into results. The service keeps one placement per registered kind and forwards requests to it. A
 * placement subscribes in Initialize, starts its first load there and is then driven by events. A
 * full-screen placement holds the result callback until a close or a final load failure answers
 * it, or a fallback drops it; the banner answers from inside Show. Events may arrive during an SDK
 * call, so placements set their state before calling Show on the SDK.
 */
#include "ads/service/VCrossPromotionAdvertisementsService.h"

#include <algorithm>

#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/routines/CoroutineManager.h"
#include "app/util/Log.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"

namespace Voxtel::Ads {

using Voxtel::Util::Log;
using XPType = XP::Data::AdType;

namespace {
// The two placement types count differently. The banner counts retries, so it makes up to four
// loads in a row; the full-screen one counts the first load too, so it makes three.
constexpr int kMaxRetries = 3;
constexpr double kFullScreenRetrySeconds = 2.0;
}  // namespace

XPType ToCrossPromotionType(AdType adType) {
    switch (adType) {
        case AdType::Banner: return XPType::Banner;
        case AdType::Interstitial: return XPType::Interstitial;
        case AdType::Reward: return XPType::Reward;
        default: return XPType::None;
    }
}

// The returned function holds the SDK weakly, so keeping it does not keep the SDK alive. It gives
// null once the SDK is gone and for a kind without a fallback event, so the caller must check the
// result.
FallbackEvents CrossPromotionFallbackEvents(std::shared_ptr<XP::Core::CrossPromotionSdk> sdk) {
    std::weak_ptr<XP::Core::CrossPromotionSdk> weak = sdk;
    return [weak](AdType adType) -> std::shared_ptr<engine::Event<>> {
        auto s = weak.lock();
        if (!s) return nullptr;
        std::shared_ptr<XP::Core::CrossPromotionCallbacks> c = s->SharedCallbacks();
        // Each event shares the ownership of the callbacks it belongs to.
        switch (adType) {
            case AdType::Banner: return {c, &c->OnBannerFallbackEvent};
            case AdType::Interstitial: return {c, &c->OnInterstitialFallbackEvent};
            case AdType::Reward: return {c, &c->OnRewardFallbackEvent};
            default: return nullptr;
        }
    };
}

// ---- Placements ---------------------------------------------------------------

class VCrossPromotionPlacement : public IAdvertisement, public std::enable_shared_from_this<VCrossPromotionPlacement> {
public:
    explicit VCrossPromotionPlacement(CrossPromotionContext context) : context_(std::move(context)) {}
    // Runs the closures stored by Listen, so no subscription of this placement stays behind in the
    // SDK's events.
    ~VCrossPromotionPlacement() override {
        for (auto& unsubscribe : subscriptions_) unsubscribe();
    }

    AdType GetAdType() const override { return adType_; }
    const std::string& AdUnitId() const override { return adUnit_; }
    bool IsRunning() const override { return _isRunning; }
    bool IsShowing() const override { return _isShowing; }

protected:
    XP::Core::CrossPromotionSdk& Sdk() const { return *context_.sdk; }
    XPType Kind() const { return ToCrossPromotionType(adType_); }

    // Subscribes `handler` (run on this placement while it lives) to an event
    // of the SDK, and unsubscribes when the placement goes.
    template <typename... Args, typename Handler>
    void Listen(engine::Event<Args...>& event, Handler handler) {
        // This needs a shared_ptr to own the placement already. In a constructor the weak pointer
        // would be empty and the handler would never run, which is why subscribing is left to
        // Initialize.
        std::weak_ptr<VCrossPromotionPlacement> weak = weak_from_this();
        auto id = event.Subscribe([weak, handler](Args... args) {
            if (auto self = weak.lock()) handler(*self, args...);
        });
        std::weak_ptr<XP::Core::CrossPromotionSdk> sdk = context_.sdk;
        // The closure keeps a plain reference to an event that belongs to the SDK's callbacks, so
        // it looks whether the SDK still exists before touching the event.
        subscriptions_.push_back([sdk, &event, id] {
            if (sdk.lock()) event.Unsubscribe(id);
        });
    }

    // Runs `step` on this placement after `seconds`.
    void Later(double seconds, void (*step)(VCrossPromotionPlacement&)) {
        // Without a routine host the step runs inside this call, so callers must have their flags
        // and counters up to date before they call Later.
        auto routines = context_.routines.lock();
        if (!routines) {
            Log::Error(std::string("[Ads] No routine host: the house-ad ") + AdTypeName(adType_) +
                       " placement cannot wait; it goes on at once.");
            step(*this);
            return;
        }
        routines->Coroutine(Wait(weak_from_this(), seconds, step));
    }

    void Answer(bool success, bool canceled) {
        // The callback is taken out of the member before it runs. It may request another ad, and
        // the callback stored by that new request must not be wiped afterwards. It also means a
        // request is answered at most once, and an answer with no request waiting does nothing.
        AdResultCallback callback = std::move(_resultEvent);
        _resultEvent = nullptr;
        if (callback) callback(success, canceled, adType_);
    }

    void Fire(bool show) {
        // The banner events are optional: if the bus is gone, nothing is sent and the placement
        // carries on.
        auto bus = context_.bus.lock();
        if (!bus) return;
        if (show)
            bus->Fire(Voxtel::GameEvent::ShowBannerEvent{});
        else
            bus->Fire(Voxtel::GameEvent::HideBannerEvent{});
    }

    CrossPromotionContext context_;
    AdType adType_ = AdType::None;
    std::string adUnit_;
    int _retryAttempt = 0;
    bool _isLoading = false;
    bool _isRunning = false;
    bool _isShowing = false;
    AdResultCallback _resultEvent;

private:
    // Static and given a weak pointer, so the waiting coroutine does not hold the placement. If
    // the placement is destroyed during the wait, the step is skipped.
    static engine::Routine Wait(std::weak_ptr<VCrossPromotionPlacement> self, double seconds,
                                void (*step)(VCrossPromotionPlacement&)) {
        co_await engine::WaitSecondsUnscaled(seconds);
        if (auto placement = self.lock()) step(*placement);
    }

    std::vector<std::function<void()>> subscriptions_;
};

namespace {

class VCrossPromotionBannerAds : public VCrossPromotionPlacement {
public:
    using VCrossPromotionPlacement::VCrossPromotionPlacement;

    void Initialize(AdType adType, const std::string& adUnit) override {
        adType_ = adType;
        adUnit_ = adUnit;
        auto& c = Sdk().Callbacks();
        Listen(c.OnBannerLoadedEvent, [](VCrossPromotionPlacement& p, const XP::Data::AdInfoPtr&) {
            // The cast holds because Listen runs the handler on the same object that subscribed
            // it. The other handlers below rely on this too.
            auto& self = static_cast<VCrossPromotionBannerAds&>(p);
            // The loading flag stays: the SDK's banner controller refreshes
            // the banner itself, so the placement asks for no further load.
            self._retryAttempt = 0;
            self._isLoaded = true;
        });
        Listen(c.OnBannerLoadFailedEvent, [](VCrossPromotionPlacement& p, const XP::Data::AdErrorInfo&) {
            static_cast<VCrossPromotionBannerAds&>(p).LoadFailed();
        });
        Listen(c.OnBannerFallbackEvent, [](VCrossPromotionPlacement& p) {
            static_cast<VCrossPromotionBannerAds&>(p)._isShowing = false;
        });
        LoadAd();
    }
    void LoadAd() override {
        // While the flag is set, further load requests are dropped. In the banner only a failed
        // load with retries left clears it.
        if (_isLoading) return;
        _isLoading = true;
        Sdk().Load(XPType::Banner);
    }
    bool IsAdReady() const override { return _isLoaded; }
    void Show(AdResultCallback resultCallback, const std::any&) override {
        if (_isShowing) return;
        if (!Sdk().IsLoaded(XPType::Banner)) LoadAd();
        _isShowing = true;
        // A decline falls back from inside this call (the next network is
        // asked before it returns) and clears the showing flag.
        Sdk().Show(XPType::Banner);
        Fire(true);
        if (resultCallback && Sdk().IsLoaded(XPType::Banner)) resultCallback(true, false, AdType::Banner);
    }
    void Close() override {
        _isShowing = false;
        Sdk().Close(XPType::Banner);
        Fire(false);
    }
    LocalTime GetWatchedTime() const override { return Now(); }

private:
    void LoadFailed() {
        // The counter goes 1, 2, 3 over the first three failures, which gives the growing waits;
        // the fourth failure finds it at 3 and takes the path below.
        if (_retryAttempt != kMaxRetries) {
            // Cleared before the wait, since the delayed LoadAd would otherwise return at its own
            // guard.
            _isLoading = false;
            _retryAttempt += 1;
            Later(_retryAttempt * 2.0, [](VCrossPromotionPlacement& p) { p.LoadAd(); });
            return;
        }
        // Four failures in a row: the placement stops loading by itself
        // until the SDK reports another failed banner load.
        _retryAttempt = 0;
    }

    // Set by the first loaded event and not cleared afterwards, so IsAdReady tells that a banner
    // has loaded at least once. Show asks the SDK for the current state instead.
    bool _isLoaded = false;
};

// Interstitial and reward: one request at a time; the SDK shows or falls
// back at once.
class VCrossPromotionFullScreenAds : public VCrossPromotionPlacement {
public:
    using VCrossPromotionPlacement::VCrossPromotionPlacement;

    void Initialize(AdType adType, const std::string& adUnit) override {
        adType_ = adType;
        adUnit_ = adUnit;
        _initialized = true;
        // Gives GetWatchedTime a sensible value before the first show; each showing then moves it
        // to its own start.
        _watchedTime = Now();
        auto events = EventsOf(Sdk().Callbacks(), adType);
        Listen(*events.loaded, [](VCrossPromotionPlacement& p, const XP::Data::AdInfoPtr&) {
            auto& self = static_cast<VCrossPromotionFullScreenAds&>(p);
            self._isLoading = false;
            self._retryAttempt = 0;
            // A request still waiting when the ad arrives is shown now, which also restarts the
            // watched time.
            if (self._isRunning) self.Showing();
        });
        Listen(*events.loadFailed, [](VCrossPromotionPlacement& p, const XP::Data::AdErrorInfo&) {
            static_cast<VCrossPromotionFullScreenAds&>(p).LoadFailed();
        });
        Listen(*events.displayClosed, [](VCrossPromotionPlacement& p, const XP::Data::AdInfoPtr&) {
            static_cast<VCrossPromotionFullScreenAds&>(p).DisplayClosed();
        });
        Listen(*events.fallback, [](VCrossPromotionPlacement& p) {
            // The combined chain, subscribed to the same event, hands the
            // request to the next network; this one forgets it unanswered.
            auto& self = static_cast<VCrossPromotionFullScreenAds&>(p);
            self._isRunning = self._isShowing = false;
            self._resultEvent = nullptr;
        });
        // Finishing only notes that the reward was earned. The callback is kept until the close
        // event, where DisplayClosed reads the note.
        if (adType == AdType::Reward)
            Listen(*events.displayFinished, [](VCrossPromotionPlacement& p, const XP::Data::AdInfoPtr&) {
                auto& self = static_cast<VCrossPromotionFullScreenAds&>(p);
                self._isRunning = self._isShowing = false;
                self._rewarded = true;
            });
        LoadAd();
    }
    void LoadAd() override {
        if (_isLoading) return;
        // The flag and the counter are set before the SDK is called, so a failure reported from
        // inside Load already finds this attempt counted.
        _isLoading = true;
        _retryAttempt += 1;
        Sdk().Load(Kind());
    }
    // Before Initialize the kind is still None, so the SDK is not asked about it.
    bool IsAdReady() const override { return _initialized && Sdk().IsLoaded(Kind()); }
    void Show(AdResultCallback resultCallback, const std::any&) override {
        if (_isRunning) {
            // A second interstitial request is ignored; a second reward
            // request is refused.
            if (adType_ == AdType::Reward && resultCallback) resultCallback(false, false, AdType::Reward);
            return;
        }
        if (!Sdk().IsLoaded(Kind())) LoadAd();
        // Drops a mark left from an earlier ad, so that this request has to earn its own reward.
        if (adType_ == AdType::Reward) _rewarded = false;
        // The callback and the running flag must be in place before Showing. The SDK can fall back
        // from inside its Show, and that handler clears both; set afterwards, they would leave a
        // declined request marked as running and refuse later ones.
        _resultEvent = std::move(resultCallback);
        _isRunning = true;
        Showing();
    }
    void Close() override { Log::Error("Trying to close a wrong method."); }
    LocalTime GetWatchedTime() const override { return _watchedTime; }

private:
    static XP::Core::KindEvents EventsOf(XP::Core::CrossPromotionCallbacks& c, AdType adType);

    void Showing() {
        _isShowing = true;
        _watchedTime = Now();
        Sdk().Show(Kind());
    }
    void DisplayClosed() {
        // All state is reset before Answer, because the callback may ask for the next ad at once
        // and Show turns requests away while the placement is running.
        _isRunning = _isShowing = false;
        if (adType_ == AdType::Reward) {
            // For a reward exactly one of the two results is true: watched gives (true, false),
            // closed early gives (false, true).
            const bool rewarded = _rewarded;
            _rewarded = false;
            Answer(rewarded, !rewarded);
        } else {
            Answer(true, true);
        }
    }
    void LoadFailed() {
        _isLoading = false;
        // The counter stands at 1 after the first load. The first failure raises it to 2 and the
        // second to 3, each followed by another load; the third failure gives up.
        if (_retryAttempt < kMaxRetries) {
            // The flag stays set through the wait, so a LoadAd from outside cannot start a second
            // load beside the planned one.
            _isLoading = true;
            _retryAttempt += 1;
            Later(kFullScreenRetrySeconds, [](VCrossPromotionPlacement& p) {
                auto& self = static_cast<VCrossPromotionFullScreenAds&>(p);
                // Calls the SDK directly, because LoadAd would return at the flag set above and
                // this attempt is already counted.
                self.Sdk().Load(self.Kind());
            });
            return;
        }
        // Resetting the counter gives the next LoadAd a full set of attempts, and doing it before
        // Answer lets the callback start a new request. If nobody was waiting, Answer does
        // nothing.
        _isRunning = false;
        _isLoading = false;
        _retryAttempt = 0;
        Answer(false, false);
    }

    bool _initialized = false;
    bool _rewarded = false;
    LocalTime _watchedTime{};
};

// Picks the five events of one kind so that Initialize can be shared. Any kind but Reward gets the
// interstitial events, which fits because Register builds this placement for those two kinds only.
XP::Core::KindEvents VCrossPromotionFullScreenAds::EventsOf(XP::Core::CrossPromotionCallbacks& c, AdType adType) {
    if (adType == AdType::Reward)
        return {&c.OnRewardLoadedEvent, &c.OnRewardLoadFailedEvent, &c.OnRewardDisplayFinishedEvent,
                &c.OnRewardDisplayClosedEvent, &c.OnRewardFallbackEvent};
    return {&c.OnInterstitialLoadedEvent, &c.OnInterstitialLoadFailedEvent, &c.OnInterstitialDisplayFinishedEvent,
            &c.OnInterstitialDisplayClosedEvent, &c.OnInterstitialFallbackEvent};
}

}  // namespace

// ---- The network ------------------------------------------------------------------

VCrossPromotionAdvertisementsService::VCrossPromotionAdvertisementsService(
    CrossPromotionContext context, std::string sdkKey, bool debugMode,
    std::shared_ptr<Voxtel::UserId::IUserInformation> userInformation)
    : context_(std::move(context)),
      _sdkKey(std::move(sdkKey)),
      _debugMode(debugMode),
      _userInformation(std::move(userInformation)) {
    // The other methods use the SDK pointer without a check, so a missing SDK has to stop
    // construction.
    if (!context_.sdk) throw std::logic_error("the house-ad network is built without its SDK");
}

VCrossPromotionAdvertisementsService::~VCrossPromotionAdvertisementsService() {
    // The subscribed lambda captures this service by raw pointer, so it must not outlive it.
    if (forwardingSet_) context_.sdk->Callbacks().OnInitializedEvent.Unsubscribe(forwarding_);
}

void VCrossPromotionAdvertisementsService::Initialize() {
    auto& sdkEvent = context_.sdk->Callbacks().OnInitializedEvent;
    // A repeated Initialize replaces the earlier subscription; with both in place, one SDK event
    // would be raised twice here.
    if (forwardingSet_) sdkEvent.Unsubscribe(forwarding_);
    // Subscribed before the SDK starts, so that an event raised from inside its Initialize is not
    // missed.
    forwarding_ = sdkEvent.Subscribe([this] { onInitialized_.Raise(); });
    forwardingSet_ = true;
    context_.sdk->Initialize(_sdkKey, _debugMode, _userInformation);
}

bool VCrossPromotionAdvertisementsService::IsAvailable() const { return context_.sdk->IsInitialized(); }

// Gives null for a kind that was never registered, and callers have to handle that.
std::shared_ptr<VCrossPromotionPlacement> VCrossPromotionAdvertisementsService::PlacementOf(AdType adType) const {
    auto it = _adsTable.find(adType);
    return it == _adsTable.end() ? nullptr : it->second;
}

bool VCrossPromotionAdvertisementsService::IsAdReady(AdType adType) const {
    auto placement = PlacementOf(adType);
    return placement && placement->IsAdReady();
}

void VCrossPromotionAdvertisementsService::Register(AdType adType, const std::string&) {
    // A repeated registration is ignored, which avoids a second set of subscriptions and a second
    // first load.
    if (adType == AdType::None || _adsTable.contains(adType)) return;
    std::shared_ptr<VCrossPromotionPlacement> placement;
    switch (adType) {
        case AdType::Banner: placement = std::make_shared<VCrossPromotionBannerAds>(context_); break;
        case AdType::Interstitial:
        case AdType::Reward: placement = std::make_shared<VCrossPromotionFullScreenAds>(context_); break;
        default:
            // The combined service registers every kind with every network; a
            // kind house ads have none of (MREC) is expected, not a fault.
            Log::Warning(std::string("There is no type for ") + AdTypeName(adType) + "!");
            return;
    }
    // Stored first, so the table already owns the placement when Initialize subscribes and starts
    // loading.
    _adsTable[adType] = placement;
    // The unit id is the mediation network's; house ads have none.
    placement->Initialize(adType, "");
}

void VCrossPromotionAdvertisementsService::Show(AdType adType, AdResultCallback resultCallback,
                                                FallbackCallback fallbackCallback, const std::any& adEventData) {
    auto placement = PlacementOf(adType);
    // The fallback callback is not handed to the placement. Once a placement takes the request, a
    // decline travels through the SDK's fallback event; the callback serves only requests that
    // reach no placement.
    if (IsAvailable() && placement) {
        placement->Show(std::move(resultCallback), adEventData);
        return;
    }
    if (fallbackCallback)
        fallbackCallback();
    else if (resultCallback)
        resultCallback(false, false, adType);
}

void VCrossPromotionAdvertisementsService::LoadAd(AdType adType) {
    if (auto placement = PlacementOf(adType)) placement->LoadAd();
}

void VCrossPromotionAdvertisementsService::CloseAds(AdType adType) {
    auto placement = PlacementOf(adType);
    if (placement && placement->IsRunning()) placement->Close();
}

bool VCrossPromotionAdvertisementsService::IsAdsShowing(AdType adType) const {
    auto placement = PlacementOf(adType);
    return placement && placement->IsShowing();
}

AdRect VCrossPromotionAdvertisementsService::BannerRect(float bannerWidth, float bannerHeight,
                                                        const ScreenMetrics& screen) {
    // A phone uses its width in inches, held between 2.5 and 3.5, as the factor. With a width of
    // 2.8 inches, a banner height of 50 and a screen 2000 pixels high, h is 140 and y is 140 -
    // 1000 = -860. A phone 2 inches wide would use 2.5.
    const float factor = screen.IsTablet() ? 1.2f : std::clamp(screen.WidthInches(), 2.5f, 3.5f);
    const float h = factor * bannerHeight;
    return AdRect{0.0f, h - 0.5f * screen.heightPixels, bannerWidth, h};
}

AdRect VCrossPromotionAdvertisementsService::GetBannerSize() const {
    const engine::Vec2 size = context_.sdk->GetBannerSize();
    return BannerRect(size.x, size.y, ScreenMetrics::Current());
}

LocalTime VCrossPromotionAdvertisementsService::GetWatchedTime(AdType adType) const {
    auto placement = PlacementOf(adType);
    // An unregistered kind reports the current time, as the banner placement does.
    return placement ? placement->GetWatchedTime() : Now();
}

}  // namespace Voxtel::Ads
