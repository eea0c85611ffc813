#pragma once
// The older network framework's keys and the one host it may follow links to.
//
// Built-in defaults, replaced field by field by the settings asset
// "LegacyNetwork" (assets/settings/LegacyNetwork.json, or registered in code):
//
//   { "fixed_key":      [w1, w2, w3, w4],   // ProtocolUtil's fixed XTEA key
//     "magic":          [m1, m2, m3, m4],   // ProtocolUtil's ticket masks
//     "opengraph_host": "host.name" }       // where share follow-ups may go
//
// Each word is an integer 0 to 4294967295. A field of the wrong shape is
// refused with an error line and its default stays. An empty or absent
// "opengraph_host" means the host of the game server's address
// (BuildSet::ServerURL).
#include <array>
#include <cstdint>
#include <string>

namespace FZ2::Legacy {

struct LegacySettings {
    static constexpr const char* kAssetName = "LegacyNetwork";
    static constexpr std::array<uint32_t, 4> kDefaultFixedKey{0x46726D70u, 0x6F324C65u, 0x67616379u, 0x4B657931u};
    static constexpr std::array<uint32_t, 4> kDefaultMagic{0x5A17C3E1u, 0x2B9D4F06u, 0x7E3A81C5u, 0x41D6F29Bu};

    std::array<uint32_t, 4> fixedKey = kDefaultFixedKey;
    std::array<uint32_t, 4> magic = kDefaultMagic;
    std::string openGraphHost;  // resolved: never empty unless the server address has no host

    // The defaults with the settings asset applied (read at each call; the
    // engine caches the asset itself).
    static LegacySettings Load();
};

// The host part of an http or https address, lower-cased; empty when the
// address is not http(s), has no host, or carries user information
// ("user@host"), which could disguise the real host.
std::string HostOfUrl(const std::string& url);

}  // namespace FZ2::Legacy
