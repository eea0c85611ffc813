#pragma once
// Draws a sprite, chosen by name or given, on its object in world space.
//
//   auto* r = bubble->AddComponent<engine::SpriteRenderer>("Bubble_Green");
//   r->SetSortingOrder(5);
//   engine::Tweens::Fade(r, 0.0f, 0.3f);   // colour and alpha tween (IColored)
//
// Simple mode draws the sprite at its native size (pixels / 100 units);
// Sliced and Tiled fill Size() (world units, before the object's scale)
// using the sprite's nine-slice border. Setting a Size on a Simple sprite
// stretches it. Turning the component off (SetEnabled(false)) hides it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer, public IColored {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string_view spriteName) { SetSprite(spriteName); }
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) { SetSprite(std::move(sprite)); }

    // By name through Sprites::Get (an empty name clears the sprite).
    void SetSprite(std::string_view spriteName);
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The name last set (or the given sprite's name).
    const std::string& SpriteName() const { return spriteName_; }
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }

    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    SpriteDrawMode DrawMode() const { return mode_; }
    // Switching to Sliced or Tiled with no size set takes the native size.
    void SetDrawMode(SpriteDrawMode mode);
    // The drawn size in local units: the size set, else the native size.
    Vec2 Size() const;
    void SetSize(Vec2 size) { size_ = size; }
    void SetWidth(float width) { size_ = {width, Size().y}; }
    void SetHeight(float height) { size_ = {Size().x, height}; }

    // The drawn box in the object's local space (units).
    Rect LocalBounds() const;

    void Draw(DrawContext& context) override;

private:
    std::string spriteName_;
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
    Vec2 size_{};
};

}  // namespace engine
