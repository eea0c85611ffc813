#include "app/popups/PopupTemplateKit.h"

#include <cmath>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"

namespace {

engine::GameObject* Element(engine::GameObject& parent, std::string_view name, engine::Vec2 position,
                            engine::Vec2 size) {
    auto* object = parent.CreateChild(std::string(name));
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::RectTransform>();
    rect->Place(engine::AnchorPoint::MiddleCenter, position, size);
    return object;
}

}  // namespace

engine::GameObject& PopupTemplateKit::Root(engine::GameObject& root) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    rect->Stretch();
    return root;
}

engine::GameObject* PopupTemplateKit::Panel(engine::GameObject& parent, engine::Vec2 size, engine::Vec2 position) {
    auto* panel = Element(parent, "Panel", position, size);
    auto* image = panel->AddComponent<engine::UIImage>(kPanelSprite);
    image->SetDrawMode(engine::SpriteDrawMode::Sliced);
    image->SetRaycastTarget(true);
    return panel;
}

engine::UIText* PopupTemplateKit::Title(engine::GameObject& panel, std::string_view text) {
    auto* panelRect = panel.GetComponent<engine::RectTransform>();
    const float panelHeight = panelRect ? panelRect->SizeDelta().y : 0.0f;
    const float panelWidth = panelRect ? panelRect->SizeDelta().x : 480.0f;
    // Whole, even pixel sizes keep the sliced ribbon's pieces seamless.
    const float ribbonWidth = 2.0f * std::round(panelWidth * 0.39f);
    auto* ribbon = Element(panel, "Ribbon", {0.0f, std::round(panelHeight / 2.0f - 6.0f)}, {ribbonWidth, 80.0f});
    auto* ribbonImage = ribbon->AddComponent<engine::UIImage>(kRibbonSprite);
    ribbonImage->SetDrawMode(engine::SpriteDrawMode::Sliced);
    ribbonImage->SetRaycastTarget(false);
    auto* label = Element(*ribbon, "Title", {0.0f, 4.0f}, {panelWidth * 0.72f, 64.0f});
    auto* title = label->AddComponent<engine::UIText>(text);
    StyleLabel(*title, 40);
    title->SetWrap(false);
    title->SetRaycastTarget(false);
    return title;
}

engine::UIText* PopupTemplateKit::BodyText(engine::GameObject& parent, std::string_view name, std::string_view text,
                                           engine::Vec2 position, engine::Vec2 size, int fontSize) {
    auto* object = Element(parent, name, position, size);
    auto* label = object->AddComponent<engine::UIText>(text);
    label->SetFontSize(fontSize);
    label->SetColor(BodyTextColor());
    label->SetAnchor(engine::AnchorPoint::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* PopupTemplateKit::TextButton(engine::GameObject& parent, std::string_view name,
                                             std::string_view sprite, std::string_view label, engine::Vec2 position,
                                             engine::Vec2 size) {
    auto* object = Element(parent, name, position, size);
    auto* image = object->AddComponent<engine::UIImage>(sprite);
    image->SetDrawMode(engine::SpriteDrawMode::Sliced);
    image->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::Button>();
    auto* caption = object->CreateChild("Text");
    caption->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = caption->AddComponent<engine::UIText>(label);
    StyleLabel(*text, 34);
    text->SetWrap(false);
    text->SetRaycastTarget(false);
    return button;
}

engine::Button* PopupTemplateKit::CloseButton(engine::GameObject& panel, engine::Vec2 panelSize) {
    auto* object = Element(panel, "Btn_Close", {panelSize.x / 2.0f - 22.0f, panelSize.y / 2.0f - 22.0f}, {72.0f, 72.0f});
    auto* image = object->AddComponent<engine::UIImage>(kCloseButton);
    image->SetRaycastTarget(true);
    return object->AddComponent<engine::Button>();
}

engine::UIImage* PopupTemplateKit::Image(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                                         engine::Vec2 position, engine::Vec2 size) {
    auto* object = Element(parent, name, position, size);
    auto* image = object->AddComponent<engine::UIImage>(sprite);
    image->SetRaycastTarget(false);
    return image;
}

void PopupTemplateKit::StyleLabel(engine::UIText& text, int fontSize) {
    text.SetFontSize(fontSize);
    text.SetBold(true);
    text.SetColor(engine::Color::White());
    text.SetOutline(LabelOutlineColor(), 3);
    text.SetAnchor(engine::AnchorPoint::MiddleCenter);
}
