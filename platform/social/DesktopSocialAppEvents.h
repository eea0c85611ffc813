#pragma once
// The desktop stand-in of the social network SDK's app-event logging: one
// form post per event to "<graph>/app/activities" with
//
//   event=CUSTOM_APP_EVENTS
//   custom_events=[{"_eventName": "<name>", "<key>": <value>, ...}]   (parameters in order)
//
// and one log line. The graph address and authority are the sign-in's
// (SocialSignInOptions). Fire-and-forget: a failed post is logged once a run
// as a warning, and events are never held back.
#include <memory>
#include <string>

#include "engine/http/HttpClient.h"
#include "platform/social/DesktopSocialSignIn.h"
#include "platform/social/SocialAppEvents.h"

namespace platform {

class DesktopSocialAppEvents : public ISocialAppEvents {
public:
    explicit DesktopSocialAppEvents(SocialSignInOptions options);
    void LogAppEvent(const std::string& eventName, const AppEventParameters& parameters) override;
    // The HTTP client to use (default: the engine's HttpSystem client).
    void SetHttpClient(std::weak_ptr<engine::HttpClient> client) { client_ = std::move(client); }
    // The custom_events field of one event.
    static std::string CustomEvents(const std::string& eventName, const AppEventParameters& parameters);

private:
    SocialSignInOptions options_;
    std::weak_ptr<engine::HttpClient> client_;
    std::shared_ptr<bool> failureReported_ = std::make_shared<bool>(false);
};

}  // namespace platform
