/*
 * Draws sprites from their definitions and saves them as picture files, with a small JSON text
 * beside those that need one. Generate builds a job list, creates the folders, then lets several
 * threads pull jobs from a shared counter; WriteOne draws and saves one sprite and hands back an
 * error text that ends up in the report. Folders must exist before the threads start, and the
 * report is finished only after they have been joined. ContactSheet is separate: it draws the same
 * definitions in memory, shrinks them and lays them out on one canvas.
 */
#include "tools/artgen/Generator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

#include "tools/artgen/Png.h"

namespace artgen {
namespace {

bool WriteTextAtomic(const std::filesystem::path& path, const std::string& text, std::string* error) {
    std::filesystem::path tmp = path;
    // The thread's hash keeps workers off each other's temporary file. It sits beside the target,
    // so the rename stays within one folder.
    tmp += ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the test brings out write errors that would otherwise stay in the
        // buffer. The enclosing block then closes the file before it is renamed, which Windows
        // needs.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
        // This call overwrites ec, so the message has to be taken from it first.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

// Draws and writes one picture; an empty text on success.
std::string WriteOne(const SpriteDef& def, const std::filesystem::path& pngPath) {
    std::string error;
    Canvas canvas = DrawSprite(def);
    if (!SavePng(canvas, pngPath, &error)) return error;
    std::filesystem::path jsonPath = pngPath;
    jsonPath.replace_extension(".json");
    std::string json = SpriteJson(def);
    if (!json.empty()) {
        if (!WriteTextAtomic(jsonPath, json, &error)) return error;
    } else {
        // A sprite that lost its slice must not keep a stale one.
        std::error_code ec;
        std::filesystem::remove(jsonPath, ec);
    }
    return {};
}

}  // namespace

std::string SpriteJson(const SpriteDef& def) {
    nlohmann::json json = nlohmann::json::object();
    // The order in the array is left, bottom, right, top, and readers depend on it.
    if (def.border.IsSet()) json["border"] = {def.border.left, def.border.bottom, def.border.right, def.border.top};
    // Rounded to 4 places so 0.2f is written as 0.2.
    auto tidy = [](float v) { return static_cast<double>(std::lround(static_cast<double>(v) * 10000.0)) / 10000.0; };
    if (!def.pivot.IsCentre()) json["pivot"] = {tidy(def.pivot.x), tidy(def.pivot.y)};
    return json.empty() ? std::string() : json.dump() + "\n";
}

GenerateReport Generate(const std::filesystem::path& assetsDir, std::span<const SpriteDef> sprites, int threads) {
    GenerateReport report;
    struct Job {
        const SpriteDef* def;
        std::filesystem::path path;
    };
    std::vector<Job> jobs;
    // Jobs point into the caller's span, which is fine because the threads are joined before this
    // method returns. A name with a slash lands in a subfolder, which the next loop creates.
    for (const SpriteDef& def : sprites) jobs.push_back({&def, assetsDir / "sprites" / (std::string(def.name) + ".png")});

    std::error_code ec;
    for (const Job& job : jobs) {
        std::filesystem::create_directories(job.path.parent_path(), ec);
        if (ec) {
            report.failures.push_back(job.path.parent_path().string() + ": " + ec.message());
            return report;
        }
    }

    // Big pictures first so the threads finish together.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return a.def->width * a.def->height > b.def->width * b.def->height;
    });

    std::atomic<size_t> next{0};
    std::atomic<int> written{0};
    std::mutex failuresMutex;
    auto worker = [&] {
        // fetch_add returns the old value, so no index is handed out twice, and a thread stops
        // once its index passes the end.
        for (size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) {
            std::string error = WriteOne(*jobs[i].def, jobs[i].path);
            if (error.empty()) {
                written.fetch_add(1);
            } else {
                std::lock_guard<std::mutex> lock(failuresMutex);
                report.failures.push_back(std::string(jobs[i].def->name) + ": " + error);
            }
        }
    };
    // The calling thread works too: 4 starts 3 extra threads, and 0 or less runs everything on the
    // caller.
    int count = std::clamp(threads, 1, 64);
    std::vector<std::thread> pool;
    for (int i = 1; i < count; ++i) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    report.written = written.load();
    // Threads finish in varying order; sorting makes the report repeatable.
    std::sort(report.failures.begin(), report.failures.end());
    return report;
}

Canvas ContactSheet(std::span<const SpriteDef> sprites, int cell, int columns) {
    int count = static_cast<int>(sprites.size());
    // Rounds up: 10 sprites in 4 columns give 13 / 4 = 3 rows. No sprites still give one row.
    // columns must be above zero.
    int rows = std::max(1, (count + columns - 1) / columns);
    Canvas sheet(columns * cell, rows * cell);
    // Checkerboard so transparency shows.
    sheet.FillAll([cell](Vec2 p) {
        int cx = static_cast<int>(p.x) / 8, cy = static_cast<int>(p.y) / 8;
        bool dark = ((cx + cy) % 2) == 0;
        bool cellTone = ((static_cast<int>(p.x) / cell + static_cast<int>(p.y) / cell) % 2) == 0;
        float v = dark ? 0.78f : 0.9f;
        if (cellTone) v -= 0.05f;
        return Color{v, v, v, 1.0f};
    });
    for (int i = 0; i < count; ++i) {
        Canvas sprite = DrawSprite(sprites[static_cast<size_t>(i)]);
        // Shrinks but never enlarges. With cell 64, a 128 x 96 sprite gets 60 / 128 = 0.46875 and
        // becomes 60 x 45. cell must exceed 4, since the sampling below divides by fit.
        float fit = std::min(1.0f, static_cast<float>(cell - 4) / static_cast<float>(std::max(sprite.Width(), sprite.Height())));
        int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.Width()) * fit)));
        int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.Height()) * fit)));
        // Box-filtered downscale.
        Canvas small(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Source columns behind target column x, at least one. With fit 0.46875, x = 1
                // covers columns 2 and 3.
                int sx0 = static_cast<int>(static_cast<float>(x) / fit), sx1 = std::max(sx0 + 1, static_cast<int>(static_cast<float>(x + 1) / fit));
                int sy0 = static_cast<int>(static_cast<float>(y) / fit), sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<float>(y + 1) / fit));
                float r = 0, g = 0, b = 0, a = 0, n = 0;
                for (int yy = sy0; yy < sy1; ++yy) {
                    for (int xx = sx0; xx < sx1; ++xx) {
                        Color c = sprite.Pixel(xx, yy);
                        // Colours are weighted by alpha so that transparent pixels do not tint the
                        // edges. The sum is divided by the total alpha for colour, but by the
                        // pixel count for alpha.
                        r += c.r * c.a; g += c.g * c.a; b += c.b * c.a; a += c.a; n += 1;
                    }
                }
                if (a <= 0) continue;
                Color straight{r / a, g / a, b / a, a / n};
                small.Fill(Rect(Box{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1), static_cast<float>(y + 1)}), straight);
            }
        }
        int ox = (i % columns) * cell + (cell - w) / 2;
        int oy = (i / columns) * cell + (cell - h) / 2;
        sheet.Composite(small, ox, oy);
    }
    return sheet;
}

}  // namespace artgen
