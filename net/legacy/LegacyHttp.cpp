/*
 * Supplies the older client with the engine's HTTP client and masks key values in text.
 */
#include "net/legacy/LegacyHttp.h"

#include <regex>

#include "engine/core/Engine.h"
#include "engine/http/HttpSystem.h"

namespace FZ2::Legacy {

std::shared_ptr<engine::HttpClient> LegacyHttpClient() {
    auto& engine = engine::Engine::Instance();
    // Added only when absent, so later calls share the same system.
    if (!engine.GetSystem<engine::HttpSystem>()) engine.AddSystem(std::make_shared<engine::HttpSystem>());
    return engine.GetSystem<engine::HttpSystem>()->ClientPtr();
}

std::string RedactSecrets(std::string_view text) {
    // Built once and kept. Group 1 holds the name and equals sign, so Signed_Key = 'ab' becomes
    // Signed_Key = "***".
    static const std::regex kSecret(R"(((signed_key|session_key)\s*=\s*)("[^"]*"|'[^']*'))", std::regex::icase);
    return std::regex_replace(std::string(text), kSecret, "$1\"***\"");
}

}  // namespace FZ2::Legacy
