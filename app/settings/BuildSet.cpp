/*
 * Keeps the game server's address and the certificate file path in static fields that start from
 * built-in values and may be replaced by ApplySettings. An address passes two tests before it is
 * stored: its ending, then IsAcceptedServerUrl, which takes the host out with HostOf and, for
 * plain http, asks IsLoopbackHost. A refused value is logged and the field keeps what it had.
 */
#include "app/settings/BuildSet.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/util/Log.h"
#include "engine/core/Settings.h"

#ifndef FRIMPO_STANDIN_CA_FILE
#define FRIMPO_STANDIN_CA_FILE ""
#endif

std::string BuildSet::ServerURL = BuildSet::kDefaultServerURL;
std::string BuildSet::ServerCAFile = FRIMPO_STANDIN_CA_FILE;

const char* BuildSet::DefaultServerCAFile() { return FRIMPO_STANDIN_CA_FILE; }

namespace {

// The host of "scheme://host[:port]/...", lower-cased; [::1] without brackets.
std::string HostOf(std::string_view url) {
    const size_t start = url.find("://");
    if (start == std::string_view::npos) return {};
    std::string_view rest = url.substr(start + 3);
    // Cut the path first, so that an '@' or ':' further on cannot be taken for part of the host.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // A user part is dropped: with localhost before the '@' and another name after it, the host is
    // the later name.
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string host;
    if (!rest.empty() && rest.front() == '[') {
        host = std::string(rest.substr(1, rest.find(']') == std::string_view::npos ? 0 : rest.find(']') - 1));
    } else {
        host = std::string(rest.substr(0, rest.find(':')));
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 in dotted form.
    int parts = 0;
    size_t at = 0;
    // `<=` gives a trailing dot one more pass, whose empty part is refused; after the last part
    // `at` is size + 1 and the loop ends.
    while (at <= host.size()) {
        const size_t dot = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, dot - at);
        // At most three digits reach std::stoi, so it can neither throw nor overflow.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        if (parts == 0 && part != "127") return false;
        ++parts;
        at = dot + 1;
    }
    return parts == 4;
}

}  // namespace

bool BuildSet::IsAcceptedServerUrl(const std::string& url, std::string& why) {
    if (url.rfind("https://", 0) == 0) {
        if (!HostOf(url).empty()) return true;
        why = "has no host";
        return false;
    }
    if (url.rfind("http://", 0) == 0) {
        if (IsLoopbackHost(HostOf(url))) return true;
        why = "is plain http to a host that is not loopback: the signed key would travel in clear";
        return false;
    }
    why = "is neither https nor loopback http";
    return false;
}

void BuildSet::ApplySettings() {
    auto settings = engine::Settings::Load("BuildSet");
    if (!settings || !settings->is_object()) return;
    // Read before ServerURL, whose absence or refusal returns early and would skip this field.
    if (settings->contains("ServerCAFile")) {
        const auto& ca = (*settings)["ServerCAFile"];
        if (ca.is_string())
            ServerCAFile = ca.get<std::string>();
        else
            Voxtel::Util::Log::Error("[BuildSet] ServerCAFile in the BuildSet settings is not text; kept " +
                                     ServerCAFile);
    }
    if (!settings->contains("ServerURL")) return;
    const auto& value = (*settings)["ServerURL"];
    constexpr std::string_view kPath = "/frimpo2_m/";
    if (!value.is_string()) {
        Voxtel::Util::Log::Error("[BuildSet] ServerURL in the BuildSet settings is not text; kept " + ServerURL);
        return;
    }
    std::string url = value.get<std::string>();
    // The length test comes first because the subtraction would wrap for a shorter address.
    if (url.size() < kPath.size() || url.compare(url.size() - kPath.size(), kPath.size(), kPath) != 0) {
        Voxtel::Util::Log::Error("[BuildSet] ServerURL \"" + url + "\" does not end in /frimpo2_m/; kept " + ServerURL);
        return;
    }
    if (std::string why; !IsAcceptedServerUrl(url, why)) {
        Voxtel::Util::Log::Error("[BuildSet] ServerURL \"" + url + "\" " + why + "; kept " + ServerURL);
        return;
    }
    ServerURL = url;
}
