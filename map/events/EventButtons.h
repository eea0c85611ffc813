#pragma once
// The world map's live-event buttons (honey boost, piggy bank, sales
// promotion): the first two are started with the world map's side buttons
// and each shows exactly while its event runs for this player; the sales
// promotion's starts itself on its first frame (Btn_DefaultEvent).
#include "engine/core/GameObject.h"

namespace FZ2::Events {

class ButtonHoneyBoost;
class Btn_PiggyBank;
class Btn_DefaultEvent;

class EventButtons : public engine::Component {
public:
    engine::WeakRef<ButtonHoneyBoost> honeyBoost;
    engine::WeakRef<Btn_PiggyBank> piggyBank;
    engine::WeakRef<Btn_DefaultEvent> defaultEvent;

    void Force_Start();

protected:
    void Start() override { Force_Start(); }
};

}  // namespace FZ2::Events
