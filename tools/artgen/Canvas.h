#pragma once
// An RGBA picture being drawn. Pixels are kept premultiplied in floats so that
// layers compose without fringes; Pixel() and ToRgba8() hand them out straight.
#include <cstdint>
#include <vector>

#include "tools/artgen/Color.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Shape.h"

namespace artgen {

enum class Blend {
    Normal,  // source over destination
    Add,     // light adds up (glows, sparkles)
    Atop,    // only where the destination already is (shading inside a shape)
    Under,   // behind what is already there (shadows, outlines)
    Erase,   // removes the destination by the source's alpha
};

struct FillStyle {
    float opacity = 1.0f;
    // Width in pixels of the soft edge; 1 is a crisp antialiased edge, larger
    // values blur the edge (soft shadows and glows).
    float feather = 1.0f;
    Blend blend = Blend::Normal;
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Vec2 Centre() const { return Size() * 0.5f; }

    // Straight colour of a pixel; transparent outside the canvas.
    Color Pixel(int x, int y) const;

    void Fill(const Shape& shape, const Paint& paint, const FillStyle& style = {});
    void Fill(const Shape& shape, Color color, const FillStyle& style = {});
    // Paints every pixel.
    void FillAll(const Paint& paint, const FillStyle& style = {});

    // Draws another canvas of any size with its top-left corner at `offset`
    // (whole pixels).
    void Composite(const Canvas& layer, int offsetX = 0, int offsetY = 0, float opacity = 1.0f,
                   Blend blend = Blend::Normal);
    // A copy whose every pixel has the colour `color` and this canvas's alpha
    // times color.a (for shadows and outlines of a drawn layer).
    Canvas Silhouette(Color color) const;
    // Blurs in place with `passes` box blurs of the given radius (3 passes
    // look close to a Gaussian).
    void Blur(int radius, int passes = 3);

    // Straight RGBA bytes, rows top to bottom.
    std::vector<uint8_t> ToRgba8() const;

private:
    void Put(int index, Color straight, float alpha, Blend blend);

    int width_;
    int height_;
    std::vector<Color> pixels_;  // premultiplied
};

}  // namespace artgen
