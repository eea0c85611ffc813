#pragma once
// The cross-promotion SDK's facade: what an application (the ad layer's
// house-ad network, the debugger, the sample) drives the SDK through.
//
//   auto sdk = std::make_shared<CrossPromotionSdk>(CrossPromotionEnvironment{http});
//   sdk->Callbacks().OnInitializedEvent.Subscribe([] { ... });
//   sdk->Initialize(key, /*debugMode*/ false, userInformation);   // asks for the session
//   sdk->Load(AdType::Reward);
//   if (sdk->IsInitialized()) sdk->Show(AdType::Reward);          // or its fallback event
//
// Two states: not built (before the first Initialize: every query answers
// false, every command does nothing and raises nothing, the banner colour
// is opaque black) and built (for the rest of the facade's life; a second
// Initialize keeps the first key, server and user and only asks for the
// session again while none has succeeded). The collaborators it stands on
// (the HTTP client, the device description) are handed over once, when the
// facade is made; a missing HTTP client fails then
// (InitializationContainer::Missing).
//
// The events of Callbacks() are raised synchronously inside the call that
// causes them (a fallback event from inside Show), on the main thread.
#include <memory>
#include <string>

#include "ads/xpromo/core/CrossPromotionInterfaces.h"
#include "engine/core/Math.h"

namespace Voxtel::CrossPromotion::Core {

class CrossPromotionSdk {
public:
    explicit CrossPromotionSdk(CrossPromotionEnvironment environment);
    ~CrossPromotionSdk();
    CrossPromotionSdk(const CrossPromotionSdk&) = delete;
    CrossPromotionSdk& operator=(const CrossPromotionSdk&) = delete;

    // Builds the SDK once (a user with a fresh random id when none is
    // given) and asks for the start-up session unless it has succeeded.
    void Initialize(const std::string& adKey, bool debugMode,
                    std::shared_ptr<UserId::IUserInformation> userInformation);
    bool IsInitialized() const;
    void Load(AdType adType);
    bool IsLoaded(AdType adType) const;
    // Callers show only while IsInitialized(). True when the ad went to its
    // view; false when declined (the kind's fallback event was raised once).
    bool Show(AdType adType);
    bool IsShowing(AdType adType) const;
    void Close(AdType adType);
    void OpenDebugger(const std::string& devKey, const std::string& liveKey);
    // Width and height in points: 728 x 90 on a tablet, else 320 x 50.
    engine::Vec2 GetBannerSize() const { return bannerSize_; }
    engine::Color GetBannerBackgroundColor() const;
    void SetBannerBackgroundColor(engine::Color color);

    // The application's events.
    CrossPromotionCallbacks& Callbacks() { return *callbacks_; }
    // The same events, for a subscriber that may outlive the facade.
    std::shared_ptr<CrossPromotionCallbacks> SharedCallbacks() const { return callbacks_; }
    bool IsBuilt() const { return controller_ != nullptr; }
    // The session's show ratios (none until the session has succeeded).
    std::optional<AdPlacementRatio> PlacementRatio() const;
    // The user the SDK reports for (none before Initialize).
    std::shared_ptr<UserId::IUserInformation> UserInformation() const { return userInformation_; }
    std::shared_ptr<ICrossPromotionDataController> DataController() const { return dataController_; }

private:
    CrossPromotionEnvironment environment_;
    std::shared_ptr<CrossPromotionCallbacks> callbacks_;
    std::shared_ptr<ICrossPromotionController> controller_;
    std::shared_ptr<ICrossPromotionAdPlacementRatioContainer> ratios_;
    std::shared_ptr<ICrossPromotionDataController> dataController_;
    std::shared_ptr<ICrossPromotionAnalytics> analytics_;
    std::shared_ptr<UserId::IUserInformation> userInformation_;
    engine::Vec2 bannerSize_;
};

}  // namespace Voxtel::CrossPromotion::Core
