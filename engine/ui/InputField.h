#pragma once
// A text input box (the age box of the policy form).
//
// Tapping it (EventSystem) focuses it; tapping anything else, or Return,
// ends the edit (OnEndEdit). While focused, every frame's typed text
// (Input::InputString: SDL text input in the window, InputDriver::TypeText
// in tests) is appended and Backspace removes the last character; each
// change raises OnValueChanged(text). SetText from code raises it too (use
// SetTextWithoutNotify to stay quiet).
//
// IntegerNumber accepts digits only, with one leading minus sign. The
// character limit counts UTF-8 characters (0: none). The text is shown
// through an optional UIText; an optional placeholder object is shown
// while the text is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class UIText;

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Component, public IPointerClickHandler, public ISelectHandler {
public:
    const std::string& Text() const { return text_; }
    // Filtered and cut to the limit like typed text.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    InputContentType ContentType() const { return contentType_; }
    void SetContentType(InputContentType type) { contentType_ = type; }
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    void SetTextComponent(UIText* text);
    void SetPlaceholder(GameObject* placeholder);

    bool IsFocused() const { return focused_; }
    // Takes the keyboard focus (the EventSystem's selection).
    void Focus();
    // Gives it up (raises OnEndEdit when it was focused).
    void Unfocus();

    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // Applies filter and limit; returns the text that would result.
    std::string Accept(std::string_view current, std::string_view typed) const;
    void Assign(std::string text, bool notify);
    void Show();

    std::string text_;
    InputContentType contentType_ = InputContentType::Standard;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    WeakRef<UIText> textComponent_;
    ObjectRef placeholder_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace engine
