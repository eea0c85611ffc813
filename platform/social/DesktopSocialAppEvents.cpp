#include "platform/social/DesktopSocialAppEvents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpSystem.h"

namespace platform {

DesktopSocialAppEvents::DesktopSocialAppEvents(SocialSignInOptions options) : options_(std::move(options)) {}

std::string DesktopSocialAppEvents::CustomEvents(const std::string& eventName, const AppEventParameters& parameters) {
    nlohmann::ordered_json event;
    event["_eventName"] = eventName;
    for (const auto& parameter : parameters) {
        const std::string& key = parameter.first;
        std::visit([&event, &key](const auto& v) { event[key] = v; }, parameter.second);
    }
    return nlohmann::ordered_json::array({event}).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DesktopSocialAppEvents::LogAppEvent(const std::string& eventName, const AppEventParameters& parameters) {
    const std::string events = CustomEvents(eventName, parameters);
    engine::Log::Info("Social app event: " + events);
    auto client = client_.lock();
    if (!client && engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) client = http->ClientPtr();
    if (!client || options_.graphUrl.empty()) return;
    engine::HttpForm form;
    form.Add("event", "CUSTOM_APP_EVENTS").Add("custom_events", events);
    auto request = engine::HttpRequest::PostForm(options_.graphUrl + "/app/activities", std::move(form));
    request.Timeout(options_.timeoutSeconds);
    if (!options_.caFile.empty()) request.TrustCa(options_.caFile);
    std::weak_ptr<bool> reported = failureReported_;
    client->Send(std::move(request), [reported](const engine::HttpOperation& op) {
        if (op.Succeeded()) return;
        auto flag = reported.lock();
        if (!flag || *flag) return;
        *flag = true;
        engine::Log::Warning("Social app events: the social service did not take an event (status " +
                             std::to_string(op.Status()) + ")");
    });
}

}  // namespace platform
