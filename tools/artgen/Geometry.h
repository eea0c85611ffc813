#pragma once
// Small 2D maths for the art generator: points, boxes and similarity
// transforms (translate, rotate, uniform scale). Pixel space has its origin at
// the top-left corner with y growing downwards; pixel (i, j) has its centre at
// (i + 0.5, j + 0.5).
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace artgen {

// The engine's vector and angle constants; what follows builds on them.
using engine::kPi;
using engine::Vec2;

inline float Radians(float degrees) { return degrees * kPi / 180.0f; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// 0 below edge0, 1 above edge1, smooth in between (edge0 may exceed edge1).
inline float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return Vec2::Dot(a, b); }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 v) { return v.Length(); }
inline Vec2 Normalize(Vec2 v) {
    float len = Length(v);
    return len > 1e-6f ? v / len : Vec2{0.0f, 0.0f};
}
inline Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
// Rotates counter-clockwise on screen for positive degrees (y grows down, so
// this is the mathematical clockwise direction in pixel space).
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = -Radians(degrees);
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// A rotation with its sine and cosine worked out once (shapes evaluate their
// transforms at every pixel).
struct Rotation {
    float c = 1.0f, s = 0.0f;

    Rotation() = default;
    explicit Rotation(float degrees) : c(std::cos(-Radians(degrees))), s(std::sin(-Radians(degrees))) {}
    Vec2 Apply(Vec2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
    Vec2 Undo(Vec2 v) const { return {v.x * c + v.y * s, -v.x * s + v.y * c}; }
};

// Unit vector at an angle measured counter-clockwise on screen from +x.
inline Vec2 Direction(float degrees) { return Rotate({1.0f, 0.0f}, degrees); }

// Axis-aligned box [x0, x1) x [y0, y1).
struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    static Box Around(Vec2 centre, Vec2 half) {
        return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
    }
    static Box Empty() { return {1e30f, 1e30f, -1e30f, -1e30f}; }
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    Vec2 Centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    Box Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Box Including(Vec2 p) const {
        return {std::min(x0, p.x), std::min(y0, p.y), std::max(x1, p.x), std::max(y1, p.y)};
    }
    Box United(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box Intersected(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// p' = offset + scale * Rotate(p, degrees). Uniform scale keeps distance
// fields exact: a distance measured in the source space times `scale` is the
// distance in the target space.
struct Similarity {
    Vec2 offset{0.0f, 0.0f};
    float scale = 1.0f;
    float degrees = 0.0f;

    Vec2 Apply(Vec2 p) const { return offset + Rotate(p, degrees) * scale; }
    Vec2 Invert(Vec2 p) const { return Rotate((p - offset) / scale, -degrees); }
    // this(other(p))
    Similarity Then(const Similarity& inner) const {
        return {Apply(inner.offset), scale * inner.scale, degrees + inner.degrees};
    }
    // The same transform with its rotation worked out once.
    struct Fast {
        Vec2 offset;
        float scale;
        Rotation rotation;
        Vec2 Apply(Vec2 p) const { return offset + rotation.Apply(p) * scale; }
        Vec2 Invert(Vec2 p) const { return rotation.Undo((p - offset) / scale); }
    };
    Fast Prepared() const { return {offset, scale, Rotation(degrees)}; }

    Box ApplyToBox(const Box& b) const {
        Box out = Box::Empty();
        out = out.Including(Apply({b.x0, b.y0}));
        out = out.Including(Apply({b.x1, b.y0}));
        out = out.Including(Apply({b.x0, b.y1}));
        out = out.Including(Apply({b.x1, b.y1}));
        return out;
    }
};

}  // namespace artgen
