// artgen: draws every sprite the game loads by name into PNG files.
//
//   artgen [--threads N] <assets-dir>     writes <assets-dir>/sprites/*.png (+ .json)
//   artgen --list                         prints every sprite name with its size
//   artgen --profile                      prints the sprites that take longest to draw
//   artgen --sheet <out.png> [--cell N] [--columns N] [NAME | PREFIX*]...
//                                         a contact sheet for reviewing the art
#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/artgen/Generator.h"
#include "tools/artgen/Png.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: artgen [--threads N] <assets-dir>\n"
                 "       artgen --list\n"
                 "       artgen --sheet <out.png> [--cell N] [--columns N] [NAME | PREFIX*]...\n");
}

// An empty list selects every sprite. A star counts only as the last character: "UI_*" compares
// the first three characters, so "UI_Panel" matches, and a lone "*" compares empty prefixes and
// matches everything. Any other pattern must equal the whole name, case included.
bool Matches(std::string_view name, const std::vector<std::string>& patterns) {
    if (patterns.empty()) return true;
    for (const std::string& pattern : patterns) {
        if (!pattern.empty() && pattern.back() == '*') {
            // substr shortens its length to what the name has, so a name shorter than the prefix
            // compares unequal instead of throwing.
            if (name.substr(0, pattern.size() - 1) == std::string_view(pattern).substr(0, pattern.size() - 1)) return true;
        } else if (name == pattern) {
            return true;
        }
    }
    return false;
}

// Accepts a whole decimal number from 1 to 99999 and otherwise returns the fallback without a
// message. "12px" stops at the p, so *end is not the terminator; "0", "-3" and empty text fail
// value > 0. The upper bound is tested before the cast, so the value fits an int.
int ParseCount(const char* text, int fallback) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return (end && *end == '\0' && value > 0 && value < 100000) ? static_cast<int>(value) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        Usage();
        return 2;
    }
    // The modes are recognised only as the first argument. "--threads 4 --list" reaches the option
    // loop at the end, which answers with the usage text.
    if (args[0] == "--list") {
        for (const artgen::SpriteDef& def : artgen::AllSprites()) {
            // The precision carries the length, because a string_view need not end in a null byte.
            std::printf("%.*s %dx%d\n", static_cast<int>(def.name.size()), def.name.data(), def.width, def.height);
        }
        return 0;
    }
    if (args[0] == "--profile") {
        // The time comes first in the pair so that sorting with std::greater puts the slowest
        // sprite on top. The views copy no text and point at the names in the sprite table.
        std::vector<std::pair<double, std::string_view>> times;
        double total = 0.0;
        for (const artgen::SpriteDef& def : artgen::AllSprites()) {
            auto start = std::chrono::steady_clock::now();
            artgen::Canvas canvas = artgen::DrawSprite(def);
            // Read while the canvas is still alive, so freeing it is not part of the measured
            // time.
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            times.emplace_back(ms, def.name);
            total += ms;
        }
        std::sort(times.begin(), times.end(), std::greater<>());
        for (size_t i = 0; i < times.size() && i < 25; ++i) {
            std::printf("%8.1f ms  %.*s\n", times[i].first, static_cast<int>(times[i].second.size()), times[i].second.data());
        }
        std::printf("%8.1f ms  total drawing, one thread\n", total);
        return 0;
    }
    if (args[0] == "--sheet") {
        if (args.size() < 2) {
            Usage();
            return 2;
        }
        int cell = 96, columns = 12;
        std::vector<std::string> patterns;
        // Starts at 2 because args[1] is the output file. The ++i consumes an option's value,
        // which would otherwise be taken for a name pattern; "--cell abc" keeps 96.
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--cell" && i + 1 < args.size()) cell = ParseCount(args[++i].c_str(), cell);
            else if (args[i] == "--columns" && i + 1 < args.size()) columns = ParseCount(args[++i].c_str(), columns);
            else patterns.push_back(args[i]);
        }
        std::vector<artgen::SpriteDef> chosen;
        for (const artgen::SpriteDef& def : artgen::AllSprites()) {
            // The sheet follows the order of the table, not of the patterns, and a sprite that
            // matches two patterns still appears once.
            if (Matches(def.name, patterns)) chosen.push_back(def);
        }
        if (chosen.empty()) {
            std::fprintf(stderr, "artgen: no sprite matches\n");
            return 1;
        }
        std::string error;
        if (!artgen::SavePng(artgen::ContactSheet(chosen, cell, columns), args[1], &error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("artgen: %zu sprites on %s\n", chosen.size(), args[1].c_str());
        return 0;
    }

    // hardware_concurrency may return 0 when the count is unknown; the max turns that into one
    // thread.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string outDir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--threads" && i + 1 < args.size()) threads = ParseCount(args[++i].c_str(), threads);
        else if (outDir.empty() && args[i].rfind("--", 0) != 0) outDir = args[i];
        else {
            Usage();
            return 2;
        }
    }
    if (outDir.empty()) {
        Usage();
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    artgen::GenerateReport report = artgen::Generate(outDir, artgen::AllSprites(), threads);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& failure : report.failures) std::fprintf(stderr, "artgen: %s\n", failure.c_str());
    std::printf("artgen: wrote %d pictures to %s in %.2f s\n", report.written, outDir.c_str(), seconds);
    // Exit code 1 means that some work failed, 2 that the command line was wrong.
    return report.failures.empty() ? 0 : 1;
}
