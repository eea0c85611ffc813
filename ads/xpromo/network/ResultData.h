#pragma once
// The cross-promotion server's answers as records, read from JSON by member
// name: missing members keep their defaults (0, empty, none), unknown ones
// are ignored. A member of the wrong JSON type makes the whole answer
// unreadable (ReadError).
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "ads/xpromo/data/CrossPromotionData.h"

namespace Voxtel::CrossPromotion::Network::Data {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SessionResultData {
    struct Payload {
        int32_t banner_placement_ratio = 0;
        int32_t interstitial_placement_ratio = 0;
        int32_t reward_placement_ratio = 0;
    };
    std::optional<Payload> data;

    // Throws ReadError for a body that is not a JSON object of that shape.
    static SessionResultData Parse(const std::string& body);
};

struct AdData {
    int32_t ad_id = 0;
    std::string destination_app_name;
    std::string landing_type;
    std::string landing_destination;
    std::string impression_postback;
    std::string placement_type;
    int32_t skippable_after = 0;
    int32_t start_as_muted = 0;
    std::string resource_type;
    std::string resource_url;

    // Neither a resource nor a landing address.
    bool IsEmpty() const { return resource_url.empty() && landing_destination.empty(); }
};

struct RequestResultData {
    struct Payload {
        std::optional<AdData> banner;
        std::optional<AdData> interstitial;
        std::optional<AdData> reward;
    };
    std::optional<Payload> data;

    static RequestResultData Parse(const std::string& body);

    // The ads of the answer filed under their own placement type (members
    // looked at in the order banner, interstitial, reward; empty ones left
    // out). Throws ReadError when two ads carry the same placement type.
    std::map<CrossPromotion::Data::AdType, CrossPromotion::Data::AdInfoPtr> ToTable() const;
};

}  // namespace Voxtel::CrossPromotion::Network::Data
