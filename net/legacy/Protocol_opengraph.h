#pragma once
// The older share utility: an answer names an Open Graph address, which is
// then sent an empty POST (its answer is ignored).
//
// The address comes from a server answer, so it is followed only when its
// host is the configured one (LegacySettings::openGraphHost: the setting
// "opengraph_host", by default the game server's host) over http or https;
// any other address is refused with a log line.
#include <memory>
#include <optional>
#include <string>

#include "engine/http/HttpClient.h"

namespace FZ2::Legacy {

// The share answer.
struct JSON_OpenGraph {
    std::string url;
};

class Protocol_opengraph {
public:
    // The HTTP client for the follow-up POST; by default the engine's
    // HttpSystem's.
    explicit Protocol_opengraph(std::shared_ptr<engine::HttpClient> client = nullptr) : client_(std::move(client)) {}

    // Does nothing (kept for its callers' shape).
    void Request(int num, int level, int star);

    // On status 200: reads the answer (gunzipped, else as it came) as a
    // JSON_OpenGraph and, when its url is not empty and allowed, POSTs to it
    // with no fields. Any other status does nothing. Returns the follow-up
    // request when one was sent.
    engine::HttpOperationPtr Arrived_Callback(const engine::HttpRequest& request,
                                              const engine::HttpOperation& response);

    // The answer body gunzipped and read as UTF-8, or as it came when it is
    // not gzip.
    static std::string DecompressData(const engine::HttpOperation& response);
    // The share answer in the text; none (with a log line) when it is not a
    // JSON object or its url is not text.
    static std::optional<JSON_OpenGraph> Parse(const std::string& text);

private:
    std::shared_ptr<engine::HttpClient> Client();

    std::shared_ptr<engine::HttpClient> client_;
};

}  // namespace FZ2::Legacy
