/*
 * Builds screen elements from small helpers that rest on one another: Element makes a bare object
 * with a RectTransform, Box adds a placed, coloured image, and LabelledButton puts a stretched
 * caption and a Button on a Box. Placed elements are offset from the upper centre of their parent,
 * so a more negative y lies further down.
 */
#pragma once
// Plain screen elements for the SDK's developer screens (the debugger and
// the sample scene): panels, captions and labelled buttons laid out from
// the top centre of a 640 x 960 canvas.
#if FRIMPO_DEVELOPER_TOOLS
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"

namespace Voxtel::CrossPromotion::Debug::Layout {

inline const engine::Color kScreen{0.08f, 0.09f, 0.12f, 0.96f};
inline const engine::Color kPanel{0.16f, 0.18f, 0.24f, 1};
inline const engine::Color kButton{0.22f, 0.45f, 0.85f, 1};
// Forms a pair with kButton: SetUsable swaps a button's image between the two.
inline const engine::Color kUnusable{0.3f, 0.32f, 0.36f, 1};

// The RectTransform has to be added here, because the other helpers fetch it with GetComponent and
// use the result without a test.
inline engine::GameObject* Element(engine::GameObject* parent, const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
}

inline engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                               engine::Color colour) {
    engine::GameObject* o = Element(parent, name);
    o->AddComponent<engine::UIImage>()->SetColor(colour);
    o->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::UpperCenter, position, size);
    return o;
}

// A full-size root screen with its own canvas above the game.
inline engine::GameObject* Screen(engine::GameObject& root, int sortingOrder) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // The canvas sits on root but the background on this child. Callers hang their elements on the
    // returned child, while deactivating root hides the whole screen.
    engine::GameObject* screen = Element(&root, "Screen");
    screen->AddComponent<engine::UIImage>()->SetColor(kScreen);
    screen->GetComponent<engine::RectTransform>()->Stretch();
    return screen;
}

inline engine::UIText* Text(engine::GameObject* parent, const std::string& text, engine::Vec2 position,
                            engine::Vec2 size, int fontSize, bool wrap = false) {
    engine::GameObject* o = Element(parent, "Text");
    auto* label = o->AddComponent<engine::UIText>(text);
    label->SetFontSize(fontSize);
    label->SetWrap(wrap);
    // Wrapped text is a block that reads from its upper left corner, as the event log does; a
    // single line is centred in its box.
    label->SetAnchor(wrap ? engine::AnchorPoint::UpperLeft : engine::AnchorPoint::MiddleCenter);
    label->SetRaycastTarget(false);
    o->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::UpperCenter, position, size);
    return label;
}

inline engine::Button* LabelledButton(engine::GameObject* parent, const std::string& caption, engine::Vec2 position,
                                      engine::Vec2 size, std::function<void()> onClick) {
    // The caption doubles as the object's name. The image that Box adds is the one SetUsable
    // recolours later, so the Button must go on this same object.
    engine::GameObject* o = Box(parent, caption.c_str(), position, size, kButton);
    engine::GameObject* textObject = Element(o, "Caption");
    auto* label = textObject->AddComponent<engine::UIText>(caption);
    label->SetFontSize(20);
    label->SetBold(true);
    label->SetAnchor(engine::AnchorPoint::MiddleCenter);
    // The caption covers the whole button, so it must not take part in raycasts, or it could catch
    // the presses meant for the button beneath.
    label->SetRaycastTarget(false);
    textObject->GetComponent<engine::RectTransform>()->Stretch();
    auto* button = o->AddComponent<engine::Button>();
    button->OnClick().Subscribe(std::move(onClick));
    return button;
}

// Usable or not, and drawn so.
inline void SetUsable(engine::Button* button, bool usable) {
    // Null is ignored, so a caller can pass an element pointer that was never filled in.
    if (!button) return;
    button->SetInteractable(usable);
    if (auto* image = button->GetGameObject()->GetComponent<engine::UIImage>())
        image->SetColor(usable ? kButton : kUnusable);
}

}  // namespace Voxtel::CrossPromotion::Debug::Layout
#endif
