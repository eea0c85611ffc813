#include "engine/render/Label.h"

#include "engine/render/Camera.h"

namespace engine {
namespace {
constexpr float kUnitsPerTextPixel = 1.0f / Camera::kPixelsPerUnit;
}

void Label::SetFontSize(int pixels) {
    TextStyle s = block_.Style();
    s.fontSize = pixels;
    block_.SetStyle(s);
}

void Label::SetBold(bool bold) {
    TextStyle s = block_.Style();
    s.bold = bold;
    block_.SetStyle(s);
}

void Label::SetOutline(Color color, int width) {
    TextStyle s = block_.Style();
    s.outlineColor = color;
    s.outlineWidth = width;
    block_.SetStyle(s);
}

void Label::SetAnchor(AnchorPoint anchor) {
    TextStyle s = block_.Style();
    s.anchor = anchor;
    block_.SetStyle(s);
}

void Label::SetCharacterSpacing(float pixels) {
    TextStyle s = block_.Style();
    s.characterSpacing = pixels;
    block_.SetStyle(s);
}

void Label::SetMaxWidth(float pixels) {
    TextStyle s = block_.Style();
    s.maxWidth = pixels;
    block_.SetStyle(s);
}

void Label::SetColor(Color color) {
    TextStyle s = block_.Style();
    s.color = color;
    block_.SetStyle(s);
}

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
    context.DrawImageBox(*image, *GetGameObject(), LocalBounds(), Color{1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace engine
