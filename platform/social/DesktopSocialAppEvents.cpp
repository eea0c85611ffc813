/*
 * Turns each app event into JSON, logs it and passes it through a queue that posts one event at a
 * time. LogAppEvent starts the chain when nothing is in flight; from then on each completion
 * callback calls SendNext, until the queue is empty and inFlight is cleared. Callbacks hold the
 * shared Line weakly, so a post that ends after its owner has gone simply stops the chain.
 */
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
    // An event "win" without parameters gives [{"_eventName":"win"}]. Invalid UTF-8 is replaced,
    // where the default handler would throw.
    return nlohmann::ordered_json::array({event}).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DesktopSocialAppEvents::LogAppEvent(const std::string& eventName, const AppEventParameters& parameters) {
    std::string events = CustomEvents(eventName, parameters);
    engine::Log::Info("Social app event: " + events);
    auto client = client_.lock();
    if (!client && engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) client = http->ClientPtr();
    // With no client or no graph address the event is only logged, not queued for later.
    if (!client || options_.graphUrl.empty()) return;
    // Making room before the push holds the queue at 256 at most; the post in flight has already
    // left it and does not count.
    if (line_->waiting.size() >= kMaxWaiting) {
        line_->waiting.pop_front();
        if (!line_->dropReported) {
            line_->dropReported = true;
            engine::Log::Warning("Social app events: more than " + std::to_string(kMaxWaiting) +
                                 " events waiting to be sent; the oldest are dropped");
        }
    }
    line_->waiting.push_back(std::move(events));
    if (!line_->inFlight) SendNext(line_, client, options_);
}

void DesktopSocialAppEvents::SendNext(const std::shared_ptr<Line>& line,
                                      const std::shared_ptr<engine::HttpClient>& client,
                                      const SocialSignInOptions& options) {
    if (line->waiting.empty()) {
        line->inFlight = false;
        return;
    }
    line->inFlight = true;
    engine::HttpForm form;
    form.Add("event", "CUSTOM_APP_EVENTS").Add("custom_events", line->waiting.front());
    // Taken out before the outcome is known, which is why a failed post is not repeated.
    line->waiting.pop_front();
    auto request = engine::HttpRequest::PostForm(options.graphUrl + "/app/activities", std::move(form));
    request.Timeout(options.timeoutSeconds);
    if (!options.caFile.empty()) request.TrustCa(options.caFile);
    std::weak_ptr<Line> weakLine = line;
    std::weak_ptr<engine::HttpClient> weakClient = client;
    // The options are captured by value because the object that owns them may be gone when the
    // post ends.
    client->Send(std::move(request), [weakLine, weakClient, options](const engine::HttpOperation& op) {
        auto line = weakLine.lock();
        if (!line) return;
        if (!op.Succeeded() && !line->failureReported) {
            line->failureReported = true;
            engine::Log::Warning("Social app events: the social service did not take an event (status " +
                                 std::to_string(op.Status()) + ")");
        }
        auto client = weakClient.lock();
        if (!client) {
            // Clearing the flag lets a later LogAppEvent restart the line with the events still
            // waiting.
            line->inFlight = false;
            return;
        }
        SendNext(line, client, options);
    });
}

}  // namespace platform
