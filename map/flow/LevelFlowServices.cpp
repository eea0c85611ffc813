#include "map/flow/LevelFlowServices.h"

#include <memory>

#include "app/popups/PopupConstants.h"
#include "app/scenes/Scenes.h"
#include "app/settings/PoolUtils.h"
#include "map/flow/GateCommands.h"
#include "map/flow/GatePopups.h"
#include "map/flow/NetGateCommands.h"
#include "map/flow/PopupCompleted.h"
#include "map/flow/PopupFailed.h"
#include "map/flow/Popup_Quit.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/flow/Popup_Update.h"

namespace FZ2::LevelFlowServices {

void RegisterTemplates() {
    engine::Pool& pool = PoolUtils::GetGeneralPool();
    pool.RegisterTemplate(PopupConstants::LevelStart, [](engine::GameObject& root) { Popup_Levelstart::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Completed, [](engine::GameObject& root) { PopupCompleted::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Unlock, [](engine::GameObject& root) { Popup_Unlock::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Congratulations,
                          [](engine::GameObject& root) { Popup_Congratulations::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Failed, [](engine::GameObject& root) { PopupFailed::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::FailedLowPoint,
                          [](engine::GameObject& root) { Popup_fail_LowPoint::BuildTemplate(root); });
    using Stuck = PopupStuck::StuckPopupType;
    const std::pair<const char*, Stuck> stuck[] = {{PopupConstants::StuckRainbow, Stuck::StuckRainbow},
                                                   {PopupConstants::StuckSwatter, Stuck::StuckSwatter},
                                                   {PopupConstants::StuckLongGuideLine, Stuck::StuckLongGuideLine},
                                                   {PopupConstants::StuckHoneyDipper, Stuck::StuckHoneyDipper},
                                                   {PopupConstants::StuckFireball, Stuck::StuckFireball}};
    for (const auto& [name, type] : stuck)
        pool.RegisterTemplate(name, [type](engine::GameObject& root) { PopupStuck::BuildTemplate(root, type); });
    pool.RegisterTemplate(PopupConstants::Quit, [](engine::GameObject& root) { Popup_Quit::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Update, [](engine::GameObject& root) { Popup_Update::BuildTemplate(root); });
}

void Install() {
    Game::SceneBuilder::AddStep(Game::SceneType::GameStart, Game::SceneBuilder::Phase::BeforeRegistry,
                                [](Game::SceneBuildContext&) { RegisterTemplates(); });
    static auto command = std::make_shared<RequestGateKeyCheckCommand>();
    Ports::Port<IGateKeyCheck>::BindInstance(command);
    static auto gateCommands = std::make_shared<NetGateCommands>();
    Ports::Port<IGateCommands>::BindInstance(gateCommands);
}

}  // namespace FZ2::LevelFlowServices
