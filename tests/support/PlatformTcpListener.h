#pragma once
// TCP end points on 127.0.0.1 for the reachability tests: a listening socket
// on an ephemeral port (the kernel completes connections into its backlog,
// so nothing needs to accept), and a port that was just closed, where a
// connect is refused.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

class PlatformTcpListener {
public:
    PlatformTcpListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0) {
            Close();
            return;
        }
        socklen_t len = sizeof addr;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) port_ = ntohs(addr.sin_port);
    }
    ~PlatformTcpListener() { Close(); }
    PlatformTcpListener(const PlatformTcpListener&) = delete;
    PlatformTcpListener& operator=(const PlatformTcpListener&) = delete;

    bool Listening() const { return fd_ >= 0 && port_ != 0; }
    uint16_t Port() const { return port_; }
    // Stops listening; later connects to the port are refused.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // A port on 127.0.0.1 that nothing listens on (bound, then released).
    static uint16_t ClosedPort() {
        PlatformTcpListener listener;
        uint16_t port = listener.Port();
        listener.Close();
        return port;
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};
