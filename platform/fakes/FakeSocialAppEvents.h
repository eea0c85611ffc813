#pragma once
// Social app events a test reads: every logged event in order.
#include <string>
#include <utility>
#include <vector>

#include "platform/social/SocialAppEvents.h"

namespace platform {

class FakeSocialAppEvents : public ISocialAppEvents {
public:
    std::vector<std::pair<std::string, AppEventParameters>> events;
    void LogAppEvent(const std::string& eventName, const AppEventParameters& parameters) override {
        events.emplace_back(eventName, parameters);
    }
};

}  // namespace platform
