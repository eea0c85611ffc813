#pragma once
// Where the login chain's answers reach services that other subsystems
// build (the store's products and retry spin, the live events, the ad
// layer, the notices, the token shop). Each of those registers one
// ILoginEffects under this interface; every call has a default that does
// nothing, so an absent service is skipped.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace FZ2::Network {

class ILoginEffects {
public:
    using Json = nlohmann::ordered_json;
    virtual ~ILoginEffects() = default;
    // schema_data's static section.
    virtual void InitPurchase(const Json& /*honeyRows*/) {}
    virtual void SetRetrySpinData(const Json& /*respin*/) {}
    // gameinfo's live terms.
    virtual void InitHoneyBoost(const Json& /*boost*/) {}
    virtual void InitPiggyBank(const Json& /*piggybank*/) {}
    virtual void InitGameEventManager(const Json& /*saleInfo*/) {}
    virtual void InitializeGameInfo(const Json& /*answer*/) {}
    virtual void SetNoticeItemList(const Json& /*list*/) {}
    virtual void SetFreeSpinInfo(int32_t /*freeSpin*/, int64_t /*coolTime*/) {}
    virtual void InitTokenShopInfo(const Json& /*tokenShop*/) {}
    virtual void SetAdAvailable(bool /*available*/) {}
    virtual void SetInterstitialConditions(const Json& /*conditions*/) {}
    virtual void SetMRECTerms(int32_t /*onOff*/, int32_t /*userLevel*/) {}
    // Identifies the player to the ads backend (user type 0 social, 1 guest).
    virtual void InitAdsUser(const std::string& /*uid*/, int32_t /*userType*/) {}
};

// The ad layer's effects, under a key of their own (the store's take
// ILoginEffects); LoginEffects() hands every call to each registered one.
class IAdsLoginEffects : public ILoginEffects {};

// The live events' effects (honey boost, piggy bank, sales promotion),
// under a key of their own.
class IEventLoginEffects : public ILoginEffects {};

// The registered effects (ILoginEffects, then IAdsLoginEffects, then
// IEventLoginEffects), or a do-nothing instance (never null).
std::shared_ptr<ILoginEffects> LoginEffects();

// The server's notices of gameinfo's enabled notice block, registered by
// the notices' owner under this interface.
class INoticeList {
public:
    using Json = nlohmann::ordered_json;
    virtual ~INoticeList() = default;
    virtual void SetNoticeItemList(const Json& list) = 0;
};

// The social network's friends after a table download of a social login:
// rebuilds FB_FRIENDS from the network's friend list (when the friends
// permission is granted), starts the download of their pictures and gives
// the friend ids joined by "," (empty without the permission). Registered
// by the social-network layer under this interface.
class ISocialFriends {
public:
    virtual ~ISocialFriends() = default;
    virtual std::string RebuildFriends() = 0;
};

// The registered friend source, or null.
std::shared_ptr<ISocialFriends> SocialFriendSource();

}  // namespace FZ2::Network
