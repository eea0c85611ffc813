#pragma once
// Small builders for the world map's code-built objects: a named child at a
// local position, a sprite picture, a text, a tap area.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"

namespace FZ2::MapObjects {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vec3 position = {});
engine::SpriteRenderer* Picture(engine::GameObject* parent, const std::string& name, std::string_view sprite,
                                engine::Vec3 position, int order, float scale = 1.0f);
engine::Label* Text(engine::GameObject* parent, const std::string& name, const std::string& text, engine::Vec3 position,
                    int size, int order, engine::AnchorPoint anchor = engine::AnchorPoint::MiddleCenter);
// A box tap area of `size` units with a button on `object`.
engine::Button* TapArea(engine::GameObject* object, engine::Vec2 size);

}  // namespace FZ2::MapObjects
