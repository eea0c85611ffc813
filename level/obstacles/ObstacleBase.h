#pragma once
// ObstacleBase: the component base of the insects that stand under the pop
// component's "Obstacle_Set" (fly, dragonfly, beetle, ant, scorpion, flybug,
// cicada, butterfly, moth, stink bug, dung beetle) and of the riders (spider,
// ladybug, mosquito, mite, firefly). The row bug and the overlays are plain
// components outside this family.
//
// Every insect is a template object of "IngamePool" under its class name and
// goes back to the same pool when it leaves; nothing is created or destroyed
// outright. A pooled object keeps its fields between uses, so every kind sets
// all of its state again in its start operation (Init), and every timed
// routine runs on the insect's own object, so returning it to the pool stops
// them.
//
// The swatter reaches the insects by the message "Kill_Start" sent to each
// spawned child of Obstacle_Set; ObstacleBase registers the message in Awake
// and forwards it to Kill_Start(), which waits kKillDelay seconds and then
// leaves by the kind's animated leave road. The level reset calls
// DestroyImmidiate() instead: away at once, no animation.
//
// Main thread only.
#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Component.h"

namespace FZ2 {

class ObstacleBase : public engine::Component, public IObstacleBase {
public:
    static constexpr float kKillDelay = 0.1f;
    static constexpr const char* kKillMessage = "Kill_Start";

    // The swatter's blow: the kind's animated leave, kKillDelay seconds later.
    virtual void Kill_Start() = 0;

protected:
    // Registers the "Kill_Start" message. A kind that overrides Awake calls
    // ObstacleBase::Awake() first.
    void Awake() override {
        RegisterMessage(kKillMessage, [this]() { Kill_Start(); });
    }
};

}  // namespace FZ2
