#pragma once
// What the level flow (level start, level completed, gate unlock) needs
// from subsystems built beside it: the ad layer and the game server's gate
// and exchange commands. Each is a port (app/ports/ServicePort.h) that the
// owning subsystem binds; an unbound port means "no ad is ready" or "the
// command is not available", and the flow goes on without it.
//
//   FZ2::Ports::Port<FZ2::ILevelFlowAds>::BindRegistry<AdsDataMgr>();      // the ad layer
//   FZ2::Ports::Port<FZ2::IGateCommands>::BindInstance(gateCommands);     // the game-server client
//   FZ2::Ports::Port<FZ2::ILevelFailAds>::BindRegistry<AdsDataMgr>();     // the ad layer
//   FZ2::Ports::Port<FZ2::IAdOfferRules>::BindRegistry<ADConditionManager>();
#include <functional>
#include "map/MapParts.h"
#include <string>
#include <vector>

#include "app/ports/ServicePort.h"

namespace FZ2 {

// The ad layer (AdsDataMgr and AdsPoolMgr) as the level flow uses it.
class ILevelFlowAds {
public:
    virtual ~ILevelFlowAds() = default;
    virtual bool IsEnableInterstitialAd() const = 0;
    // After a level left through the settings popup.
    virtual bool IsEnableInterstitialAdInGameQuit() const = 0;
    // Shows a full-screen ad; `done` runs once when it reports back,
    // whatever happened.
    virtual void ShowInterstitialAd(std::function<void()> done) = 0;
    virtual void ResetConditionInterstitialAds() = 0;
    virtual bool IsEnableRewardAd() const = 0;
    // Shows a rewarded ad; `done(rewarded)` runs once.
    virtual void ShowRewardAd(std::function<void(bool rewarded)> done) = 0;
    // Claims reward `id` with the server; `done(succeeded)` runs once.
    virtual void RequestAdsReward(int id, std::function<void(bool succeeded)> done) = 0;
    // Tokens that reward `id` pays.
    virtual int GetAdsRewardCnt(int id) const = 0;
    virtual bool IsMRECShowing() const = 0;
    virtual void CloseMREC() = 0;
};

// The game server's gate commands: the gate-key check report ("ck") and
// the honey and token exchanges that open a gate. Each answer writes the
// zone's state (USER_GAME_ZONE) and the player's honey and tokens before
// its callback runs.
class IGateCommands {
public:
    virtual ~IGateCommands() = default;
    // `done(handled)`: true once the answer was applied, false when the
    // report was dropped.
    virtual void RequestWhenGateKeyCheck(const std::string& zone, std::function<void(bool handled)> done) = 0;
    // exchange_honey: `result` is the answer's result code ("1" bought,
    // "-1" not enough honey, anything else a refusal or failure).
    virtual void ExchangeHoney(int price, const std::string& targetType, const std::string& targetId,
                               std::function<void(const std::string& result)> done) = 0;
    // exchange_ticket, the same codes; on "0" and "-1" the answer has
    // already opened the connection-lost popup or the honey store.
    virtual void ExchangeTicket(const std::string& targetType, const std::string& targetId,
                                std::function<void(const std::string& result)> done) = 0;
};

// The social network's request dialog for gate keys (FBAppRequest);
// `done` runs once the dialog closed and, when recipients were chosen, the
// key request was recorded with the server.
class IFriendsKeyRequest {
public:
    virtual ~IFriendsKeyRequest() = default;
    virtual void RequestKey(const std::vector<std::string>& recipients, const std::string& title,
                            const std::string& message, std::function<void()> done) = 0;
};

// The ad layer (AdsDataMgr and AdsPoolMgr) as the level failure and quit
// popups use it. Ad kinds are AdsEventType values (LEVEL_FAIL 2).
class ILevelFailAds {
public:
    virtual ~ILevelFailAds() = default;
    // Ads may show at all (AdsDataMgr.IsAdAvailable).
    virtual bool IsAdAvailable() const = 0;
    // That ad kind has no cool-down or its cool-down allows it now.
    virtual bool IsActivedAds(int adsEventType) const = 0;
    virtual bool IsEnableRewardAd() const = 0;
    virtual bool IsEnableMRECAd() const = 0;
    virtual void ShowMRECAd() = 0;
    virtual bool IsMRECShowing() const = 0;
    virtual void CloseMREC() = 0;
    virtual bool IsBannerShowing() const = 0;
    virtual void CloseBanner() = 0;
    // Shows a rewarded ad; `done(rewarded)` runs once.
    virtual void ShowRewardAd(std::function<void(bool rewarded)> done) = 0;
    // Claims the reward of that ad kind from the ads backend; `done(granted)`
    // runs once.
    virtual void RequestAdsReward(int adsEventType, std::function<void(bool granted)> done) = 0;
};

// The rewarded-ad offer rules (ADConditionManager): LEVEL_FAIL_FREE_ITEM 14,
// LEVEL_FAIL_SURPRISE_GIFT 15, DONT_LEAVE_NEWBIE_GIFT 16.
class IAdOfferRules {
public:
    virtual ~IAdOfferRules() = default;
    // Online, a rule exists for the kind and its conditions hold.
    virtual bool CheckCondition(int adsEventType) = 0;
    // Opens the rule's offer popup; `closeStep` runs once when it closes.
    virtual void ShowAdPopup(int adsEventType, std::function<void()> closeStep) = 0;
};

namespace LevelFlow {
// The ad layer when bound and ready to be asked; null otherwise.
inline std::shared_ptr<ILevelFlowAds> Ads() { return MapParts::Active().flowAds.Lock(); }
inline bool IsEnableRewardAd() {
    auto ads = Ads();
    return ads && ads->IsEnableRewardAd();
}
inline std::shared_ptr<ILevelFailAds> FailAds() { return MapParts::Active().failAds.Lock(); }
inline std::shared_ptr<IAdOfferRules> OfferRules() { return MapParts::Active().offerRules.Lock(); }
inline bool IsEnableInterstitialAd() {
    auto ads = Ads();
    return ads && ads->IsEnableInterstitialAd();
}
}  // namespace LevelFlow

}  // namespace FZ2
