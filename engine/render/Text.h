#pragma once
// Text rasterised with SDL2_ttf and the DejaVu Sans fonts, shared by the
// world-space Label and the canvas UIText.
//
// A TextBlock holds a text and its style and rasterises them into an image
// only when one of them changed and the image is asked for (GetImage()
// redraws lazily); measuring (PixelSize(), Lines()) lays the lines out
// without rasterising, so a text measured but never drawn costs no pixels.
// The colour's
// alpha is not part of the raster: it is applied when drawing, so fades do
// not redraw; a change of colour does.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"

namespace engine {

struct TextStyle {
    // Font size in design pixels.
    int fontSize = 32;
    bool bold = false;
    Color color = Color::White();
    // Outline around the glyphs; none when width is 0.
    Color outlineColor = Color::Black();
    int outlineWidth = 0;
    // Where the text box sits against its origin (Label) or its rectangle
    // (UIText); also the horizontal alignment of the lines.
    AnchorPoint anchor = AnchorPoint::MiddleCenter;
    // Extra pixels between characters (may be negative).
    float characterSpacing = 0.0f;
    // Lines longer than this many pixels wrap at spaces; 0: no wrapping.
    float maxWidth = 0.0f;
    // Line height as a multiple of the font's line skip.
    float lineSpacing = 1.0f;

    bool operator==(const TextStyle&) const = default;
};

class TextBlock {
public:
    void SetText(std::string_view utf8);
    const std::string& Text() const { return text_; }
    void SetStyle(const TextStyle& style);
    const TextStyle& Style() const { return style_; }

    // The rasterised text (null for empty text or when the font is missing).
    const std::shared_ptr<Image>& GetImage();
    // Size of the raster in pixels (0 x 0 for empty text).
    Vec2 PixelSize();
    // The lines after wrapping.
    const std::vector<std::string>& Lines();
    // How many times the text was rasterised (tests).
    int RasterCount() const { return rasterCount_; }

    // Full path of the regular or bold DejaVu Sans font.
    static std::string FontPath(bool bold);

    // Changes the style through `edit(TextStyle&)` (redrawn only when the
    // raster changes).
    template <class Fn>
    void EditStyle(Fn&& edit) {
        TextStyle s = style_;
        edit(s);
        SetStyle(s);
    }

private:
    void Layout();
    void Raster();

    std::string text_;
    TextStyle style_;
    bool dirty_ = true;        // the layout (and so the raster) is stale
    bool rasterDirty_ = true;  // the raster is stale
    std::shared_ptr<Image> image_;
    std::vector<std::string> lines_;
    std::vector<float> widths_;
    float maxWidth_ = 0.0f;
    int lineSkip_ = 0;
    Vec2 size_;
    int rasterCount_ = 0;
};

// The text and style accessors of a component that draws one TextBlock
// (Label, UIText); Owner::Block() gives the block.
template <class Owner>
class TextSetters {
public:
    void SetText(std::string_view utf8) { Self().Block().SetText(utf8); }
    const std::string& Text() const { return Self().Block().Text(); }
    const TextStyle& Style() const { return Self().Block().Style(); }
    void SetStyle(const TextStyle& style) { Self().Block().SetStyle(style); }
    int RasterCount() const { return Self().Block().RasterCount(); }
    void SetFontSize(int pixels) { Edit([&](TextStyle& s) { s.fontSize = pixels; }); }
    void SetBold(bool bold) { Edit([&](TextStyle& s) { s.bold = bold; }); }
    void SetOutline(Color color, int width) {
        Edit([&](TextStyle& s) {
            s.outlineColor = color;
            s.outlineWidth = width;
        });
    }
    void SetAnchor(AnchorPoint anchor) { Edit([&](TextStyle& s) { s.anchor = anchor; }); }
    void SetCharacterSpacing(float pixels) { Edit([&](TextStyle& s) { s.characterSpacing = pixels; }); }

protected:
    template <class Fn>
    void Edit(Fn&& edit) {
        Self().Block().EditStyle(std::forward<Fn>(edit));
    }

private:
    Owner& Self() { return static_cast<Owner&>(*this); }
    const Owner& Self() const { return static_cast<const Owner&>(*this); }
};

}  // namespace engine
