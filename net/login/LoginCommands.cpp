#include "net/login/LoginCommands.h"

#include <algorithm>
#include <filesystem>

#include "app/popups/PopupManager.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/util/Log.h"
#include "data/codec/RecordFiles.h"
#include "data/keyvalue/DefineKey.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "net/login/Protocol_m_json_mobile_auth.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

void LoginWithData() {
    if (auto auth = FZ2::Ports::Port<FZ2::Ports::IAuthLogin>::Get())
        auth->Try_Auth(true);
    else
        Protocol_m_json_mobile_auth::Request(true);
}

}  // namespace

uint32_t Protocol_m_json_fb_login::Request() {
    if (RequestEvent) RequestEvent();
    return QueueRecord(MakeRecord("fb_login", ReservationType::Reservation, RequestType::FbLogin));
}

void Protocol_m_json_fb_login::Response(NetworkAnswer& answer) {
    std::optional<std::string> state;
    try {
        Json root = ParseAnswerObject(answer.text);
        state = TextMember(root, "state");
    } catch (const std::exception& e) {
        Log::Warning(std::string("Protocol_m_json_fb_login / the answer could not be read: ") + e.what());
        HideLoading();
        if (auto popups = Voxtel::Manager::Get<PopupManager>())
            popups->Show_MsgPopup_OK(kFailedTitle, e.what(), [] { LoginWithData(); });
        else
            LoginWithData();
        return;
    }
    if (state == "success") {
        LoginWithData();
        return;
    }
    Log::Warning("Protocol_m_json_fb_login / the social account was not bound (state \"" + state.value_or("") + "\")");
    HideLoading();
    auto popups = Voxtel::Manager::Get<PopupManager>();
    if (!popups) {
        LoginWithData();
        return;
    }
    popups->Show_MsgPopup_Choice(
        kFailedTitle, kFailedText,
        [] {
            if (RetrySocialLogin)
                RetrySocialLogin();
            else
                LoginWithData();
        },
        [] { LoginWithData(); });
}

uint32_t Protocol_m_json_apple_login::Request() {
    if (RequestEvent) RequestEvent();
    return QueueRecord(MakeRecord("apple_login", ReservationType::Reservation, RequestType::AppleLogin));
}

void Protocol_m_json_apple_login::Response(NetworkAnswer&) { Protocol_m_json_mobile_auth::Request(true); }

// ---- verify_identifier

std::string Protocol_m_json_verify_identifier::ReadLocalUid() {
    const std::string prefix = Tarnwick::LocalData::DefineKey::FileName_USER_INFO;
    std::vector<std::string> names;
    for (auto& name : engine::DataFolder::ListByPrefix(prefix))
        if (engine::DataFolder::IsPlainFileName(name)) names.push_back(name);
    if (names.empty()) return {};
    std::string chosen = names.front();
    if (names.size() >= 2) {
        std::vector<std::pair<std::filesystem::file_time_type, std::string>> byTime;
        for (const auto& n : names) {
            std::error_code ec;
            auto t = std::filesystem::last_write_time(engine::DataFolder::PathOf(n), ec);
            byTime.emplace_back(ec ? std::filesystem::file_time_type::min() : t, n);
        }
        std::sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        chosen = LocalDataManager::NewUserInfoCreated() ? byTime[1].second : byTime[0].second;
    }
    if (chosen.size() <= prefix.size()) return {};
    try {
        auto info = Tarnwick::LocalData::ProtoBufManager::DeserializeProtoObject<Tarnwick::LocalData::USER_INFO>(chosen);
        return info.uid.value_or("");
    } catch (const std::exception& e) {
        Log::Warning(std::string("Protocol_m_json_verify_identifier / the old profile could not be read: ") + e.what());
        return {};
    }
}

std::string Protocol_m_json_verify_identifier::AuthKey(const std::string& uid, const std::string& deviceId) {
    int64_t value = 0;
    try {
        size_t used = 0;
        value = std::stoll(uid, &used);
        if (used != uid.size()) value = 0;
    } catch (const std::exception&) {
        value = 0;
    }
    const int64_t modulus = AuthKeyModulus > 0 ? AuthKeyModulus : 1;
    int64_t key = value % modulus;
    for (char c : deviceId)
        if (c >= '0' && c <= '9') key += c - '0';
    return std::to_string(key);
}

void Protocol_m_json_verify_identifier::Finish() {
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

uint32_t Protocol_m_json_verify_identifier::Request(std::function<void()> done) {
    done_ = std::move(done);
    const std::string uid = ReadLocalUid();
    if (uid.empty()) {
        Log::Info("Protocol_m_json_verify_identifier / no old profile on this device; nothing to migrate");
        Finish();
        return 0;
    }
    Data_Network record = MakeRecord("verify_identifier", ReservationType::Direct, RequestType::VerifyIdentifier);
    record.Properties.Set("uid", uid);
    record.Properties.Set("auth_key", AuthKey(uid, LocalDataManager::GetDeviceId()));
    RequestCallbacks callbacks;
    callbacks.onFailure = [] { Finish(); };
    return QueueRecord(std::move(record), std::move(callbacks));
}

void Protocol_m_json_verify_identifier::Response(NetworkAnswer& answer) {
    ResponseData data;
    try {
        Json root = ParseAnswerObject(answer.text);
        if (auto it = root.find("status"); it != root.end() && it->is_number_integer()) data.status = *it;
        data.service_provider = TextMember(root, "service_provider").value_or("");
        data.device_id = TextMember(root, "device_id").value_or("");
    } catch (const std::exception& e) {
        Log::Warning(std::string("Protocol_m_json_verify_identifier / the answer could not be read: ") + e.what());
        Finish();
        return;
    }
    if (data.status != static_cast<int32_t>(ResponseStatus::Success)) {
        Log::Info("Protocol_m_json_verify_identifier / no migration (status " + std::to_string(data.status) + ")");
        Finish();
        return;
    }
    if (!data.device_id.empty()) LocalDataManager::SetDeviceId(data.device_id);
    if (data.service_provider == "FACEBOOK" && SocialLogin && !(IsSocialLogin && IsSocialLogin())) {
        SocialLogin([] { Finish(); });
    } else if (data.service_provider == "APPLE" && AppleLogin && !(IsAppleLogin && IsAppleLogin())) {
        AppleLogin([] { Finish(); });
    } else {
        Finish();
    }
}

}  // namespace FZ2::Network
