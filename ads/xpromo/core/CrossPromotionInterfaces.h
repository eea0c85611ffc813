#pragma once
// The interfaces through which the cross-promotion SDK's objects reach each
// other, and the container that hands them over once, when the SDK is
// built (CrossPromotionSdk::Initialize). Nothing is looked up at a call.
//
//   facade -> CrossPromotionController -> one controller per kind
//                 |            uses: resources (cache), networks, analytics,
//                 |                  data controller (settings, UI root), callbacks
//   UI root (the views): shows what a controller hands it, reports back
//   through the controller and the analytics.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/xpromo/data/CrossPromotionData.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class HttpClient;
}  // namespace engine

namespace Voxtel::UserId {
class IUserInformation;
}

namespace Voxtel::CrossPromotion::Core {

using Data::AdErrorInfo;
using Data::AdInfoPtr;
using Data::AdPlacementRatio;
using Data::AdResource;
using Data::AdType;
using Data::ErrorInfo;

class CrossPromotionConfig;

// ---- Network -----------------------------------------------------------

// One exchange with the server, from Send until its completion is handled.
class INetworkProtocol {
public:
    virtual ~INetworkProtocol() = default;
    virtual void Send() = 0;
    virtual bool IsSending() const = 0;
};
using NetworkProtocolPtr = std::shared_ptr<INetworkProtocol>;

using ErrorCallback = std::function<void(Data::AdErrorType, const std::string& message)>;
using AdTable = std::map<AdType, AdInfoPtr>;

class ICrossPromotionNetworks {
public:
    virtual ~ICrossPromotionNetworks() = default;
    virtual NetworkProtocolPtr SendSessionProtocol(const std::string& url, const std::string& key,
                                                   const std::optional<std::string>& userId, int timeOut,
                                                   std::function<void(const AdPlacementRatio&)> successCallback,
                                                   ErrorCallback errorCallback) = 0;
    virtual NetworkProtocolPtr SendRequestProtocol(const std::string& url, const std::string& key,
                                                   const std::optional<std::string>& userId, AdType adType,
                                                   int timeOut, std::function<void(const AdTable&)> successCallback,
                                                   ErrorCallback errorCallback) = 0;
    // maxBytes: the largest file accepted (0: no limit).
    virtual NetworkProtocolPtr SendDownloadProtocol(const std::string& url, const std::string& fileNameWithPath,
                                                    int timeOut, int64_t maxBytes,
                                                    std::function<void()> successCallback,
                                                    ErrorCallback errorCallback) = 0;
    virtual NetworkProtocolPtr SendAnalyticsProtocol(const std::string& url, const std::string& logType,
                                                     const std::string& key, const std::string& adId,
                                                     const std::optional<std::string>& userId,
                                                     const std::optional<std::map<std::string, std::string>>& parameters,
                                                     int timeOut) = 0;
    // The impression postback: a PUT of {} to the address plus "/".
    virtual NetworkProtocolPtr SendAnalyticsProtocol(const std::string& url, int timeOut) = 0;
};

// ---- Reports -----------------------------------------------------------

class ICrossPromotionAnalytics {
public:
    virtual ~ICrossPromotionAnalytics() = default;
    virtual void LogAdLoaded(const std::string& adId) = 0;
    virtual void LogAdImpression(const std::string& adId) = 0;
    virtual void LogAdImpressionPostback(const std::string& url) = 0;
    virtual void LogAdSkip(const std::string& adId) = 0;
    virtual void LogAdFinish(const std::string& adId) = 0;
    virtual void LogAdClick(const std::string& adId, const std::map<std::string, std::string>& parameters) = 0;
};

// ---- Resource cache ----------------------------------------------------

class ICrossPromotionResources {
public:
    virtual ~ICrossPromotionResources() = default;
    virtual std::optional<AdResource> GetResource(const Data::AdInfo& adInfo) const = 0;
    virtual void LoadResource(const AdInfoPtr& adInfo, std::function<void()> loadedCallback,
                              std::function<void(const AdErrorInfo&)> loadFailedCallback) = 0;
    virtual bool IsLoaded(const Data::AdInfo& adInfo) const = 0;
    virtual void RemoveResource(const Data::AdInfo& adInfo) = 0;
    virtual void ClearAllResources() = 0;
    // At the start of the SDK: forgets what was prepared and keeps only the
    // intact files of the folder, up to maxBytes.
    virtual void TrimCache(int64_t maxBytes) = 0;
};

// ---- Controllers -------------------------------------------------------

class ICrossPromotionController {
public:
    virtual ~ICrossPromotionController() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(AdType adType) = 0;
    virtual bool IsLoaded(AdType adType) const = 0;
    // True when the ad went to its view; false when the show was declined
    // (the kind's fallback event has then been raised, once).
    virtual bool Show(AdType adType) = 0;
    virtual bool IsShowing(AdType adType) const = 0;
    virtual void Close(AdType adType) = 0;
};

class ICrossPromotionAdPlacementRatioContainer {
public:
    virtual ~ICrossPromotionAdPlacementRatioContainer() = default;
    virtual const std::optional<AdPlacementRatio>& GetAdPlacementRatio() const = 0;
};

class ICrossPromotionAdController {
public:
    virtual ~ICrossPromotionAdController() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool Show(const std::optional<AdPlacementRatio>& adPlacementRatio) = 0;
    virtual bool IsShowing() const = 0;
    virtual void Close() = 0;
};

// ---- The UI root (the views) -------------------------------------------

// What the SDK asks of its UI root: a scene component made from the UI
// template (CrossPromotionConfig::UIPrefab), kept across scenes.
class ICrossPromotionUI {
public:
    using PreparedCallback = std::function<void(const AdInfoPtr&, const AdResource&)>;
    using TimeOutCallback = std::function<void(const AdErrorInfo&)>;

