#pragma once
// The world map's live-event buttons (honey boost, piggy bank), started
// with the world map's side buttons: each shows exactly while its event
// runs for this player.
#include "engine/core/GameObject.h"

namespace FZ2::Events {

class ButtonHoneyBoost;
class Btn_PiggyBank;

class EventButtons : public engine::Component {
public:
    engine::WeakRef<ButtonHoneyBoost> honeyBoost;
    engine::WeakRef<Btn_PiggyBank> piggyBank;

    void Force_Start();

protected:
    void Start() override { Force_Start(); }
};

}  // namespace FZ2::Events
