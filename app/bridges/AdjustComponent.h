#pragma once
// Starts the attribution SDK (platform::Platform::Get().attribution) when it
// is created, with the app's token, the production environment and the log
// level Info. The token is a setting: the "Attribution" settings asset's
// text "app_token" (empty by default: attribution then stays off, with a
// log line).
#include <exception>
#include <string>

#include "engine/core/Component.h"

class AdjustComponent : public engine::Component {
public:
    static constexpr const char* kSettingsAsset = "Attribution";

    // The token from the settings ("" when none is set).
    static std::string AppToken();

protected:
    void Awake() override;
};

// The crash reporter's log (the analytics SDK's crash side).
class FirebaseCrashlyticsLog {
public:
    // Adds a line to the crash reporter's log.
    static void LogMessage(const std::string& message);
    // Records a caught exception there.
    static void LogException(const std::exception& exception);
};
