#include "tools/mapgen/MapLayoutGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace mapgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// A small deterministic generator (xorshift), so every build writes the
// same layout.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

// The road: a sine wave climbing the stage. Each stage starts where the
// previous one's gate left off (x = 0 at both ends), so the road continues
// through the gates.
struct Road {
    float amplitude;
    float turns;  // half waves between bottom and top
    float bottom, top;
    Point At(float t) const {
        return {amplitude * std::sin(turns * kPi * t), bottom + (top - bottom) * t};
    }
};

std::string Text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string s = buffer;
    if (s == "-0.00") s = "0.00";
    return s;
}

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

StageLayout GenerateStage(int artStage) {
    Random random(static_cast<uint32_t>(artStage));
    StageLayout layout;
    layout.stage = artStage;
    Road road{random.Range(1.7f, 2.1f), random.Next() < 0.5f ? 3.0f : 4.0f, -2.2f, 1.55f};
    if (artStage % 2 == 0) road.amplitude = -road.amplitude;  // alternate the first bend

    // Ten balls along the road, each at least the same straight-line
    // distance from every ball before it (as large as fits), so balls in a
    // bend keep apart.
    constexpr int kSamples = 800;
    std::vector<Point> samples;
    std::vector<float> length(kSamples + 1, 0.0f);
    for (int i = 0; i <= kSamples; ++i) {
        samples.push_back(road.At(static_cast<float>(i) / kSamples));
        if (i > 0) length[i] = length[i - 1] + Distance(samples[i - 1], samples[i]);
    }
    auto place = [&](float spacing, std::vector<int>* at) {
        std::vector<int> placed{0};
        for (int i = 1; i <= kSamples && placed.size() < 10; ++i) {
            bool clear = true;
            for (int p : placed) clear = clear && Distance(samples[i], samples[p]) >= spacing;
            if (clear) placed.push_back(i);
        }
        if (at) *at = placed;
        return static_cast<int>(placed.size());
    };
    float lo = 0.5f, hi = 3.0f;
    for (int step = 0; step < 30; ++step) {
        const float mid = (lo + hi) * 0.5f;
        (place(mid, nullptr) >= 10 ? lo : hi) = mid;
    }
    std::vector<int> ballSamples;
    place(lo, &ballSamples);
    for (int index : ballSamples) layout.balls.push_back(samples[index]);
    auto pointAt = [&](float distance) {
        auto it = std::lower_bound(length.begin(), length.end(), distance);
        size_t i = std::min<size_t>(static_cast<size_t>(it - length.begin()), kSamples);
        return samples[i];
    };
    layout.gate = {0.0f, 2.15f};

    // Stepping stones between neighbouring balls, and up to the gate.
    int id = 1;
    for (size_t i = 0; i + 1 < ballSamples.size(); ++i) {
        const float from = length[ballSamples[i]], to = length[ballSamples[i + 1]];
        for (float f : {0.35f, 0.65f})
            layout.objects.push_back({id++, pointAt(from + (to - from) * f), "Map_PathStone", 3, false});
    }
    const Point last = layout.balls.back();
    layout.objects.push_back(
        {id++, {(last.x + layout.gate.x) * 0.5f, (last.y + layout.gate.y) * 0.5f - 0.1f}, "Map_PathStone", 3, false});

    // Decorations in the open ground beside the road, away from the balls
    // and the trees the stage picture draws along both edges.
    const char* kinds[] = {"Map_Mushroom", "Map_FlowerBush", "Map_Signpost", "Map_Beehive"};
    const int wanted = 2 + static_cast<int>(random.Next() * 2.0f);
    for (int attempt = 0, placed = 0; attempt < 200 && placed < wanted; ++attempt) {
        Point p{random.Range(-2.0f, 2.0f), random.Range(-1.9f, 1.4f)};
        bool clear = true;
        for (const Point& b : layout.balls) clear = clear && Distance(p, b) > 1.0f;
        for (const Decoration& d : layout.objects) clear = clear && Distance(p, d.at) > 0.6f;
        if (!clear) continue;
        const char* kind = kinds[(artStage + placed) % 4];
        layout.objects.push_back({id++, p, kind, 4, std::string(kind) != "Map_FlowerBush"});
        ++placed;
    }
    return layout;
}

std::vector<StageLayout> GenerateAll() {
    std::vector<StageLayout> stages;
    for (int s = 1; s <= kArtStages; ++s) stages.push_back(GenerateStage(s));
    return stages;
}

std::string ToJson(const std::vector<StageLayout>& stages) {
    nlohmann::ordered_json root;
    root["stages"] = nlohmann::ordered_json::array();
    for (const StageLayout& stage : stages) {
        nlohmann::ordered_json s;
        s["stage_num"] = std::to_string(stage.stage);
        s["objects"] = nlohmann::ordered_json::array();
        for (const Decoration& d : stage.objects) {
            nlohmann::ordered_json o;
            o["object_num"] = std::to_string(d.id);
            o["pos_x"] = Text(d.at.x);
            o["pos_y"] = Text(d.at.y);
            o["img"] = d.sprite;
            o["depth"] = std::to_string(d.depth);
            if (!d.clickable) o["click"] = "0";
            s["objects"].push_back(o);
        }
        s["level_balls"] = nlohmann::ordered_json::array();
        for (size_t i = 0; i < stage.balls.size(); ++i) {
            nlohmann::ordered_json b;
            b["level"] = std::to_string(i + 1);
            b["pos_x"] = Text(stage.balls[i].x);
            b["pos_y"] = Text(stage.balls[i].y);
            s["level_balls"].push_back(b);
        }
        s["gate"] = {{"pos_x", Text(stage.gate.x)}, {"pos_y", Text(stage.gate.y)}};
        root["stages"].push_back(s);
    }
    return root.dump(1);
}

}  // namespace mapgen
