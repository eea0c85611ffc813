#include "ads/xpromo/network/ResultData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Voxtel::CrossPromotion::Network::Data {

namespace {

using Json = nlohmann::json;

Json ParseObject(const std::string& body) {
    Json root;
    try {
        root = Json::parse(body);
    } catch (const Json::exception& e) {
        throw ReadError(e.what());
    }
    if (!root.is_object()) throw ReadError("the answer is not a JSON object");
    return root;
}

// A member that is missing or null keeps the default; any other JSON type
// than the field's makes the answer unreadable.
void Read(const Json& object, const char* name, int32_t& field) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_number_integer()) throw ReadError(std::string("\"") + name + "\" is not an integer");
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw ReadError(std::string("\"") + name + "\" is out of range");
    field = static_cast<int32_t>(value);
}

void Read(const Json& object, const char* name, std::string& field) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_string()) throw ReadError(std::string("\"") + name + "\" is not text");
    field = it->get<std::string>();
}

const Json* ObjectMember(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw ReadError(std::string("\"") + name + "\" is not an object");
    return &*it;
}

std::optional<AdData> ReadAd(const Json& payload, const char* name) {
    const Json* member = ObjectMember(payload, name);
    if (!member) return std::nullopt;
    AdData ad;
    Read(*member, "ad_id", ad.ad_id);
    Read(*member, "destination_app_name", ad.destination_app_name);
    Read(*member, "landing_type", ad.landing_type);
    Read(*member, "landing_destination", ad.landing_destination);
    Read(*member, "impression_postback", ad.impression_postback);
    Read(*member, "placement_type", ad.placement_type);
    Read(*member, "skippable_after", ad.skippable_after);
    Read(*member, "start_as_muted", ad.start_as_muted);
    Read(*member, "resource_type", ad.resource_type);
    Read(*member, "resource_url", ad.resource_url);
    return ad;
}

}  // namespace

SessionResultData SessionResultData::Parse(const std::string& body) {
    const Json root = ParseObject(body);
    SessionResultData out;
    if (const Json* data = ObjectMember(root, "data")) {
        Payload payload;
        Read(*data, "banner_placement_ratio", payload.banner_placement_ratio);
        Read(*data, "interstitial_placement_ratio", payload.interstitial_placement_ratio);
        Read(*data, "reward_placement_ratio", payload.reward_placement_ratio);
        out.data = payload;
    }
    return out;
}

RequestResultData RequestResultData::Parse(const std::string& body) {
    const Json root = ParseObject(body);
    RequestResultData out;
    if (const Json* data = ObjectMember(root, "data")) {
        Payload payload;
        payload.banner = ReadAd(*data, "banner");
        payload.interstitial = ReadAd(*data, "interstitial");
        payload.reward = ReadAd(*data, "reward");
        out.data = std::move(payload);
    }
    return out;
}

std::map<CrossPromotion::Data::AdType, CrossPromotion::Data::AdInfoPtr> RequestResultData::ToTable() const {
    std::map<CrossPromotion::Data::AdType, CrossPromotion::Data::AdInfoPtr> table;
    if (!data) return table;
    for (const std::optional<AdData>* member : {&data->banner, &data->interstitial, &data->reward}) {
        if (!*member || (*member)->IsEmpty()) continue;
        auto info = std::make_shared<const CrossPromotion::Data::AdInfo>(&**member);
        if (!table.emplace(info->PlacementType(), info).second)
            throw ReadError(std::string("two ads with the placement type \"") + (*member)->placement_type + "\"");
    }
    return table;
}

}  // namespace Voxtel::CrossPromotion::Network::Data
