#pragma once
// The HTTP client the older framework posts with: the engine's HttpSystem's
// (added to the engine when it has none).
#include <memory>
#include <string>
#include <string_view>

#include "engine/http/HttpClient.h"

namespace FZ2::Legacy {

std::shared_ptr<engine::HttpClient> LegacyHttpClient();

// The text with the values of the secret attributes of the older replies
// ("signed_key", "session_key") replaced by "***", for the log.
std::string RedactSecrets(std::string_view text);

}  // namespace FZ2::Legacy
