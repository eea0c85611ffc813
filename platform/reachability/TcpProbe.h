#pragma once
// One non-blocking TCP connect to host:port, for the reachability checker.
// libcurl does the work (connect only, no bytes sent; its threaded resolver
// keeps name lookups off the main thread); Progress() moves it on without
// ever waiting. Nothing goes through a proxy: the question is whether the
// host itself answers.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class TcpProbe {
public:
    enum class State { Running, Connected, Failed };

    // Starts at once; a probe that cannot even start reads Failed.
    TcpProbe(const std::string& host, uint16_t port, double timeoutSeconds);
    ~TcpProbe();
    TcpProbe(const TcpProbe&) = delete;
    TcpProbe& operator=(const TcpProbe&) = delete;

    // Never blocks; returns the state after moving on.
    State Progress();
    State GetState() const { return state_; }
    // Why it failed ("Couldn't connect to server", "Timeout was reached").
    const std::string& Error() const { return error_; }

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
    State state_ = State::Running;
    std::string error_;
};

}  // namespace platform
