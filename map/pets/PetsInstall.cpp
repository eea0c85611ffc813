/*
 * Connects the pets popup and the pet tutorial to the rest of the game by registering build steps,
 * slots and ports that later run at scene builds. Templates are registered before a scene's
 * registry exists; after it exists, Wire collects the collaborators into a PetsParts and makes it
 * the active set, which the popup and the answer handler read through PetsParts::Active. Answers
 * to a token exchange or a free claim come back through PetProtocolEffects, which passes them to
 * the popup or the tutorial of the scene built last.
 */
#include "map/pets/PetsInstall.h"

#include <memory>

#include "app/popups/PopupConstants.h"
#include "app/popups/PopupManager.h"
#include "app/ports/ServicePort.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/settings/PoolUtils.h"
#include "app/state/IRVManager.h"
#include "data/store/LocalDataManager.h"
#include "map/hud/TextPrinterForWorldMap.h"
#include "map/pets/PetCommands.h"
#include "map/pets/PetsParts.h"
#include "map/pets/PopupFrimpoFriends.h"
#include "map/pets/TutorialManagerForWorldMap.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2 {

namespace {

// The one shared set behind Active and SetActive. As a function-local static it is constructed at
// first use, so a read before the first Wire finds an empty set instead of an unconstructed one.
PetsParts& ActiveParts() {
    static PetsParts parts;
    return parts;
}

// What the token exchange's and the pet-free claim's answers do on the
// world map: the pet's effect in the pets popup, the pet in use, and the end
// of the pet tutorial once its claim is granted.
class PetProtocolEffects : public Network::IPetProtocolEffects {
public:
    void PetPurchased(int32_t petIndex) override {
        const PetsParts& parts = PetsParts::Active();
        auto popups = parts.popups.Lock();
        engine::GameObject* object = popups ? popups->GetPopupObject(PopupType::FrimpoFriends) : nullptr;
        auto* popup = object ? object->GetComponent<PopupFrimpoFriends>() : nullptr;
        // Without built panels there is nothing to animate, so saving the index is enough:
        // SetFriendsItem reads it back through SetToggle when the popup is first entered.
        if (!popup || !popup->IsBuilt()) {
            Tarnwick::LocalData::LocalDataManager::Save_LOCAL_PET_USE_INDEX(petIndex);
            return;
        }
        popup->AfterBuyingPet(petIndex);
        popup->SetPetUseIndexAndCheckBox(petIndex);
    }
    void ClosePetTutorial() override {
        // The claim was granted: the tutorial is over for good.
        if (auto tutorial = PetsParts::Active().tutorial.Lock()) tutorial->TurnOff(true);
    }
};

// One command object serves every scene; each Wire hands out this same instance.
std::shared_ptr<IPetCommands> Commands() {
    static const auto commands = std::make_shared<NetPetCommands>();
    return commands;
}

}  // namespace

const PetsParts& PetsParts::Active() { return ActiveParts(); }
void PetsParts::SetActive(PetsParts parts) { ActiveParts() = std::move(parts); }

namespace PetsInstall {

void RegisterTemplates() {
    PoolUtils::GetGeneralPool().RegisterTemplate(PopupConstants::FrimpoFriends, [](engine::GameObject& root) {
        PopupFrimpoFriends::BuildTemplate(root);
    });
}

void Wire(bool worldMap) {
    constexpr const char* self = "the pets";
    PetsParts parts;
    parts.popups.Wire(Wiring::Locate<PopupManager>(), self, "popup manager");
    parts.reachability.Wire(Wiring::Locate<IRVManager>(), self, "online state");
    parts.commands.Wire(Commands(), self, "economy commands");
    if (worldMap) {
        parts.printer.Wire(Wiring::Locate<TextPrinterForWorldMap>(), self, "top bar");
        parts.tutorial.Wire(Wiring::Locate<TutorialManagerForWorldMap>(), self, "pet tutorial");
    } else {
        // Both belong to the world map; the popup opens only there.
        parts.printer.WireNone();
        parts.tutorial.WireNone();
    }
    // Published in one assignment once all the fields are wired, so a reader of Active does not
    // meet a half-filled set.
    PetsParts::SetActive(std::move(parts));
}

void Install() {
    using Game::SceneBuilder;
    using Game::SceneType;
    SceneBuilder::AddStep(SceneType::GameStart, SceneBuilder::Phase::BeforeRegistry,
                          [](Game::SceneBuildContext&) { RegisterTemplates(); });
    SceneBuilder::AddStep(SceneType::WorldMap, SceneBuilder::Phase::BeforeRegistry,
                          [](Game::SceneBuildContext&) { TutorialManagerForWorldMap::RegisterTemplates(); });
    // The lambda copies type because it runs at a later scene build, long after this loop variable
    // is gone.
    for (SceneType type : {SceneType::GameStart, SceneType::Title, SceneType::WorldMap, SceneType::GamePlay})
        SceneBuilder::AddStep(type, SceneBuilder::Phase::AfterRegistry,
                              [type](Game::SceneBuildContext&) { Wire(type == SceneType::WorldMap); });

    using MapSlots = WorldMapManagerSystemComponent;
    MapSlots::Declarations::Set(MapSlots::Slot::TutorialManagerForWorldMap, [](MapSlots& c) {
        c.Register<TutorialManagerForWorldMap>();
        c.RegisterInstance<Network::IPetProtocolEffects>(std::make_shared<PetProtocolEffects>());
    });
    Ports::Port<Ports::IWorldMapPetTutorial>::BindRegistry<TutorialManagerForWorldMap>();
}

}  // namespace PetsInstall

}  // namespace FZ2
