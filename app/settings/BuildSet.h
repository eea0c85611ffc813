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
    // Whether an address may serve as ServerURL: https, or plain http only to
    // a loopback host (127.0.0.0/8, localhost, [::1]); why not, otherwise.
    static bool IsAcceptedServerUrl(const std::string& url, std::string& why);

    // The address built into the game when no setting replaces it: the
    // loopback stand-in server that ./run.sh starts (tools/standin).
    static constexpr int kStandinPort = 47613;
    static constexpr const char* kDefaultServerURL = "https://127.0.0.1:47613/frimpo2_m/";

    // The certificate authority file (PEM) the game trusts for the game
    // server and every other outside service; empty means the system's trust
    // store. TLS verification is never turned off. A deployment setting: the
    // settings asset "BuildSet" may replace it with its text field
    // "ServerCAFile". Built in: the build tree's stand-in test authority.
    static std::string ServerCAFile;
    static const char* DefaultServerCAFile();

    // Reads the "BuildSet" settings asset when there is one. A "ServerURL"
    // that is not text or whose path does not end in "/frimpo2_m/" is
    // refused with an error line and the current address stays; likewise a
    // "ServerCAFile" that is not text.
    static void ApplySettings();
};
