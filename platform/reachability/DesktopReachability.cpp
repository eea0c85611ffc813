/*
 * Reads a host and port from the address setting, then runs one TcpProbe at a time from Poll and
 * turns its outcome into a status. Poll decides in a fixed order: forced offline, no usable
 * address, still waiting for the next probe time, and only then the probe itself. Status changes
 * go through Report, which raises the event just when the value differs. The constructor replaces
 * unusable times, so the polling code can count on values above 0.
 */
#include "platform/reachability/DesktopReachability.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <charconv>
#include <exception>

#include "engine/core/Log.h"
#include "platform/PlatformSettings.h"
#include "platform/reachability/TcpProbe.h"

namespace platform {

const char* ReachabilityStatusName(ReachabilityStatus status) {
    switch (status) {
        case ReachabilityStatus::Offline: return "Offline";
        case ReachabilityStatus::PendingVerification: return "PendingVerification";
        case ReachabilityStatus::Error: return "Error";
        case ReachabilityStatus::Mismatch: return "Mismatch";
        case ReachabilityStatus::NetVerified: return "NetVerified";
    }
    // Reached only by a value outside the enum; leaving out a default case lets compilers warn
    // when a new status has no name.
    return "Unknown";
}

namespace {

// Checks length and characters only; whether the name exists is left to the probe's lookup. 253 is
// the longest a DNS name can be as text.
bool ValidHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
    });
}

bool ValidIpv6(const std::string& host) {
    in6_addr addr{};
    return inet_pton(AF_INET6, host.c_str(), &addr) == 1;
}

std::optional<uint16_t> ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "80a" is refused although 80 was read; 0 and 70000 fail
    // the range check.
    if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text) {
    ServerAddress address;
    std::string_view rest = text;
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);

    auto scheme = rest.find("://");
    if (scheme != std::string_view::npos) {
        std::string lower;
        for (char c : rest.substr(0, scheme)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        address.port = lower == "http" ? 80 : 443;
        rest.remove_prefix(scheme + 3);
    }
    // The authority ends at the path, query or fragment.
    auto end = rest.find_first_of("/?#");
    if (end != std::string_view::npos) rest = rest.substr(0, end);
    // No user information in the address.
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);

    std::string_view host = rest;
    std::string_view port;
    // Brackets are handled apart because the colons inside them belong to the address:
    // "[::1]:8443" gives host ::1 and port 8443.
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = rest.substr(1, close - 1);
        std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
            if (port.empty()) return std::nullopt;
        }
        if (!ValidIpv6(std::string(host))) return std::nullopt;
    } else {
        // A bare "::1" splits at its first colon into an empty host and is refused, so IPv6 needs
        // the brackets.
        auto colon = rest.find(':');
        if (colon != std::string_view::npos) {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        if (!ValidHostName(host)) return std::nullopt;
    }
    if (!port.empty()) {
        auto value = ParsePort(port);
        if (!value) return std::nullopt;
        address.port = *value;
    }
    address.host = std::string(host);
    return address;
}

ReachabilityOptions ReachabilityOptions::FromSettings(std::string_view defaultServer) {
    auto section = PlatformSettings::Section("reachability");
    ReachabilityOptions options;
    options.server = PlatformSettings::GetString(section, "reachability", "server", defaultServer);
    options.forceOffline = PlatformSettings::GetBool(section, "reachability", "force_offline", false);
    // Each time is passed as its own default, which keeps the default values in the struct alone.
    options.pollSeconds = PlatformSettings::GetNumber(section, "reachability", "poll_seconds", options.pollSeconds);
    options.timeoutSeconds =
        PlatformSettings::GetNumber(section, "reachability", "timeout_seconds", options.timeoutSeconds);
    return options;
}

DesktopReachability::DesktopReachability(ReachabilityOptions options) : options_(std::move(options)) {
    // Negated so that NaN, for which every such comparison is false, also falls back to 10 s.
    if (!(options_.pollSeconds > 0.0)) {
        engine::Log::Warning("Network reachability: poll_seconds must be above 0; 10 s is used");
        options_.pollSeconds = 10.0;
    }
    if (!(options_.timeoutSeconds > 0.0)) {
        engine::Log::Warning("Network reachability: timeout_seconds must be above 0; 3 s is used");
        options_.timeoutSeconds = 3.0;
    }
    address_ = ServerAddress::Parse(options_.server);
    // No address at all is a stand-in made without one (tests, a partial
    // install): it reports Error without a line here; a wrong one is logged.
    if (!address_ && !options_.server.empty())
        engine::Log::Error("Network reachability: the game server address \"" + options_.server +
                           "\" has no usable host and port; the connection cannot be verified");
}

// Defined here because the header only declares TcpProbe, and deleting it through unique_ptr needs
// the complete type.
DesktopReachability::~DesktopReachability() = default;

// A steady clock keeps changes to the machine's date from stretching or cutting short the wait
// between probes.
double DesktopReachability::Now() const {
    if (options_.clock) return options_.clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The reason is stored even when the status stays the same, so LastError follows the latest probe
// while the log and listeners hear only of changes. Both members are set before the event is
// raised, so a listener that reads them sees the new values.
void DesktopReachability::Report(ReachabilityStatus status, std::string error) {
    lastError_ = std::move(error);
    if (status == status_) return;
    status_ = status;
    std::string where = address_ ? address_->host + ":" + std::to_string(address_->port) : options_.server;
    engine::Log::Info(std::string("Network reachability: ") + ReachabilityStatusName(status) + " (" + where +
                      (lastError_.empty() ? "" : ": " + lastError_) + ")");
    // A std::exception from a listener ends here, so Poll still gets to drop the finished probe
    // and set the next time.
    try {
        statusChanged_.Raise(status);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception in a reachability listener: ") + e.what());
    }
}

// Turning it on drops the probe, and the Offline status follows at the next Poll. Turning it off
// also clears the waiting time, so that the next Poll probes at once.
void DesktopReachability::SetForceOffline(bool on) {
    if (on == options_.forceOffline) return;
    options_.forceOffline = on;
    probe_.reset();
    nextProbeAt_.reset();
    if (!on && address_) Report(ReachabilityStatus::PendingVerification, {});
}

void DesktopReachability::Poll() {
    if (options_.forceOffline) {
        probe_.reset();
        Report(ReachabilityStatus::Offline, "forced offline by the force_offline setting");
        return;
    }
    if (!address_) {
        Report(ReachabilityStatus::Error, options_.server.empty()
                                              ? "no game server address is set"
                                              : "no usable game server address (\"" + options_.server + "\")");
        return;
    }
    if (!probe_) {
        if (nextProbeAt_ && Now() < *nextProbeAt_) return;
        probe_ = std::make_unique<TcpProbe>(address_->host, address_->port, options_.timeoutSeconds);
    }
    switch (probe_->Progress()) {
        case TcpProbe::State::Running:
            return;
        case TcpProbe::State::Connected:
            Report(ReachabilityStatus::NetVerified, {});
            break;
        case TcpProbe::State::Failed:
            Report(ReachabilityStatus::Offline, probe_->Error());
            break;
    }
    // Reached only once the probe has ended, and the wait counts from that moment: with the
    // defaults, a probe begun at 100 s that times out at 103 s is followed by the next at 113 s or
    // later.
    probe_.reset();
    nextProbeAt_ = Now() + options_.pollSeconds;
}

}  // namespace platform
