#pragma once
// Small value types of the drawing layer: rectangles, 8-bit colours, rays
// and the nine anchor positions shared by camera anchors, text and layout.
//
// Screen coordinates everywhere in the engine are pixels with the origin at
// the bottom-left corner of the view and y growing upwards (the way world
// space goes). SDL's window coordinates (top-left origin) are converted with
// Screen::FromTopLeft.
#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h) : x(xValue), y(yValue), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr bool operator==(const Rect&) const = default;

    // Minimum edges inclusive, maximum edges exclusive.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    // The overlap (empty, with zero size, when there is none).
    static Rect Intersection(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
        return MinMax(x0, y0, x1, y1);
    }
};

// An 8-bit RGBA colour (pixels read back from a frame or an image).
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c) {
        auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// A half-line in world space; direction is normalised.
struct Ray {
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Nine anchor positions: corners, edge midpoints and the centre.
enum class AnchorPoint {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The anchor as fractions of a box: (0, 0) lower-left, (1, 1) upper-right.
constexpr Vec2 AnchorFraction(AnchorPoint anchor) {
    int i = static_cast<int>(anchor);
    float fx = (i % 3) * 0.5f;
    float fy = 1.0f - (i / 3) * 0.5f;
    return {fx, fy};
}

}  // namespace engine
