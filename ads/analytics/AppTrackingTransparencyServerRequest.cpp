/*
 * Asks the publisher's server whether the tracking prompt is enabled and reduces every handled
 * outcome to one boolean. The settings are loaded first, from defaults overridden field by field
 * by an optional asset. Send then posts the form, and ReadAttEnable interprets the body once the
 * transport result and status have passed. The HTTP client is held weakly, so a request object
 * does not prolong its life.
 */
#include "ads/analytics/AppTrackingTransparencyServerRequest.h"

#include <nlohmann/json.hpp>

#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpClient.h"

using Voxtel::Util::Log;

namespace FZ2::Analytics {

namespace {

// Keeps the scheme and host and drops the path. The search starts 3 characters past the scheme's
// colon, beyond its two slashes, which would otherwise be taken for the start of the path. A text
// without a scheme is returned unchanged.
std::string HostOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

}  // namespace

// The defaults are filled in first, so each return below leaves usable settings, and a bad field
// falls back alone without discarding the other.
CommonConfigSettings CommonConfigSettings::Load() {
    CommonConfigSettings s;
    s.url = HostOf(BuildSet::ServerURL) + Path;
    s.caFile = BuildSet::ServerCAFile;
    auto asset = engine::Settings::Load("CommonConfig");
    if (!asset) return s;
    if (!asset->is_object()) {
        Log::Error("[CommonConfig] The CommonConfig settings are not an object; the defaults hold.");
        return s;
    }
    if (asset->contains("url")) {
        const auto& url = (*asset)["url"];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (url.is_string() && url.get<std::string>().rfind("https://", 0) == 0)
            s.url = url.get<std::string>();
        else
            Log::Error("[CommonConfig] Setting CommonConfig.url is not an https address; its default holds.");
    }
    if (asset->contains("timeout_seconds")) {
        const auto& t = (*asset)["timeout_seconds"];
        // Zero, negative numbers and numbers written as text are refused, which keeps the time-out
        // positive.
        if (t.is_number() && t.get<double>() > 0)
            s.timeoutSeconds = t.get<double>();
        else
            Log::Error("[CommonConfig] Setting CommonConfig.timeout_seconds is not a positive number; its default holds.");
    }
    return s;
}

// No value is returned only when the body is not a JSON object. A valid object without return_data
// or ATT_ENABLE is a plain false with no error text. The switch must be the integer 1: true, "1"
// and 1.0 all read as false.
std::optional<bool> ReadAttEnable(const std::string& body, std::string& error) {
    // The last argument turns parse exceptions off; malformed text yields a discarded value
    // instead, tested next.
    const auto root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    auto data = root.find("return_data");
    if (data == root.end() || !data->is_object()) return false;
    auto enable = data->find("ATT_ENABLE");
    return enable != data->end() && enable->is_number_integer() && enable->get<int64_t>() == 1;
}

AppTrackingTransparencyServerRequest::AppTrackingTransparencyServerRequest(CommonConfigSettings settings,
                                                                           std::weak_ptr<engine::HttpClient> http)
    : settings_(std::move(settings)), http_(std::move(http)) {}

std::string AppTrackingTransparencyServerRequest::PacketParam(const std::string& id,
                                                              const std::string& applicationVersion) {
    return nlohmann::ordered_json{{"game_index", id}, {"game_version", applicationVersion}}.dump();
}

void AppTrackingTransparencyServerRequest::Send(const std::string& id, const std::string& applicationVersion,
                                                std::function<void(bool)> callback) const {
    // Lets callers pass an empty callback, which would throw if it were invoked directly.
    auto done = [callback](bool enabled) {
        if (callback) callback(enabled);
    };
    auto http = http_.lock();
    // Here the callback runs before Send returns, so a caller must have its own state ready
    // beforehand.
    if (!http) {
        Log::Error("[CommonConfig] No HTTP client: the tracking prompt counts as disabled.");
        return done(false);
    }
    engine::HttpForm form;
    form.Add("packet_param", PacketParam(id, applicationVersion));
    engine::HttpRequest request = engine::HttpRequest::PostForm(settings_.url, std::move(form));
    request.Timeout(settings_.timeoutSeconds);
    if (!settings_.caFile.empty()) request.TrustCa(settings_.caFile);
    // The handler captures only the wrapped callback, not this object, which may therefore be
    // destroyed while the request is under way.
    http->Send(std::move(request), [done](const engine::HttpOperation& op) {
        const long status = op.Status();
        // A completed exchange can still carry an error status: a 404 with a successful transport
        // result is a failure here.
        if (op.Result() != engine::HttpResult::Success || status >= 400) {
            Log::Error("[CommonConfig] The tracking-permission switch failed: " +
                       (status > 0 ? "HTTP " + std::to_string(status) : std::string("no answer")));
            return done(false);
        }
        std::string error;
        auto enabled = ReadAttEnable(op.Text(), error);
        if (!enabled) Log::Warning("[CommonConfig] The tracking-permission switch's answer is unreadable: " + error);
        done(enabled.value_or(false));
    });
}

}  // namespace FZ2::Analytics
