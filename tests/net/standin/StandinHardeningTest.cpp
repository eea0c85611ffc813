// The stand-in against hostile clients: deeply nested JSON, connections that
// trickle a byte now and then, a second server on a port in use.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <chrono>
#include <thread>
#include <vector>

#include "net/standin/StandinSession.h"
#include "support/StandinServer.h"

namespace {

bool Alive(const StandinServer& server) {
    auto client = server.Client();
    client->set_connection_timeout(5);
    client->set_read_timeout(5);
    auto res = client->Get("/standin/ping");
    return res && res->status == 200;
}

// A plain TCP connection to the stand-in's port; -1 when it cannot connect.
int Connect(int port) {
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

TEST(StandinHardeningTest, DeeplyNestedJsonIsRefusedAndTheServerLives) {
    StandinServer server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    StandinSession guest(server, "DEVICE", "guest-nest");
    guest.Login();
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    auto answer = guest.Send("m_json_game_data.php", {{"game_data", nested}});
    EXPECT_EQ(answer["result"], "0");
    EXPECT_TRUE(Alive(server));
    // The admin query the same way.
    auto client = server.Client();
    auto res = client->Post("/standin/query", R"({"sql":"SELECT 1","params":)" + nested + "}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_TRUE(Alive(server));
    // A report nested within the bound is taken as before.
    EXPECT_EQ(guest.GameData({{"pt", "gs"}, {"gid", "1"}})["result"], "1");
}

TEST(StandinHardeningTest, ConnectionsThatTrickleBytesStallNobody) {
    StandinServer server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    std::vector<int> slow;
    for (int i = 0; i < 20; ++i) {
        int sock = Connect(server.Port());
        ASSERT_GE(sock, 0);
        slow.push_back(sock);
    }
    // One byte every 3 s from each, for 10 s; the server answers all along.
    const auto start = std::chrono::steady_clock::now();
    int closedByServer = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        for (int& sock : slow) {
            if (sock < 0) continue;
            if (::send(sock, "\x16", 1, MSG_NOSIGNAL) != 1) {
                ::close(sock);
                sock = -1;
                ++closedByServer;
            }
        }
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_TRUE(Alive(server));
        const auto spent = std::chrono::steady_clock::now() - asked;
        if (spent < std::chrono::seconds(3)) std::this_thread::sleep_for(std::chrono::seconds(3) - spent);
    }
    // A connection that waits longer than the read time-out is closed.
    EXPECT_EQ(closedByServer, 20);
    for (int sock : slow)
        if (sock >= 0) ::close(sock);
    EXPECT_TRUE(Alive(server));
}

TEST(StandinHardeningTest, ASecondServerOnAPortInUseIsRefused) {
    StandinServer first;
    ASSERT_TRUE(first.Ok()) << first.Error();
    StandinServer::Options options;
    options.extraArgs = {"--port", std::to_string(first.Port())};
    StandinServer second(options);
    EXPECT_FALSE(second.Ok());
    EXPECT_TRUE(Alive(first));
}

}  // namespace
