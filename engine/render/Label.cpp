/*
 * Turns a text block's pixel size and anchor into a box in local units and draws the block's image
 * there.
 */
#include "engine/render/Label.h"

#include "engine/render/Camera.h"

namespace engine {
namespace {
constexpr float kUnitsPerTextPixel = 1.0f / Camera::kPixelsPerUnit;
}

void Label::SetMaxWidth(float pixels) {
    Edit([&](TextStyle& s) { s.maxWidth = pixels; });
}

void Label::SetColor(Color color) {
    Edit([&](TextStyle& s) { s.color = color; });
}

// Shifts the box so the anchor point lands on the local origin: 200x50 pixels with fraction 0.5,
// 0.5 gives {-1, -0.25, 2, 0.5}.
Rect Label::LocalBounds() {
    Vec2 px = block_.PixelSize();
    Vec2 size = px * kUnitsPerTextPixel;
    Vec2 f = AnchorFraction(block_.Style().anchor);
    return {-f.x * size.x, -f.y * size.y, size.x, size.y};
}

void Label::Draw(DrawContext& context) {
    float alpha = block_.Style().color.a;
    if (alpha <= 0.0f) return;
    const auto& image = block_.GetImage();
    if (!image) return;
    // White keeps the image's own colours; only the style's alpha is passed on.
    context.DrawImageBox(*image, *GetGameObject(), LocalBounds(), Color{1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace engine
