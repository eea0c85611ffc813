#include "app/settings/BuildSet.h"

#include <nlohmann/json.hpp>

#include "app/util/Log.h"
#include "engine/core/Settings.h"

std::string BuildSet::ServerURL = BuildSet::kDefaultServerURL;

void BuildSet::ApplySettings() {
    auto settings = engine::Settings::Load("BuildSet");
    if (!settings || !settings->is_object() || !settings->contains("ServerURL")) return;
    const auto& value = (*settings)["ServerURL"];
    constexpr std::string_view kPath = "/frimpo2_m/";
    if (!value.is_string()) {
        Voxtel::Util::Log::Error("[BuildSet] ServerURL in the BuildSet settings is not text; kept " + ServerURL);
        return;
    }
    std::string url = value.get<std::string>();
    if (url.size() < kPath.size() || url.compare(url.size() - kPath.size(), kPath.size(), kPath) != 0) {
        Voxtel::Util::Log::Error("[BuildSet] ServerURL \"" + url + "\" does not end in /frimpo2_m/; kept " + ServerURL);
        return;
    }
    ServerURL = url;
}
