/*
 * Holds the one set of collaborators the system popups share, and guards the web opener among
 * them. An address must pass the scheme check before it reaches the opener wired into Active(); a
 * refused scheme, an empty opener or a failed open each log a warning and give false.
 */
#include "store/system/SystemParts.h"

#include <array>
#include <string_view>

#include "app/util/Log.h"

namespace FZ2::SystemPopups {

using Voxtel::Util::Log;

void SystemParts::WarnMissing(const char* who, const char* what) {
    Log::Warning(std::string("[SystemPopups] ") + who + " has no " + what + "; nothing is done");
}

SystemParts& SystemParts::Active() {
    static SystemParts parts;
    return parts;
}

bool IsSafeUrl(const std::string& url) {
    constexpr std::array<std::string_view, 4> kSchemes{"https://", "market://", "amzn://", "itms-apps://"};
    for (std::string_view scheme : kSchemes)
        if (url.size() > scheme.size() && std::string_view(url).substr(0, scheme.size()) == scheme) return true;
    return false;
}

bool OpenSafeUrl(const std::string& url, const char* who) {
    if (!IsSafeUrl(url)) {
        Log::Warning(std::string("[") + who + "] refused to open an address that is not https: \"" + url + "\"");
        return false;
    }
    const auto& open = SystemParts::Active().openUrl;
    if (!open) {
        SystemParts::WarnMissing(who, "web opener");
        return false;
    }
    if (!open(url)) {
        Log::Warning(std::string("[") + who + "] the address could not be opened: " + url);
        return false;
    }
    return true;
}

}  // namespace FZ2::SystemPopups
