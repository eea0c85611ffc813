#include "ads/backend/AdsBackendClient.h"

#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "engine/http/HttpClient.h"

using Voxtel::Util::Log;

namespace VoxtelAdsSDK {

std::string AdsSetting::GetGame(GameType type) {
    switch (type) {
        case GameType::Frimpo2: return "fz2";
        case GameType::Quosh: return "qsh";
        case GameType::Drimbell: return "drb";
        case GameType::Lantervo: return "ltv";
        case GameType::Etc: return "etc";
    }
    return "";
}

std::string AdsSetting::ServerTypeName(ServerType type) { return type == ServerType::Live ? "live" : "dev"; }

std::string AdsSetting::GetUserType(UserType type) {
    switch (type) {
        case UserType::Facebook: return "fb";
        case UserType::Guest: return "guest";
    }
    return "";
}

Context::Context(std::string u, GameType g, ServerType s, UserType t)
    : uid(std::move(u)),
      game(AdsSetting::GetGame(g)),
      platform("mobile"),
      server_type(AdsSetting::ServerTypeName(s)),
      user_type(AdsSetting::GetUserType(t)) {}

nlohmann::ordered_json Context::ToJson() const {
    return {{"uid", uid}, {"game", game}, {"platform", platform}, {"server_type", server_type}, {"user_type", user_type}};
}

}  // namespace VoxtelAdsSDK

namespace AdsResJson {

namespace {

// A member of the expected type, or its default when absent or null; a
// member of another type throws (the answer is refused).
template <class T>
T Get(const Json& object, const char* key, T fallback = {}) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not text");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" is not true or false");
    } else {
        if (!it->is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
    }
    return it->get<T>();
}

const Json& ObjectOf(const Json& object, const char* key) {
    static const Json empty = Json::object();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return empty;
    if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not an object");
    return *it;
}

Item ReadItem(const Json& j) {
    if (!j.is_object()) throw std::runtime_error("an item is not an object");
    Item item;
    item.raw = j;
    const Json& c = ObjectOf(j, "conditions");
    item.conditions = {Get<int64_t>(c, "clear"), Get<int64_t>(c, "fail"),        Get<int64_t>(c, "payer"),
                       Get<int64_t>(c, "play"),  Get<int64_t>(c, "time_remain"), Get<int64_t>(c, "time_total")};
    const Json& i = ObjectOf(j, "info");
    Info& info = item.info;
    info.Active = Get<bool>(i, "active");
    info.Id = Get<std::string>(i, "id");
    info.IdAosApp = Get<std::string>(i, "id_aos_app");
    info.IdAosUnit = Get<std::string>(i, "id_aos_unit");
    info.IdIosApp = Get<std::string>(i, "id_ios_app");
    info.IdIosUnit = Get<std::string>(i, "id_ios_unit");
    info.IdAosUnitForMax = Get<std::string>(i, "aos_max_adunit");
    info.IdIosUnitForMax = Get<std::string>(i, "ios_max_adunit");
    info.IdAosUnitForVoxtelMax = Get<std::string>(i, "aos_voxtel_max_adunit");
    info.IdIosUnitForVoxtelMax = Get<std::string>(i, "ios_voxtel_max_adunit");
    info.IdAmazonUnitForVoxtelMax = Get<std::string>(i, "amazon_max_adunit_voxtel");
    info.Type = Get<std::string>(i, "type");
    info.Type_1_8_0 = Get<std::string>(i, "type_1_8_0");
    if (auto r = j.find("rewards"); r != j.end() && !r->is_null()) {
        if (!r->is_array()) throw std::runtime_error("\"rewards\" is not a list");
        for (const Json& reward : *r) {
            if (!reward.is_object()) throw std::runtime_error("a reward is not an object");
            item.Rewards.push_back(
                {Get<int64_t>(reward, "item_id"), Get<std::string>(reward, "item_type"), Get<int64_t>(reward, "quantity")});
        }
    }
    return item;
}

}  // namespace

