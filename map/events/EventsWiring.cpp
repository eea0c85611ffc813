/*
 * Connects the live events to the rest of the game in two stages. Installing declares how the
 * services are created and adds steps to the scene builds; those steps later register the popup
 * templates and collect the services into one shared set of parts. Buttons, popups and the login
 * hand-over read that set, so they reach a service only after a wiring step has run. The set holds
 * weak references to the event services, whose lifetime it therefore doesn't extend.
 */
#include "map/events/EventsWiring.h"

#include <memory>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupConstants.h"
#include "app/popups/PopupManager.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/ServicePort.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/PoolUtils.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "map/events/EventParts.h"
#include "map/events/GamePromotionManager.h"
#include "map/events/HoneyBoostManager.h"
#include "map/events/HoneyBoostPopups.h"
#include "map/events/PiggyBankManager.h"
#include "map/events/PiggyBankPopups.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/hud/WorldMapEffectManager.h"
#include "net/login/LoginEffects.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Events {

namespace {

EventParts& ActiveParts() {
    // Created on first use, so reading the parts before any wiring gives an empty set rather than
    // an uninitialised one.
    static EventParts parts;
    return parts;
}

// The game information's live events, handed to their services.
class EventLoginEffects : public Network::IEventLoginEffects {
public:
    void InitHoneyBoost(const Json& boost) override {
        // The service is looked up when the record arrives; if it is gone, the record is dropped
        // without a message.
        if (auto live = EventParts::Active().honeyBoost.lock()) live->InitHoneyBoost(boost);
    }
    void InitPiggyBank(const Json& piggy) override {
        if (auto live = EventParts::Active().piggyData.lock()) live->Init(piggy);
    }
    void InitGameEventManager(const Json& sale) override {
        if (auto live = EventParts::Active().promotion.lock()) live->InitGameEventManager(sale);
    }
};

}  // namespace

const EventParts& EventParts::Active() { return ActiveParts(); }
// The whole set is replaced, so nothing from the previous scene lingers. References obtained from
// Active() stay valid but show the new contents.
void EventParts::SetActive(EventParts parts) { ActiveParts() = std::move(parts); }

namespace EventsWiring {

void RegisterTemplates() {
    engine::Pool& general = PoolUtils::GetGeneralPool();
    general.RegisterTemplate(PopupConstants::HoneyBoost, [](engine::GameObject& root) { Popup_HoneyBoost::BuildTemplate(root); });
    general.RegisterTemplate(PopupConstants::HoneyBoostNotice,
                             [](engine::GameObject& root) { Popup_HoneyBoostNotice::BuildTemplate(root); });
    general.RegisterTemplate(PopupConstants::PiggyBankCollect,
                             [](engine::GameObject& root) { PopUp_PiggyBank_Collect::BuildTemplate(root); });
    general.RegisterTemplate(PopupConstants::PiggyBankPackage,
                             [](engine::GameObject& root) { PopUp_PiggyBank_Package::BuildTemplate(root); });
}

void Wire() {
    constexpr const char* self = "the live events";
    EventParts parts;
    parts.honeyBoost = Wiring::Locate<HoneyBoostManager>();
    parts.piggyBank = Wiring::Locate<PiggyBankManager>();
    parts.piggyData = Wiring::Locate<PiggyBankDataManager>();
    parts.promotion = Wiring::Locate<GamePromotionManager>();
    // These checks must stay ahead of the SetData call below, which uses the locked pointers
    // without testing them.
    Wiring::Require(parts.honeyBoost, self, "honey-boost service");
    Wiring::Require(parts.piggyBank, self, "piggy bank");
    Wiring::Require(parts.piggyData, self, "piggy bank's data");
    Wiring::Require(parts.promotion, self, "sales promotion");
    // The piggy bank is registered with a null data pointer, and this is where it receives its
    // data service. Repeating it at each wiring passes along whichever data service was just
    // located.
    parts.piggyBank.lock()->SetData(parts.piggyData.lock());
    parts.popups.Wire(Wiring::Locate<PopupManager>(), self, "popup manager");
    parts.bus.Wire(Wiring::Locate<Voxtel::GameEvent::IGameEventManager>(), self, "event bus");
    parts.ads.Wire(Ports::Port<ILevelFlowAds>::Get(), self, "rewarded ads");
    parts.purchase.Wire(Ports::Port<IPiggyBankPurchase>::Get(), self, "store purchase");
    parts.protocolEffects.Wire(Wiring::Locate<Network::IProtocolEffects>(), self, "top bar refresh");
    parts.flights = Wiring::Locate<WorldMapEffectManager>();
    auto scenes = Wiring::Locate<Game::SceneManager>().lock();
    // The level's result parts are looked up only in the play scene; elsewhere, or without a scene
    // manager, both stay empty.
    if (scenes && scenes->IsCurrentScene(Game::SceneType::GamePlay)) {
        parts.clear = Wiring::Locate<GamePlay_GameClearManager>();
        parts.score = Wiring::Locate<GamePlay_ScoreManager>();
    }
    // Published in one step at the end, so readers don't meet a half-filled set.
    EventParts::SetActive(std::move(parts));
}

void Install() {
    using Root = ::PersistentManagerSystemComponent;
    // One instance is registered under both the concrete type and the interface, so level results
    // reported through the interface land in the same queue that the result popup empties.
    Root::Declarations::Set(Root::Slot::HoneyBoostManager, [](Root& c) {
        auto boost = std::make_shared<HoneyBoostManager>();
        c.RegisterInstance<HoneyBoostManager>(boost);
        c.RegisterInstance<IHoneyBoost>(boost);
        // Declared in the honey boost's slot, although it hands over the records of all three
        // events.
        c.Register<EventLoginEffects, Network::IEventLoginEffects>();
    });
    Root::Declarations::Set(Root::Slot::PiggyBankDataManager,
                            [](Root& c) { c.RegisterInstance<PiggyBankDataManager>(std::make_shared<PiggyBankDataManager>()); });
    Root::Declarations::Set(Root::Slot::PiggyBankManager, [](Root& c) {
        // Created without data because the data service has a slot of its own; wiring joins the
        // two afterwards.
        auto piggy = std::make_shared<PiggyBankManager>(nullptr);
        c.RegisterInstance<PiggyBankManager>(piggy);
        c.RegisterInstance<IPiggyBankManager>(piggy);
    });
    Root::Declarations::Set(Root::Slot::GamePromotionManager,
                            [](Root& c) { c.RegisterInstance<GamePromotionManager>(std::make_shared<GamePromotionManager>()); });
    Ports::Port<Ports::IPiggyBankMarks>::BindRegistry<PiggyBankManager>();

    using Game::SceneBuilder;
    SceneBuilder::AddStep(Game::SceneType::GameStart, SceneBuilder::Phase::BeforeRegistry,
                          [](Game::SceneBuildContext&) { RegisterTemplates(); });
    // Wiring runs after the registry phase because it locates the services there. It is repeated
    // for all four scene types, since flights and level parts belong to the scene just built.
    for (Game::SceneType type : {Game::SceneType::GameStart, Game::SceneType::Title, Game::SceneType::WorldMap,
                                 Game::SceneType::GamePlay})
        SceneBuilder::AddStep(type, SceneBuilder::Phase::AfterRegistry, [](Game::SceneBuildContext&) { Wire(); });
}

}  // namespace EventsWiring

}  // namespace FZ2::Events
