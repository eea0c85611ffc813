/*
 * Logs the device in and spreads the answer over the session. Request drops the old signed key and
 * queues the login; Read turns the whole answer into a MobileAuthAnswer or throws; Response then
 * stores the account state, the key and the table versions, and may start the schema_data
 * download. The static _isNeedData carries the caller's wish from Request to Response, and the
 * subscribers hear of the outcome last.
 */
#include "net/login/Protocol_m_json_mobile_auth.h"

#include <map>

#include "app/boot/c_gv.h"
#include "app/consent/TrackingTransparency.h"
#include "app/util/Log.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "net/login/LoginAccountState.h"
#include "net/login/Protocol_m_json_schema_data.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// Made on first use, so a subscription from another file's static initialiser finds a ready map.
std::map<uint64_t, Protocol_m_json_mobile_auth::Subscriber>& Subscribers() {
    static std::map<uint64_t, Protocol_m_json_mobile_auth::Subscriber> list;
    return list;
}
// Starts at 1, which leaves 0 free to mean no subscription.
uint64_t nextSubscriber = 1;

// The list is moved out before the calls: a subscriber that subscribes again lands in the fresh
// list and waits for the next login, and the loop does not walk a map that changes under it.
void CallSubscribers(bool applied) {
    auto list = std::move(Subscribers());
    Subscribers().clear();
    for (auto& [id, subscriber] : list)
        if (subscriber) subscriber(applied);
}

}  // namespace

uint64_t Protocol_m_json_mobile_auth::SubscribeResponse(Subscriber subscriber) {
    Subscribers().emplace(nextSubscriber, std::move(subscriber));
    return nextSubscriber++;
}

void Protocol_m_json_mobile_auth::UnsubscribeResponse(uint64_t id) { Subscribers().erase(id); }

void Protocol_m_json_mobile_auth::ClearSubscribers() { Subscribers().clear(); }

uint32_t Protocol_m_json_mobile_auth::Request(bool isNeedData) {
    NetworkManager::Signed_Key.clear();
    if (!QueueIsOnline()) {
        Log::Info("Protocol_m_json_mobile_auth / offline: not requested");
        return 0;
    }
    // Set after the online check, so an offline call leaves the wish of an earlier login alone.
    _isNeedData = isNeedData;
    Data_Network record = MakeRecord("auth", ReservationType::Reservation, RequestType::MobileAuth);
    record.ResponseCallBack = kHandlerName;
    record.Properties.Set("bundle_id", AppIndexByBundleName::GetFrimpo2BundleIdentifier());
    if (!c_gv::AdvertisingID.empty()) record.Properties.Set("ad_id", c_gv::AdvertisingID);
    RequestCallbacks callbacks;
    // A login that never gets a usable answer still ends the waiting roads.
    callbacks.onFailure = [] { CallSubscribers(false); };
    return QueueRecord(std::move(record), std::move(callbacks));
}

MobileAuthAnswer Protocol_m_json_mobile_auth::Read(const std::string& text) {
    Json root = ParseAnswerObject(text);
    MobileAuthAnswer a;
    const Json* auth = ObjectMember(root, "ca_mobile_auth");
    if (!auth) throw AnswerError("ca_mobile_auth is missing");
    a.signedKey = TextMember(*auth, "signed_key").value_or("");
    if (a.signedKey.empty()) throw AnswerError("the login answer carries no signed key");
    if (const Json* user = ObjectMember(root, "user_data")) {
        a.userType = TextMember(*user, "type").value_or("");
        a.isFbLogin = IntMember(*user, "is_fb_login").value_or(0);
    }
    if (const Json* list = ArrayMember(root, "data_version_info")) {
        // ["spec_item","7"] gives the pair spec_item and 7; [] and ["spec_item"] are skipped,
        // while an entry that is no list refuses the whole login.
        for (const auto& pair : *list) {
            if (!pair.is_array()) throw AnswerError("a data_version_info entry is not a pair");
            if (pair.empty()) continue;
            auto texts = TextList(pair, "data_version_info entry");
            if (texts.size() < 2) continue;
            a.versions.emplace_back(texts[0], texts[1]);
        }
    }
    // Stays optional, like withdrawDay: absent means the value held so far is kept, which a
    // default of 0 could not express.
    a.networkResult = IntMember(root, "network_result");
    a.isFirstLogin = TextMember(root, "is_first_login").value_or("") == "1";
    a.showAppleLoginWarning = IntMember(root, "show_apple_login_warning").value_or(0);
    a.withdrawBtn = IntMember(root, "withdraw_btn").value_or(0);
    a.withdrawDay = IntMember(root, "withdraw_day");
    a.maxGameMap = IntMember(root, "max_game_map").value_or(0);
    return a;
}

void Protocol_m_json_mobile_auth::Response(NetworkAnswer& answer) {
    MobileAuthAnswer a;
    try {
        a = Read(answer.text);
    } catch (const std::exception& e) {
        Log::Error(std::string("Protocol_m_json_mobile_auth / the answer does not fit: ") + e.what());
        // Waiting subscribers are released before the rethrow; a failure reported after that finds
        // an empty list.
        CallSubscribers(false);
        throw;
    }
    if (auto auth = Ports::Port<ILoginAccountState>::Get()) {
        auth->SetAppleWarningStatus(a.showAppleLoginWarning);
        auth->SetUserAuthType(a.userType, a.isFbLogin);
    }
    NetworkManager::Signed_Key = a.signedKey;
    NetworkManager::IsFirstLogin = a.isFirstLogin;
    NetworkManager::IsWithdrawButtonEnable = a.withdrawBtn == 1;
    if (a.withdrawDay) NetworkManager::WithdrawDay = *a.withdrawDay;

    // Newer versions go to the staging copy; the map version and the
    // highest level are stored at once.
    auto request = LocalDataManager::ApplyServerTableVersions(a.versions, a.maxGameMap);
    if (a.networkResult) NetworkManager::SaveNetworkOrder(*a.networkResult);

    // The download is asked for with table names and local versions, so this has to follow the
    // staging call that works them out.
    if (_isNeedData) {
        FlagStatus::IS_NEED_RELOAD_AFTER_AUTH(true);
        Json map = Json::object();
        for (const auto& [name, local] : request) map[name] = local;
        Protocol_m_json_schema_data::Request(1, map.dump());
    }
    CallSubscribers(true);
}

}  // namespace FZ2::Network
