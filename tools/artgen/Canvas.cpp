/*
 * Rasterises shapes and paints into a float pixel buffer, combines buffers, and converts the
 * result to bytes. Fill, FillAll and Composite all end in Compose, which applies the blend
 * formulas; the two fills get there through Put, which premultiplies their straight colours first.
 * A drawn layer can be turned into a flat Silhouette, softened by Blur and composited under the
 * original to make a shadow. The code relies on colour channels staying within 0..alpha, and the
 * division by alpha happens when pixels are read out.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Composes a premultiplied source onto a premultiplied destination.
void Compose(Color& d, const Color& s, Blend blend) {
    switch (blend) {
        case Blend::Normal: {
            float k = 1.0f - s.a;
            d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
            break;
        }
        case Blend::Add: {
            // Alpha grows as in Normal, but the colours are summed and then capped at the new
            // alpha, so the pixel stays validly premultiplied. Two half-covered whites give alpha
            // 0.75 and colour min(0.75, 1.0) = 0.75.
            float a = std::min(1.0f, d.a + s.a * (1.0f - d.a));
            d = {std::min(a, d.r + s.r), std::min(a, d.g + s.g), std::min(a, d.b + s.b), a};
            // Light added onto transparency brightens it fully.
            break;
        }
        case Blend::Atop: {
            float k = 1.0f - s.a;
            // Scaling the source by d.a and keeping d.a means an empty pixel stays empty, which is
            // what confines shading to what is already painted.
            d = {s.r * d.a + d.r * k, s.g * d.a + d.g * k, s.b * d.a + d.b * k, d.a};
            break;
        }
        case Blend::Under: {
            // The weight comes from the destination's alpha here, so an opaque pixel gives k = 0
            // and does not change.
            float k = 1.0f - d.a;
            d = {d.r + s.r * k, d.g + s.g * k, d.b + s.b * k, d.a + s.a * k};
            break;
        }
        case Blend::Erase: {
            float k = 1.0f - s.a;
            d = {d.r * k, d.g * k, d.b * k, d.a * k};
            break;
        }
    }
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. The fill colour is spelled out because a
// default Color has alpha 1.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color{0, 0, 0, 0}) {}

Color Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const Color& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // Nearly empty pixels return early to avoid dividing by a tiny alpha.
    if (p.a <= 1e-6f) return {0, 0, 0, 0};
    return {std::min(1.0f, p.r / p.a), std::min(1.0f, p.g / p.a), std::min(1.0f, p.b / p.a), p.a};
}

void Canvas::Put(int index, Color straight, float alpha, Blend blend) {
    // The given alpha replaces straight.a, so callers multiply the paint's own alpha in
    // beforehand. The index is not checked; callers clip first.
    alpha = Clamp01(alpha);
    if (alpha <= 0.0f) return;
    Color s{straight.r * alpha, straight.g * alpha, straight.b * alpha, alpha};
    Compose(pixels_[static_cast<size_t>(index)], s, blend);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, const FillStyle& style) {
    if (shape.IsEmpty() || style.opacity <= 0.0f) return;
    float feather = std::max(style.feather, 1.0f);
    // The box is widened because the soft edge reaches half a feather outside the shape, and
    // clipped so that pixels off the canvas are not visited.
    Box box = shape.Bounds().Grown(feather + 1.0f).Intersected({0, 0, Size().x, Size().y});
    if (box.IsEmpty()) return;
    int x0 = static_cast<int>(std::floor(box.x0)), y0 = static_cast<int>(std::floor(box.y0));
    int x1 = static_cast<int>(std::ceil(box.x1)), y1 = static_cast<int>(std::ceil(box.y1));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = shape.Distance(p);
            // Distance is negative inside the shape, and coverage falls from 1 to 0 across one
            // feather centred on the outline. With feather 2, distances -1, 0 and 1 give 1, 0.5
            // and 0.
            float coverage = Clamp01((0.5f * feather - d) / feather);
            if (coverage <= 0.0f) continue;
            Color c = paint(p);
            Put(y * width_ + x, c, c.a * coverage * style.opacity, style.blend);
        }
    }
}

void Canvas::Fill(const Shape& shape, Color color, const FillStyle& style) { Fill(shape, Solid(color), style); }

void Canvas::FillAll(const Paint& paint, const FillStyle& style) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color c = paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            Put(y * width_ + x, c, c.a * style.opacity, style.blend);
        }
    }
}

void Canvas::Composite(const Canvas& layer, int offsetX, int offsetY, float opacity, Blend blend) {
    for (int y = 0; y < layer.height_; ++y) {
        int ty = y + offsetY;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < layer.width_; ++x) {
            int tx = x + offsetX;
            if (tx < 0 || tx >= width_) continue;
            Color s = layer.pixels_[static_cast<size_t>(y) * static_cast<size_t>(layer.width_) + static_cast<size_t>(x)];
            if (s.a <= 0.0f) continue;
            // All four channels are scaled together because the layer's pixels are already
            // premultiplied. Opacity is not clamped here, so keep it within 0..1.
            s = {s.r * opacity, s.g * opacity, s.b * opacity, s.a * opacity};
            Compose(pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)], s, blend);
        }
    }
}

Canvas Canvas::Silhouette(Color color) const {
    Canvas out(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        float a = pixels_[i].a * color.a;
        out.pixels_[i] = {color.r * a, color.g * a, color.b * a, a};
    }
    return out;
}

void Canvas::Blur(int radius, int passes) {
    if (radius <= 0) return;
    std::vector<Color> line;
    auto blurLine = [&](auto get, auto set, int count) {
        // The line is copied first because set overwrites pixels that the sliding window still has
        // to subtract.
        line.assign(static_cast<size_t>(count), Color{0, 0, 0, 0});
        for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = get(i);
        Color sum{0, 0, 0, 0};
        float norm = 1.0f / static_cast<float>(2 * radius + 1);
        auto at = [&](int i) -> Color {
            // Positions past the ends count as transparent, so content touching the border fades
            // there.
            return (i < 0 || i >= count) ? Color{0, 0, 0, 0} : line[static_cast<size_t>(i)];
        };
        // The sum starts as the window around pixel 0. Each later step adds the entering pixel and
        // drops the leaving one, so the cost per pixel does not grow with the radius. With radius
        // 1, the alphas 0, 0, 1, 0, 0 become 0, 1/3, 1/3, 1/3, 0.
        for (int i = -radius; i <= radius; ++i) {
            Color c = at(i);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
        for (int i = 0; i < count; ++i) {
            set(i, Color{sum.r * norm, sum.g * norm, sum.b * norm, sum.a * norm});
            Color in = at(i + radius + 1), out = at(i - radius);
            sum = {sum.r + in.r - out.r, sum.g + in.g - out.g, sum.b + in.b - out.b, sum.a + in.a - out.a};
        }
    };
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height_; ++y) {
            Color* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
            blurLine([row](int i) { return row[i]; }, [row](int i, Color c) { row[i] = c; }, width_);
        }
        for (int x = 0; x < width_; ++x) {
            Color* column = &pixels_[static_cast<size_t>(x)];
            int stride = width_;
            blurLine([column, stride](int i) { return column[static_cast<size_t>(i) * static_cast<size_t>(stride)]; },
                     [column, stride](int i, Color c) { column[static_cast<size_t>(i) * static_cast<size_t>(stride)] = c; },
                     height_);
        }
    }
    for (Color& p : pixels_) {
        // Repeated adding and subtracting leaves rounding errors, so the premultiplied range is
        // restored. Alpha must be raised to 0 first, because it is the upper bound of the clamps
        // that follow.
        p.a = std::max(p.a, 0.0f);
        p.r = std::clamp(p.r, 0.0f, p.a);
        p.g = std::clamp(p.g, 0.0f, p.a);
        p.b = std::clamp(p.b, 0.0f, p.a);
    }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    // Values are clamped to 0..1 first, so adding 0.5 and truncating rounds.
    auto byte = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Color& p = pixels_[i];
        float a = Clamp01(p.a);
        if (a <= 1e-6f) continue;  // fully transparent stays 0, 0, 0, 0
        float inverse = 1.0f / a;
        out[i * 4 + 0] = byte(p.r * inverse);
        out[i * 4 + 1] = byte(p.g * inverse);
        out[i * 4 + 2] = byte(p.b * inverse);
        out[i * 4 + 3] = byte(a);
    }
    return out;
}

}  // namespace artgen
