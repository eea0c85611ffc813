/*
 * Builds colour functions that map a point to a Color, plus seeded noise and random numbers. The
 * gradient factories turn a point into a position t and leave the colour lookup to
 * Gradient::Sample, while Faded and Transformed wrap another paint, so paints nest. The returned
 * lambdas own their captures and can outlive the arguments. The noise functions are pure; only
 * Scatter carries state between calls.
 */
#include "tools/artgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen {

Gradient::Gradient(std::vector<ColorStop> stops) : stops_(std::move(stops)) {
    // Stable, so two stops at one position keep their given order and form a hard edge, the first
    // colour on the lower side.
    std::stable_sort(stops_.begin(), stops_.end(), [](const ColorStop& a, const ColorStop& b) { return a.at < b.at; });
}

Color Gradient::Sample(float t) const {
    if (stops_.empty()) return {0, 0, 0, 0};
    if (t <= stops_.front().at) return stops_.front().color;
    if (t >= stops_.back().at) return stops_.back().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const ColorStop& a = stops_[i - 1];
            const ColorStop& b = stops_[i];
            float span = b.at - a.at;
            // With stops at 0.2 and 0.6, t = 0.3 mixes a quarter of the way; nearly coincident
            // stops skip the division.
            return span <= 1e-6f ? b.color : Mix(a.color, b.color, (t - a.at) / span);
        }
    }
    return stops_.back().color;
}

Paint Solid(Color color) {
    return [color](Vec2) { return color; };
}

Paint Linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops) {
    Vec2 axis = to - from;
    // The floor keeps the division finite when both ends coincide; t is then 0 everywhere.
    float len2 = std::max(Dot(axis, axis), 1e-9f);
    return [from, axis, len2, ramp = Gradient(std::move(stops))](Vec2 p) {
        return ramp.Sample(Dot(p - from, axis) / len2);
    };
}

Paint Radial(Vec2 centre, float radius, std::vector<ColorStop> stops) {
    return Radial(centre, Vec2{radius, radius}, std::move(stops));
}

Paint Radial(Vec2 centre, Vec2 radii, std::vector<ColorStop> stops) {
    return [centre, radii, ramp = Gradient(std::move(stops))](Vec2 p) {
        Vec2 q = p - centre;
        return ramp.Sample(Length(Vec2{q.x / radii.x, q.y / radii.y}));
    };
}

Paint Conic(Vec2 centre, float startDegrees, std::vector<ColorStop> stops) {
    return [centre, startDegrees, ramp = Gradient(std::move(stops))](Vec2 p) {
        Vec2 q = p - centre;
        // Negating q.y turns downward y into counter-clockwise angles. With startDegrees 90, a
        // point to the right gives -90, wraps to 270 and samples at 0.75.
        float angle = std::atan2(-q.y, q.x) * 180.0f / kPi - startDegrees;
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
        return ramp.Sample(angle / 360.0f);
    };
}

Paint Faded(Paint paint, float factor) {
    return [paint = std::move(paint), factor](Vec2 p) { return paint(p).Faded(factor); };
}

Paint Transformed(Paint paint, const Similarity& transform) {
    return [paint = std::move(paint), fast = transform.Prepared()](Vec2 p) { return paint(fast.Invert(p)); };
}

float Hash01(uint32_t key) {
    key ^= key >> 16;
    key *= 0x7FEB352Du;
    key ^= key >> 15;
    key *= 0x846CA68Bu;
    key ^= key >> 16;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(key & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

namespace {
float Lattice(int x, int y, uint32_t seed) {
    uint32_t key = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
    return Hash01(key);
}
}  // namespace

float ValueNoise(Vec2 p, uint32_t seed) {
    float fx = std::floor(p.x), fy = std::floor(p.y);
    int x = static_cast<int>(fx), y = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    // Smoothing flattens the slope at cell borders, so neighbouring cells join without creases.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    float a = Lattice(x, y, seed), b = Lattice(x + 1, y, seed);
    float c = Lattice(x, y + 1, seed), d = Lattice(x + 1, y + 1, seed);
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float FractalNoise(Vec2 p, uint32_t seed, int octaves) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(p, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        p = p * 2.0f;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the range; zero octaves give
    // 0.
    return total > 0.0f ? sum / total : 0.0f;
}

float Scatter::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

}  // namespace artgen