    virtual ~ICrossPromotionUI() = default;
    virtual void Initialize(std::weak_ptr<ICrossPromotionController> controller,
                            std::weak_ptr<ICrossPromotionAnalytics> analytics,
                            std::shared_ptr<const CrossPromotionConfig> config) = 0;
    // Prepares a video of a full-screen ad; anything else is handed back
    // at once as it came.
    virtual void Preload(const AdInfoPtr& adInfo, const AdResource& preloadData, PreparedCallback preparedCallback,
                         TimeOutCallback timeOutCallback) = 0;
    // Shows the ad in the view of its kind. The view calls successCallback
    // once the ad is on screen (banner) or counts as watched (full screen),
    // fallbackCallback when it cannot show it.
    virtual void Show(const AdInfoPtr& adInfo, const AdResource& resource, std::function<void()> successCallback,
                      std::function<void()> fallbackCallback) = 0;
    virtual void Close(AdType adType) = 0;
    virtual bool IsShowing(const Data::AdInfo& adInfo) const = 0;
    // The scene object the banner's refresh routine runs on.
    virtual engine::GameObject* RoutineHost() = 0;
};

// What the SDK asks of the debugger's view, made from the debugger template.
class ICrossPromotionDebugger {
public:
    virtual ~ICrossPromotionDebugger() = default;
    virtual void Initialize(const std::string& devKey, const std::string& liveKey, bool standalone) = 0;
};

// ---- Settings, server and UI root --------------------------------------

class ICrossPromotionDataController {
public:
    virtual ~ICrossPromotionDataController() = default;
    virtual const std::string& GetUrl() const = 0;
    virtual std::shared_ptr<const CrossPromotionConfig> GetConfig() const = 0;
    virtual void CreateUI(std::weak_ptr<ICrossPromotionController> controller,
                          std::weak_ptr<ICrossPromotionAnalytics> analytics) = 0;
    // The UI root, or null when none was made (or it is gone).
    virtual ICrossPromotionUI* GetUI() const = 0;
    virtual const std::string& GetAdKey() const = 0;
    virtual void OpenDebugger(const std::string& devKey, const std::string& liveKey) = 0;
    virtual engine::Color GetBannerBackgroundColor() const = 0;
    virtual void SetBannerBackgroundColor(engine::Color color) = 0;
    virtual void Dispose() = 0;
};

// ---- Events ------------------------------------------------------------

// The SDK's seventeen events. Handlers run synchronously inside the SDK call
// that raises them (a fallback event from inside Show).
struct CrossPromotionCallbacks {
    engine::Event<> OnInitializedEvent;
    engine::Event<const ErrorInfo&> OnInitializeFailedEvent;
    engine::Event<const AdInfoPtr&> OnBannerLoadedEvent;
    engine::Event<const AdErrorInfo&> OnBannerLoadFailedEvent;
    engine::Event<const AdInfoPtr&> OnBannerDisplayFinishedEvent;
    engine::Event<const AdInfoPtr&> OnBannerDisplayClosedEvent;
    engine::Event<> OnBannerFallbackEvent;
    engine::Event<const AdInfoPtr&> OnInterstitialLoadedEvent;
    engine::Event<const AdErrorInfo&> OnInterstitialLoadFailedEvent;
    engine::Event<const AdInfoPtr&> OnInterstitialDisplayFinishedEvent;
    engine::Event<const AdInfoPtr&> OnInterstitialDisplayClosedEvent;
    engine::Event<> OnInterstitialFallbackEvent;
    engine::Event<const AdInfoPtr&> OnRewardLoadedEvent;
    engine::Event<const AdErrorInfo&> OnRewardLoadFailedEvent;
    engine::Event<const AdInfoPtr&> OnRewardDisplayFinishedEvent;
    engine::Event<const AdInfoPtr&> OnRewardDisplayClosedEvent;
    engine::Event<> OnRewardFallbackEvent;
};

// The five events of one ad kind.
struct KindEvents {
    engine::Event<const AdInfoPtr&>* loaded;
    engine::Event<const AdErrorInfo&>* loadFailed;
    engine::Event<const AdInfoPtr&>* displayFinished;
    engine::Event<const AdInfoPtr&>* displayClosed;
    engine::Event<>* fallback;
};

// Where the controllers find the events, read at each raise, so handlers
// added or removed at any time take effect at once. The SDK's own reads its
// CrossPromotionCallbacks; the debugger has its own.
class ICrossPromotionInternalCallbacks {
public:
    virtual ~ICrossPromotionInternalCallbacks() = default;
    virtual engine::Event<>& OnInitializedEvent() = 0;
    virtual engine::Event<const ErrorInfo&>& OnInitializeFailedEvent() = 0;
    // The five events of Banner, Interstitial or Reward.
    virtual KindEvents EventsOf(AdType adType) = 0;
};

class CrossPromotionInternalCallbacks : public ICrossPromotionInternalCallbacks {
public:
    explicit CrossPromotionInternalCallbacks(std::shared_ptr<CrossPromotionCallbacks> callbacks);
    engine::Event<>& OnInitializedEvent() override { return callbacks_->OnInitializedEvent; }
    engine::Event<const ErrorInfo&>& OnInitializeFailedEvent() override {
        return callbacks_->OnInitializeFailedEvent;
    }
    KindEvents EventsOf(AdType adType) override;

private:
    std::shared_ptr<CrossPromotionCallbacks> callbacks_;
};

// ---- What the SDK stands on --------------------------------------------

// The device as the server's common fields describe it.
struct CrossPromotionDevice {
    std::string model;
    std::string operatingSystem;
    std::string applicationVersion;
    // The desktop's own description (uname) and the game's version.
    static CrossPromotionDevice Current();
};

// The outside collaborators, handed to the SDK once when it is made.
struct CrossPromotionEnvironment {
    std::shared_ptr<engine::HttpClient> http;  // required
    CrossPromotionDevice device = CrossPromotionDevice::Current();
    // The seed of the show dice of each kind controller; none: the clock.
    std::optional<uint64_t> placementSeed;
};

// The SDK's objects, handed to each controller once.
struct InitializationContainer {
    InitializationContainer(std::shared_ptr<ICrossPromotionResources> resources,
                            std::shared_ptr<ICrossPromotionNetworks> networks,
                            std::shared_ptr<ICrossPromotionAnalytics> analytics,
                            std::shared_ptr<ICrossPromotionDataController> dataController,
                            std::shared_ptr<ICrossPromotionInternalCallbacks> internalCallbacks,
                            std::shared_ptr<UserId::IUserInformation> userInformation,
                            std::optional<uint64_t> placementSeed = std::nullopt);

    const std::shared_ptr<ICrossPromotionResources> Resources;
    const std::shared_ptr<ICrossPromotionNetworks> Networks;
    const std::shared_ptr<ICrossPromotionAnalytics> Analytics;
    const std::shared_ptr<ICrossPromotionDataController> DataController;
    const std::shared_ptr<ICrossPromotionInternalCallbacks> InternalCallbacks;
    const std::shared_ptr<UserId::IUserInformation> UserInformation;
    const std::shared_ptr<const CrossPromotionConfig> Config;
    const std::optional<uint64_t> PlacementSeed;

    // A required member was not given.
    class Missing : public std::logic_error {
    public:
        explicit Missing(const std::string& what)
            : std::logic_error("the cross-promotion SDK is built without its " + what) {}
    };
};

}  // namespace Voxtel::CrossPromotion::Core
