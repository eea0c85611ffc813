#pragma once
// The cross-promotion SDK's controllers behind its facade.
//
// CrossPromotionController asks the server for the start-up session, whose
// answer gives, per ad kind, the percentage of show requests the SDK serves
// itself, and passes every load, show and close to one controller per kind:
//
// - Banner: keeps one banner prepared, shows it, and while it stays on
//   screen replaces it every refresh period (the ad's SkippableTime when
//   above 0, else 15 s) of real time, counted on the SDK's unscaled clock
//   (Utils::TimeScale) by a routine on the UI root's object.
// - Interstitial and Reward: keep one ad each; closing it drops the ad
//   (cache entry and file) and asks for the next one at once.
// - None: logs and answers false.
//
// Every Show rolls the kind's die (0 to 99 from the controller's generator,
// seeded from the clock or from the environment's placement seed) against
// the session's ratio: below the ratio and loaded, the ad goes to its view;
// otherwise the kind's fallback event is raised, once, and Show answers
// false. A view answers each display once: the first of its success and
// fallback callbacks counts, later calls are ignored.
#include <memory>
#include <optional>

#include "ads/xpromo/core/CrossPromotionInterfaces.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace Voxtel::CrossPromotion::Core {

// What every controller of a kind holds, from the container.
class CrossPromotionKindBase {
protected:
    CrossPromotionKindBase(const InitializationContainer& container, AdType kind, uint64_t seedOffset);

    // The die: true when the roll is below the kind's ratio (logged).
    bool RollDiceToShow(const std::optional<AdPlacementRatio>& ratio);
    KindEvents Events() const { return internalCallbacks_->EventsOf(kind_); }
    void InvokeLoaded(const AdInfoPtr& ad);
    void InvokeLoadFailed(const AdErrorInfo& error);
    void InvokeDisplayFinished(const AdInfoPtr& ad);
    void InvokeDisplayClosed(const AdInfoPtr& ad);
    void InvokeFallback();
    // Postback (when the ad names one), then the impression report.
    void ReportImpression(const Data::AdInfo& ad);
    ICrossPromotionUI* UI() const { return dataController_->GetUI(); }
    // Asks the server for an ad of the kind and loads its resource; the
    // outcome is the kind's loaded or load-failed event. Nothing while a
    // request of this controller is under way.
    void SendRequestProtocol(std::weak_ptr<CrossPromotionKindBase> self);
    // Hands the held ad to its view, the postback and impression reports
    // first; false when declined (the fallback event raised once). The
    // view's first answer counts: OnDisplayed, or the fallback event.
    bool ShowInView(std::weak_ptr<CrossPromotionKindBase> self);
    virtual void OnHandedToView(const AdInfoPtr&) {}
    // The banner is on screen; a full-screen ad counts as watched.
    virtual void OnDisplayed(const AdInfoPtr& ad) { InvokeDisplayFinished(ad); }
    virtual ~CrossPromotionKindBase() = default;

    std::shared_ptr<ICrossPromotionResources> resources_;
    std::shared_ptr<ICrossPromotionNetworks> networks_;
    std::shared_ptr<ICrossPromotionAnalytics> analytics_;
    std::shared_ptr<ICrossPromotionDataController> dataController_;
    std::shared_ptr<ICrossPromotionInternalCallbacks> internalCallbacks_;
    std::shared_ptr<UserId::IUserInformation> userInformation_;
    std::shared_ptr<const CrossPromotionConfig> config_;
    AdType kind_;
    engine::Random randomForPlacement_;
    bool isSendingRequest_ = false;
    // The ad of the kind last received: being loaded, loaded or on screen
    // (the banner's prepared one).
    AdInfoPtr adInfo_;
};

class CrossPromotionDefaultController : public ICrossPromotionAdController {
public:
    void Load() override;
    bool IsLoaded() const override { return false; }
    bool Show(const std::optional<AdPlacementRatio>& ratio) override;
    bool IsShowing() const override { return false; }
    void Close() override;
};

