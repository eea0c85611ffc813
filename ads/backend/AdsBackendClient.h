#pragma once
// The client of the publisher's ads backend: loadInfo (GET, this player's
// ad configuration keyed by ad-event id) and requestAdReward (POST, claims
// one rewarded ad's reward). AdsDataMgr makes the requests and applies the
// answers; this only builds them, sends them and reads the answers.
//
//   VoxtelAdsSDK::AdInfoRequest::Send(endpoint, context, [](bool ok, std::optional<AdsResJson::AdsResData> data) {...});
//   VoxtelAdsSDK::AdRewardRequest claims(endpoint, context);
//   claims.Send(item, [](bool ok) {...});
//
// Every request ends with exactly one callback, on the main thread (from
// the HTTP client's Poll); failures reach the caller only as false. A
// success is a status of 200 to 299 or 304. A loadInfo body that is not an
// answer (not JSON, "null", a member of the wrong type) is logged and
// fails; a claim's body is not read.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class HttpClient;
}

namespace VoxtelAdsSDK {

enum class GameType : int32_t { Frimpo2 = 0, Quosh = 1, Drimbell = 2, Lantervo = 3, Etc = 4 };
enum class ServerType : int32_t { Dev = 0, Live = 1 };
enum class UserType : int32_t { Facebook = 0, Guest = 1 };

struct AdsSetting {
    // "fz2" for Frimpo2, the other titles' codes, "" outside 0 to 4.
    static std::string GetGame(GameType type);
    // "dev", "live".
    static std::string ServerTypeName(ServerType type);
    // "fb", "guest", "" for other values.
    static std::string GetUserType(UserType type);
};

// Who asks: sent with every request.
struct Context {
    std::string uid, game, platform, server_type, user_type;
    Context() = default;
    Context(std::string uid, GameType game, ServerType server, UserType user);
    nlohmann::ordered_json ToJson() const;
};

// Where the backend is: its base address (live or development, a setting)
// and the authority trusted for it.
struct Endpoint {
    std::string baseUrl;  // ends in "/"; "loadInfo" and "requestAdReward" are appended
    std::string caFile;
    double timeoutSeconds = 20.0;
    std::weak_ptr<engine::HttpClient> http;
};

}  // namespace VoxtelAdsSDK

namespace AdsResJson {

using Json = nlohmann::ordered_json;

struct Conditions {
    int64_t Clear = 0, Fail = 0, Payer = 0, Play = 0, TimeRemain = 0, TimeTotal = 0;
};

struct Info {
    bool Active = false;
    std::string Id, IdAosApp, IdAosUnit, IdIosApp, IdIosUnit, IdAosUnitForMax, IdIosUnitForMax,
        IdAosUnitForVoxtelMax, IdIosUnitForVoxtelMax, IdAmazonUnitForVoxtelMax, Type, Type_1_8_0;
};

struct Reward {
    int64_t ItemId = 0;
    std::string ItemType;
    int64_t Quantity = 0;
};

struct Item {
    Conditions conditions;
    Info info;
    std::vector<Reward> Rewards;
    // The item exactly as the backend sent it, every key kept: a claim sends it back.
    Json raw;
};

struct Req {
    std::string Game, Platform, ServerType, Uid, UserType;
};

struct AdsResData {
    Req req;
    // "res.monetization.items", in the answer's order.
    std::vector<std::pair<std::string, Item>> Items;
};

// Reads a loadInfo body; none (with `error` set) when it is not an answer.
// Missing members read as empty or 0; a member of the wrong type is an error.
std::optional<AdsResData> Parse(const std::string& body, std::string& error);

}  // namespace AdsResJson

namespace VoxtelAdsSDK {

class AdInfoRequest {
public:
    using Callback = std::function<void(bool success, std::optional<AdsResJson::AdsResData> data)>;
    // Sends loadInfo at once; the callback runs once when it ends.
    static void Send(const Endpoint& endpoint, const Context& context, Callback callback);
    // The query, in the backend's order, URL-encoded.
    static std::string Query(const Context& context);
};

class AdRewardRequest {
public:
    using Callback = std::function<void(bool success)>;
    AdRewardRequest(Endpoint endpoint, Context context) : endpoint_(std::move(endpoint)), context_(std::move(context)) {}
    // Claims the reward of one item; the callback runs once when it ends.
    void Send(const AdsResJson::Item* item, Callback callback) const;
    // {"context": ..., "req": the item as received}.
    std::string Body(const AdsResJson::Item& item) const;

private:
    Endpoint endpoint_;
    Context context_;
};

}  // namespace VoxtelAdsSDK
