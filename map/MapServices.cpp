/*
 * Connects the world map's code to the boot, the registry and the level-flow popups. Install does
 * it by handing over functions and bindings; apart from the calls it makes there, the work happens
 * later, when a scene is built, a port is resolved or a button calls its hook. A map-data request
 * from the play button goes through the active MapParts to the game-map port, which is bound here
 * to an adapter over the network protocol. The background sets take another path: a build step of
 * the GameStart scene puts them into the scene's reference table.
 */
#include "map/MapServices.h"
#include "map/MapParts.h"

#include "app/assets/AssetManagement.h"
#include "app/ports/NeighbourServices.h"
#include "app/scenes/Scenes.h"
#include "engine/render/Sprite.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/state/GameStartDataSetter.h"
#include "level/records/LayoutRecords.h"
#include "engine/core/Engine.h"
#include "map/flow/GatePopups.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/timers/GameMapVersionManager.h"
#include "map/hud/TextPrinterForWorldMap.h"
#include "map/scene/WorldMapScene.h"
#include "map/timers/GameMapVersionManager.h"
#include "map/timers/HeartTimeManager.h"
#include "net/protocol/Protocol_m_json_game_map.h"
#include "map/timers/PetFreeTimeManager.h"

namespace FZ2::MapServices {

namespace {

// The drawn pictures of the stages (47 art stages) and of the play field
// (35), in the order the game numbers them. The sets hold their names: a
// picture is decoded when a stage view or a level asks for it and freed
// when it is let go.
constexpr int kStageBackgrounds = 47;
constexpr int kPlayBackgrounds = 35;

// Numbers run from 0 to count - 1, so a count of 47 ends at "StageBackground_46". Raising a count
// needs a picture of the next number to exist.
std::vector<std::string> Pictures(const std::string& prefix, int count) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The world map's map-data requests go to the game-server client.
class GameMapRequest : public IGameMapRequest {
public:
    void Request(int32_t level, std::function<void(bool succeeded)> done) override {
        Network::Protocol_m_json_game_map::Request(level, std::move(done));
    }
};

// Hands the boot a picture holder filled with the background sets.
void FillPictureSets(Game::SceneBuildContext& context) {
    // The new holder takes the place of the one already referenced, under the same parent. When
    // the key is missing or its weak reference is dead, the registry object serves as parent
    // instead.
    auto it = context.references.find("_scriptableObjectManager");
    engine::GameObject* parent = context.registryObject;
    if (it != context.references.end())
        if (engine::Component* empty = it->second.Get()) {
            // The parent has to be read before Destroy, while the old object is still certain to
            // be attached.
            parent = empty->GetGameObject()->Parent();
            empty->GetGameObject()->Destroy();
        }
    if (!parent) return;
    std::vector<std::shared_ptr<BaseScriptableObject>> sets{
        std::make_shared<StageScriptableObject>(Pictures("StageBackground_", kStageBackgrounds)),
        std::make_shared<InGameScriptableObject>(Pictures("InGameBackground_", kPlayBackgrounds))};
    auto* holder = parent->CreateChild("ScriptableObjectManager")
                       ->AddComponent<ScriptableObjectManager>(std::move(sets), nullptr);
    // Overwrites the entry that pointed at the destroyed component, so later readers of this key
    // get the filled holder.
    context.references["_scriptableObjectManager"] = engine::WeakRef<engine::Component>(holder);
}

}  // namespace

void Install() {
    Game::SceneBuilder::AddStep(Game::SceneType::GameStart, Game::SceneBuilder::Phase::BeforeRegistry, FillPictureSets);
    using Root = PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::PetFreeTimeManager, [](Root& c) { c.Register<PetFreeTimeManager>(); });
    Root::Declarations::Set(Root::Slot::HeartTimeManager, [](Root& c) { c.Register<HeartTimeManager>(); });
    Ports::Port<Ports::IPetFreeTime>::BindRegistry<PetFreeTimeManager>();
    Ports::Port<Ports::IHeartTime>::BindRegistry<HeartTimeManager>();
    Ports::Port<IGameMapRequest>::Bind([] {
        // Created on the first resolve and shared by all later ones; the adapter holds no state,
        // so sharing it is harmless.
        static const auto request = std::make_shared<GameMapRequest>();
        return std::static_pointer_cast<IGameMapRequest>(request);
    });
    WorldMapScene::Install();
    Btn_Play::IsMapDataCurrent = [](int32_t level) { return GameMapVersionManager::CheckCurrentGameMapVersion(level); };
    Btn_Play::RequestMapData = [](int32_t level, std::function<void(bool)> done) {
        // Looked up at each press rather than captured at install, because the active parts change
        // with every scene build that sets them.
        auto request = MapParts::Active().gameMap.Lock();
        // Without the service the callback still runs, at once and with false, so the caller is
        // not left waiting.
        if (!request) return done(false);
        request->Request(level, std::move(done));
    };
    Popup_Unlock::RefreshTopBar = [] {
        for (engine::GameObject* root : engine::Engine::Instance().Scenes().Active().RootObjects())
            if (auto* printer = root->GetComponentInChildren<TextPrinterForWorldMap>()) return printer->Reset();
    };
    GameStartDataSetter::SetMapPositionReader(
        [](std::string_view json, std::string& error) -> std::shared_ptr<JSON_MAPPOSITION_ROOT> {
            auto layout = std::make_shared<JSON_MAPPOSITION_ROOT>();
            // A failed parse yields null instead of a half-filled layout, and the caller's error
            // string is passed on to Parse.
            if (!JSON_MAPPOSITION_ROOT::Parse(json, *layout, error)) return nullptr;
            return layout;
        });
}

}  // namespace FZ2::MapServices
