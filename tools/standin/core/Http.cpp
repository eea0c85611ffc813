/*
 * Reads form bodies into ordered fields, writes answers plain or gzip-compressed, and applies the
 * faults a request names or meets. ReadForm gathers the whole body first, then fills the fields
 * from multipart parts or through ParseUrlEncoded. ApplyRequestFaults takes its faults from the
 * header or the shared switch and tells the caller whether to go on serving. ParseOutsideJson
 * bounds the nesting before it parses and reports bad text by a discarded value.
 */
#include "tools/standin/core/Http.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "tools/standin/core/Context.h"
#include "tools/standin/core/Faults.h"

namespace standin {

std::string FormFields::Get(const std::string& name) const {
    for (const auto& [n, v] : fields_)
        if (n == name) return v;
    return {};
}

// Get gives "" for a missing field and for an empty one alike; this tells them apart.
bool FormFields::Has(const std::string& name) const {
    for (const auto& f : fields_)
        if (f.first == name) return true;
    return false;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // Two hex digits make one byte: "%2F" gives 2 * 16 + 15 = 47, a slash. A cut or
            // non-hex escape such as "%4" or "%zz" goes to the last branch and stays as it stands.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

FormFields ParseUrlEncoded(const std::string& body) {
    FormFields form;
    size_t start = 0;
    while (start < body.size()) {
        size_t amp = body.find('&', start);
        std::string_view pair(body.data() + start, (amp == std::string::npos ? body.size() : amp) - start);
        if (!pair.empty()) {
            // The first "=" splits the pair, so "a=b=c" gives a the value "b=c". Decoding comes
            // after both splits; otherwise an escaped "&" or "=" inside a value would act as a
            // separator.
            size_t eq = pair.find('=');
            if (eq == std::string_view::npos)
                form.Add(Decode(pair), "");
            else
                form.Add(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return form;
}

std::optional<FormFields> ReadForm(const httplib::Request& req, const httplib::ContentReader& reader) {
    FormFields form;
    if (req.is_multipart_form_data()) {
        std::vector<std::pair<std::string, std::string>> parts;
        bool ok = reader(
            [&](const httplib::MultipartFormData& file) {
                parts.emplace_back(file.name, "");
                return true;
            },
            [&](const char* data, size_t length) {
                // The content of one part may come in several chunks, each appended to the part
                // opened last. Content before any part stops the read, and the form is refused.
                if (parts.empty()) return false;
                parts.back().second.append(data, length);
                return true;
            });
        if (!ok) return std::nullopt;
        for (auto& [n, v] : parts) form.Add(std::move(n), std::move(v));
        return form;
    }
    std::string body;
    bool ok = reader([&](const char* data, size_t length) {
        body.append(data, length);
        return true;
    });
    if (!ok) return std::nullopt;
    return ParseUrlEncoded(body);
}

std::string Gzip(const std::string& data) {
    z_stream zs{};
    // 15 is zlib's largest window; adding 16 asks for a gzip header and trailer instead of zlib's
    // own.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out;
    // The buffer is sized for the worst case so that a single Z_FINISH call can end the stream;
    // any other outcome gives an empty string.
    out.resize(deflateBound(&zs, data.size()) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    size_t produced = out.size() - zs.avail_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    out.resize(produced);
    return out;
}

void SetBody(httplib::Response& res, std::string body, bool gzip) {
    if (gzip) {
        // Not a type cpp-httplib compresses on its own, so the bytes stay ours.
        res.set_header("Content-Encoding", "gzip");
        res.set_content(Gzip(body), "application/octet-stream");
    } else {
        res.set_content(std::move(body), "application/json; charset=utf-8");
    }
}

void DropConnection(const httplib::Request& req) {
    // cpp-httplib gives a handler no socket: find ours among the process's
    // sockets by its two ports and shut it down, so the answer goes nowhere.
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        int fd = std::atoi(entry->d_name);
        // Skips the standard streams, and also "." and "..", which atoi turns into 0.
        if (fd <= 2) continue;
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof(local), peerLen = sizeof(peer);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        auto port = [](const sockaddr_storage& a) -> int {
            if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
            if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
            return -1;
        };
        // Both ports must match, since the local one is shared by other connections to this
        // server. The socket is shut down, not closed: the descriptor still belongs to
        // cpp-httplib, and closing it here could let its number be reused under the library.
        if (port(local) == req.local_port && port(peer) == req.remote_port) {
            ::shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    closedir(dir);
}

bool IsLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1" ||
           address.rfind("127.", 0) == 0;
}

nlohmann::json ParseOutsideJson(const std::string& text) {
    // Brackets outside strings, counted before any parsing: the parser and
    // the value's own copies and dumps recurse on nesting.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash hides the next character, so an escaped quote does not end the string
            // and expose its brackets to the count.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 64 open brackets pass and the 65th is refused, before the parser has seen the text.
            if (++depth > kMaxJsonDepth) return nlohmann::json(nlohmann::json::value_t::discarded);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // The last argument turns exceptions off, so callers must test is_discarded() before using the
    // value.
    return nlohmann::json::parse(text, nullptr, false);
}

bool ApplyRequestFaults(Context& ctx, const httplib::Request& req, httplib::Response& res, const std::string& command,
                        const std::string& malformedBody) {
    std::vector<Fault> faults;
    // A fault named in the header wins and leaves the armed ones unspent for a later request.
    if (auto named = req.get_header_value("X-Standin-Fault"); !named.empty()) {
        auto parsed = Fault::ParseList(named);
        if (!parsed) {
            res.status = 400;
            res.set_content(nlohmann::json{{"error", "unknown fault"}}.dump(), "application/json");
            return false;
        }
        faults = *parsed;
    } else {
        faults = ctx.faults.Take(command);
    }
    for (const auto& f : faults) {
        switch (f.kind) {
            // Faults act in list order: "slow:200,http:503" waits 200 ms and answers 503, while
            // "http:503,slow:200" answers without waiting.
            case Fault::Kind::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(f.number)); break;
            case Fault::Kind::Drop: DropConnection(req); return false;
            case Fault::Kind::HttpStatus: res.status = f.number; return false;
            case Fault::Kind::Malformed: res.set_content(malformedBody, "application/json"); return false;
            // The ca, result, gzip and applied kinds have no effect here, and the request is
            // served.
            default: break;
        }
    }
    return true;
}

}  // namespace standin
