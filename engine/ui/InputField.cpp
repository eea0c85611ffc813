/*
 * Keeps an edited string and reports its changes. Text from code or the keyboard is filtered by
 * Accept, then stored, displayed and announced by Assign. Focus goes through the EventSystem:
 * Focus and Unfocus move its selection, and the OnSelect and OnDeselect callbacks switch the
 * focused state that Update checks before reading keys.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

// Length in bytes of the UTF-8 character starting with `lead`.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;  // a stray continuation byte: taken alone
}

size_t Utf8Count(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += Utf8Length(static_cast<unsigned char>(s[i]))) ++count;
    return count;
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte, so a multi-byte character goes
// whole: for the bytes c3 a9, i moves from 1 to 0 and both are erased.
void RemoveLastCharacter(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) --i;
    s.erase(i);
}

}  // namespace

// Only `typed` is filtered; `current` is kept as it stands, even when it already exceeds the
// limit. With IntegerNumber, "12" plus "-3a" gives "123": the minus is refused because the text is
// no longer empty, and the letter is dropped.
std::string InputField::Accept(std::string_view current, std::string_view typed) const {
    std::string out(current);
    size_t count = Utf8Count(out);
    for (size_t i = 0; i < typed.size();) {
        // A sequence cut off at the end of the input is shorter than its lead byte announces, so
        // the length is capped to what is left.
        size_t len = std::min(Utf8Length(static_cast<unsigned char>(typed[i])), typed.size() - i);
        std::string_view ch = typed.substr(i, len);
        i += len;
        unsigned char c = static_cast<unsigned char>(ch[0]);
        if (len == 1 && (c < 0x20 || c == 0x7f)) continue;  // control characters
        if (contentType_ == InputContentType::IntegerNumber) {
            bool digit = len == 1 && c >= '0' && c <= '9';
            bool sign = len == 1 && c == '-' && out.empty();
            if (!digit && !sign) continue;
        }
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetText(std::string_view text) { Assign(Accept("", text), true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Assign(Accept("", text), false); }

// Setting an equal text raises nothing. The new text is stored and shown before listeners run, so
// they read the current state.
void InputField::Assign(std::string text, bool notify) {
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    if (notify) onValueChanged_.Raise(text_);
}

void InputField::Show() {
    if (UIText* label = textComponent_.Get()) label->SetText(text_);
    if (GameObject* placeholder = placeholder_.Get())
        if (placeholder->ActiveSelf() != text_.empty()) placeholder->SetActive(text_.empty());
}

void InputField::SetTextComponent(UIText* text) {
    textComponent_ = text;
    Show();
}

void InputField::SetPlaceholder(GameObject* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) Unfocus();
}

void InputField::Focus() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    EventSystem& events = EventSystem::Of(GetGameObject()->GetEngine());
    if (events.Selected() == this) {
        // OnDisable ends the edit without clearing the selection, so the field can be selected yet
        // unfocused; the edit is then restarted directly.
        if (!focused_) OnSelect();
    } else {
        events.SetSelected(this);
    }
}

void InputField::Unfocus() {
    if (auto* events = GetGameObject()->GetEngine().GetSystem<EventSystem>())
        if (events->Selected() == this) {
            events->SetSelected(nullptr);
            return;
        }
    OnDeselect();
}

void InputField::OnPointerClick(const PointerEventData& data) {
    (void)data;
    Focus();
}

void InputField::OnSelect() {
    if (!interactable_ || !IsActiveAndEnabled() || focused_) return;
    focused_ = true;
    // Desktop SDL has text input on already; this brings up an on-screen
    // keyboard where there is one.
    if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsTextInputActive()) SDL_StartTextInput();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls Unfocus doesn't raise it again.
    focused_ = false;
    onEndEdit_.Raise(text_);
}

void InputField::Awake() { EventSystem::Of(GetGameObject()->GetEngine()); }

void InputField::OnDisable() { OnDeselect(); }

void InputField::Update() {
    if (!focused_) return;
    const Input& input = InputSystem::Current();
    std::string next = text_;
    if (!input.InputString().empty()) next = Accept(next, input.InputString());
    // Runs after the typed text is appended: "x" with "ab" and Backspace in one frame becomes
    // "xa", with a single change event.
    if (input.GetKeyDown(KeyCode::Backspace)) RemoveLastCharacter(next);
    Assign(std::move(next), true);
    // Comes last so that the end-edit event carries this frame's typing.
    if (input.GetKeyDown(KeyCode::Return)) Unfocus();
}

}  // namespace engine
