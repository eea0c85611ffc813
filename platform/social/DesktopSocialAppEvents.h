#pragma once
// The desktop stand-in of the social network SDK's app-event logging: one
// form post per event to "<graph>/app/activities" with
//
//   event=CUSTOM_APP_EVENTS
//   custom_events=[{"_eventName": "<name>", "<key>": <value>, ...}]   (parameters in order)
//
// and one log line. The graph address and authority are the sign-in's
// (SocialSignInOptions).
//
// Events reach the service in the order they were logged: one post is in
// flight at a time and the next leaves when it has ended, whatever its
// outcome. Fire-and-forget otherwise: a failed post is not retried and is
// logged once a run as a warning. The waiting line is bounded (kMaxWaiting);
// past it the oldest waiting event is dropped, said once a run.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/http/HttpClient.h"
#include "platform/social/DesktopSocialSignIn.h"
#include "platform/social/SocialAppEvents.h"

namespace platform {

class DesktopSocialAppEvents : public ISocialAppEvents {
public:
    static constexpr std::size_t kMaxWaiting = 256;

    explicit DesktopSocialAppEvents(SocialSignInOptions options);
    void LogAppEvent(const std::string& eventName, const AppEventParameters& parameters) override;
    // The HTTP client to use (default: the engine's HttpSystem client).
    void SetHttpClient(std::weak_ptr<engine::HttpClient> client) { client_ = std::move(client); }
    // The custom_events field of one event.
    static std::string CustomEvents(const std::string& eventName, const AppEventParameters& parameters);

private:
    struct Line {
        std::deque<std::string> waiting;  // custom_events fields not sent yet
        bool inFlight = false;
        bool failureReported = false;
        bool dropReported = false;
    };
    static void SendNext(const std::shared_ptr<Line>& line, const std::shared_ptr<engine::HttpClient>& client,
                         const SocialSignInOptions& options);

    SocialSignInOptions options_;
    std::weak_ptr<engine::HttpClient> client_;
    std::shared_ptr<Line> line_ = std::make_shared<Line>();
};

}  // namespace platform
