#pragma once
// The desktop social sign-in's window in the game: a panel over the popup
// layer, "Sign in" with one button per account the social service offers
// (at most kMaxShown) and Cancel. A dim layer behind it takes every other
// tap. The window is built when asked and destroyed on the choice.
//
// (A phone's SDK shows its own sign-in screen; the desktop has none, so the
// stand-in's accounts are chosen here, in the game's window, without a
// browser or a local redirect listener.)
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "platform/social/SocialRequestDialog.h"
#include "platform/social/SocialSignIn.h"

namespace FZ2::Social {

class SocialAccountChooser : public platform::ISocialAccountChooser, public platform::ISocialRecipientChooser {
public:
    static constexpr int kMaxShown = 5;
    // The request dialog lists this many recipients, each a toggle; the
    // rest go with the request as they were suggested ("and N more").
    static constexpr int kMaxRecipientsShown = 6;
    static constexpr const char* kObjectName = "SocialSignIn";

    ~SocialAccountChooser() override;
    void Choose(const std::vector<platform::SocialAccountChoice>& accounts, std::function<void(int)> chosen) override;
    // The window shown now, or null.
    engine::GameObject* Window() const { return window_.Get(); }
    // Picks as a tap would (-1: Cancel).
    void Pick(int index);

    // The request dialog: the request's title and message, its recipients
    // and "Send" / "Cancel".
    void ChooseRecipients(const platform::SocialRequestDialogCall& call,
                          std::function<void(bool cancelled, std::vector<size_t> picked)> picked) override;
    // Answers the request dialog as Send (true) or Cancel would.
    void AnswerRecipients(bool send);
    // Toggles a shown recipient as its tap would.
    void ToggleRecipient(size_t index);

private:
    // The window's root with its dim layer, under the popup layer.
    engine::GameObject* OpenWindow(engine::GameObject* layer);

    engine::ObjectRef window_;
    std::function<void(int)> chosen_;
    std::function<void(bool, std::vector<size_t>)> picked_;
    std::vector<bool> ticked_;
    std::vector<engine::ObjectRef> toggles_;
};

}  // namespace FZ2::Social
