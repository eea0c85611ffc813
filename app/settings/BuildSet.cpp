#include "app/settings/BuildSet.h"

#include <nlohmann/json.hpp>

#include "app/util/Log.h"
#include "engine/core/Settings.h"

#ifndef FRIMPO_STANDIN_CA_FILE
#define FRIMPO_STANDIN_CA_FILE ""
#endif

std::string BuildSet::ServerURL = BuildSet::kDefaultServerURL;
std::string BuildSet::ServerCAFile = FRIMPO_STANDIN_CA_FILE;

const char* BuildSet::DefaultServerCAFile() { return FRIMPO_STANDIN_CA_FILE; }

void BuildSet::ApplySettings() {
    auto settings = engine::Settings::Load("BuildSet");
    if (!settings || !settings->is_object()) return;
    if (settings->contains("ServerCAFile")) {
        const auto& ca = (*settings)["ServerCAFile"];
        if (ca.is_string())
            ServerCAFile = ca.get<std::string>();
        else
            Voxtel::Util::Log::Error("[BuildSet] ServerCAFile in the BuildSet settings is not text; kept " +
                                     ServerCAFile);
    }
    if (!settings->contains("ServerURL")) return;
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