std::optional<AdsResData> Parse(const std::string& body, std::string& error) {
    const Json root = Json::parse(body, nullptr, false);
    if (root.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (root.is_null()) {
        error = "the answer is null";
        return std::nullopt;
    }
    try {
        if (!root.is_object()) throw std::runtime_error("the answer is not an object");
        AdsResData data;
        const Json& req = ObjectOf(root, "req");
        data.req = {Get<std::string>(req, "game"), Get<std::string>(req, "platform"), Get<std::string>(req, "server_type"),
                    Get<std::string>(req, "uid"), Get<std::string>(req, "user_type")};
        const Json& items = ObjectOf(ObjectOf(ObjectOf(root, "res"), "monetization"), "items");
        for (const auto& [key, item] : items.items()) data.Items.emplace_back(key, ReadItem(item));
        return data;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace AdsResJson

namespace VoxtelAdsSDK {

namespace {

bool SuccessStatus(long status) { return (status >= 200 && status <= 299) || status == 304; }

engine::HttpRequest Prepared(engine::HttpRequest request, const Endpoint& endpoint) {
    request.Header("Content-Type", "application/json").Timeout(endpoint.timeoutSeconds);
    if (!endpoint.caFile.empty()) request.TrustCa(endpoint.caFile);
    return request;
}

}  // namespace

std::string AdInfoRequest::Query(const Context& context) {
    engine::HttpForm query;
    query.Add("uid", context.uid)
        .Add("game", context.game)
        .Add("platform", context.platform)
        .Add("server_type", context.server_type)
        .Add("user_type", context.user_type);
    return query.UrlEncoded();
}

void AdInfoRequest::Send(const Endpoint& endpoint, const Context& context, Callback callback) {
    auto run = [callback](bool ok, std::optional<AdsResJson::AdsResData> data) {
        if (callback) callback(ok, std::move(data));
    };
    auto http = endpoint.http.lock();
    if (!http) {
        Log::Error("Callback_Response / Error : no HTTP client");
        return run(false, std::nullopt);
    }
    const std::string url = endpoint.baseUrl + "loadInfo";
    const std::string query = Query(context);
    if (StaticSet::IS_LOG_NETWORK) Log::Info("[Request] Url: " + url + " / Send : " + query);
    http->Send(Prepared(engine::HttpRequest::Get(url + "?" + query), endpoint), [run, url](const engine::HttpOperation& op) {
        const std::string body = op.Text();
        if (body.empty()) Log::Error("Callback_Response / Res is Empty!");
        if (StaticSet::IS_LOG_NETWORK)
            Log::Info("[Response] Url: " + url + ", Status: " + std::to_string(op.Status()) + " / Res: " + body + ",");
        switch (op.Result()) {
            case engine::HttpResult::Success:
            case engine::HttpResult::ProtocolError: {
                if (!SuccessStatus(op.Status())) return run(false, std::nullopt);
                std::string error;
                auto data = AdsResJson::Parse(body, error);
                if (!data) Log::Error("AdInfoRequest / Callback_Response / " + error);
                return run(data.has_value(), std::move(data));
            }
            case engine::HttpResult::TimedOut:
                Log::Error("Callback_Response / AdInfoRequest Timeout!");
                return run(false, std::nullopt);
            case engine::HttpResult::Aborted: return run(false, std::nullopt);
            default:
                Log::Error("Callback_Response / Error : " + body);
                return run(false, std::nullopt);
        }
    });
}

std::string AdRewardRequest::Body(const AdsResJson::Item& item) const {
    nlohmann::ordered_json body;
    body["context"] = context_.ToJson();
    body["req"] = item.raw;
    return body.dump();
}

void AdRewardRequest::Send(const AdsResJson::Item* item, Callback callback) const {
    auto run = [callback](bool ok) {
        if (callback) callback(ok);
    };
    auto http = endpoint_.http.lock();
    if (!item || context_.uid.empty() || !http) {
        Log::Error(std::string("AdRewardRequest / Context(") + (context_.uid.empty() ? "Null" : "Ok") + ", Item(" +
                   (item ? "Ok" : "Null") + ")" + (http ? "" : ", no HTTP client"));
        return run(false);
    }
    const std::string body = Body(*item);
    Log::Info("Send JSon : " + body);
    const std::string url = endpoint_.baseUrl + "requestAdReward";
    Log::Info("Request Url: " + url);
    http->Send(Prepared(engine::HttpRequest::PostJson(url, body), endpoint_), [run](const engine::HttpOperation& op) {
        Log::Info(std::string("Callback_Response / State : ") + engine::HttpResultName(op.Result()) +
                  ", Code: " + std::to_string(op.Status()));
        Log::Info("Callback_Respons / ResDataJson: " + op.Text());
        switch (op.Result()) {
            case engine::HttpResult::Success:
            case engine::HttpResult::ProtocolError: return run(SuccessStatus(op.Status()));
            case engine::HttpResult::TimedOut:
                Log::Error("Callback_Response / AdInfoRequest Timeout!");
                return run(false);
            case engine::HttpResult::Aborted: return run(false);
            default:
                Log::Error("AdInfoRequest / Callback_Response / Error: " + op.Text());
                return run(false);
        }
    });
}

}  // namespace VoxtelAdsSDK
