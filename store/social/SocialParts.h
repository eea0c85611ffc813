#pragma once
// What the friends layer's popups, commands and request sender are given:
// the social network (FacebookManager), the popup framework and the
// connectivity test. Named once here and handed over when the boot has
// built them (SocialInstall), or by a test rig; the friends layer never
// looks them up at the moment of a call. A missing collaborator fails while
// the parts are wired (Missing), not with skipped taps later.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

class PopupManager;

namespace FZ2::Social {

class FacebookManager;

struct SocialParts {
    std::weak_ptr<FacebookManager> facebook;  // required
    std::weak_ptr<PopupManager> popups;       // required
    std::function<bool()> isOnline;           // required: IRVManager::IsOnline
    // The world map's open-scene test (RefreshFriendsListCommand); optional:
    // without it the refresh runs in any scene.
    std::function<bool()> isWorldMapScene;
    // The account-switch choice (AuthManager.ShowFBLoginPopup); optional:
    // without it the login buttons only log a warning.
    std::function<void(std::function<void()> onNo)> showLoginChoice;
    // The world map's fly-in of hearts (kind 0) or tokens (kind 2) from a
    // world position; optional (outside the world map nothing flies).
    std::function<void(engine::Vec3 from, int kind, int count)> flyEffect;
    // Shows a banner when banners are on (the rank strip's login);
    // optional: without the ad layer no banner shows.
    std::function<void()> showBannerIfEnabled;
    // Takes the banner away (a refused login choice of the rank strip);
    // optional like the banner above.
    std::function<void()> closeBanner;

    class Missing : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };
    // Checks the required members and makes these the active parts.
    static void Wire(SocialParts parts);
    static const SocialParts& Active();
    static void Reset();

    // Locked handles (null when gone).
    static std::shared_ptr<FacebookManager> Facebook();
    static std::shared_ptr<PopupManager> Popups();
    static bool IsOnline();
    // Logged in to the social network, and with the friends permission.
    static bool IsSocialLogin();
    static bool HasFriendsPermission();
};

}  // namespace FZ2::Social
