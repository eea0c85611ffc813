#pragma once
// The social network's request dialog: before an app request goes out, the
// network shows the player who it is for (the suggested friends, or, for an
// invitation, the friends who don't play yet) and the player confirms or
// picks the recipients, or closes it. On a phone the network's SDK draws
// it; on the desktop DesktopSocialRequestDialog shows the list in a window
// of the game (an ISocialRecipientChooser the game installs), and tests
// script the answers (FakeSocialRequestDialog).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SocialRecipient {
    std::string id;
    std::string name;
};

struct SocialRequestDialogCall {
    std::string title;
    std::string message;
    // Who may be picked, in the order shown; the suggested friends of the
    // request, or the friends the filters leave.
    std::vector<SocialRecipient> candidates;
    bool preselected = true;  // suggested friends start ticked
};

struct SocialRequestDialogResult {
    bool cancelled = true;
    std::vector<std::string> recipients;  // in the candidates' order
};

class ISocialRequestDialog {
public:
    virtual ~ISocialRequestDialog() = default;
    // `done` runs exactly once (possibly from a later frame) unless the
    // layer is destroyed first.
    virtual void Show(SocialRequestDialogCall call, std::function<void(SocialRequestDialogResult)> done) = 0;
};

// The game's window that lists the candidates with a check box each and
// "Send" and "Cancel": `picked` runs once with the ticked indices, or with
// nothing and cancelled = true.
class ISocialRecipientChooser {
public:
    virtual ~ISocialRecipientChooser() = default;
    virtual void ChooseRecipients(const SocialRequestDialogCall& call,
                                  std::function<void(bool cancelled, std::vector<size_t> picked)> picked) = 0;
};

class DesktopSocialRequestDialog : public ISocialRequestDialog {
public:
    void Show(SocialRequestDialogCall call, std::function<void(SocialRequestDialogResult)> done) override;
    void SetChooser(std::weak_ptr<ISocialRecipientChooser> chooser) { chooser_ = std::move(chooser); }

private:
    std::weak_ptr<ISocialRecipientChooser> chooser_;
};

}  // namespace platform
