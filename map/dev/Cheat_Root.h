#pragma once
// The world map's cheat panel, in developer builds only: a small button at
// the lower right opens a row of cheats that move the player's progress.
#if FRIMPO_DEVELOPER_TOOLS
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace FZ2 {

class Cheat_Root : public engine::Component {
public:
    engine::ObjectRef panel;

    // The headmost level up by one (as a won level at the top would), the
    // map entered as after a clear (in front of the gate for the second).
    static void LevelUp();
    static void LevelUpInFrontOfDoor();
    // The headmost level down by one.
    static void LevelDown();
    // Today's daily bonus due again, and its popup.
    static void GetHeartDailyBonuse();
    static void GetHeartGiftGet() {}

    // Builds the button and the panel under `parent` (the map's HUD).
    static Cheat_Root* Create(engine::GameObject* parent);
    void Toggle();
};

}  // namespace FZ2
#endif
