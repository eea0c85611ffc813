#pragma once
// Keeps secrets out of log lines and out of the traffic handed to other
// services: access tokens, signed keys, purchase receipts and signatures.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/queue/Data_Network.h"

namespace FZ2::Network {

inline constexpr const char* kRedacted = "<redacted>";

// Whether a field or member of this name carries a secret.
bool IsSecretName(std::string_view name);

// A copy of the form fields with every secret value replaced.
FormFields RedactFields(const FormFields& fields);
// A copy of the record with its secret fields replaced.
Data_Network RedactRecord(const Data_Network& record);
// A copy of the JSON value with every secret member (at any depth) replaced.
nlohmann::ordered_json RedactJson(const nlohmann::ordered_json& value);
// Free text: replaces the value after any secret name written as JSON
// ("name":"value") or as a form or query pair (name=value).
std::string RedactText(std::string_view text);

}  // namespace FZ2::Network
