/*
 * Builds HttpRequest values and encodes form fields for them. The named constructors fill in
 * method, address and body, the chained setters adjust the result, and no network work happens
 * here. HttpForm keeps its fields as given; UrlEncoded turns them into text when a query or body
 * is needed, while multipart bodies are built from Fields by the HTTP client.
 */
#include "engine/http/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
    }
    return "GET";
}

HttpForm& HttpForm::Add(std::string name, std::string value) {
    fields_.push_back(Field{std::move(name), std::move(value), false, {}, {}});
    return *this;
}

HttpForm& HttpForm::AddFile(std::string name, const Bytes& data, std::string fileName,
                            std::string contentType) {
    fields_.push_back(Field{std::move(name), std::string(data.begin(), data.end()), true,
                            std::move(fileName), std::move(contentType)});
    return *this;
}

HttpForm& HttpForm::UseMultipart(bool on) {
    multipart_ = on;
    return *this;
}

bool HttpForm::IsMultipart() const {
    // One file part is enough, even after UseMultipart(false), because only multipart can carry
    // it.
    return multipart_ || std::any_of(fields_.begin(), fields_.end(),
                                     [](const Field& f) { return f.isFile; });
}

std::string UrlEscape(std::string_view text) {
    // For a length of 0 libcurl would measure the text with strlen, and an empty view may have no
    // valid pointer to measure.
    if (text.empty()) return {};
    // libcurl accepts a null handle here; it keeps unreserved characters and
    // percent-encodes every other byte.
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    // The buffer belongs to libcurl and is released with curl_free once copied. If encoding fails
    // the result is empty.
    return escaped ? std::string(escaped.get()) : std::string();
}

std::string HttpForm::UrlEncoded() const {
    std::string out;
    for (const auto& field : fields_) {
        if (field.isFile) continue;
        // Looks at the output, not at the field's position, so a skipped file part at the front
        // leaves no stray "&". The fields "a b"="1&2" and "c"="3" give "a%20b=1%262&c=3".
        if (!out.empty()) out += '&';
        out += UrlEscape(field.name);
        out += '=';
        out += UrlEscape(field.value);
    }
    return out;
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Get(std::string url, const HttpForm& query) {
    std::string encoded = query.UrlEncoded();
    if (!encoded.empty()) {
        // "/x" with b=2 becomes "/x?b=2", and "/x?a=1" becomes "/x?a=1&b=2". A form without plain
        // fields leaves the address unchanged.
        url += (url.find('?') == std::string::npos) ? '?' : '&';
        url += encoded;
    }
    return Get(std::move(url));
}

HttpRequest HttpRequest::GetWithForm(std::string url, HttpForm form) {
    HttpRequest r = Get(std::move(url));
    r.hasForm = true;
    r.form = std::move(form);
    // The client urlencodes the form of any GET, so file parts in it are not sent.
    r.form.UseMultipart(false);
    return r;
}

HttpRequest HttpRequest::PostForm(std::string url, HttpForm form) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.hasForm = true;
    r.form = std::move(form);
    return r;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
    return Post(std::move(url), std::move(json), "application/json");
}

HttpRequest HttpRequest::PutJson(std::string url, std::string json) {
    return Put(std::move(url), std::move(json), "application/json");
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.hasBody = true;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

HttpRequest HttpRequest::Put(std::string url, std::string body, std::string contentType) {
    HttpRequest r = Post(std::move(url), std::move(body), std::move(contentType));
    r.method = HttpMethod::Put;
    return r;
}

HttpRequest& HttpRequest::Header(std::string name, std::string value) {
    headers.push_back(HttpHeader{std::move(name), std::move(value)});
    return *this;
}

HttpRequest& HttpRequest::Timeout(double seconds) {
    // NaN fails the comparison too and so becomes the default.
    timeoutSeconds = seconds > 0 ? seconds : kHttpDefaultTimeoutSeconds;
    return *this;
}

HttpRequest& HttpRequest::TrustCa(std::filesystem::path file) {
    caFile = std::move(file);
    return *this;
}

HttpRequest& HttpRequest::DownloadTo(std::filesystem::path path) {
    // The flag is set even for an empty path; the client refuses that combination when the request
    // is sent, instead of quietly keeping the body in memory.
    download = true;
    downloadPath = std::move(path);
    return *this;
}

HttpRequest& HttpRequest::MaxBodyBytes(int64_t bytes) {
    // Negative limits are stored as 0.
    maxBodyBytes = bytes > 0 ? bytes : 0;
    return *this;
}

HttpRequest& HttpRequest::DownloadToDataFolder(std::string_view name) {
    return DownloadTo(DataFolder::PathOf(name));
}

}  // namespace engine
