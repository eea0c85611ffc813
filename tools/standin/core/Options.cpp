/*
 * Turns the command line into an Options value, on top of the defaults it already holds. Parse
 * walks the arguments once, lets a repeated option override the earlier one, and stops at the
 * first error with a message in `error`. Checks that need the final values come after the walk, so
 * they do not depend on the order of the options. A false return can leave some fields already
 * changed.
 */
#include "tools/standin/core/Options.h"

#include <charconv>
#include <filesystem>
#include <string_view>

namespace standin {

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "80a" fails. Only the type's own range is checked here:
    // "70000" parses as an int, and the caller applies its limits.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

bool Options::Parse(int argc, char** argv, Options& o, std::string& error) {
    bool levelTableGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Moves i past the value, so the loop does not take it for an option of its own.
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--host") {
            if (!value(o.host)) return false;
        } else if (arg == "--port") {
            if (!value(text)) return false;
            if (!ParseNumber(text, o.port) || o.port < 0 || o.port > 65535) {
                error = "--port must be 0 to 65535";
                return false;
            }
        } else if (arg == "--port-file") {
            if (!value(o.portFile)) return false;
        } else if (arg == "--db") {
            if (!value(o.db)) return false;
        } else if (arg == "--cert") {
            if (!value(o.cert)) return false;
        } else if (arg == "--key") {
            if (!value(o.key)) return false;
        } else if (arg == "--tables") {
            if (!value(o.tables)) return false;
        } else if (arg == "--ads-items") {
            if (!value(o.adsItems)) return false;
        } else if (arg == "--video") {
            if (!value(o.video)) return false;
        } else if (arg == "--level-table") {
            if (!value(o.levelTable)) return false;
            levelTableGiven = true;
        } else if (arg == "--table-version") {
            if (!value(text)) return false;
            if (!ParseNumber(text, o.tableVersion) || o.tableVersion <= 0) {
                error = "--table-version must be a positive integer";
                return false;
            }
        } else if (arg == "--deletion-grace") {
            if (!value(text)) return false;
            if (!ParseNumber(text, o.deletionGraceSeconds) || o.deletionGraceSeconds < 0) {
                error = "--deletion-grace must be seconds, 0 or more";
                return false;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    // Help skips the checks below, so "--help" works without --db; an unknown option beside it has
    // already failed in the walk.
    if (o.help) return true;
    if (o.db.empty()) {
        error = "--db PATH is required";
        return false;
    }
    // Compares the text exactly and resolves nothing, so any other spelling of a loopback address
    // is refused too.
    if (o.host != "127.0.0.1" && o.host != "localhost" && o.host != "::1") {
        error = "--host must be a loopback address (127.0.0.1, localhost or ::1)";
        return false;
    }
    // Only the built-in default is replaced. A path given with --level-table stays even when no
    // file is there, so a mistyped path is not silently swapped. Waiting until here also lets
    // --tables count wherever it stood on the line.
    if (!levelTableGiven && !std::filesystem::exists(o.levelTable))
        o.levelTable = (std::filesystem::path(o.tables) / "SPEC_GAME_MAP_M.json").string();
    return true;
}

std::string Options::Usage() {
    return "usage: frimpo_standin --db PATH [--host 127.0.0.1] [--port N] [--port-file PATH]\n"
           "                      [--cert PATH --key PATH] [--tables DIR] [--level-table PATH]\n"
           "                      [--table-version N] [--deletion-grace SECONDS] [--ads-items PATH] [--video PATH] [--verbose]\n"
           "The loopback stand-in of the game's outside services (see tools/standin/README.md).\n";
}

}  // namespace standin
