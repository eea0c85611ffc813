/*
 * Connects a label to a controller: Initialize registers it under its tag, and Start later applies
 * the controller's font. Label and controller are both held weakly, so each use first checks that
 * they still exist.
 */
#include "app/text/LocaleText.h"

#include "app/util/Log.h"

std::string LocaleText::text() const {
    engine::UIText* label = locale_Text_.Get();
    return label ? label->Text() : std::string();
}

void LocaleText::SetText(std::string_view value) {
    if (engine::UIText* label = locale_Text_.Get()) label->SetText(value);
}

engine::Color LocaleText::color() const {
    engine::UIText* label = locale_Text_.Get();
    return label ? label->GetColor() : engine::Color{1, 1, 1, 1};
}

void LocaleText::SetColor(engine::Color value) {
    if (engine::UIText* label = locale_Text_.Get()) label->SetColor(value);
}

std::string LocaleText::Tag() const { return customTag_.empty() ? GetGameObject()->Name() : customTag_; }

void LocaleText::Initialize(const std::shared_ptr<ILocaleTextController>& controller) {
    controller_ = controller;
    // A UI text given to the constructor wins; the object's own is looked up only when that
    // reference is empty.
    if (!locale_Text_) locale_Text_ = engine::WeakRef<engine::UIText>(GetComponent<engine::UIText>());
    if (controller) controller->RegisterText(Tag(), this, false);
}

void LocaleText::Start() {
    engine::UIText* label = locale_Text_.Get();
    auto controller = controller_.lock();
    // If the controller is gone by the first frame, the label keeps the weight it had.
    if (label && controller) label->SetBold(controller->UIFont().bold);
}

void TextComponent::Awake() {
    if (sTextKey_.empty()) Voxtel::Util::Log::Error("[TextComponent] " + GetGameObject()->Name() + " has an empty text key");
}
