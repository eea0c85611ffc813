#pragma once
// The one ad service the game uses: ad networks ordered by falling weight,
// and for every registered kind a chain that asks the networks one after
// the other until one serves the request.
//
//   auto combined = std::make_shared<CombinedAdvertisementsService>(fallbackEvents);
//   combined->AddService(2, houseAds);       // tried first
//   combined->AddService(1, mediation);
//   combined->Initialize();
//   combined->Register(AdType::Reward, "unit");
//   combined->Show(AdType::Reward, [](bool success, bool canceled, AdType) { ... }, {});
//
// A network passes a request on by calling the fallback callback it was
// given, or, for the house-ad network, by its SDK's fallback event of the
// kind (the `FallbackEvents` source given at construction; none: no such
// events). Past the last network the caller gets (false, false, kind).
//
// A new request of a kind whose last network shows a banner or MREC closes
// that view first. While the last network still shows a full-screen ad of
// the kind, the new request is answered (false, false, kind) at once and the
// ad on screen is left alone: full-screen ads end only by their own events.
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <vector>

#include "ads/service/Advertisements.h"

namespace Voxtel::Ads {

struct CombinedAdvertisementServiceInfo {
    int Weight = 0;
    std::shared_ptr<IAdvertisementsService> Service;
    // 0 for the same record, 1 for none, else other's weight compared with
    // this one's (so a sort puts higher weights first).
    int CompareTo(const CombinedAdvertisementServiceInfo* other) const;
};

using ServiceList = std::vector<CombinedAdvertisementServiceInfo>;
// The house-ad SDK's fallback event of a kind (null: none for that kind).
// Shared with the SDK's events, so a subscriber that outlives the SDK
// finds the event gone instead of unsubscribing from freed memory.
using FallbackEvents = std::function<std::shared_ptr<engine::Event<>>(AdType)>;

class CombinedAdvertisement : public ICombinedAdvertisement, public std::enable_shared_from_this<CombinedAdvertisement> {
public:
    CombinedAdvertisement(std::shared_ptr<const ServiceList> services, FallbackEvents fallbackEvents);
    ~CombinedAdvertisement() override;

    AdType GetAdType() const override { return adType_; }
    void Initialize(AdType adType) override;
    void Show(AdResultCallback resultCallback, const std::any& adEventData) override;
    void LoadAd() override;
    void Close() override;

    // Asks the next network, or answers (false, false, kind) past the last.
    void OnFallback();
    bool HasRequest() const { return fallbackInfo_.has_value(); }

private:
    struct CrossPromotionFallbackInfo {
        AdType adType = AdType::None;
        AdResultCallback resultCallback;
        std::any adEventData;
    };
    void AskCurrent();
    void Unsubscribe();

    AdType adType_ = AdType::None;
    std::shared_ptr<const ServiceList> services_;
    FallbackEvents fallbackEvents_;
    std::weak_ptr<engine::Event<>> subscribedTo_;
    engine::Event<>::Id subscription_ = 0;
    int currentServiceIndex_ = 0;
    std::optional<CrossPromotionFallbackInfo> fallbackInfo_;
    // Which request a late result belongs to.
    uint64_t requestSerial_ = 0;
};

class CombinedAdvertisementsService : public ICombinedAdvertisementsService {
public:
    explicit CombinedAdvertisementsService(FallbackEvents fallbackEvents = {});

    void AddService(int weight, std::shared_ptr<IAdvertisementsService> service) override;
    void Initialize() override;
    bool IsAvailable() const override;
    bool IsAdReady(AdType adType) const override;
    void Register(AdType adType, const std::string& adUnit) override;
    void Show(AdType adType, AdResultCallback resultCallback, const std::any& adEventData) override;
    void LoadAd(AdType adType) override;
    void CloseAds(AdType adType) override;
    bool IsAdsShowing(AdType adType) const override;
    AdRect GetBannerSize() const override;

    // The networks in the order they are asked.
    const ServiceList& Services() const { return *services_; }
    std::shared_ptr<CombinedAdvertisement> ChainOf(AdType adType) const;

private:
    std::shared_ptr<ServiceList> services_ = std::make_shared<ServiceList>();
    std::map<AdType, std::shared_ptr<CombinedAdvertisement>> adsTable_;
    FallbackEvents fallbackEvents_;
};

}  // namespace Voxtel::Ads
