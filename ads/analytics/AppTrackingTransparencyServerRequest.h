#pragma once
// The publisher's switch for the platform's tracking-permission prompt: one
// form post to the common-configuration endpoint, answered true exactly when
// the answer's return_data.ATT_ENABLE is 1.
//
//   AppTrackingTransparencyServerRequest request(settings, http);
//   request.Send("3", "1.0.0", [](bool enabled) {...});
//
// It is the server switch AppTrackingTransparencyManager takes (ServerSwitch).
// Fault model: every request has a time-out and ends in exactly one
// callback; any failure (no answer, a status of 400 or more, a body that is
// not the answer) is false, the prompt then counts as disabled. A request
// failure writes one error line.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class HttpClient;
}

namespace FZ2::Analytics {

// Where the endpoint is: the settings asset "CommonConfig" ({"url": "https://...",
// "timeout_seconds": 10}); by default the path below on the game server's
// host (BuildSet::ServerURL), where the stand-in answers.
struct CommonConfigSettings {
    static constexpr const char* Path = "/integration-backend/Api/CommonConfig.php";
    std::string url;
    std::string caFile;
    double timeoutSeconds = 10.0;
    static CommonConfigSettings Load();
};

// The answer's switch: {"return_code": "...", "return_data": {"ATT_ENABLE": n}}.
// True only for ATT_ENABLE 1; none when the body is not such an object.
std::optional<bool> ReadAttEnable(const std::string& body, std::string& error);

class AppTrackingTransparencyServerRequest {
public:
    AppTrackingTransparencyServerRequest(CommonConfigSettings settings, std::weak_ptr<engine::HttpClient> http);
    // `callback(enabled)` runs once when the request ends (on the main thread).
    void Send(const std::string& id, const std::string& applicationVersion, std::function<void(bool)> callback) const;
    // {"game_index": id, "game_version": applicationVersion}
    static std::string PacketParam(const std::string& id, const std::string& applicationVersion);

private:
    CommonConfigSettings settings_;
    std::weak_ptr<engine::HttpClient> http_;
};

}  // namespace FZ2::Analytics
