#include "map/MapServices.h"

#include "app/ports/NeighbourServices.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "map/timers/HeartTimeManager.h"
#include "map/timers/PetFreeTimeManager.h"

namespace FZ2::MapServices {

void Install() {
    using Root = PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::PetFreeTimeManager, [](Root& c) { c.Register<PetFreeTimeManager>(); });
    Root::Declarations::Set(Root::Slot::HeartTimeManager, [](Root& c) { c.Register<HeartTimeManager>(); });
    Ports::Port<Ports::IPetFreeTime>::BindRegistry<PetFreeTimeManager>();
    Ports::Port<Ports::IHeartTime>::BindRegistry<HeartTimeManager>();
}

}  // namespace FZ2::MapServices
