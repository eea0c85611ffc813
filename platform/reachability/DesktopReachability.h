#pragma once
// Reachability on the desktop: the real status, from whether the game
// server's host accepts a TCP connection.
//
// Every Poll (the frame loop's, through PlatformSystem) moves a probe on
// without blocking: a TCP connect to the server's host and port with a short
// time-out. A connect that succeeds reports NetVerified; one that is refused,
// times out or cannot resolve the name reports Offline with the reason in
// LastError(). Probes repeat every `pollSeconds` after the last one ended.
// Until the first probe ends the status is PendingVerification. An address
// setting without a usable host reports Error. The setting `force_offline`
// reports Offline without probing (testing the offline screens).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Pollable.h"
#include "platform/reachability/Reachability.h"

namespace platform {

class TcpProbe;

// Host and port of a server address: a URL ("https://host:port/path"; the
// port defaults to 80 for http, 443 otherwise) or "host[:port]" (443).
// IPv6 literals are written in brackets ("[::1]:8443"). None when the text
// has no usable host or port.
struct ServerAddress {
    std::string host;
    uint16_t port = 443;
    static std::optional<ServerAddress> Parse(std::string_view text);
};

struct ReachabilityOptions {
    // The game server's address (see ServerAddress).
    std::string server;
    // Report Offline and never probe.
    bool forceOffline = false;
    // Seconds between the end of one probe and the start of the next.
    double pollSeconds = 10.0;
    // Time-out of one probe, connecting included.
    double timeoutSeconds = 3.0;
    // Seconds on a steady clock; the machine's monotonic clock when empty.
    std::function<double()> clock;

    // The "reachability" section of the Platform settings ("server",
    // "force_offline", "poll_seconds", "timeout_seconds"); `defaultServer`
    // (the build's game-server address) holds when "server" is not set.
    static ReachabilityOptions FromSettings(std::string_view defaultServer);
};

class DesktopReachability : public IReachability, public IPollable {
public:
    explicit DesktopReachability(ReachabilityOptions options);
    ~DesktopReachability() override;

    ReachabilityStatus Status() const override { return status_; }
    std::string LastError() const override { return lastError_; }
    engine::Event<ReachabilityStatus>& StatusChanged() override { return statusChanged_; }

    void Poll() override;

    // Turns the force-offline setting on or off while running; off starts a
    // fresh probe at the next Poll.
    void SetForceOffline(bool on);
    bool ForceOffline() const { return options_.forceOffline; }
    // The probed host and port (none when the address was unusable).
    const std::optional<ServerAddress>& Address() const { return address_; }
    bool ProbeRunning() const { return probe_ != nullptr; }

private:
    double Now() const;
    void Report(ReachabilityStatus status, std::string error);

    ReachabilityOptions options_;
    std::optional<ServerAddress> address_;
    ReachabilityStatus status_ = ReachabilityStatus::PendingVerification;
    std::string lastError_;
    engine::Event<ReachabilityStatus> statusChanged_;
    std::unique_ptr<TcpProbe> probe_;
    std::optional<double> nextProbeAt_;  // none: probe at the next Poll
};

}  // namespace platform
