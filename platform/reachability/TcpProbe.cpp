/*
 * Makes one TCP connect through libcurl's multi interface, in which a call does the work that is
 * ready and returns. The constructor sets up the handles and takes the first step; the owner then
 * calls Progress until the state leaves Running. Connected and Failed are final, and later calls
 * return them without touching libcurl.
 */
#include "platform/reachability/TcpProbe.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace platform {

// libcurl wants the easy handle removed from the multi before either is cleaned up. The checks let
// a constructor that stopped halfway be undone by the same code.
struct TcpProbe::Handles {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    bool added = false;
    ~Handles() {
        if (multi && easy && added) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

TcpProbe::TcpProbe(const std::string& host, uint16_t port, double timeoutSeconds)
    : handles_(std::make_unique<Handles>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    handles_->multi = curl_multi_init();
    handles_->easy = curl_easy_init();
    if (!handles_->multi || !handles_->easy) {
        state_ = State::Failed;
        error_ = "the connection library could not start";
        return;
    }
    // An IPv6 literal needs brackets in the address.
    std::string hostPart = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    // The scheme only completes the URL: with CONNECT_ONLY the transfer ends once the connection
    // stands.
    std::string url = "http://" + hostPart + ":" + std::to_string(port) + "/";
    // 2.5 s becomes 2500 ms.
    long timeoutMs = static_cast<long>(std::lround((timeoutSeconds > 0 ? timeoutSeconds : 3.0) * 1000.0));

    CURL* e = handles_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Stops libcurl from using signals for time-outs, which mix badly with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A probe ended while its name lookup still runs (the time-out, or the
    // probe destroyed) leaves the lookup thread to finish on its own instead
    // of waiting for it on the main thread.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    if (curl_multi_add_handle(handles_->multi, e) != CURLM_OK) {
        state_ = State::Failed;
        error_ = "the connection library refused the probe";
        return;
    }
    handles_->added = true;
    Progress();
}

TcpProbe::~TcpProbe() = default;

TcpProbe::State TcpProbe::Progress() {
    if (state_ != State::Running) return state_;
    int running = 0;
    CURLMcode mc = curl_multi_perform(handles_->multi, &running);
    if (mc != CURLM_OK) {
        state_ = State::Failed;
        error_ = curl_multi_strerror(mc);
        return state_;
    }
    int queued = 0;
    // The running count does not tell success from failure; the result comes as a DONE message.
    // Without one the state stays Running.
    while (CURLMsg* msg = curl_multi_info_read(handles_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != handles_->easy) continue;
        if (msg->data.result == CURLE_OK) {
            state_ = State::Connected;
        } else {
            state_ = State::Failed;
            error_ = curl_easy_strerror(msg->data.result);
        }
    }
    return state_;
}

}  // namespace platform
