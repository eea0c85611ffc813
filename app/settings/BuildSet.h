#pragma once
// The build's store platform and the game server's base address.
#include <string>

class BuildSet {
public:
    enum class PlatformType { ios = 0, android = 1, amazon = 2 };

    // The store the build is made for.
    inline static PlatformType CurrentPlatformType = PlatformType::android;

    // The game server's base address: an HTTPS address whose path ends in
    // "/frimpo2_m/"; every game-server script name is appended to it. A
    // deployment setting: the packed settings asset "BuildSet" may replace
    // it with its text field "ServerURL" (ApplySettings).
    static std::string ServerURL;

    // A PEM file of certificate authorities the game server's certificate is
    // checked against instead of the system's store (a private or test
    // server); empty: the system's store. The "BuildSet" settings asset may
    // set it with its text field "ServerCAFile". Verification is never off.
    inline static std::string ServerCAFile;

    // The address built into the game when no setting replaces it.
    static constexpr const char* kDefaultServerURL = "https://localhost/frimpo2_m/";

    // Reads the "BuildSet" settings asset when there is one. A "ServerURL"
    // that is not text or whose path does not end in "/frimpo2_m/" is
    // refused with an error line and the current address stays.
    static void ApplySettings();
};
