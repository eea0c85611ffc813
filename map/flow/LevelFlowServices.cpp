/*
 * Wires the level flow into the game at start-up: popup builders go to the general pool as a
 * scene-building step, the gate services go into their ports, and the title scene installs itself
 * last.
 */
#include "map/flow/LevelFlowServices.h"

#include <memory>

#include "app/popups/PopupConstants.h"
#include "app/scenes/Scenes.h"
#include "app/settings/PoolUtils.h"
#include "map/flow/GateCommands.h"
#include "map/flow/GatePopups.h"
#include "map/flow/NetGateCommands.h"
#include "map/flow/PopupCompleted.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/flow/Popup_Update.h"
#include "map/title/Title.h"

namespace FZ2::LevelFlowServices {

void RegisterTemplates() {
    // The pool receives one builder function per popup name; the names come from PopupConstants.
    engine::Pool& pool = PoolUtils::GetGeneralPool();
    pool.RegisterTemplate(PopupConstants::LevelStart, [](engine::GameObject& root) { Popup_Levelstart::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Completed, [](engine::GameObject& root) { PopupCompleted::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Unlock, [](engine::GameObject& root) { Popup_Unlock::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Congratulations,
                          [](engine::GameObject& root) { Popup_Congratulations::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Update, [](engine::GameObject& root) { Popup_Update::BuildTemplate(root); });
}

void Install() {
    // The templates are registered while the GameStart scene is built, ahead of its registry
    // phase, and not at the moment Install is called.
    Game::SceneBuilder::AddStep(Game::SceneType::GameStart, Game::SceneBuilder::Phase::BeforeRegistry,
                                [](Game::SceneBuildContext&) { RegisterTemplates(); });
    // Being static, the two bound objects live until the program ends, and a repeated Install
    // binds the same instances again.
    static auto command = std::make_shared<RequestGateKeyCheckCommand>();
    Ports::Port<IGateKeyCheck>::BindInstance(command);
    static auto gateCommands = std::make_shared<NetGateCommands>();
    Ports::Port<IGateCommands>::BindInstance(gateCommands);
    TitleScene::Install();
}

}  // namespace FZ2::LevelFlowServices
