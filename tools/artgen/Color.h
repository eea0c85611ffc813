#pragma once
// Colours of the art generator: straight (not premultiplied) RGBA floats in
// 0..1, sRGB-encoded like the PNG files they end up in.
#include <cstdint>

#include "tools/artgen/Geometry.h"

namespace artgen {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // 0xRRGGBB
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color Faded(float factor) const { return {r, g, b, a * factor}; }
};

inline Color Mix(Color x, Color y, float t) {
    return {Lerp(x.r, y.r, t), Lerp(x.g, y.g, t), Lerp(x.b, y.b, t), Lerp(x.a, y.a, t)};
}
// Towards white / black by `amount` (0..1), alpha kept.
inline Color Lighten(Color c, float amount) { return Mix(c, Color{1, 1, 1, c.a}, amount); }
inline Color Darken(Color c, float amount) { return Mix(c, Color{0, 0, 0, c.a}, amount); }

// Hue in degrees (0 red, 120 green, 240 blue), saturation and value 0..1.
Color FromHsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);
// Hue in degrees 0..360 of an opaque colour (0 for greys).
float HueOf(Color c);
float SaturationOf(Color c);
float ValueOf(Color c);

// Shifts the hue, keeping saturation and value.
Color ShiftHue(Color c, float degrees);

}  // namespace artgen
