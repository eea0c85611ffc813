#pragma once
// HTTP helpers shared by the services: ordered form fields, JSON answers
// (plain or gzip), dropping a connection, loopback checks.
#include <httplib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin {

// Form fields in the order the request carried them.
class FormFields {
public:
    void Add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    // The first value of that name, or "".
    std::string Get(const std::string& name) const;
    bool Has(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& All() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Reads an url-encoded or multipart form; none when the body is neither or
// is damaged.
std::optional<FormFields> ReadForm(const httplib::Request& req, const httplib::ContentReader& reader);
// Parses "a=1&b=2" (percent and "+" decoding), keeping the order.
FormFields ParseUrlEncoded(const std::string& body);

std::string Gzip(const std::string& data);

// Sets a JSON (or any text) body, gzip-compressed when asked. The body is
// sent as it stands: nothing re-compresses it on the way.
void SetBody(httplib::Response& res, std::string body, bool gzip);

// Closes the request's connection without an answer.
void DropConnection(const httplib::Request& req);

struct Context;
// The faults of one request of a JSON service: those it names in its
// X-Standin-Fault header, else the ones armed for `command`. Returns false
// when a fault answered the request: a slow fault waits and goes on; drop,
// an HTTP status and malformed (the cut JSON `malformedBody`) answer it; an
// unknown named fault is answered 400.
bool ApplyRequestFaults(Context& ctx, const httplib::Request& req, httplib::Response& res, const std::string& command,
                        const std::string& malformedBody);

bool IsLoopback(const std::string& address);

// The deepest nesting of brackets a JSON text from outside may have.
inline constexpr int kMaxJsonDepth = 64;
// Parses JSON from outside (a form field, a request body): a text nested
// deeper than kMaxJsonDepth, or not JSON, gives a discarded value.
nlohmann::json ParseOutsideJson(const std::string& text);

}  // namespace standin
