#include "support/StandinServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// A file that can't be opened gives an empty string, not an error. The startup loop relies on this
// while the port file does not exist yet.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string UrlEscape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte of 0x80 or more would otherwise be negative, giving a bad
    // index in c >> 4 and undefined behaviour in isalnum. UTF-8 text is escaped byte by byte, so
    // C3 A9 becomes %C3%A9.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

StandinServer::StandinServer() : StandinServer(Options{}) {}

StandinServer::StandinServer(Options options) : options_(std::move(options)) {
    // A server that drops a connection (the "drop" fault, a refused body)
    // must not end the test program by SIGPIPE while a client writes.
    signal(SIGPIPE, SIG_IGN);
    // mkdtemp overwrites the six X characters in place, so the path has to be a writable string,
    // and it holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "frimpo2-standin-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot make a temporary folder";
        return;
    }
    folder_ = pattern;
    const auto portFile = folder_ / "port";
    const auto logFile = folder_ / "standin.log";

    std::vector<std::string> args{Executable(), "--db", DatabasePath().string(), "--port", "0",
                                  "--port-file", portFile.string()};
    // Zero is passed on as a real grace period; a negative value leaves the flag out, so the
    // server uses its own default.
    if (options_.deletionGraceSeconds >= 0) {
        args.push_back("--deletion-grace");
        args.push_back(std::to_string(options_.deletionGraceSeconds));
    }
    if (options_.tableVersion > 0) {
        args.push_back("--table-version");
        args.push_back(std::to_string(options_.tableVersion));
    }
    if (options_.verbose) args.push_back("--verbose");
    for (const auto& a : options_.extraArgs) args.push_back(a);
    // These pointers refer to the strings inside args, so they are collected after the last
    // push_back: a later one could reallocate the vector and leave them dangling. The list ends
    // with a null pointer, as execve requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The server dies with the test program, also when it is killed.
    // Between fork and exec only async-signal-safe calls.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        error_ = std::string("cannot start the stand-in: ") + std::strerror(errno);
        return;
    }
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would ever arrive. A
        // changed parent id reveals that case, and the child quits.
        if (getppid() != parent) _exit(127);
        int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        int null = open("/dev/null", O_RDONLY);
        if (log < 0 || null < 0) _exit(127);
        dup2(null, 0);
        dup2(log, 1);
        dup2(log, 2);
        execve(argv[0], argv.data(), environ);
        // Reached when execve fails. _exit skips the exit handlers and stream buffers copied from
        // the test program; the parent then sees the early exit in its startup loop.
        _exit(127);
    }

    // The port file appears once the server listens (a sanitizer build
    // takes a moment to start).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs, and its pid once it has ended and
        // been reaped. pid_ is cleared then, because the system may give the number to another
        // process that Stop would signal.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "the stand-in exited at start:\n" + Log();
            return;
        }
        std::string text = ReadFile(portFile);
        // The closing newline shows that the number is complete. A read that catches "432" of
        // "43210\n" is ignored and tried again 10 ms later.
        if (!text.empty() && text.back() == '\n') {
            port_ = std::atoi(text.c_str());
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (port_ <= 0) {
        error_ = "the stand-in did not start listening:\n" + Log();
        return;
    }
    // Shares the deadline of the loop above: if the port took 28 seconds to appear, about 2 remain
    // for the ping. A 200 answer also proves that the TLS handshake works with the test authority.
    while (std::chrono::steady_clock::now() < deadline) {
        auto client = Client();
        client->set_connection_timeout(2);
        if (auto res = client->Get("/standin/ping"); res && res->status == 200) {
            ok_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error_ = "the stand-in does not answer:\n" + Log();
}

// A non-zero exit status fails the running test. The log is read before the folder that holds it
// is removed. After an earlier explicit Stop the status here is 0, so that caller has to check the
// result itself.
StandinServer::~StandinServer() {
    int status = Stop();
    if (status != 0) ADD_FAILURE() << "frimpo_standin exited with status " << status << "; its log:\n" << Log();
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

// Returns the server's exit code, or the negated signal number if a signal ended it, such as -15
// for SIGTERM. With no child to stop it returns 0, so calling it twice is harmless.
int StandinServer::Stop() {
    if (pid_ <= 0) return 0;
    kill(pid_, SIGTERM);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (true) {
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            // SIGKILL can't be caught or ignored, so the blocking wait that follows reaps the
            // child.
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -SIGKILL;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

std::string StandinServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string StandinServer::GameServerUrl() const { return BaseUrl() + "frimpo2_m/"; }

std::string StandinServer::CaFile() { return FRIMPO_STANDIN_CA_FILE; }

std::string StandinServer::Executable() { return FRIMPO_STANDIN_EXE; }

std::string StandinServer::Log() const { return folder_.empty() ? "" : ReadFile(folder_ / "standin.log"); }

// Makes a new client for every call, so no connection or setting carries over between requests. It
// reads port_, which has to be set first.
std::unique_ptr<httplib::SSLClient> StandinServer::Client() const {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
    client->set_ca_cert_path(CaFile().c_str());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(5);
    client->set_read_timeout(30);
    return client;
}

httplib::Result StandinServer::PostForm(const std::string& script,
                                        const std::vector<std::pair<std::string, std::string>>& fields,
                                        const httplib::Headers& headers) const {
    std::string body;
    // Fields keep their order and repeated names stay. For example, a = "1 2" and b = "x&y" give
    // a=1%202&b=x%26y.
    for (const auto& [name, value] : fields) body += (body.empty() ? "" : "&") + UrlEscape(name) + "=" + UrlEscape(value);
    auto client = Client();
    // Leaves a compressed body as the server sent it, so a test can examine the raw bytes.
    client->set_decompress(false);
    return client->Post(("/frimpo2_m/" + script).c_str(), headers, body, "application/x-www-form-urlencoded");
}

// Any method other than "DELETE" is sent as a POST, and a DELETE ignores the body. The HTTP status
// is not checked when the answer is valid JSON; callers look for the "error" key.
nlohmann::json StandinServer::Admin(const std::string& method, const std::string& path,
                                    const nlohmann::json& body) const {
    auto client = Client();
    httplib::Result res = method == "DELETE" ? client->Delete(path.c_str())
                                             : client->Post(path.c_str(), body.dump(), "application/json");
    if (!res) return {{"error", "no answer from the stand-in: " + httplib::to_string(res.error())}};
    // The false turns parse exceptions off: bad JSON yields a discarded value, which the next line
    // turns into an error object.
    auto j = nlohmann::json::parse(res->body, nullptr, false);
    if (j.is_discarded()) return {{"error", "the stand-in answered " + std::to_string(res->status) + ": " + res->body}};
    return j;
}

// Reports failure through the result alone, without failing the test as the setters below do, so
// callers need to check it.
bool StandinServer::ArmFault(const std::string& fault, int count, const std::string& command) {
    auto j = Admin("POST", "/standin/faults", {{"fault", fault}, {"count", count}, {"command", command}});
    return !j.contains("error");
}

bool StandinServer::ClearFaults() { return !Admin("DELETE", "/standin/faults", {}).contains("error"); }

bool StandinServer::SetClockOffset(int64_t seconds) {
    auto j = Admin("POST", "/standin/clock", {{"offset", seconds}});
    if (j.contains("error")) ADD_FAILURE() << "SetClockOffset: " << j["error"];
    return !j.contains("error");
}

bool StandinServer::SetVersionAnswer(bool state, const std::string& message, const std::string& forceUpdate) {
    auto j = Admin("POST", "/standin/gameserver/version",
                   {{"state", state}, {"message", message}, {"force_update", forceUpdate}});
    if (j.contains("error")) ADD_FAILURE() << "SetVersionAnswer: " << j["error"];
    return !j.contains("error");
}

bool StandinServer::SetLiveEvents(const nlohmann::json& events) {
    auto j = Admin("POST", "/standin/gameserver/events", events);
    if (j.contains("error")) ADD_FAILURE() << "SetLiveEvents: " << j["error"];
    return !j.contains("error");
}

std::string StandinServer::GraphUrl() const { return BaseUrl() + "graph"; }

// The names are derived from the id: "u1" gets the name "u1 Name" and the first name "u1".
bool StandinServer::AddSocialUser(const std::string& id, const std::string& token,
                                  const std::vector<std::string>& friends, int64_t level, bool friendsPermission) const {
    auto j = Admin("POST", "/standin/social/users",
                   {{"id", id}, {"name", id + " Name"}, {"first_name", id}, {"token", token}, {"friends", friends},
                    {"level", level}, {"friends_permission", friendsPermission}});
    if (j.contains("error")) ADD_FAILURE() << "AddSocialUser: " << j["error"];
    return !j.contains("error");
}

// On failure the test is marked failed and an empty array comes back, so callers can still loop
// over the result or test it with empty().
nlohmann::json StandinServer::Query(const std::string& sql, nlohmann::json params) const {
    auto j = Admin("POST", "/standin/query", {{"sql", sql}, {"params", std::move(params)}});
    if (j.contains("error") || !j.contains("rows")) {
        ADD_FAILURE() << "Query(" << sql << "): " << j.dump();
        return nlohmann::json::array();
    }
    return j["rows"];
}

// Returns the server's "changes" number, or -1 on failure, which keeps an error distinct from a
// statement that changed nothing.
int StandinServer::Execute(const std::string& sql, nlohmann::json params) const {
    auto j = Admin("POST", "/standin/execute", {{"sql", sql}, {"params", std::move(params)}});
    if (j.contains("error") || !j.contains("changes")) {
        ADD_FAILURE() << "Execute(" << sql << "): " << j.dump();
        return -1;
    }
    return j["changes"].get<int>();
}
