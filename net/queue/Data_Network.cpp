/*
 * Keeps a request's form fields as an ordered list and converts the whole record to and from JSON
 * text. Both directions use ordered_json, so the fields keep their order through a save and a
 * load. Enums are saved as numbers. Loading fills missing or null values with defaults and turns
 * parse and type errors into nullopt with a reason.
 */
#include "net/queue/Data_Network.h"

#include <nlohmann/json.hpp>

namespace FZ2::Network {

using Json = nlohmann::ordered_json;

// The linear search keeps names unique: setting a, b and then a again leaves a first, with its new
// value.
void FormFields::Set(std::string name, std::string value) {
    for (auto& entry : entries_) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

// The pointer leads into entries_, so a later Set may change the value behind it or, when the
// vector grows, leave it dangling. Null means the name is absent, which is not the same as an
// empty value.
const std::string* FormFields::Find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

std::vector<std::string> FormFields::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
}

namespace {

Json FieldsToJson(const FormFields& fields) {
    Json object = Json::object();
    for (const auto& [name, value] : fields.Entries()) object[name] = value;
    return object;
}

// Form values are text, so a number 5 becomes "5" and a null becomes "null" instead of failing the
// load. Anything but an object gives an empty set.
FormFields FieldsFromJson(const Json& object) {
    FormFields fields;
    if (!object.is_object()) return fields;
    for (auto it = object.begin(); it != object.end(); ++it)
        fields.Set(it.key(), it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
    return fields;
}

// The fallback covers only missing and null values. One that cannot be converted, such as text
// where a number belongs, makes get throw, and FromJson then rejects the whole record.
template <typename T>
T Read(const Json& object, const char* name, T fallback) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return fallback;
    return it->get<T>();
}

}  // namespace

std::string Data_Network::ToJson() const {
    Json j = Json::object();
    j["Error"] = Error;
    j["PostData"] = FieldsToJson(PostData);
    j["ApiURL"] = ApiURL;
    j["CallResponseDelegate"] = CallResponseDelegate;
    j["ProgressDelegate"] = ProgressDelegate;
    j["UploadProgressDelegate"] = UploadProgressDelegate;
    j["Type"] = Type;
    j["isWithdrawNetworkRequest"] = isWithdrawNetworkRequest;
    j["Idx"] = Idx;
    j["mNetworkStateType"] = static_cast<int32_t>(mNetworkStateType);
    j["mReservationType"] = static_cast<int32_t>(mReservationType);
    j["Url"] = Url;
    j["Properties"] = FieldsToJson(Properties);
    j["ResponseCallBack"] = ResponseCallBack;
    // Left out while 0; FromJson reads the missing field back as 0.
    if (Order != 0) j["Order"] = Order;
    return j.dump();
}

std::optional<Data_Network> Data_Network::FromJson(std::string_view text, std::string* error) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        Data_Network r;
        r.Error = Read<int32_t>(j, "Error", 0);
        if (j.contains("PostData")) r.PostData = FieldsFromJson(j["PostData"]);
        r.ApiURL = Read<std::string>(j, "ApiURL", "");
        r.CallResponseDelegate = Read<std::string>(j, "CallResponseDelegate", "");
        r.ProgressDelegate = Read<std::string>(j, "ProgressDelegate", "");
        r.UploadProgressDelegate = Read<std::string>(j, "UploadProgressDelegate", "");
        r.Type = Read<int32_t>(j, "Type", 0);
        r.isWithdrawNetworkRequest = Read<bool>(j, "isWithdrawNetworkRequest", false);
        r.Idx = Read<uint32_t>(j, "Idx", 0);
        r.mNetworkStateType = static_cast<NetworkStateType>(Read<int32_t>(j, "mNetworkStateType", 0));
        // A record without a kind loads as 2 (Reservation). A kind such as 4 or -1 is refused
        // before the cast, so the enum holds only its named values.
        const int32_t kind = Read<int32_t>(j, "mReservationType", 2);
        if (kind < 0 || kind > 3) throw std::runtime_error("unknown reservation kind " + std::to_string(kind));
        r.mReservationType = static_cast<ReservationType>(kind);
        r.Url = Read<std::string>(j, "Url", "");
        if (j.contains("Properties")) r.Properties = FieldsFromJson(j["Properties"]);
        r.ResponseCallBack = Read<std::string>(j, "ResponseCallBack", "");
        r.Order = Read<int32_t>(j, "Order", 0);
        return r;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Data_Network::ScriptName() const {
    std::string last = Url.substr(Url.find_last_of('/') == std::string::npos ? 0 : Url.find_last_of('/') + 1);
    constexpr std::string_view kPhp = ".php";
    if (last.size() >= kPhp.size() && last.compare(last.size() - kPhp.size(), kPhp.size(), kPhp) == 0)
        last.resize(last.size() - kPhp.size());
    return last;
}

}  // namespace FZ2::Network
