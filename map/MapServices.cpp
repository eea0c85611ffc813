#include "map/MapServices.h"

#include "app/ports/NeighbourServices.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/state/GameStartDataSetter.h"
#include "level/records/LayoutRecords.h"
#include "map/scene/WorldMapScene.h"
#include "map/timers/HeartTimeManager.h"
#include "map/timers/PetFreeTimeManager.h"

namespace FZ2::MapServices {

void Install() {
    using Root = PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::PetFreeTimeManager, [](Root& c) { c.Register<PetFreeTimeManager>(); });
    Root::Declarations::Set(Root::Slot::HeartTimeManager, [](Root& c) { c.Register<HeartTimeManager>(); });
    Ports::Port<Ports::IPetFreeTime>::BindRegistry<PetFreeTimeManager>();
    Ports::Port<Ports::IHeartTime>::BindRegistry<HeartTimeManager>();
    WorldMapScene::Install();
    GameStartDataSetter::SetMapPositionReader(
        [](std::string_view json, std::string& error) -> std::shared_ptr<JSON_MAPPOSITION_ROOT> {
            auto layout = std::make_shared<JSON_MAPPOSITION_ROOT>();
            if (!JSON_MAPPOSITION_ROOT::Parse(json, *layout, error)) return nullptr;
            return layout;
        });
}

}  // namespace FZ2::MapServices
