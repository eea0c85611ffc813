#pragma once
// Fills the whole view of the camera that draws it with one colour: the dim
// behind a banner or a popup box, whatever the screen's size.
//
//   auto* dim = object->AddComponent<engine::ScreenFill>(engine::Color{0, 0, 0, 0.6f});
//   dim->SetSortingOrder(51);   // drawn in its place among the renderers
//
// It is drawn like any renderer (sorting order, z, layer) and fades with
// Tweens::Fade (IColored). In a canvas pass it fills the whole target.
#include "engine/render/Renderer.h"

namespace engine {

class ScreenFill : public Renderer, public IColored {
public:
    ScreenFill() = default;
    explicit ScreenFill(Color color) : color_(color) {}

    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

    void Draw(DrawContext& context) override;

private:
    Color color_{0.0f, 0.0f, 0.0f, 0.6f};
};

}  // namespace engine
