#pragma once
// The collaborators of the system popups (notices, settings, account
// deletion, rating, support), named once and wired when the boot scene is
// built (SystemInstall). The popups take them from Active() when they act;
// nothing here looks a service up at the moment of a call.
//
//   SystemParts& parts = SystemParts::Active();
//   parts.popups = Manager::Get<PopupManager>();          // install code only
//   auto popups = SystemParts::Require(parts.popups, "the settings popup", "PopupManager");
//
// A required collaborator missing at wiring time throws Missing; a popup
// that acts without one logs one warning and does nothing.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class PopupManager;
namespace FZ2 {
class IRVManager;
}

namespace FZ2::Network {
class AuthManager;
}
namespace FZ2::Ports {
class IBannerAds;
class ICrossPromotionList;
}
namespace FZ2::CS {
class ICustomerServiceManager;
}
namespace FZ2::Game {
class SceneManager;
}
namespace Voxtel::GameEvent {
class IGameEventManager;
}

namespace FZ2::SystemPopups {

class NoticeManager;

struct SystemParts {
    std::weak_ptr<PopupManager> popups;
    std::weak_ptr<IRVManager> connectivity;
    std::weak_ptr<Network::AuthManager> auth;
    std::weak_ptr<NoticeManager> notices;
    std::weak_ptr<CS::ICustomerServiceManager> support;
    std::weak_ptr<Game::SceneManager> scenes;
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> events;
    // Optional: the banner the help centre hides and brings back.
    std::weak_ptr<Ports::IBannerAds> banner;
    // Optional: the maker's promoted game (the cross-promotion popup).
    std::weak_ptr<Ports::ICrossPromotionList> promotion;
    // The system's web opener (SDL_OpenURL in the game; tests record).
    std::function<bool(const std::string& url)> openUrl;
    // The system clipboard (SDL_SetClipboardText in the game).
    std::function<bool(const std::string& text)> copyText;

    class Missing : public std::logic_error {
    public:
        Missing(const std::string& who, const std::string& what)
            : std::logic_error(who + " is built without its " + what) {}
    };
    template <class T>
    static std::shared_ptr<T> Require(const std::weak_ptr<T>& slot, const char* who, const char* what) {
        std::shared_ptr<T> live = slot.lock();
        if (!live) throw Missing(who, what);
        return live;
    }
    // The slot's object, or null with one warning naming who asked.
    template <class T>
    static std::shared_ptr<T> Use(const std::weak_ptr<T>& slot, const char* who, const char* what) {
        std::shared_ptr<T> live = slot.lock();
        if (!live) WarnMissing(who, what);
        return live;
    }
    static void WarnMissing(const char* who, const char* what);

    static SystemParts& Active();
};

// Opens an address with the web opener only when it is https or a store
// link ("market://", "amzn://", "itms-apps://"); anything else is logged
// and refused. False when refused or the opener failed.
bool OpenSafeUrl(const std::string& url, const char* who);
// True for the addresses OpenSafeUrl opens.
bool IsSafeUrl(const std::string& url);

}  // namespace FZ2::SystemPopups
