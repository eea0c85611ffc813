#pragma once
// The collaborators of the store's services and popups, handed over once
// when the boot builds them (StoreInstall), never looked up at the call.
// See docs/architecture.md, "Wiring".
//
//   popup->Wire(StoreParts::Active());                         // a popup, when its template is spawned
//   auto popups = StoreParts::Require(parts.popups, self, "popup manager");
//
// Every slot is a weak handle. The top bar changes with the scene: the world
// map and the play scene put theirs in `topBar` while they are built.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "board/services/BoardParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class PopupManager;
namespace Voxtel::GameEvent {
class IGameEventManager;
}

namespace platform {
class IStorePurchasing;
}

namespace FZ2 {

namespace Events {
class GamePromotionManager;
class Btn_DefaultEvent;
class PiggyBankManager;
class PiggyBankDataManager;
}
namespace Ports {
class ISocialAccount;
class IAdService;
class IAdOffers;
}
class IFacebookAppEventManager;

class IRVManager;
namespace IAP {
class IAPManager;
}
class TokenShopInfoManager;

// The counters at the top of the screen and the icons that fly to them.
class IStoreTopBar {
public:
    enum class Icon { Heart = 0, Honey = 1, Token = 2 };
    virtual ~IStoreTopBar() = default;
    // Prints the saved honey, tokens and lives again.
    virtual void Reprint() = 0;
    // Up to `count` icons fly from `from` (world position) to their counter;
    // `done` runs once when they arrive (or at once without a top bar).
    virtual void FlyIcons(engine::Vec3 from, Icon icon, int count, std::function<void()> done) = 0;
};

struct StoreParts {
    std::weak_ptr<PopupManager> popups;
    std::weak_ptr<IRVManager> connectivity;
    std::weak_ptr<IAP::IAPManager> iap;
    std::weak_ptr<TokenShopInfoManager> tokenShop;
    std::weak_ptr<platform::IStorePurchasing> store;
    std::weak_ptr<IStoreTopBar> topBar;  // optional: the current scene's, when it has one
    std::weak_ptr<Ports::ISocialAccount> social;  // the social-network login (asking friends)
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> events;  // the bus (purchase analytics)
    std::weak_ptr<Ports::IAdService> ads;  // optional: the rewarded ads of the honey and token stores
    std::weak_ptr<Ports::IAdOffers> offers;  // optional: the rewarded-ad offers (the life store's ad button)
    std::weak_ptr<IFacebookAppEventManager> appEvents;  // optional: the social network's app events
    std::weak_ptr<Events::GamePromotionManager> promotion;  // the timed sale's promotion
    // The world map's promotion button, while the world map is the scene
    // (empty elsewhere: the sale's purchase then has no button to turn off).
    engine::WeakRef<Events::Btn_DefaultEvent> promotionButton;
    std::weak_ptr<Events::PiggyBankManager> piggyBank;  // the honey store's jar
    std::weak_ptr<Events::PiggyBankDataManager> piggyData;

    // A required slot that is empty fails while the store is built.
    using Missing = BoardParts::Missing;
    template <class T>
    static std::shared_ptr<T> Require(const std::weak_ptr<T>& slot, const char* who, const char* what) {
        return BoardParts::Require(slot, who, what);
    }

    // The parts the boot handed over last (popups spawned later take them).
    static StoreParts& Active();
};

}  // namespace FZ2
