/*
 * Turns the server's raw answer records into the SDK's own value types and gives the enumerations
 * their text names. The constructors read the network structs field by field, converting kinds and
 * flags on the way, and a null record leaves the in-class defaults in place instead of failing.
 * Nothing here keeps a pointer to the source record afterwards.
 */
#include "ads/xpromo/data/CrossPromotionData.h"

#include "ads/xpromo/network/ResultData.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"

namespace Voxtel::CrossPromotion::Data {

using Utils::CrossPromotionLog;
using Utils::CrossPromotionLogHandler;

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::None: return "None";
        case AdType::Banner: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Reward: return "Reward";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. With no
    // default label, the compiler can warn when a new kind lacks a case.
    return "None";
}

const char* AdErrorTypeName(AdErrorType type) {
    switch (type) {
        case AdErrorType::NetworkError: return "NetworkError";
        case AdErrorType::NetworkResultEmpty: return "NetworkResultEmpty";
        case AdErrorType::NetworkResultException: return "NetworkResultException";
        case AdErrorType::NoAdData: return "NoAdData";
        case AdErrorType::NoAdResource: return "NoAdResource";
        case AdErrorType::NotSupportResource: return "NotSupportResource";
        case AdErrorType::ResourceNotPrepared: return "ResourceNotPrepared";
        case AdErrorType::TimeOutVideoPrepare: return "TimeOutVideoPrepare";
    }
    return "NetworkError";
}

AdInfo::AdInfo() : AdInfo(nullptr) {}

AdInfo::AdInfo(const Network::Data::AdData* record) {
    if (!record) {
        if (CrossPromotionLogHandler::DebugLog)
            CrossPromotionLog::Error("[VCrossPromotion.AdInfo] RequestResultData.AdData is null.");
        // The object stays usable: id 0, kind None, resource None and empty strings.
        return;
    }
    id_ = record->ad_id;
    destinationName_ = record->destination_app_name;
    landingType_ = record->landing_type;
    ladingDestination_ = record->landing_destination;
    impressionPostbackUrl_ = record->impression_postback;
    placementType_ = Utils::AdTypeUtils::ToAdType(record->placement_type);
    skippableTime_ = record->skippable_after;
    // Only exactly 1 starts muted: 1 gives true, while 0 or 2 gives false.
    startAsMute_ = record->start_as_muted == 1;
    resourceType_ = Utils::AdResourceTypeUtils::ToAdResourceType(record->resource_type);
    resourceUrl_ = record->resource_url;
}

AdPlacementRatio::AdPlacementRatio(const Network::Data::SessionResultData* answer) {
    // The order matters: the second test dereferences the pointer checked by the first.
    if (!answer || !answer->data) {
        if (CrossPromotionLogHandler::DebugLog)
            CrossPromotionLog::Error("[VCrossPromotion.AdPlacementRatio] SessionResultData is null.");
        return;
    }
    bannerRatio_ = answer->data->banner_placement_ratio;
    interstitialRatio_ = answer->data->interstitial_placement_ratio;
    rewardRatio_ = answer->data->reward_placement_ratio;
}

int32_t AdPlacementRatio::RatioOf(AdType type) const {
    switch (type) {
        case AdType::Banner: return bannerRatio_;
        case AdType::Interstitial: return interstitialRatio_;
        case AdType::Reward: return rewardRatio_;
        // Listed so that each enumerator has a case; it leaves the switch and shares the 0 below.
        case AdType::None: break;
    }
    return 0;
}

}  // namespace Voxtel::CrossPromotion::Data
