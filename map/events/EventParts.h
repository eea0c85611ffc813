#pragma once
// The collaborators of the live events' popups and buttons (honey boost,
// piggy bank, sales promotion), handed over once per scene build by
// EventsWiring and locked at the call, never looked up there. The event
// services themselves are required where a component is built; the rest
// is optional and its absence is said once at Warning.
#include <functional>
#include <memory>
#include <string>

#include "app/registry/Wiring.h"

class PopupManager;

namespace FZ2 {
class GamePlay_GameClearManager;
class GamePlay_ScoreManager;
class ILevelFlowAds;
class WorldMapEffectManager;
namespace Network {
class IProtocolEffects;
}
}  // namespace FZ2

namespace Voxtel::GameEvent {
class IGameEventManager;
}

namespace FZ2::Events {

class HoneyBoostManager;
class PiggyBankManager;
class PiggyBankDataManager;
class GamePromotionManager;

// The store's purchase of one product, as the piggy bank's purchase popup
// asks for it (bound by the store). `done(verified)` runs once: true only
// for a purchase the game server verified.
class IPiggyBankPurchase {
public:
    virtual ~IPiggyBankPurchase() = default;
    virtual void BuyProduct(const std::string& productId, std::function<void(bool verified)> done) = 0;
};

struct EventParts {
    std::weak_ptr<HoneyBoostManager> honeyBoost;
    std::weak_ptr<PiggyBankManager> piggyBank;
    std::weak_ptr<PiggyBankDataManager> piggyData;
    std::weak_ptr<GamePromotionManager> promotion;

    Wiring::Optional<PopupManager> popups;
    Wiring::Optional<Voxtel::GameEvent::IGameEventManager> bus;
    Wiring::Optional<ILevelFlowAds> ads;
    Wiring::Optional<IPiggyBankPurchase> purchase;
    Wiring::Optional<Network::IProtocolEffects> protocolEffects;
    // Of the scene built last: the reward flights (world map and play) and
    // the level's result (play only; empty elsewhere, and not missed there).
    std::weak_ptr<WorldMapEffectManager> flights;
    std::weak_ptr<GamePlay_GameClearManager> clear;
    std::weak_ptr<GamePlay_ScoreManager> score;

    static const EventParts& Active();
    static void SetActive(EventParts parts);
};

}  // namespace FZ2::Events
