#pragma once
// A local HTTP server for tests: cpp-httplib on 127.0.0.1 with an ephemeral
// port, run on its own thread. Register handlers on Server() before Start().
//
// Slow handlers wait on Hold() instead of sleeping; the server releases every
// waiting handler when it stops, so a test never waits for a handler's sleep.
//
// Connections are kept alive between requests, as a real server does. The
// server answers without Nagle delays: cpp-httplib writes an answer's head
// and body with two writes, and with Nagle on the body would wait for the
// client's delayed ACK of the head (some 40 ms on every request after the
// first on a connection). A test can switch it back on before Start()
// (Server().set_tcp_nodelay(false)) to get answers split that way.
//
// Stop() (and so the destructor) waits for the connections a client still
// keeps open, up to cpp-httplib's keep-alive time-out of 5 s: let the
// clients go before the server.
//
// PollUntil drives an engine::HttpClient, and StepUntilReal a harness whose
// frames poll one, until a condition holds or a real-time deadline passes:
// the local server answers from its own threads, so a wait counted in frames
// (which take no real time in the harness) can run out before the answer
// comes on a loaded machine, and no test loop runs unbounded.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Harness.h"
#include "engine/http/HttpClient.h"

class HttpTestServer {
public:
    HttpTestServer() { server_.set_tcp_nodelay(true); }
    ~HttpTestServer() { Stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    httplib::Server& Server() { return server_; }

    // Binds an ephemeral port and starts serving; false when binding failed.
    bool Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server_.is_running();
    }

    void Stop() {
        ReleaseHeld();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Called by a handler: waits until ReleaseHeld() or the limit passes.
    void Hold(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, limit, [this] { return released_; });
    }
    void ReleaseHeld() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }

    // Counts arrivals; a handler can wait until `count` requests are inside.
    bool ArriveAndWait(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        ++arrived_;
        cv_.notify_all();
        return cv_.wait_for(lock, limit, [&] { return arrived_ >= count || released_; }) &&
               arrived_ >= count;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    int arrived_ = 0;
};

// Takes one connection and records the raw request, head and body, exactly
// as it came (for what cpp-httplib's server does not hand over, such as the
// body of a GET). Answers 200 "ok". Every wait is bounded.
class HttpRawCaptureServer {
public:
    HttpRawCaptureServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(listen_, 1) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HttpRawCaptureServer() {
        if (thread_.joinable()) thread_.join();
        if (listen_ >= 0) ::close(listen_);
    }
    HttpRawCaptureServer(const HttpRawCaptureServer&) = delete;
    HttpRawCaptureServer& operator=(const HttpRawCaptureServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The whole request; complete once the client has its answer.
    std::string Request() {
        std::lock_guard lock(mutex_);
        return request_;
    }

private:
    static bool WaitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 5000) == 1;
    }

    void Serve() {
        if (!WaitReadable(listen_)) return;
        int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) return;
        std::string data;
        char buffer[4096];
        size_t need = std::string::npos;
        while (data.size() < need && WaitReadable(fd)) {
            ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
            size_t headEnd = data.find("\r\n\r\n");
            if (need == std::string::npos && headEnd != std::string::npos) {
                size_t length = 0;
                std::string head = data.substr(0, headEnd);
                for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (auto at = head.find("content-length:"); at != std::string::npos)
                    length = std::stoul(head.substr(at + 15));
                need = headEnd + 4 + length;
            }
        }
        {
            std::lock_guard lock(mutex_);
            request_ = data;
        }
        static const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(fd, answer, sizeof(answer) - 1, MSG_NOSIGNAL);
        ::close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string request_;
};

// Polls the client until done() is true or the real-time limit passes
// (about 1 ms between polls); returns done().
inline bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    client.Poll();
    return done();
}

// Steps harness frames until done() is true (tested before each frame) or
// the real-time limit passes, sleeping about 1 ms after each frame; returns
// done().
inline bool StepUntilReal(engine::Harness& harness, const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}
