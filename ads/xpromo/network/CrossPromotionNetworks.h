#pragma once
// The cross-promotion server protocol: the start-up session (show ratios),
// the ad request (one house ad of a kind), the download of an ad's file and
// the fire-and-forget reports, each carried by one protocol object.
//
//   GET  <base>/session?<common>                 {"data":{"banner_placement_ratio",...}}
//   GET  <base>/request?<common>&ad_type=<kind>  {"data":{"banner":AdData|null,...}}
//   GET  <resource_url>                          written straight into a file
//   PUT  <base>/<loaded|impression|skip|finish|click>  JSON: common fields, ad_id[, params]
//   PUT  <impression_postback>/                  {}
//
// Common fields, in this order: device_model, os_version, app_version,
// sdk_version, screen_width, screen_height, timezone_offset_minutes, key,
// user_id. Query values are percent-encoded (a device model or user id with
// "&" or "=" in it cannot add fields). Every exchange has the settings'
// time-out, trusts the settings' authority, and refuses answers and files
// larger than the settings' limits. Only https addresses are fetched or
// posted to.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/xpromo/core/CrossPromotionInterfaces.h"

namespace engine {
class HttpClient;
class HttpOperation;
}  // namespace engine

namespace Voxtel::CrossPromotion::Network::Protocols {

using Fields = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The fields every request carries.
class BaseRequestData {
public:
    BaseRequestData(std::string key, std::optional<std::string> userId, const Core::CrossPromotionDevice& device);
    virtual ~BaseRequestData() = default;

    // Name and value in wire order; a value of none is a user id that is
    // none (empty in a query, null in a report body).
    virtual Fields ToDictionary() const;

    // The local offset from UTC in whole minutes, halves to the even one.
    static int32_t TimezoneOffsetMinutes(double offsetSeconds);

    std::string Key;
    std::optional<std::string> UserId;
    std::string DeviceModel;
    std::string OperationSystem;
    std::string ApplicationVersion;
    std::string SdkVersion;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    int32_t TimezoneOffset = 0;
};

}  // namespace Voxtel::CrossPromotion::Network::Protocols

namespace Voxtel::CrossPromotion::Network {

// The HTTP calls of the SDK, over the engine's client.
class ServerNetwork {
public:
    struct Settings {
        // Weak: the client keeps the callbacks of what is in flight, and they
        // keep these settings.
        std::weak_ptr<engine::HttpClient> http;
        std::string caFile;
        int64_t maxAnswerBytes = 0;
    };
    using Success = std::function<void(const std::string& body)>;
    using Failure = std::function<void(const std::string& error, const std::optional<std::string>& body)>;

    // GET of url with the fields as an escaped query; the body in memory.
    static void GetRequest(const Settings& settings, const std::string& url, const Protocols::Fields& parameters,
                           int timeOut, Success successCallback, Failure errorCallback);
    // GET of url into a file (failure gets no body).
    static void DownloadRequest(const Settings& settings, const std::string& url, const std::string& file,
                                int timeOut, int64_t maxBytes, std::function<void()> successCallback,
                                Failure errorCallback);
    // PUT of a JSON text with the JSON content type.
    static void PutRequest(const Settings& settings, const std::string& url, const std::string& json, int timeOut,
                           Success successCallback, Failure errorCallback);
};

// The client is held weakly: its owner (the engine) keeps it, and the
// requests in flight hold callbacks that reach back to this object, so a
// strong hold here would keep a client, and everything its requests hold,
// alive for ever once the SDK is let go mid-request.
class CrossPromotionNetworks : public Core::ICrossPromotionNetworks {
public:
    CrossPromotionNetworks(std::shared_ptr<engine::HttpClient> http, Core::CrossPromotionDevice device,
                           std::string caFile, int64_t maxAnswerBytes);

    Core::NetworkProtocolPtr SendSessionProtocol(const std::string& url, const std::string& key,
                                                 const std::optional<std::string>& userId, int timeOut,
                                                 std::function<void(const CrossPromotion::Data::AdPlacementRatio&)> successCallback,
                                                 Core::ErrorCallback errorCallback) override;
    Core::NetworkProtocolPtr SendRequestProtocol(const std::string& url, const std::string& key,
                                                 const std::optional<std::string>& userId, CrossPromotion::Data::AdType adType,
                                                 int timeOut, std::function<void(const Core::AdTable&)> successCallback,
                                                 Core::ErrorCallback errorCallback) override;
    Core::NetworkProtocolPtr SendDownloadProtocol(const std::string& url, const std::string& fileNameWithPath,
                                                  int timeOut, int64_t maxBytes, std::function<void()> successCallback,
                                                  Core::ErrorCallback errorCallback) override;
    Core::NetworkProtocolPtr SendAnalyticsProtocol(const std::string& url, const std::string& logType,
                                                   const std::string& key, const std::string& adId,
                                                   const std::optional<std::string>& userId,
                                                   const std::optional<std::map<std::string, std::string>>& parameters,
                                                   int timeOut) override;
    Core::NetworkProtocolPtr SendAnalyticsProtocol(const std::string& url, int timeOut) override;

private:
    ServerNetwork::Settings settings_;
    Core::CrossPromotionDevice device_;
};

}  // namespace Voxtel::CrossPromotion::Network
