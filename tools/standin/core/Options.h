#pragma once
// The stand-in's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace standin {

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string portFile;
    std::string db;
    std::string cert = STANDIN_DEFAULT_CERT;
    std::string key = STANDIN_DEFAULT_KEY;
    std::string tables = STANDIN_DEFAULT_TABLES;
    std::string levelTable = STANDIN_DEFAULT_LEVEL_TABLE;
    std::string adsItems = STANDIN_DEFAULT_ADS_ITEMS;  // the ads backend's answer (JSON)
    std::string video = STANDIN_DEFAULT_VIDEO;          // the house ads' video file
    int32_t tableVersion = 9100;
    int64_t deletionGraceSeconds = 14 * 24 * 3600;
    bool verbose = false;
    bool help = false;

    // Fills `options`; false with `error` on a bad command line.
    static bool Parse(int argc, char** argv, Options& options, std::string& error);
    static std::string Usage();
};

}  // namespace standin
