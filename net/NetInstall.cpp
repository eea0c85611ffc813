/*
 * Plugs the game-server queue and its commands into the game. Install declares what goes into the
 * queue's slot, binds the queue port and registers the command responses at once, but leaves
 * WireProtocols to a GameStart scene step because it takes a service from the registry. A small
 * relay, registered in the same slot as the queue, passes command errors on to the play scene
 * while that scene is there.
 */
#include "net/NetInstall.h"

#include "app/ports/ServicePort.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "level/main/GamePlay_Main.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/protocol/EconomyCommands.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "net/protocol/Protocol_m_json_game_map.h"
#include "net/protocol/SocialCommands.h"
#include "net/queue/NetworkManager.h"

namespace FZ2::Network {

namespace {

// The play scene hears the envelope's command errors while it is shown: its
// main component is in the registry only then.
class PlayCommandErrorRelay : public Voxtel::IInitializable, public Voxtel::IDisposable {
public:
    // Subscribes only if a queue is registered. Without one, queue_ stays empty and Dispose has
    // nothing to do.
    void Initialize() override {
        queue_ = Voxtel::Manager::Get<NetworkManager>();
        if (auto queue = queue_.lock())
            subscription_ = queue->SubscribeCommandError([](const std::string& code) {
                // The play component is looked up for each error instead of being kept, so an
                // error that comes while no play scene is registered is dropped and no stale
                // pointer is used.
                if (auto play = Voxtel::Manager::Get<FZ2::GamePlay_Main>()) play->OnNetworkCommandError(code);
            });
    }
    void Dispose() override {
        // The queue may be destroyed before the relay. lock() then gives null and the subscription
        // has gone with it.
        if (auto queue = queue_.lock()) queue->UnsubscribeCommandError(subscription_);
    }

private:
    // Weak, so the relay does not prolong the queue's life.
    std::weak_ptr<NetworkManager> queue_;
    NetworkManager::Subscription subscription_ = 0;
};

}  // namespace

// The names are plain strings here, so renaming a command class does not change the name its
// response is registered under; both have to be changed together.
void NetInstall::RegisterResponses() {
    NetworkManager::RegisterResponse("Protocol_m_json_game_data", &Protocol_m_json_game_data::Response);
    NetworkManager::RegisterRoutineResponse("Protocol_m_json_game_map", &Protocol_m_json_game_map::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_buy_credit", &Protocol_m_json_buy_credit::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_exchange_honey", &Protocol_m_json_exchange_honey::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_exchange_ticket", &Protocol_m_json_exchange_ticket::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_daily_reward", &Protocol_m_json_daily_reward::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_ad_reward", &Protocol_m_json_ad_reward::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_spin", &Protocol_m_json_spin::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_token_shop", &Protocol_m_json_token_shop::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_pet_free", &Protocol_m_json_pet_free::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_welcome", &Protocol_m_json_welcome::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_game_rank", &Protocol_m_json_game_rank::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_gift_get", &Protocol_m_json_gift_get::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_gift_send", &Protocol_m_json_gift_send::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_invite", &Protocol_m_json_invite::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_message", &Protocol_m_json_message::Response);
}

void NetInstall::Install() {
    using Root = ::PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::NetworkManager, [](Root& c) {
        c.Register<NetworkManager>();
        c.Register<GameDataReport, FZ2::IGameDataReport>();
        c.Register<GameInfoRequest, FZ2::IGameInfoRequest>();
        c.Register<ExchangeHoneyRequest, FZ2::IExchangeHoneyRequest>();
        // The relay looks up NetworkManager in Initialize, which is why it is declared in the slot
        // that registers the queue.
        c.Register<PlayCommandErrorRelay>();
    });
    FZ2::Ports::Port<FZ2::Ports::INetworkQueue>::BindRegistry<NetworkManager>();
    RegisterResponses();
    // The commands' own collaborators, once the boot's services exist.
    FZ2::Game::SceneBuilder::AddStep(FZ2::Game::SceneType::GameStart, FZ2::Game::SceneBuilder::Phase::AfterRegistry,
                                     [](FZ2::Game::SceneBuildContext&) { WireProtocols(); });
}

// Fills in the active ProtocolParts, the shared place from which the commands take their app
// events.
void NetInstall::WireProtocols() {
    ProtocolParts::Active().appEvents.Wire(FZ2::Wiring::Locate<FZ2::IFacebookAppEventManager>(),
                                           "the game-server commands", "app events");
}

}  // namespace FZ2::Network
