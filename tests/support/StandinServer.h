#pragma once
// Starts the loopback stand-in server (tools/standin, frimpo_standin) as a
// child process for one test: a free port, a database in a fresh temporary
// folder, HTTPS with the build's test authority. The constructor waits until
// the server answers; the destructor stops it (SIGTERM, then SIGKILL after
// a few seconds) and removes the folder. A server that exits with an error
// (a sanitizer report, a crash) fails the test that owned it, with its log.
//
//   StandinServer standin;
//   ASSERT_TRUE(standin.Ok()) << standin.Error();
//   BuildSet::ServerURL = standin.GameServerUrl();     // https://127.0.0.1:<port>/frimpo2_m/
//   BuildSet::ServerCAFile = standin.CaFile();
//   standin.ArmFault("http:504", 1, "gameinfo");        // the next gameinfo gets 504
//   auto rows = standin.Query("SELECT pt, gid FROM reports WHERE pt=?1", {"gs"});
#include <httplib.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class StandinServer {
public:
    struct Options {
        int64_t deletionGraceSeconds = -1;  // -1: the server's default (14 days)
        int32_t tableVersion = 0;           // 0: the server's default (9100)
        bool verbose = false;               // one log line per request
        std::vector<std::string> extraArgs;
    };

    StandinServer();
    explicit StandinServer(Options options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Started and answering; otherwise Error() says why.
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    int Port() const { return port_; }
    // "https://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    // "https://127.0.0.1:<port>/frimpo2_m/", the game's BuildSet::ServerURL.
    std::string GameServerUrl() const;
    // The certificate authority file to trust (BuildSet::ServerCAFile).
    static std::string CaFile();
    static std::string Executable();
    std::filesystem::path DatabasePath() const { return folder_ / "standin.db"; }
    // Everything the server wrote to its log so far.
    std::string Log() const;

    // Arms `fault` ("ca:10001", "result:-1", "http:504", "drop", "malformed",
    // "gzip:on", "slow:300", or several joined by ",") for the next `count`
    // requests, of `command` only when given (the script name less "m_json_"
    // and ".php"; the login is "mobile_auth", the version check "version").
    // False when the server refused it (an unknown fault).
    bool ArmFault(const std::string& fault, int count = 1, const std::string& command = "");
    bool ClearFaults();
    // The server's clock runs `seconds` ahead of the real one.
    bool SetClockOffset(int64_t seconds);
    // What the version check answers.
    bool SetVersionAnswer(bool state, const std::string& message, const std::string& forceUpdate);
    // The live events gameinfo carries: {"boost":{..},"piggybank":{..},"sale_info":{..}}
    // (a member null ends that event).
    bool SetLiveEvents(const nlohmann::json& events);

    // "https://127.0.0.1:<port>/graph", the social network's graph service.
    std::string GraphUrl() const;
    // Sets up a social-network user with a known access token, friends (both
    // ways) and the friends permission (test set-up; false when refused).
    bool AddSocialUser(const std::string& id, const std::string& token, const std::vector<std::string>& friends = {},
                       int64_t level = 0, bool friendsPermission = true) const;

    // Rows of a read-only statement as JSON objects (column to value); an
    // error fails the test and gives an empty array.
    nlohmann::json Query(const std::string& sql, nlohmann::json params = nlohmann::json::array()) const;
    // One writing statement (test set-up); the number of rows changed, -1 on error.
    int Execute(const std::string& sql, nlohmann::json params = nlohmann::json::array()) const;

    // An HTTPS client of the server that trusts the test authority.
    std::unique_ptr<httplib::SSLClient> Client() const;
    // A form post to the game server, fields in the order given.
    httplib::Result PostForm(const std::string& script, const std::vector<std::pair<std::string, std::string>>& fields,
                             const httplib::Headers& headers = {}) const;

    // Stops the server now (the destructor does it otherwise); its exit status.
    int Stop();

private:
    nlohmann::json Admin(const std::string& method, const std::string& path, const nlohmann::json& body) const;

    Options options_;
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool ok_ = false;
    std::string error_;
};
