#pragma once
// The templates of the pot and drop catchers (ant, beetle, scorpion), the
// screen blockers (butterfly, moth) and the launcher interferers (cicada,
// flybug, dung beetle, stink bug) in "IngamePool", each a root object named
// after its class with the class's component and one child per picture
// (exactly one shown at a time). The catchers carry a kinematic body with a
// trigger circle that meets falling bubbles. Templates already registered
// are left alone.
namespace engine {
class Pool;
}

namespace FZ2 {

void RegisterCatcherAndInterfererTemplates(engine::Pool& pool);

}  // namespace FZ2
