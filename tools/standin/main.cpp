// frimpo_standin: the loopback stand-in of the game's outside services.
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "tools/standin/analytics/AnalyticsCollector.h"
#include "tools/standin/consent/ConsentService.h"
#include "tools/standin/adsbackend/AdsBackendService.h"
#include "tools/standin/core/Admin.h"
#include "tools/standin/core/Context.h"
#include "tools/standin/crosspromo/CrossPromoService.h"
#include "tools/standin/gameserver/GameServer.h"
#include "tools/standin/notices/NoticeService.h"
#include "tools/standin/promotion/PromotionService.h"
#include "tools/standin/social/SocialService.h"
#include "tools/standin/store/StoreService.h"

namespace {

// A connection holds its worker thread for as long as it stays open, so this bounds how many
// connections are served at the same time.
constexpr size_t kWorkers = 48;

// Writes the port to a temporary name beside the target and renames it into place. Both names
// share a directory, so the rename replaces the target in one step, and a reader polling for the
// path sees the old state or the whole number, never half of it.
bool WritePortFile(const std::string& path, int port) {
    const std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename. The explicit flush makes a failed
        // write, such as on a full disk, show up here instead of being lost in the destructor.
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        out << port << "\n";
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

// Start-up runs in a fixed order: options, signal mask, services, certificate, routes, bind, port
// file, and only then the accept loop. The exit code is 2 for bad options, 1 when something cannot
// start, and 0 for help or a normal stop.
int main(int argc, char** argv) {
    standin::Options options;
    std::string error;
    if (!standin::Options::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "frimpo_standin: %s\n%s", error.c_str(), standin::Options::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", standin::Options::Usage().c_str());
        return 0;
    }

    // SIGINT and SIGTERM stop the server from a thread of their own.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit this mask, so it must be set before anything below starts one. A thread left
    // with these signals unblocked could receive SIGTERM itself and end the process at once,
    // without the orderly stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error for that one
    // connection instead of killing the process.
    signal(SIGPIPE, SIG_IGN);

    // Declared outside the try block so they outlive it, and with ctx first so it is destroyed
    // last, after the services that were built on a reference to it.
    std::unique_ptr<standin::Context> ctx;
    std::unique_ptr<standin::gameserver::Tables> tables;
    std::unique_ptr<standin::gameserver::GameServer> gameServer;
    std::unique_ptr<standin::social::SocialService> social;
    std::unique_ptr<standin::store::StoreService> store;
    std::unique_ptr<standin::crosspromo::CrossPromoService> crossPromo;
    std::unique_ptr<standin::notices::NoticeService> notices;
    std::unique_ptr<standin::promotion::PromotionService> promotion;
    std::unique_ptr<standin::consent::ConsentService> consent;
    std::unique_ptr<standin::adsbackend::AdsBackendService> adsBackend;
    std::unique_ptr<standin::analytics::AnalyticsCollector> analytics;
    try {
        // A database path such as data/game.db gets its directory made; a bare file name has an
        // empty parent path and skips this, since there is nothing to create.
        if (auto dir = std::filesystem::path(options.db).parent_path(); !dir.empty())
            std::filesystem::create_directories(dir);
        ctx = std::make_unique<standin::Context>(options);
        tables = std::make_unique<standin::gameserver::Tables>(options.tables, options.levelTable,
                                                               options.tableVersion);
        gameServer = std::make_unique<standin::gameserver::GameServer>(*ctx, *tables);
        social = std::make_unique<standin::social::SocialService>(*ctx);
        store = std::make_unique<standin::store::StoreService>(*ctx);
        crossPromo = std::make_unique<standin::crosspromo::CrossPromoService>(*ctx);
        notices = std::make_unique<standin::notices::NoticeService>(*ctx);
        promotion = std::make_unique<standin::promotion::PromotionService>(*ctx);
        consent = std::make_unique<standin::consent::ConsentService>(*ctx);
        adsBackend = std::make_unique<standin::adsbackend::AdsBackendService>(*ctx);
        analytics = std::make_unique<standin::analytics::AnalyticsCollector>(*ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frimpo_standin: cannot start: %s\n", e.what());
        return 1;
    }

    httplib::SSLServer server(options.cert.c_str(), options.key.c_str());
    if (!server.is_valid()) {
        std::fprintf(stderr, "frimpo_standin: cannot load the certificate %s or its key %s\n", options.cert.c_str(),
                     options.key.c_str());
        return 1;
    }
    server.set_payload_max_length(4 * 1024 * 1024);
    // An idle keep-alive connection gives its worker back after two seconds.
    server.set_keep_alive_timeout(2);
    // A client that sends a byte now and then holds a worker only until a
    // read waits 2 s; enough workers that a few such clients stall nobody.
    server.set_read_timeout(2);
    server.set_write_timeout(5);
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // SO_REUSEADDR only: a port another server listens on is refused (with
    // SO_REUSEPORT the kernel would split the connections between the two).
    server.set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server.set_tcp_nodelay(true);
    // Any exception a route lets escape ends here. Its text goes to the log, while the client gets
    // only a plain 500.
    server.set_exception_handler([&](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            ctx->Log("request " + req.path + " failed: " + e.what());
        } catch (...) {
            ctx->Log("request " + req.path + " failed");
        }
        res.status = 500;
        res.set_content("internal error", "text/plain");
    });
    standin::RegisterAdmin(server, *ctx, {"gameserver", "social", "store", "xpromo", "notices", "promotion", "consent", "adsbackend", "analytics"});
    gameServer->Register(server);
    social->Register(server);
    store->Register(server);
    crossPromo->Register(server);
    notices->Register(server);
    promotion->Register(server);
    consent->Register(server);
    adsBackend->Register(server);
    analytics->Register(server);

    int port = options.port;
    // Port 0 asks the system for a free port, and the call returns the one chosen. From here on
    // the local variable, not options.port, holds the real number, which the port file and the log
    // line need.
    if (port == 0) {
        port = server.bind_to_any_port(options.host);
    } else if (!server.bind_to_port(options.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "frimpo_standin: cannot listen on %s:%d (is the port in use?)\n", options.host.c_str(), options.port);
        return 1;
    }
    if (!options.portFile.empty() && !WritePortFile(options.portFile, port)) {
        std::fprintf(stderr, "frimpo_standin: cannot write the port file %s\n", options.portFile.c_str());
        return 1;
    }
    ctx->Log("listening on https://" + options.host + ":" + std::to_string(port) + "/ (database " + options.db +
             ", " + std::to_string(tables->MaxLevel()) + " levels, tables at version " +
             std::to_string(tables->Version()) + ")");

    std::thread stopper([&] {
        int signal = 0;
        // Takes a blocked signal as soon as it is pending; stop() then makes listen_after_bind
        // return in the main thread.
        sigwait(&stopSignals, &signal);
        ctx->Log("stopping");
        server.stop();
    });
    server.listen_after_bind();
    // Once the server has stopped on its own, wake the stopper thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The thread uses ctx, server and stopSignals by reference, so it must end before main's
    // locals are destroyed.
    stopper.join();
    return 0;
}
