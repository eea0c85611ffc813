#pragma once
// What to send: an HTTP request described as a plain value, built with the
// named constructors below and handed to HttpClient::Send.
//
//   auto request = engine::HttpRequest::PostForm(url, engine::HttpForm()
//                      .Add("identifier", id)
//                      .Add("order", "100"))
//                      .Timeout(10);
//
// Form fields (query, urlencoded body, multipart body) keep their insertion
// order on the wire; the game server and the ads backends read them in order.
// Bodies of answers come back exactly as the server sent them: asking for
// compressed answers is done per request with Header("Accept-Encoding",
// "gzip"), and the caller unpacks them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Files.h"

namespace engine {

enum class HttpMethod { Get, Post, Put };

const char* HttpMethodName(HttpMethod method);

// Ordered form fields, sent as a query, as an urlencoded body or as a
// multipart/form-data body.
class HttpForm {
public:
    struct Field {
        std::string name;
        std::string value;        // text of a plain field, bytes of a file part
        bool isFile = false;      // a file part (multipart only)
        std::string fileName;     // file parts only
        std::string contentType;  // file parts only
    };

    // A plain text field.
    HttpForm& Add(std::string name, std::string value);
    // A file part; a form with a file part is always sent as multipart.
    HttpForm& AddFile(std::string name, const Bytes& data, std::string fileName,
                      std::string contentType = "application/octet-stream");
    // Sends the form as multipart/form-data even without file parts.
    HttpForm& UseMultipart(bool on = true);

    bool IsMultipart() const;
    bool Empty() const { return fields_.empty(); }
    const std::vector<Field>& Fields() const { return fields_; }

    // "name=value&name=value" in insertion order, names and values
    // percent-encoded (RFC 3986 unreserved characters stay as they are).
    // File parts are left out.
    std::string UrlEncoded() const;

private:
    std::vector<Field> fields_;
    bool multipart_ = false;
};

// Percent-encodes text for a query or an urlencoded body.
std::string UrlEscape(std::string_view text);

struct HttpHeader {
    std::string name;
    std::string value;
};

// Default time-out of every request: the whole exchange, connecting included.
inline constexpr double kHttpDefaultTimeoutSeconds = 30.0;

struct HttpRequest {
    // GET of the address as it stands.
    static HttpRequest Get(std::string url);
    // GET with the form's fields appended as the query ("?" or "&" as the
    // address needs), percent-encoded.
    static HttpRequest Get(std::string url, const HttpForm& query);
    // GET that carries the form's fields as an urlencoded body.
    static HttpRequest GetWithForm(std::string url, HttpForm form);
    // POST of a form: urlencoded, or multipart when the form says so.
    static HttpRequest PostForm(std::string url, HttpForm form);
    // POST / PUT of a JSON text with "Content-Type: application/json".
    static HttpRequest PostJson(std::string url, std::string json);
    static HttpRequest PutJson(std::string url, std::string json);
    // POST / PUT of any body with its content type.
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    static HttpRequest Put(std::string url, std::string body, std::string contentType);

    // Adds a header line. A header the request sets itself (Content-Type of
    // a JSON body) is replaced by one of the same name given here.
    HttpRequest& Header(std::string name, std::string value);
    // Time-out of the whole exchange in seconds; 0 or less means the default.
    HttpRequest& Timeout(double seconds);
    // Trusts the certificate authorities of a PEM file for this request
    // instead of the system's (a test or private server). Peers and host
    // names are still verified; an empty path keeps the system's store.
    HttpRequest& TrustCa(std::filesystem::path caFile);
    // Writes the answer's body to a file instead of memory. The file is
    // replaced atomically and only when the request succeeds (status below
    // 400, whole body received); otherwise an older file stays untouched.
    // Missing parent folders are created.
    HttpRequest& DownloadTo(std::filesystem::path path);
    // The same into the data folder; a name that would leave the folder makes
    // the request end at once with HttpResult::DataProcessingError.
    HttpRequest& DownloadToDataFolder(std::string_view name);
    // The largest answer body accepted, in bytes (0: no limit). A longer
    // answer, announced or as it arrives, ends the request as
    // HttpResult::DataProcessingError and nothing of it is kept (a download's
    // file is left as it was).
    HttpRequest& MaxBodyBytes(int64_t bytes);

    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    // The body: a form, or raw bytes with their content type.
    bool hasForm = false;
    HttpForm form;
    bool hasBody = false;
    std::string body;
    std::string contentType;
    double timeoutSeconds = kHttpDefaultTimeoutSeconds;
    std::filesystem::path caFile;  // empty: the system's certificate store
    bool download = false;
    std::filesystem::path downloadPath;  // empty with download set: refused name
    int64_t maxBodyBytes = 0;            // 0: no limit
};

}  // namespace engine
