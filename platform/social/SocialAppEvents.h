#pragma once
// The social network SDK's app-event logging: a named event, no value to
// sum, and its parameters in order (whole numbers, true/false or text). The
// SDK sends them on its own; nothing comes back. The desktop stand-in
// (DesktopSocialAppEvents) posts each event to the social service's
// "<graph>/app/activities".
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AppEventValue = std::variant<int, bool, std::string>;
using AppEventParameters = std::vector<std::pair<std::string, AppEventValue>>;

class ISocialAppEvents {
public:
    virtual ~ISocialAppEvents() = default;
    virtual void LogAppEvent(const std::string& eventName, const AppEventParameters& parameters) = 0;
};

}  // namespace platform
