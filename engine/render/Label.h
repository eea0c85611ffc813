#pragma once
// A text label drawn in world space (one design pixel of the text is 0.01
// world units at scale 1), placed against its object's position by its
// anchor. Rasterised only when text or style change.
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace engine {

class Label : public Renderer, public IColored, public TextSetters<Label> {
public:
    Label() = default;
    explicit Label(std::string_view text) { SetText(text); }

    // SetText, Text, Style, SetStyle, SetFontSize, SetBold, SetOutline,
    // SetAnchor, SetCharacterSpacing, RasterCount: TextSetters.
    void SetMaxWidth(float pixels);

    Color GetColor() const override { return block_.Style().color; }
    void SetColor(Color color) override;
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha) {
        Color c = GetColor();
        c.a = alpha;
        SetColor(c);
    }

    // Size of the text in design pixels and its box in local units.
    Vec2 PixelSize() { return block_.PixelSize(); }
    Rect LocalBounds();
    TextBlock& Block() { return block_; }
    const TextBlock& Block() const { return block_; }

    void Draw(DrawContext& context) override;

private:
    TextBlock block_;
};

}  // namespace engine
