/*
 * Runs HTTP requests as libcurl multi transfers. Send wraps a request in an HttpOperation,
 * Configure sets up a curl handle for it, and the transfer then stays in
 * HttpClientState::transfers until libcurl reports its end. While curl_multi_perform runs,
 * OnHeader and OnBody fill the operation or the temporary download file. Finish turns the curl
 * code and status into an HttpResult, and End queues the callback, which Poll calls once libcurl's
 * work for that frame is over. HttpClient owns the shared state; an operation points back to it
 * only weakly.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
        case HttpResult::TimedOut: return "TimedOut";
        case HttpResult::Aborted: return "Aborted";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "Unknown";
}

namespace {

// Sizes are compared first because this form of std::equal reads as many characters from b as a
// has.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, so a char with its high bit set
               // has to pass through unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// libcurl hands over header lines with their line end, so CR and LF are cut at the back as well: "
// 42\r\n" becomes "42".
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    return url.size() >= scheme.size() && EqualsNoCase(url.substr(0, scheme.size()), scheme);
}

// Addresses in log lines lose their query: it may carry access tokens.
std::string UrlForLog(const std::string& url) { return url.substr(0, url.find('?')); }

// libcurl's global set-up has to come before its other calls; later clients in the process find it
// already done.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

float HttpOperation::Progress() const {
    if (IsDone()) return 1.0f;
    // Without a usable Content-Length there is nothing to divide by, so progress stays 0 until the
    // request ends.
    if (expected_ <= 0) return 0.0f;
    // Held at 0.99 until the result is set: 500 of 2000 bytes gives 0.25, and 2000 of 2000 still
    // gives 0.99. Only an ended request shows 1.
    return std::clamp(static_cast<float>(received_) / static_cast<float>(expected_), 0.0f, 0.99f);
}

std::string HttpOperation::ResponseHeader(std::string_view name) const {
    // Searched from the back, so the first match is the one that arrived last.
    for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it)
        if (EqualsNoCase(it->name, name)) return it->value;
    return {};
}

namespace detail {

// One request while libcurl works on it.
struct HttpTransfer {
    HttpOperationPtr op;
    HttpCallback onDone;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    // CURLOPT_POSTFIELDS does not copy the body, so it has to live here as long as the curl handle
    // uses it.
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Downloads to a file: the hidden temporary sibling being written.
    int fd = -1;
    fs::path tempPath;
    // Set by OnBody and OnHeader before they stop the transfer, so that Finish can tell a local
    // failure from a network one.
    bool writeFailed = false;
    std::string writeError;

    ~HttpTransfer() {
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
        DiscardTemp();
    }

    // May be called repeatedly. A non-empty tempPath means that the file is still ours to delete;
    // OpenTemp clears it when nothing was created, and CommitDownload once the file has its final
    // name.
    void DiscardTemp() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        if (!tempPath.empty()) {
            ::unlink(tempPath.c_str());
            tempPath.clear();
        }
    }
};

// Has to be owned by a shared_ptr: Send hands out weak references to it, and Poll holds a strong
// one while callbacks run.
struct HttpClientState : std::enable_shared_from_this<HttpClientState> {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<HttpTransfer>> transfers;  // in libcurl's hands
    // Ended requests whose callbacks have not run yet, in order of ending.
    std::vector<std::pair<HttpOperationPtr, HttpCallback>> ended;
    bool shutDown = false;
    fs::path trustedCertificates;  // empty: the system's authorities

    HttpClientState() {
        GlobalInitOnce();
        multi = curl_multi_init();
    }

    ~HttpClientState() {
        // The easy handles go before the multi handle they were added to. Left to member
        // destruction, they would be freed only after curl_multi_cleanup.
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<HttpTransfer*>(user);
        size_t n = size * count;
        const int64_t limit = t->op->request_.maxBodyBytes;
        // Checked before storing, so the chunk that would cross the limit is dropped whole. With a
        // limit of 1000 and 900 bytes received, a chunk of 200 is refused and one of 100 still
        // fits. This covers answers that announce no length.
        if (limit > 0 && t->op->received_ + static_cast<int64_t>(n) > limit) {
            t->writeFailed = true;
            t->op->bodyTooLarge_ = true;
            t->writeError = "The answer is larger than the limit of " + std::to_string(limit) + " bytes";
            // Any return value other than n makes libcurl end the transfer with a write error.
            return 0;
        }
        if (t->fd >= 0) {
            size_t done = 0;
            // write may take fewer bytes than asked, so the loop goes on from where it stopped; a
            // call interrupted by a signal is simply repeated.
            while (done < n) {
                ssize_t w = ::write(t->fd, data + done, n - done);
                if (w < 0) {
                    if (errno == EINTR) continue;
                    t->writeFailed = true;
                    t->writeError = std::string("Could not write the download: ") + std::strerror(errno);
                    return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
                }
                done += static_cast<size_t>(w);
            }
        } else {
            t->op->body_.insert(t->op->body_.end(), data, data + n);
        }
        t->op->received_ += static_cast<int64_t>(n);
        return n;
    }

    // Called by libcurl once for each header line, status lines and the closing blank line
    // included.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<HttpTransfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer starts (after a redirect or an interim 100): only
            // the last answer's headers count.
            t->op->responseHeaders_.clear();
            t->op->received_ = 0;
            t->op->expected_ = 0;
            if (t->fd >= 0) {
                // Truncating leaves the file offset where it was, so the seek is needed too;
                // otherwise the next write would leave a gap of zero bytes at the start.
                if (::ftruncate(t->fd, 0) != 0 || ::lseek(t->fd, 0, SEEK_SET) < 0) {
                    t->writeFailed = true;
                    t->writeError = "Could not restart the download file";
                    return 0;
                }
            } else {
                t->op->body_.clear();
            }
            return n;
        }
        auto colon = line.find(':');
        // Lines without a colon, such as the blank line that ends the headers, are accepted and
        // skipped. Returning n matters, as a smaller value would stop the transfer.
        if (colon == std::string_view::npos) return n;
        HttpHeader header{Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))};
        if (EqualsNoCase(header.name, "Content-Length")) {
            char* end = nullptr;
            long long length = std::strtoll(header.value.c_str(), &end, 10);
            // Taken only when the whole value is a positive number: "1200" counts, while "12x"
            // leaves the length unknown.
            if (end && *end == '\0' && length > 0) t->op->expected_ = length;
        }
        t->op->responseHeaders_.push_back(std::move(header));
        return n;
    }

    // Ends an operation (result and error set) and queues its callback.
    void End(const HttpOperationPtr& op, HttpCallback onDone, HttpResult result, std::string error) {
        op->result_ = result;
        op->error_ = std::move(error);
        ended.emplace_back(op, std::move(onDone));
    }

    // Creates the temporary file that OnBody writes to. It sits in the target's own folder so that
    // the later rename stays within one file system and replaces the target in a single step.
    bool OpenTemp(HttpTransfer& t, std::string& error) {
        const fs::path& target = t.op->request_.downloadPath;
        std::error_code ec;
        // The error code is not looked at: if the folder could not be made, the open below fails
        // and reports it.
        if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
        static std::mt19937_64 rng{std::random_device{}()};
        // For "pics/a.png" this gives a name like "pics/.a.png.download1234567". The random number
        // keeps downloads to the same target from sharing a file.
        t.tempPath = target.parent_path() /
                     ("." + target.filename().string() + ".download" + std::to_string(rng() % 1000000000ULL));
        t.fd = ::open(t.tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (t.fd < 0) {
            error = "Could not create " + t.tempPath.string() + ": " + std::strerror(errno);
            // Nothing was created, so DiscardTemp must find no path to delete.
            t.tempPath.clear();
            return false;
        }
        return true;
    }

    // Moves a finished download into place; false with an error text on failure.
    bool CommitDownload(HttpTransfer& t, std::string& error) {
        // The content is flushed before the rename; otherwise a power cut could leave the final
        // name on a file whose data never reached the disk.
        if (::fsync(t.fd) != 0 || ::close(t.fd) != 0) {
            t.fd = -1;
            error = std::string("Could not finish the download file: ") + std::strerror(errno);
            return false;
        }
        t.fd = -1;
        const fs::path& target = t.op->request_.downloadPath;
        if (::rename(t.tempPath.c_str(), target.c_str()) != 0) {
            error = "Could not replace " + target.string() + ": " + std::strerror(errno);
            // tempPath stays set here, so the DiscardTemp call in Finish removes the leftover
            // file.
            return false;
        }
        t.tempPath.clear();
        // The folder too, so a power cut cannot undo a finished download.
        fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            if (::fsync(dir) != 0) Log::Warning("Could not flush the folder " + folder.string());
            ::close(dir);
        }
        return true;
    }

    // Translates the request into curl options. On false the caller drops the transfer, whose
    // destructor frees whatever was set up so far.
    bool Configure(HttpTransfer& t, std::string& error) {
        const HttpRequest& r = t.op->request_;
        CURL* e = t.easy;
        // libcurl copies string options such as this one, so local strings may end with this
        // method. The request body, the header list and the error buffer are not copied and live
        // in the transfer.
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        // Keeps libcurl from using signals for its time-outs.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClientState::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpClientState::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        // Never weaken TLS: peers and host names are always verified.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // A private authority: the request's own, else the client's.
        const std::string authority = !r.caFile.empty() ? r.caFile.string() : trustedCertificates.string();
        if (!authority.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, authority.c_str());
        // Without this list libcurl would also accept other schemes it was built with, such as
        // file or ftp.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A request sent over TLS never goes on in the clear: its redirects
        // may only lead to https addresses.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(r.url) ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
        // Bodies come back as sent; callers unpack compressed answers.
        curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        // timeoutSeconds is a public field and Timeout() lets infinity through, so the value is
        // checked again here. Zero, negative, NaN and infinite values become the default, and
        // longer ones are cut to 86400.
        double seconds = std::isfinite(r.timeoutSeconds) && r.timeoutSeconds > 0
                             ? std::min(r.timeoutSeconds, 86400.0)
                             : kHttpDefaultTimeoutSeconds;
        // libcurl reads 0 as no time-out, hence the floor of 1: 2.5 seconds gives 2500, while
        // 0.0001 seconds rounds to 0 and becomes 1.
        long ms = std::max(1L, static_cast<long>(std::lround(seconds * 1000.0)));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        // Set as well because libcurl's own connect limit of 300 seconds would otherwise cut in
        // before a longer time-out.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        // Lets libcurl refuse an answer by its announced length before the body is read; Finish
        // sees that as CURLE_FILESIZE_EXCEEDED.
        if (r.maxBodyBytes > 0)
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));

        std::string ownContentType;
        // A GET never takes this branch; its form is urlencoded below. ownContentType stays empty
        // here because libcurl writes the multipart type itself, with the boundary it chose.
        if (r.hasForm && r.form.IsMultipart() && r.method != HttpMethod::Get) {
            t.mime = curl_mime_init(e);
            for (const auto& field : r.form.Fields()) {
                curl_mimepart* part = curl_mime_addpart(t.mime);
                curl_mime_name(part, field.name.c_str());
                // The size is passed along, so file bytes may contain zeros.
                curl_mime_data(part, field.value.data(), field.value.size());
                if (field.isFile) {
                    curl_mime_filename(part, field.fileName.c_str());
                    curl_mime_type(part, field.contentType.c_str());
                }
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
        } else if (r.hasForm || r.hasBody) {
            // A form wins over a raw body when both are set.
            if (r.hasForm) {
                t.postBody = r.form.UrlEncoded();
                ownContentType = "application/x-www-form-urlencoded";
            } else {
                t.postBody = r.body;
                ownContentType = r.contentType;
            }
            // With an explicit size the body may hold zero bytes; libcurl would otherwise measure
            // it as a C string.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
        }
        // Giving libcurl a body turns the request into a POST. These overrides change only the
        // method word, so a PUT, or a GET that carries a form, keeps its body.
        if (r.method == HttpMethod::Put) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        if (r.method == HttpMethod::Get && (r.hasForm || r.hasBody))
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "GET");

        // A type given by the caller replaces the default one; adding both would send two
        // Content-Type lines.
        bool callerSetsType = std::any_of(r.headers.begin(), r.headers.end(), [](const HttpHeader& h) {
            return EqualsNoCase(h.name, "Content-Type");
        });
        auto addHeader = [&t](const std::string& line) {
            t.headers = curl_slist_append(t.headers, line.c_str());
        };
        if (!ownContentType.empty() && !callerSetsType) addHeader("Content-Type: " + ownContentType);
        // No "Expect: 100-continue" round trip before larger bodies.
        addHeader("Expect:");
        for (const auto& h : r.headers) {
            // A line break would end the header early and turn the rest into a line of its own:
            // the value "a\r\nX: b" would go out as two headers.
            if (h.name.find_first_of(":\r\n") != std::string::npos ||
                h.value.find_first_of("\r\n") != std::string::npos) {
                error = "Refused header with a line break or colon in its name: " + h.name;
                return false;
            }
            // "Name;" is libcurl's way to send a header with an empty value.
            addHeader(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
        }
        // Only the pointer is stored, so the list stays with the transfer and is freed by its
        // destructor.
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

        // Done last, so a request refused above creates no folder and no file.
        if (r.download) {
            if (r.downloadPath.empty()) {
                error = "Refused download path";
                return false;
            }
            if (!OpenTemp(t, error)) return false;
        }
        return true;
    }

    // Failures to start are reported like any other end: the operation comes back already done,
    // and its callback waits in the ended queue for a Poll instead of running inside Send.
    HttpOperationPtr Send(HttpRequest request, HttpCallback onDone) {
        // The constructor is private and open to this struct as a friend, which std::make_shared
        // could not use.
        HttpOperationPtr op(new HttpOperation(std::move(request)));
        // Weak, so that an operation the caller keeps does not keep the client's state alive.
        op->client_ = weak_from_this();
        auto t = std::make_unique<HttpTransfer>();
        t->op = op;
        t->easy = curl_easy_init();
        std::string error;
        if (!multi || !t->easy) {
            End(op, std::move(onDone), HttpResult::ConnectionError, "Could not create the HTTP transfer");
            return op;
        }
        if (!Configure(*t, error)) {
            Log::Error("HTTP " + std::string(HttpMethodName(op->request_.method)) + " " +
                       UrlForLog(op->request_.url) + ": " + error);
            End(op, std::move(onDone), HttpResult::DataProcessingError, std::move(error));
            return op;
        }
        // Moved only now, because the failure paths above still need the callback for End.
        t->onDone = std::move(onDone);
        if (CURLMcode mc = curl_multi_add_handle(multi, t->easy); mc != CURLM_OK) {
            End(op, std::move(t->onDone), HttpResult::ConnectionError, curl_multi_strerror(mc));
            return op;
        }
        transfers.push_back(std::move(t));
        return op;
    }

    // Takes a transfer out of both the list and libcurl. The caller owns the result, and letting
    // go of it frees the handles and any temporary file. Null when the handle is not in the list.
    std::unique_ptr<HttpTransfer> Take(CURL* easy) {
        auto it = std::find_if(transfers.begin(), transfers.end(),
                               [easy](const auto& t) { return t->easy == easy; });
        if (it == transfers.end()) return nullptr;
        std::unique_ptr<HttpTransfer> t = std::move(*it);
        transfers.erase(it);
        curl_multi_remove_handle(multi, t->easy);
        return t;
    }

    // Expects a transfer that Take has already removed, then sets status, result and error and
    // queues the callback.
    void Finish(HttpTransfer& t, CURLcode code) {
        HttpOperation& op = *t.op;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        op.status_ = status;
        std::string error = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
        HttpResult result;
        if (code == CURLE_OK) {
            // libcurl counts any complete answer as CURLE_OK, so the status decides here: 304 is a
            // Success, while 404 is a ProtocolError with the text "HTTP 404".
            if (status >= 400) {
                result = HttpResult::ProtocolError;
                error = "HTTP " + std::to_string(status);
            } else {
                result = HttpResult::Success;
                error.clear();
            }
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            result = HttpResult::TimedOut;
        } else if (t.writeFailed) {
            result = HttpResult::DataProcessingError;
            error = t.writeError;
        } else if (code == CURLE_FILESIZE_EXCEEDED) {
            op.bodyTooLarge_ = true;
            result = HttpResult::DataProcessingError;
            error = "The answer is larger than the limit of " + std::to_string(op.request_.maxBodyBytes) + " bytes";
        } else {
            result = HttpResult::ConnectionError;
        }
        // The target is touched only on success, and a failed commit turns that success into a
        // DataProcessingError. After a good commit DiscardTemp finds nothing to do; otherwise it
        // deletes the partial file.
        if (t.fd >= 0) {
            if (result == HttpResult::Success) {
                if (!CommitDownload(t, error)) result = HttpResult::DataProcessingError;
            }
            t.DiscardTemp();
        }
        // Logged before End, which moves the error text away.
        if (result == HttpResult::DataProcessingError)
            Log::Error("HTTP download " + UrlForLog(op.request_.url) + ": " + error);
        op.received_ = std::max(op.received_, op.expected_);
        End(t.op, std::move(t.onDone), result, std::move(error));
    }

    void Poll() {
        auto keepAlive = shared_from_this();  // a callback may destroy the client
        if (multi && !transfers.empty()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Read before Take: removing the handle from the multi handle invalidates msg.
                CURLcode code = msg->data.result;
                if (auto t = Take(msg->easy_handle)) Finish(*t, code);
            }
        }
        // Callbacks run with libcurl idle; they may send or abort requests.
        auto ready = std::move(ended);
        ended.clear();
        for (auto& [op, onDone] : ready) {
            // Set when a callback has destroyed the client; the remaining callbacks are then
            // dropped.
            if (shutDown) break;
            if (onDone) onDone(*op);
        }
    }

    // Takes the transfer out at once, so libcurl does no more work for it. A partial download file
    // is deleted when the transfer goes out of scope here.
    void Abort(HttpOperation& op) {
        if (op.IsDone()) return;
        auto it = std::find_if(transfers.begin(), transfers.end(),
                               [&op](const auto& t) { return t->op.get() == &op; });
        if (it == transfers.end()) return;
        std::unique_ptr<HttpTransfer> t = Take((*it)->easy);
        End(t->op, std::move(t->onDone), HttpResult::Aborted, "Request aborted");
    }

    // Sets the results directly instead of through End, because no callback may follow. Callers
    // that still hold an operation see it as Aborted. A callback that is running right now lives
    // in Poll's local list, so clearing the queues does not destroy it.
    void ShutDown() {
        shutDown = true;
        for (auto& t : transfers) {
            curl_multi_remove_handle(multi, t->easy);
            t->op->result_ = HttpResult::Aborted;
            t->op->error_ = "Request aborted";
        }
        transfers.clear();
        ended.clear();
    }
};

}  // namespace detail

void HttpOperation::Abort() {
    // Once the client's state is gone the lock fails and nothing happens; ShutDown has by then
    // ended the unfinished requests.
    if (auto client = client_.lock()) client->Abort(*this);
}

HttpClient::HttpClient() : state_(std::make_shared<detail::HttpClientState>()) {}

// The state itself may outlive the client for a moment, when this runs inside a callback and Poll
// still holds a reference.
HttpClient::~HttpClient() { state_->ShutDown(); }

HttpOperationPtr HttpClient::Send(HttpRequest request, HttpCallback onDone) {
    return state_->Send(std::move(request), std::move(onDone));
}

void HttpClient::Poll() { state_->Poll(); }

// Ended requests whose callbacks are still waiting for a Poll are not counted.
size_t HttpClient::InFlight() const { return state_->transfers.size(); }

// Configure reads this path during Send, so requests already started keep the authority they began
// with.
void HttpClient::SetTrustedCertificates(fs::path pemFile) { state_->trustedCertificates = std::move(pemFile); }

}  // namespace engine