class CrossPromotionBannerController : public ICrossPromotionAdController,
                                       public CrossPromotionKindBase,
                                       public std::enable_shared_from_this<CrossPromotionBannerController> {
public:
    explicit CrossPromotionBannerController(const InitializationContainer& container);
    ~CrossPromotionBannerController() override;

    void Load() override;
    bool IsLoaded() const override;
    bool Show(const std::optional<AdPlacementRatio>& ratio) override;
    bool IsShowing() const override;
    void Close() override;

    // Seconds counted towards the next refresh (tests and the debugger).
    float RefreshTimer() const { return refreshBannerTimer_; }

private:
    friend engine::Routine BannerRefreshRoutine(std::weak_ptr<CrossPromotionBannerController> controller);
    bool ShowInternal();
    void OnHandedToView(const AdInfoPtr& ad) override;
    void OnDisplayed(const AdInfoPtr& ad) override;
    void OnDisplayFinished();
    void StopRefresh();
    float RefreshTime() const;

    AdInfoPtr displayingAdInfo_;  // the banner last handed to the view; kept after a close
    engine::RoutineHandle refreshBannerCoroutine_;
    float refreshBannerTimer_ = 0.0f;
};

// The interstitial and the reward controller: one ad of the kind at a time.
class CrossPromotionFullScreenController : public ICrossPromotionAdController,
                                           public CrossPromotionKindBase,
                                           public std::enable_shared_from_this<CrossPromotionFullScreenController> {
public:
    void Load() override;
    bool IsLoaded() const override;
    bool Show(const std::optional<AdPlacementRatio>& ratio) override;
    bool IsShowing() const override;
    void Close() override;

protected:
    CrossPromotionFullScreenController(const InitializationContainer& container, AdType kind, uint64_t seedOffset);

};

class CrossPromotionInterstitialController : public CrossPromotionFullScreenController {
public:
    explicit CrossPromotionInterstitialController(const InitializationContainer& container)
        : CrossPromotionFullScreenController(container, AdType::Interstitial, 1) {}
};

class CrossPromotionRewardController : public CrossPromotionFullScreenController {
public:
    explicit CrossPromotionRewardController(const InitializationContainer& container)
        : CrossPromotionFullScreenController(container, AdType::Reward, 2) {}
};

class CrossPromotionController : public ICrossPromotionController,
                                 public ICrossPromotionAdPlacementRatioContainer,
                                 public std::enable_shared_from_this<CrossPromotionController> {
public:
    // Prepares the cache folder for this start (CrossPromotionResources::
    // TrimCache) and builds the kind controllers.
    explicit CrossPromotionController(const InitializationContainer& container);

    void Initialize() override;
    bool IsInitialized() const override;
    void Load(AdType adType) override { ControllerOf(adType).Load(); }
    bool IsLoaded(AdType adType) const override { return ControllerOf(adType).IsLoaded(); }
    bool Show(AdType adType) override { return ControllerOf(adType).Show(adPlacementRatio_); }
    bool IsShowing(AdType adType) const override { return ControllerOf(adType).IsShowing(); }
    void Close(AdType adType) override { ControllerOf(adType).Close(); }

    const std::optional<AdPlacementRatio>& GetAdPlacementRatio() const override { return adPlacementRatio_; }
    // The controller of a kind (the None controller for any other value).
    ICrossPromotionAdController& ControllerOf(AdType adType) const;

private:
    void SendSessionRequest();

    std::shared_ptr<ICrossPromotionNetworks> networks_;
    std::shared_ptr<ICrossPromotionDataController> dataController_;
    std::shared_ptr<ICrossPromotionInternalCallbacks> internalCallbacks_;
    std::shared_ptr<UserId::IUserInformation> userInformation_;
    std::shared_ptr<const CrossPromotionConfig> config_;
    std::string url_;
    std::string adKey_;
    std::optional<AdPlacementRatio> adPlacementRatio_;
    std::shared_ptr<CrossPromotionDefaultController> defaultController_;
    std::shared_ptr<CrossPromotionBannerController> bannerController_;
    std::shared_ptr<CrossPromotionInterstitialController> interstitialController_;
    std::shared_ptr<CrossPromotionRewardController> rewardController_;
    NetworkProtocolPtr sessionProtocol_;
};

}  // namespace Voxtel::CrossPromotion::Core
