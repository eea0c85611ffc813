#pragma once
// The game's HTTP client (game server, ads backend, analytics, cross-promotion,
// picture downloads).
//
// Everything runs on the main thread. Requests are libcurl "multi" transfers
// that make progress only inside HttpClient::Poll(), which the frame loop calls
// once per frame (HttpSystem does that); the client starts no threads. Several
// requests can be in flight at once. Connections are kept alive: later
// requests to the same host go over the ones earlier requests left open.
//
// Completion is reported two ways, both from Poll():
// - the callback given to Send, called once per request after the transfer
//   has been taken out of libcurl (so a callback may freely send new requests
//   or abort others);
// - the returned HttpOperation, an AsyncOperation a routine can co_await:
//   IsDone() turns true when the request has ended.
//
// TLS certificates and host names are always verified. Redirects are followed
// (up to 32); a request that starts on https follows only redirects to https
// (a redirect to plain http fails the request as a ConnectionError), a
// plain http request follows redirects to http or https. Answers are never
// decompressed here. Downloads to a file are flushed, renamed into place and
// the folder flushed, like the data folder's atomic writes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Files.h"
#include "engine/http/HttpRequest.h"

namespace engine {

// How a request ended.
enum class HttpResult {
    InProgress,           // not ended yet
    Success,              // an answer with a status below 400 arrived in full
    ConnectionError,      // no complete answer: refused, unknown host, TLS failure,
                          // connection lost mid-answer
    ProtocolError,        // an answer with status 400 or above (status and body kept)
    DataProcessingError,  // the answer came but could not be stored (download file)
    TimedOut,             // the time-out ran out, while connecting or later
    Aborted,              // HttpOperation::Abort, or the client was destroyed
};

const char* HttpResultName(HttpResult result);

class HttpClient;
namespace detail {
struct HttpClientState;
}

// One request, from Send until it ends. Shared between the client and the
// caller; the caller may drop its handle at any time (the request still runs
// and its callback is still called).
class HttpOperation : public AsyncOperation {
public:
    bool IsDone() const override { return result_ != HttpResult::InProgress; }
    // Share of the body received, when the server announced its length.
    float Progress() const override;
    // True when the request ended without success.
    bool Failed() const override { return IsDone() && result_ != HttpResult::Success; }
    // Why it failed ("Couldn't connect to server", "HTTP 500", ...); empty on success.
    std::string Error() const override { return error_; }

    HttpResult Result() const { return result_; }
    bool Succeeded() const { return result_ == HttpResult::Success; }
    // The answer's status code; 0 when no answer arrived.
    long Status() const { return status_; }
    // The answer was refused for its size (HttpRequest::MaxBodyBytes).
    bool BodyTooLarge() const { return bodyTooLarge_; }
    // The answer's body as received (empty for downloads to a file).
    const Bytes& Body() const { return body_; }
    std::string Text() const { return std::string(body_.begin(), body_.end()); }
    // The value of an answer header (last one wins, name case-insensitive);
    // empty when absent.
    std::string ResponseHeader(std::string_view name) const;
    const HttpRequest& Request() const { return request_; }
    const std::string& Url() const { return request_.url; }

    // Ends the request at once as Aborted (its callback runs on the next
    // Poll). Does nothing once the request has ended.
    void Abort();

private:
    friend struct detail::HttpClientState;
    explicit HttpOperation(HttpRequest request) : request_(std::move(request)) {}

    HttpRequest request_;
    HttpResult result_ = HttpResult::InProgress;
    long status_ = 0;
    bool bodyTooLarge_ = false;
    std::string error_;
    Bytes body_;
    std::vector<HttpHeader> responseHeaders_;
    int64_t received_ = 0;
    int64_t expected_ = 0;
    std::weak_ptr<detail::HttpClientState> client_;  // for Abort
};

using HttpOperationPtr = std::shared_ptr<HttpOperation>;
using HttpCallback = std::function<void(const HttpOperation&)>;

class HttpClient {
public:
    HttpClient();
    // Aborts every unfinished request: each ends as Aborted (so routines
    // waiting on it go on) and no callback is called any more, since the
    // objects they would reach may be going away with the client's owner.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request. The callback (may be empty) is called once, from a
    // later Poll, when the request ends in any way.
    HttpOperationPtr Send(HttpRequest request, HttpCallback onDone = {});

    // Moves every transfer on without blocking and delivers the completions.
    void Poll();

    // Requests started and not yet ended.
    size_t InFlight() const;

    // The certificate authorities (a PEM file) trusted for requests sent
    // from now on, instead of the system's; empty for the system's again.
    // For loopback TLS servers in tests: verification itself stays on.
    void SetTrustedCertificates(std::filesystem::path pemFile);

private:
    std::shared_ptr<detail::HttpClientState> state_;
};

}  // namespace engine
