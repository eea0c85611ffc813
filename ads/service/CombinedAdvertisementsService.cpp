/*
 * Spreads each ad call over a weighted list of networks and walks a request down that list until
 * one network takes it. The service owns the list and one chain per registered kind; the chains
 * share the list, so they also see networks added later. A chain holds at most one open request
 * and the index of the network asked last. Only a fallback moves the request to the next network,
 * while a result, even a failed one, ends it. A serial number keeps the late callbacks of an
 * earlier request from touching the current one.
 */
#include "ads/service/CombinedAdvertisementsService.h"

#include <algorithm>

#include "app/util/Log.h"

namespace Voxtel::Ads {

using Voxtel::Util::Log;

int CombinedAdvertisementServiceInfo::CompareTo(const CombinedAdvertisementServiceInfo* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    // With weights 2 here and 1 in other the result is -1, which sorts this record first.
    return other->Weight < Weight ? -1 : (other->Weight > Weight ? 1 : 0);
}

CombinedAdvertisement::CombinedAdvertisement(std::shared_ptr<const ServiceList> services, FallbackEvents fallbackEvents)
    : services_(std::move(services)), fallbackEvents_(std::move(fallbackEvents)) {}

CombinedAdvertisement::~CombinedAdvertisement() { Unsubscribe(); }

void CombinedAdvertisement::Unsubscribe() {
    // The weak pointer is empty when nothing was subscribed or the event is already gone; both
    // cases need no unsubscribing.
    if (auto event = subscribedTo_.lock()) event->Unsubscribe(subscription_);
    subscribedTo_.reset();
}

void CombinedAdvertisement::Initialize(AdType adType) {
    adType_ = adType;
    if (adType != AdType::MREC && fallbackEvents_) {
        // Drops the subscription of an earlier Initialize, which would otherwise advance the chain
        // twice for one event.
        Unsubscribe();
        if (std::shared_ptr<engine::Event<>> event = fallbackEvents_(adType)) {
            std::weak_ptr<CombinedAdvertisement> weak = weak_from_this();
            subscription_ = event->Subscribe([weak] {
                if (auto self = weak.lock()) self->OnFallback();
            });
            subscribedTo_ = event;
        }
    }
    LoadAd();
}

void CombinedAdvertisement::LoadAd() {
    for (const auto& info : *services_) info.Service->LoadAd(adType_);
}

void CombinedAdvertisement::Close() {
    for (const auto& info : *services_) info.Service->CloseAds(adType_);
}

void CombinedAdvertisement::Show(AdResultCallback resultCallback, const std::any& adEventData) {
    const ServiceList& list = *services_;
    // The index still names the network asked last, so this check has to come before the reset to
    // 0. It can also lie past the end: after both of two networks passed a request on it is 2, and
    // there is no last network to look at.
    if (currentServiceIndex_ >= 0 && currentServiceIndex_ < static_cast<int>(list.size())) {
        auto& last = list[static_cast<size_t>(currentServiceIndex_)].Service;
        if (last->IsAdsShowing(adType_)) {
            if (IsFullScreen(adType_)) {
                // The ad on screen ends by its own events; this request cannot run.
                Log::Warning(std::string("[Ads] A ") + AdTypeName(adType_) +
                             " ad is still on screen; the new request is refused.");
                if (resultCallback) resultCallback(false, false, adType_);
                return;
            }
            last->CloseAds(adType_);
        }
    }
    currentServiceIndex_ = 0;
    if (list.empty()) {
        if (resultCallback) resultCallback(false, false, adType_);
        return;
    }
    // A new serial makes the callbacks of the previous request stale. With request 2 open, a late
    // result of request 1 still reaches its own caller but leaves request 2 in place, and a late
    // fallback callback of request 1 is ignored.
    const uint64_t serial = ++requestSerial_;
    std::weak_ptr<CombinedAdvertisement> weak = weak_from_this();
    AdResultCallback chained = [weak, serial, resultCallback](bool success, bool canceled, AdType type) {
        // The request is cleared before the caller hears the result, so a Show made from inside
        // the callback keeps the request it stores.
        if (auto self = weak.lock(); self && self->requestSerial_ == serial) self->fallbackInfo_.reset();
        if (resultCallback) resultCallback(success, canceled, type);
    };
    fallbackInfo_ = CrossPromotionFallbackInfo{adType_, std::move(chained), adEventData};
    AskCurrent();
}

// Needs a valid index: Show calls it with 0 on a list that isn't empty, and OnFallback checks the
// bound first.
void CombinedAdvertisement::AskCurrent() {
    if (!fallbackInfo_) return;
    const ServiceList& list = *services_;
    auto& service = list[static_cast<size_t>(currentServiceIndex_)].Service;
    std::weak_ptr<CombinedAdvertisement> weak = weak_from_this();
    const uint64_t serial = requestSerial_;
    // Copies: the network may answer inside the call, which clears the request.
    const AdType type = fallbackInfo_->adType;
    AdResultCallback result = fallbackInfo_->resultCallback;
    const std::any data = fallbackInfo_->adEventData;
    service->Show(type, std::move(result),
                  [weak, serial] {
                      if (auto self = weak.lock(); self && self->requestSerial_ == serial) self->OnFallback();
                  },
                  data);
}

// Reached from a network's fallback callback and from the subscribed event. The event can fire
// with no request open, and then the index must not move.
void CombinedAdvertisement::OnFallback() {
    if (!fallbackInfo_) return;
    currentServiceIndex_ += 1;
    if (currentServiceIndex_ < static_cast<int>(services_->size())) {
        AskCurrent();
        return;
    }
    // Copied out because calling it resets fallbackInfo_, which would destroy the stored function
    // while it runs.
    AdResultCallback result = fallbackInfo_->resultCallback;
    const AdType type = fallbackInfo_->adType;
    result(false, false, type);  // clears the request
}

CombinedAdvertisementsService::CombinedAdvertisementsService(FallbackEvents fallbackEvents)
    : fallbackEvents_(std::move(fallbackEvents)) {}

void CombinedAdvertisementsService::AddService(int weight, std::shared_ptr<IAdvertisementsService> service) {
    // Null services are kept out here because the other methods call through Service without
    // checking it.
    if (!service) {
        Log::Error("[Ads] A network without a service was added; it is left out.");
        return;
    }
    services_->push_back({weight, std::move(service)});
    // The stable sort keeps networks of equal weight in the order they were added.
    std::stable_sort(services_->begin(), services_->end(),
                     [](const auto& a, const auto& b) { return a.CompareTo(&b) < 0; });
}

void CombinedAdvertisementsService::Initialize() {
    for (const auto& info : *services_) info.Service->Initialize();
}

bool CombinedAdvertisementsService::IsAvailable() const {
    // False for an empty list, so Show refuses requests when no network was added.
    return std::any_of(services_->begin(), services_->end(), [](const auto& i) { return i.Service->IsAvailable(); });
}

bool CombinedAdvertisementsService::IsAdReady(AdType adType) const {
    return std::any_of(services_->begin(), services_->end(),
                       [adType](const auto& i) { return i.Service->IsAdReady(adType); });
}

void CombinedAdvertisementsService::Register(AdType adType, const std::string& adUnit) {
    // Networks get every registration, including a repeated one with another unit; the checks
    // below only guard the chain, which is created once per kind.
    for (const auto& info : *services_) info.Service->Register(adType, adUnit);
    if (adType == AdType::None || adUnit.empty() || adsTable_.count(adType)) return;
    // Only kinds 1 to 4 get a chain. A kind without a name is logged by its number.
    if (static_cast<int>(adType) < 1 || static_cast<int>(adType) > 4) {
        const std::string name = AdTypeName(adType);
        Log::Error("There is no type for " + (name.empty() ? std::to_string(static_cast<int>(adType)) : name) + "!");
        return;
    }
    auto chain = std::make_shared<CombinedAdvertisement>(services_, fallbackEvents_);
    adsTable_[adType] = chain;
    // Initialize makes the networks load this kind, so it comes after they were given the unit. It
    // also relies on the chain being owned by a shared_ptr for its weak pointers.
    chain->Initialize(adType);
}

void CombinedAdvertisementsService::Show(AdType adType, AdResultCallback resultCallback, const std::any& adEventData) {
    auto chain = ChainOf(adType);
    // A kind that was never registered has no chain and is answered with failure, just as when no
    // network is available.
    if (!IsAvailable() || !chain) {
        if (resultCallback) resultCallback(false, false, adType);
        return;
    }
    chain->Show(std::move(resultCallback), adEventData);
}

void CombinedAdvertisementsService::LoadAd(AdType adType) {
    if (auto chain = ChainOf(adType)) chain->LoadAd();
}

void CombinedAdvertisementsService::CloseAds(AdType adType) {
    if (auto chain = ChainOf(adType)) chain->Close();
}

bool CombinedAdvertisementsService::IsAdsShowing(AdType adType) const {
    // Asks the networks themselves rather than the chain, so an ad counts as showing whichever
    // network it belongs to.
    return std::any_of(services_->begin(), services_->end(),
                       [adType](const auto& i) { return i.Service->IsAdsShowing(adType); });
}

AdRect CombinedAdvertisementsService::GetBannerSize() const {
    // The first network in weight order that shows a banner gives the size; with no banner
    // showing, the rectangle is a default one.
    for (const auto& info : *services_)
        if (info.Service->IsAdsShowing(AdType::Banner)) return info.Service->GetBannerSize();
    return {};
}

std::shared_ptr<CombinedAdvertisement> CombinedAdvertisementsService::ChainOf(AdType adType) const {
    auto it = adsTable_.find(adType);
    return it == adsTable_.end() ? nullptr : it->second;
}

}  // namespace Voxtel::Ads
