#pragma once
// The social network's sign-in, as the game asks for it: sign in with a list
// of read permissions and get back the user id, the access token and which
// permissions were granted, or a cancel or an error. On a phone the
// network's SDK shows its own dialog; the desktop has no such SDK, so its
// stand-in (DesktopSocialSignIn) asks the loopback social service which
// accounts may sign in and lets the player pick one in a window of the game
// (an ISocialAccountChooser the game installs).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SocialSignInResult {
    bool ok = false;
    bool cancelled = false;
    std::string error;
    std::string userId;
    std::string accessToken;
    std::vector<std::string> granted;
    std::vector<std::string> declined;
};

class ISocialSignIn {
public:
    virtual ~ISocialSignIn() = default;
    // Opens the sign-in asking for `permissions`; `done` runs exactly once,
    // from a later frame, unless the layer is destroyed first.
    virtual void SignIn(std::vector<std::string> permissions, std::function<void(SocialSignInResult)> done) = 0;
    // Forgets the signed-in account on the device.
    virtual void SignOut() {}
};

// One account the desktop sign-in offers.
struct SocialAccountChoice {
    std::string id;
    std::string name;
};

// The window in which the player picks the account to sign in with (the
// game's own dialog). `chosen` runs once with the index of the account, or
// -1 when the player cancels.
class ISocialAccountChooser {
public:
    virtual ~ISocialAccountChooser() = default;
    virtual void Choose(const std::vector<SocialAccountChoice>& accounts, std::function<void(int)> chosen) = 0;
};

}  // namespace platform
