/*
 * Keeps the sprite and drawing settings of one object and hands them to the draw context. A size
 * of zero on both axes means the sprite's own size.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view spriteName) {
    spriteName_ = std::string(spriteName);
    sprite_ = spriteName.empty() ? nullptr : Sprites::Get(spriteName);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    spriteName_ = sprite ? sprite->Name() : std::string();
    sprite_ = std::move(sprite);
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    // The native size is copied here, so a sprite set later is drawn at the size of the earlier
    // one.
    if (mode != SpriteDrawMode::Simple && size_.x == 0.0f && size_.y == 0.0f && sprite_) size_ = sprite_->Size();
    mode_ = mode;
}

Vec2 SpriteRenderer::Size() const {
    if (size_.x != 0.0f || size_.y != 0.0f) return size_;
    return sprite_ ? sprite_->Size() : Vec2{};
}

Rect SpriteRenderer::LocalBounds() const {
    Vec2 size = Size();
    Vec2 pivot = sprite_ ? sprite_->Pivot() : Vec2{0.5f, 0.5f};
    float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    // Mirrors about the pivot: pivot 0.25 and width 2 give -0.5 to 1.5, and flipped -1.5 to 0.5,
    // still in ascending order.
    if (flipX_) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (flipY_) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    return Rect::MinMax(x0, y0, x1, y1);
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite_ || color_.a <= 0.0f) return;
    SpriteDraw draw;
    draw.mode = mode_;
    draw.size = size_;
    draw.unitsPerPixel = 1.0f / sprite_->PixelsPerUnit();
    draw.flipX = flipX_;
    draw.flipY = flipY_;
    draw.color = color_;
    context.DrawSprite(*sprite_, *GetGameObject(), draw);
}

}  // namespace engine
