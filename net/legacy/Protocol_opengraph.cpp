/*
 * Turns a share answer into at most one follow-up POST. Arrived_Callback checks the status,
 * unpacks and parses the body, compares the host and only then sends; a step that fails ends the
 * chain with a null result. The one piece of state is the HTTP client, which is fetched when first
 * needed.
 */
#include "net/legacy/Protocol_opengraph.h"

#include <nlohmann/json.hpp>

#include "app/util/Log.h"
#include "net/legacy/Gzip.h"
#include "net/legacy/LegacyHttp.h"
#include "net/legacy/LegacySettings.h"
#include "net/legacy/XTea.h"

namespace FZ2::Legacy {

void Protocol_opengraph::Request(int num, int level, int star) {
    (void)num;
    (void)level;
    (void)star;
}

std::shared_ptr<engine::HttpClient> Protocol_opengraph::Client() {
    // A client given to the constructor takes precedence; otherwise the shared one is fetched once
    // and kept.
    if (!client_) client_ = LegacyHttpClient();
    return client_;
}

std::string Protocol_opengraph::DecompressData(const engine::HttpOperation& response) {
    if (auto unpacked = Gunzip(response.Body())) return DecodeUtf8(*unpacked);
    return response.Text();
}

std::optional<JSON_OpenGraph> Protocol_opengraph::Parse(const std::string& text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Voxtel::Util::Log::Warning("[Protocol_opengraph] The share answer is not a JSON object; nothing is sent.");
        return std::nullopt;
    }
    JSON_OpenGraph result;
    // A missing or null url is not an error here: it leaves the url empty, and Arrived_Callback
    // then stops without a log line.
    if (auto it = json.find("url"); it != json.end() && !it->is_null()) {
        if (!it->is_string()) {
            Voxtel::Util::Log::Warning("[Protocol_opengraph] The share answer's url is not text; nothing is sent.");
            return std::nullopt;
        }
        result.url = it->get<std::string>();
    }
    return result;
}

engine::HttpOperationPtr Protocol_opengraph::Arrived_Callback(const engine::HttpRequest& request,
                                                              const engine::HttpOperation& response) {
    (void)request;
    if (response.Status() != 200) return nullptr;
    auto answer = Parse(DecompressData(response));
    if (!answer || answer->url.empty()) return nullptr;
    std::string allowed = LegacySettings::Load().openGraphHost;
    std::string host = HostOfUrl(answer->url);
    // The match is exact, so a subdomain of the allowed host is refused. The tests for empty keep
    // two missing hosts from counting as equal.
    if (host.empty() || allowed.empty() || host != allowed) {
        Voxtel::Util::Log::Warning("[Protocol_opengraph] Refused to post to \"" + answer->url +
                                   "\": only http(s) addresses on the host \"" + allowed + "\" are followed.");
        return nullptr;
    }
    return Client()->Send(engine::HttpRequest::PostForm(answer->url, engine::HttpForm()));
}

}  // namespace FZ2::Legacy
