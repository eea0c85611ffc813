/*
 * Turns a settings value into the start of the attribution SDK, and passes log lines and caught
 * exceptions on to the analytics service. Both sides look up their platform service at the moment
 * of use and do nothing when it is null.
 */
#include "app/bridges/AdjustComponent.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "app/util/Log.h"
#include "engine/core/Settings.h"
#include "platform/Platform.h"

std::string AdjustComponent::AppToken() {
    auto settings = engine::Settings::Load(kSettingsAsset);
    if (!settings || !settings->is_object()) return {};
    auto it = settings->find("app_token");
    if (it == settings->end()) return {};
    // Tested before the read because get<std::string>() throws on any other JSON type. A number
    // such as 123 gives the log line and an empty token, which keeps attribution off in Awake.
    if (!it->is_string()) {
        Voxtel::Util::Log::Error("[AdjustComponent] The setting app_token is not text; no token is used.");
        return {};
    }
    return it->get<std::string>();
}

void AdjustComponent::Awake() {
    platform::AttributionConfig config;
    config.appToken = AppToken();
    if (config.appToken.empty()) {
        Voxtel::Util::Log::Info("[AdjustComponent] No attribution app token is set; attribution stays off.");
        return;
    }
    config.environment = platform::AttributionEnvironment::Production;
    config.logLevel = platform::AttributionLogLevel::Info;
    if (const auto& attribution = platform::Platform::Get().attribution) attribution->Start(config);
}

void FirebaseCrashlyticsLog::LogMessage(const std::string& message) {
    if (const auto& analytics = platform::Platform::Get().analytics) analytics->LogMessage(message);
}

void FirebaseCrashlyticsLog::LogException(const std::exception& exception) {
    if (const auto& analytics = platform::Platform::Get().analytics) analytics->RecordException(exception);
}
