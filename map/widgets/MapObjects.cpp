/*
 * Builds small scene objects in code and hands back raw pointers to them. Child creates a named
 * object under a parent and places it; Picture and Text go through Child and then add their one
 * component. TapArea works the other way round: it adds a hit box and a button to an object the
 * caller already has. No state is kept here.
 */
#include "map/widgets/MapObjects.h"

#include "engine/ui/HitShape.h"

namespace FZ2::MapObjects {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vec3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLocalPosition(position);
    return object;
}

engine::SpriteRenderer* Picture(engine::GameObject* parent, const std::string& name, std::string_view sprite,
                                engine::Vec3 position, int order, float scale) {
    engine::GameObject* object = Child(parent, name, position);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->SetSortingOrder(order);
    // The scale goes on the object, not on the renderer.
    object->SetLocalScale(scale);
    return renderer;
}

engine::Label* Text(engine::GameObject* parent, const std::string& name, const std::string& text, engine::Vec3 position,
                    int size, int order, engine::AnchorPoint anchor) {
    engine::GameObject* object = Child(parent, name, position);
    auto* label = object->AddComponent<engine::Label>(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetOutline({0.2f, 0.1f, 0.0f, 1.0f}, 2);
    label->SetAnchor(anchor);
    label->SetSortingOrder(order);
    return label;
}

engine::Button* TapArea(engine::GameObject* object, engine::Vec2 size) {
    auto* hit = object->AddComponent<engine::HitShape>();
    // The box is one unit deep, so a size of {2, 3} becomes 2 by 3 by 1.
    hit->SetBox({size.x, size.y, 1.0f});
    return object->AddComponent<engine::Button>();
}

}  // namespace FZ2::MapObjects
