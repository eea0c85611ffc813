#pragma once
// A test client of the stand-in game server that speaks the protocol by hand:
// the common form fields, the signed key of its login and the order counter
// of the answers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/StandinServer.h"

class StandinSession {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    StandinSession(const StandinServer& server, std::string provider, std::string identifier,
                   std::string accessToken = "")
        : server_(server),
          provider_(std::move(provider)),
          identifier_(std::move(identifier)),
          token_(std::move(accessToken)) {
        // A social login's token must be one the social service issued to
        // that user: set it up there.
        if (provider_ == "FACEBOOK" && !token_.empty())
            server_.AddSocialUser(identifier_, token_);
    }

    // The login; keeps its key and order. The whole answer.
    nlohmann::json Login() {
        auto answer = Send("m_json_auth.php", {{"bundle_id", "com.frimpo.two"}}, false);
        if (answer.contains("ca_mobile_auth")) signedKey_ = answer["ca_mobile_auth"].value("signed_key", "");
        return answer;
    }

    // A command with its own fields, the common fields, the signed key and
    // the order; the answer's order is kept. Empty JSON when the answer is
    // not JSON (the test fails).
    nlohmann::json Send(const std::string& script, Fields own, bool withKey = true,
                        const httplib::Headers& headers = {}) {
        Fields fields = std::move(own);
        fields.insert(fields.end(), {{"identifier", identifier_},
                                     {"device_id", deviceId_},
                                     {"device", "android"},
                                     {"userversion", "1.0.0"},
                                     {"provider", provider_}});
        if (!token_.empty()) fields.emplace_back("access_token", token_);
        fields.emplace_back("zip", "0");
        if (withKey && !signedKey_.empty()) fields.emplace_back("signed_key", signedKey_);
        fields.emplace_back("order", std::to_string(order_));
        auto res = server_.PostForm(script, fields, headers);
        lastStatus_ = res ? res->status : 0;
        if (!res || res->status != 200) return nlohmann::json();
        auto j = nlohmann::json::parse(res->body, nullptr, false);
        if (j.is_discarded()) {
            ADD_FAILURE() << script << " answered no JSON: " << res->body;
            return nlohmann::json();
        }
        if (j.contains("network_result") && j["network_result"].is_string()) {
            int r = std::atoi(j["network_result"].get<std::string>().c_str());
            if (r != 0 && r != -1) order_ = r;
        }
        return j;
    }

    nlohmann::json GameData(const nlohmann::json& report) {
        return Send("m_json_game_data.php", {{"game_data", nlohmann::json::array({report}).dump()}});
    }

    const std::string& SignedKey() const { return signedKey_; }
    void SetSignedKey(std::string key) { signedKey_ = std::move(key); }
    int Order() const { return order_; }
    void SetOrder(int order) { order_ = order; }
    int LastStatus() const { return lastStatus_; }
    const std::string& Identifier() const { return identifier_; }
    void SetDeviceId(std::string id) { deviceId_ = std::move(id); }

private:
    const StandinServer& server_;
    std::string provider_, identifier_, token_;
    std::string deviceId_ = "device-0001";
    std::string signedKey_;
    int order_ = 100;
    int lastStatus_ = 0;
};
